#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneFactoryOverride.h"
#include "tools/runner/Runner.h"

class GameLevel;

namespace testsupport {

// The effects played since the last call, oldest first (the calls are taken).
std::vector<std::string> effectsPlayed();
long countOf(const std::vector<std::string>& list, const std::string& item);
// The stored text of a setting ("" when it is missing).
std::string storedSetting(const std::string& key);
// The calls kept by the stand-in host of one method, oldest first, each by its
// first text argument ("" for a call without one).
std::vector<std::string> hostCalls(const std::string& name);

// Records the payloads of one notification name: the text under `key` of each
// posted dictionary, "-" for a post without one.
class PostRecorder {
public:
    PostRecorder(const std::string& name, const std::string& key);
    ~PostRecorder();
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    std::vector<std::string> posts;

private:
    std::string name_;
    engine::RefPtr<engine::Node> target_;
};

// A booted runner with a fixed seed and clock, the guest signed in and touch and
// drag chosen, and no launch story; openLevel starts a game.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens scene 1 and returns its level once it runs (after one frame), with
    // the effects played so far taken.
    GameLevel* openLevel();
    // The level of the running scene, or null.
    static GameLevel* runningLevel();

    // What the friend does when the player reaches it.
    static void friendReached();

    void run(const std::string& script);

    std::unique_ptr<runner::Runner> runner_;

private:
    SceneFactoryOverride noStory_{sceneStory, nullptr};
};

}  // namespace testsupport
