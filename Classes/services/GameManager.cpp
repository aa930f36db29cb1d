/*
 * Switches scenes, plays sounds and music, and subscribes the shared manager to the server's
 * replies. The first sharedGameManager call builds the object and runs init, which fetches the
 * audio engine before anything is preloaded. runSceneID gets a scene from the factory table, holds
 * it as the open one and passes it to the director. Starting a sound depends on the option
 * globals, while stopping it and changing the volume do not.
 */
#include "Classes/services/GameManager.h"

#include "Classes/services/GameGlobals.h"
#include "Classes/services/SoundPreloads.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"

namespace {

constexpr float kFadeSeconds = 0.25f;

}  // namespace

// Made on first use and kept for the life of the process.
GameManager* GameManager::sharedGameManager() {
    static GameManager* manager = nullptr;
    if (!manager) {
        manager = new GameManager();
        // Runs after the pointer is set, so code reached from init that asks for the shared
        // manager gets this object and does not build a second one.
        manager->init();
    }
    return manager;
}

bool GameManager::init() {
    audioEngine = engine::AudioEngine::sharedEngine();
    // Needs audioEngine, so it must stay below the line that fetches it.
    preloadSounds();
    popUpLayer = nullptr;
    registerReplyObservers();
    return true;
}

GameManager::~GameManager() {
    // Without this the centre would go on calling methods of a destroyed object.
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    engine::safeRelease(acheivementsDic);
}

void GameManager::preloadSounds() {
    for (const std::string& file : preloads().music) audioEngine->preloadBackgroundMusic(file);
    for (const std::string& file : preloads().effects) audioEngine->preloadEffect(file);
}

// Each name is the request path under which callWebApi's reply is posted, so it must match that
// path letter for letter or the reply misses its method.
void GameManager::registerReplyObservers() {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &GameManager::responseRecievedGameData, "user/getUserGameData");
    centre->addObserver(this, &GameManager::responseRecievedUserScore, "user/getUserScore");
    centre->addObserver(this, &GameManager::responseRecievedUserAchievments, "user/getUserAchievements");
    centre->addObserver(this, &GameManager::responseRecievedKillStreak, "user/getUserKillStreak");
    centre->addObserver(this, &GameManager::responseRecievedUserRank, "user/getUserRank");
    centre->addObserver(this, &GameManager::responseRecievedAddScore, "user/addUserScore");
    centre->addObserver(this, &GameManager::responseRecievedAddCoins, "user/updCoinsAndCrystals");
    centre->addObserver(this, &GameManager::responseRecievedAddKillStreak, "user/addUserKillStreak");
}

// ---- scenes -------------------------------------------------------------------

void GameManager::runSceneID(SceneTypes id, bool fade) {
    const SceneTypes before = currentSceneType;
    // Both types are set before the factory runs, so a scene can read them while it is being
    // built: going from the main menu to the level, it sees 1 as current and 3 as previous.
    previousSceneType = currentSceneType;
    currentSceneType = id;
    engine::log("%x", static_cast<unsigned int>(id));

    // Only the range is tested here. An id such as 4 passes and is turned away further down, where
    // it finds no table entry.
    if (id < 1 || id > 10) {
        engine::log("Unknown ID, cannot switch scenes");
        currentSceneType = before;
        return;
    }

    const auto entry = sceneTable().find(id);
    // Null covers three cases: no entry, an entry with an empty factory, and a factory that
    // returned no scene. In each the open scene stays as it is.
    engine::Scene* scene = (entry != sceneTable().end() && entry->second) ? entry->second() : nullptr;
    if (!scene) {
        currentSceneType = before;
        return;
    }

    // Holds the scene itself, not the fade around it, so getCurrentSceneOpen gives the new scene
    // even while the old one is still fading out.
    setCurrentSceneOpen(scene);
    engine::Director* director = engine::Director::sharedDirector();
    // The very first scene has nothing to replace, so it starts the director and the fade flag has
    // no effect.
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
    } else if (fade) {
        director->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    } else {
        director->replaceScene(scene);
    }
    currentSceneType = id;
}

engine::Node* GameManager::getCurrentSceneOpen() { return currentSceneOpen.get(); }

void GameManager::setCurrentSceneOpen(engine::Node* scene) { currentSceneOpen = scene; }

// ---- sound --------------------------------------------------------------------

void GameManager::playSoundEffect(const char* file) {
    // The option is read at each call; switching it off stops new effects but not those already
    // playing.
    if (playSoundOption == 1) audioEngine->playEffect(file, false);
}

// Music already playing, whatever the track, goes on: a caller that wants
// another track stops the music first.
void GameManager::playBackground(const char* file) {
    if (playMusicOption != 1 || audioEngine->isBackgroundMusicPlaying()) return;
    // An earlier reduceVolumeto may have left the volume low, so new music starts again at full.
    audioEngine->setBackgroundMusicVolume(1.0f);
    audioEngine->playBackgroundMusic(file, true);
}

void GameManager::stopBackground() { audioEngine->stopBackgroundMusic(false); }

void GameManager::stopAllEffects() { audioEngine->stopAllEffects(); }

// Both steps set every volume on the way within the one call; each step is
// taken in double and kept as a float.
void GameManager::reduceVolumeto(float target) {
    // The music ends on the last step that is not below the target: from 1.0 with target 0.45 it
    // is set to about 1.0, 0.9, 0.8, 0.7, 0.6 and 0.5, and 0.4 ends the loop. A target above the
    // present volume changes nothing.
    float volume = audioEngine->getBackgroundMusicVolume();
    while (volume >= target) {
        audioEngine->setBackgroundMusicVolume(volume);
        volume = static_cast<float>(volume - 0.1);
    }
}

void GameManager::increaseVolumeTo(float target) {
    // Read once; the loop then counts on its own copy, so it ends even if the engine limits what
    // it is given. From 0.2 with target 0.55 the last value set is about 0.5.
    float volume = audioEngine->getBackgroundMusicVolume();
    while (volume <= target) {
        audioEngine->setBackgroundMusicVolume(volume);
        volume = static_cast<float>(volume + 0.1);
    }
}

// Any value other than 1 counts as signed out, and the global is read afresh at each call, so a
// login or logout takes effect at once.
bool GameManager::userLoggedIN() const { return loggedIn == 1; }
