/*
 * Boots a game runner for each test and reads back what the play left in shared services: audio
 * events, host calls, settings and notifications. The fixture drives the runner by script lines,
 * while the free helpers query the singletons directly and so work without the fixture.
 */
#include "tests/support/LevelFixture.h"

#include <algorithm>
#include <variant>

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/HostCallRecorder.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/RunnerFixture.h"

namespace testsupport {

std::vector<std::string> effectsPlayed() {
    std::vector<std::string> files;
    // Taking empties the whole event queue, so events of other kinds are dropped here too and a
    // second call in a row returns nothing.
    for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
        if (event.kind == "playEffect") files.push_back(event.file);
    }
    return files;
}

long countOf(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

std::vector<std::string> hostCalls(const std::string& name) {
    std::vector<std::string> found;
    for (const HostCall& call : HostCallRecorder::shared().calls()) {
        if (call.name != name) continue;
        // The pointer is also null when the first argument holds another type; such a call is
        // still listed, as "", so the result's size equals the number of calls.
        const auto* argument = call.arguments.empty() ? nullptr : std::get_if<std::string>(&call.arguments[0]);
        found.push_back(argument ? *argument : "");
    }
    return found;
}

std::string storedSetting(const std::string& key) {
    return engine::UserDefault::sharedUserDefault()->getStringForKey(key);
}

PostRecorder::PostRecorder(const std::string& name, const std::string& key)
    : name_(name), target_(engine::Node::create()) {
    // The node serves only as the observer's identity for the removal in the destructor. The
    // callback captures this, so the registration must not outlive the recorder.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        target_.get(),
        [this, key](engine::Ref* object) {
            auto* payload = dynamic_cast<engine::Dictionary*>(object);
            posts.push_back(payload ? payload->valueForKey(key)->getString() : std::string("-"));
        },
        name_);
}

PostRecorder::~PostRecorder() {
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(target_.get(), name_);
}

void LevelFixture::SetUp() {
    runner::RunnerOptions options;
    options.echoLog = false;
    options.seed = 4242;
    options.clock = 1700000000;
    runner_ = std::make_unique<runner::Runner>(options);
    // A failed boot leaves SetUp here, and the framework then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(runner_->boot()) << runner_->lastError();
    loggedIn = 0;
    runner_->setSetting("controllerOption", "0");
}

void LevelFixture::TearDown() {
    runner_.reset();
    loggedIn = 0;
}

GameLevel* LevelFixture::openLevel() {
    EXPECT_TRUE(runner_->runLine("scene 1")) << runner_->lastError();
    runner_->frames(1);
    GameLevel* level = runningLevel();
    // This check doesn't stop the test, so a null level is still returned to the caller.
    EXPECT_NE(level, nullptr);
    effectsPlayed();
    return level;
}

GameLevel* LevelFixture::runningLevel() { return runningLayer<GameLevel>(); }

void LevelFixture::friendReached() {
    // With two friends saved before, both counts become 3; userFriends is overwritten, not raised
    // by one.
    totalFriendsSaved += 1;
    userFriends = totalFriendsSaved;
    friendSaved = 1;
}

// A failed assertion returns from this helper only; the calling test carries on.
void LevelFixture::run(const std::string& script) { ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError(); }

}  // namespace testsupport
