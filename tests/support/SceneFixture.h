#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// The engine fixture with a scene running from the start, held in `scene_`
// until the director is reset.
class SceneFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace testsupport
