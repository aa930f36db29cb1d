/*
 * Swaps one scene id's factory for the object's lifetime, reading the old one before setting the
 * new; nested overrides of one id must end in reverse order.
 */
#include "tests/support/SceneFactoryOverride.h"

#include <utility>

namespace testsupport {

SceneFactoryOverride::SceneFactoryOverride(SceneTypes id, GameManager::SceneFactory factory)
    : id_(id), saved_(GameManager::getSceneFactory(id)) {
    GameManager::setSceneFactory(id, std::move(factory));
}

SceneFactoryOverride::~SceneFactoryOverride() { GameManager::setSceneFactory(id_, std::move(saved_)); }

}  // namespace testsupport
