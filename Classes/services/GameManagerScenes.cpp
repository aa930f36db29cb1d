#include "Classes/services/GameManager.h"

#include <utility>

#include "Classes/frontend/ExtrasScene.h"
#include "Classes/frontend/IntermediateMessagesScene.h"
#include "Classes/frontend/MainMenuScene.h"
#include "Classes/frontend/StoryScene.h"
#include "Classes/play/GameLevel.h"
#include "Classes/store_account/StoreScene.h"
#include "engine/scene/Scene.h"

// The screen each scene id builds. A screen joins by giving its entry its
// class's factory, e.g. {sceneStory, &StoryScene::scene}. An entry without one
// shows nothing, like the ids that name no scene.
std::map<int, GameManager::SceneFactory>& GameManager::sceneTable() {
    static std::map<int, SceneFactory> table = {
        {sceneGameLevel, &GameLevel::scene},
        {sceneMainMenu, &MainMenuScene::scene},
        {sceneStore, &StoreScene::scene},
        {sceneExtras, &ExtrasScene::scene},
        {sceneIntermediateMessages, &IntermediateMessagesScene::scene},
        {sceneStory, &StoryScene::scene},
    };
    return table;
}

// Only the six scene ids have entries; any other id is ignored.
void GameManager::setSceneFactory(SceneTypes id, SceneFactory factory) {
    const auto entry = sceneTable().find(id);
    if (entry != sceneTable().end()) entry->second = std::move(factory);
}

GameManager::SceneFactory GameManager::getSceneFactory(SceneTypes id) {
    const auto entry = sceneTable().find(id);
    return entry != sceneTable().end() ? entry->second : SceneFactory();
}
