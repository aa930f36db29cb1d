// The way into play, as a player goes it, through the harrowdale-run program:
// the first launch's logos and story into the main menu, a later launch's logos
// into the menu at 1.9 s, then Play, the tips screen and its tap into a level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Dictionary;
using engine::RefPtr;

class FrontEndScenarioTest : public ::testing::Test {
protected:
    // One launch on the test's data folder; each `dump` of the script is kept in order.
    std::vector<RefPtr<Dictionary>> launch(const std::string& script) {
        const testsupport::ProgramRun run = testsupport::runProgram(
            dir_, {"--headless", "--seed", "5", "--clock", "2024-05-01 18:00:00", "--data", dir_.file("data")},
            script);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<RefPtr<Dictionary>> dumps;
        std::size_t start = 0;
        for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
            RefPtr<Dictionary> dump = engine::JsonConverter::dictionaryFromJson(run.out.substr(start, end - start));
            if (dump) dumps.push_back(dump);
        }
        return dumps;
    }

    static int scene(const RefPtr<Dictionary>& dump) {
        auto* types = engine::dynamicCast<Dictionary>(dump->objectForKey("sceneType"));
        return types ? types->valueForKey("current")->intValue() : -1;
    }

    static std::string setting(const RefPtr<Dictionary>& dump, const char* key) {
        auto* settings = engine::dynamicCast<Dictionary>(dump->objectForKey("settings"));
        return settings ? settings->valueForKey(key)->getString() : "<no settings>";
    }

    const testsupport::TempDir dir_{"front-end-scenario"};
};

TEST_F(FrontEndScenarioTest, FirstLaunchStoryThenLaterLaunchesGoStraightToTheMenuAndIntoPlay) {
    const std::vector<RefPtr<Dictionary>> first = launch("wait 32.2\ndump\nwait 0.4\ndump\n");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(scene(first[0]), 10) << "the story is still on";
    EXPECT_EQ(setting(first[0], "initialVideo"), "0");
    EXPECT_EQ(scene(first[1]), 3) << "the menu after the story, at about 32.35 s";
    EXPECT_EQ(setting(first[1], "initialVideo"), "1");

    const std::vector<RefPtr<Dictionary>> second = launch(
        "wait 1.85\ndump\n"
        "wait 0.1\ndump\n"
        "wait 1\ntap-text PLAY\nwait 0.5\ndump\n"
        "wait 1.2\ntap 512 384\nwait 1\ndump\n");
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(scene(second[0]), 10);
    EXPECT_EQ(scene(second[1]), 3) << "the menu at 1.9 s";
    EXPECT_EQ(scene(second[2]), 9) << "Play leads to the tips screen";
    EXPECT_EQ(setting(second[2], "showVideoTutorial"), "1") << "the demo before the first game";
    EXPECT_EQ(scene(second[3]), 1) << "the tap starts the level";
    EXPECT_EQ(setting(second[3], "showVideoTutorial"), "0");
}

}  // namespace
