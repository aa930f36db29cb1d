#include "Classes/services/GameManager.h"

// The manager observes these eight replies from its start; what each does with
// its reply arrives with the server requests.

void GameManager::responseRecievedGameData(engine::Ref*) {
    // The game data reply is handled with the server requests.
}

void GameManager::responseRecievedUserScore(engine::Ref*) {
    // The score reply is handled with the server requests.
}

void GameManager::responseRecievedUserAchievments(engine::Ref*) {
    // The achievements reply is handled with the server requests.
}

void GameManager::responseRecievedKillStreak(engine::Ref*) {
    // The kill counts reply is handled with the server requests.
}

void GameManager::responseRecievedUserRank(engine::Ref*) {
    // The rank reply is handled with the server requests.
}

void GameManager::responseRecievedAddScore(engine::Ref*) {
    // The score upload reply is handled with the server requests.
}

void GameManager::responseRecievedAddCoins(engine::Ref*) {
    // The coins and crystals upload reply is handled with the server requests.
}

void GameManager::responseRecievedAddKillStreak(engine::Ref*) {
    // The kill counts upload reply is handled with the server requests.
}
