// The way into play, as a player goes it, through the harrowdale-run program:
// the first launch's logos and story into the main menu, a later launch's logos
// into the menu at 1.9 s, then Play, the tips screen and its tap into a level;
// and the menu's power-up panel and store, whose choices outlive a relaunch.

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
            dir_, {"--headless", "--seed", "5", "--clock", "2024-05-01 18:00:00", "--data", dir_.file("data")}, script);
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

    static int global(const RefPtr<Dictionary>& dump, const char* name) {
        auto* globals = engine::dynamicCast<Dictionary>(dump->objectForKey("globals"));
        return globals ? globals->valueForKey(name)->intValue() : -1;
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

TEST_F(FrontEndScenarioTest, APowerUpChosenAndAPackBoughtOutliveARelaunch) {
    // On 1024 x 768 the open panel is 960 x 756 about the centre: the fire gun's
    // icon at (464, 596), the secondary slot at (810, 203).
    const std::vector<RefPtr<Dictionary>> first = launch(
        "scene 3\nwait 1\ntap-text POWER UPS\nwait 0.3\n"
        "down 464 596\nmove 640 400\nmove 810 203\nup 810 203\n"
        "back\ndump\n"
        "tap-text STORE\nwait 0.5\ntap-text coin5.png\ntap-text Buy\ndump\n"
        "back\nwait 0.5\ndump\n");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(setting(first[0], "selectedPU1"), "1");
    EXPECT_EQ(setting(first[0], "selectedPU2"), "5") << "stored as the panel closed";
    EXPECT_EQ(scene(first[1]), 6);
    EXPECT_EQ(setting(first[1], "coinsGuest"), "4550") << "50 and the chest of 4500";
    EXPECT_EQ(scene(first[2]), 3) << "the back key leads home";

    const std::vector<RefPtr<Dictionary>> second = launch("wait 2\ndump\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(global(second[0], "selectedPU2"), 5) << "restored at start-up";
    EXPECT_EQ(setting(second[0], "coinsGuest"), "4550");
}

}  // namespace
