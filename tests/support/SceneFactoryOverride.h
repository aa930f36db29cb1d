#pragma once

#include "Classes/services/GameManager.h"

namespace testsupport {

// Gives one scene id another screen (or none: null) for as long as it lives, and
// puts back the screen it had. A fixture holding one as a member has it in place
// before its runner boots: the launch's story, say, left out of a test of the level.
class SceneFactoryOverride {
public:
    SceneFactoryOverride(SceneTypes id, GameManager::SceneFactory factory);
    ~SceneFactoryOverride();
    SceneFactoryOverride(const SceneFactoryOverride&) = delete;
    SceneFactoryOverride& operator=(const SceneFactoryOverride&) = delete;

private:
    SceneTypes id_;
    GameManager::SceneFactory saved_;
};

}  // namespace testsupport
