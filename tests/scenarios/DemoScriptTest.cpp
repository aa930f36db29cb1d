// The README's run command plays scripts/demo.script: it must keep playing a level.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Dictionary;
using engine::RefPtr;

// Reads the file in one go. A file that can't be opened gives an empty string, so a missing dump
// only shows up when the parsed result is checked.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoScriptTest, PlaysTheFirstGameOfALevel) {
    testsupport::TempDir dir("demo-script");
    // Here the state goes to a file named on the command line, in the same temporary directory as
    // the screenshots.
    const std::string dump = dir.file("demo.json");
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--headless", "--seed", "1", "--clock", "2024-03-01 09:30:00", "--script",
                                      std::string(HARROWDALE_SOURCE_DIR) + "/scripts/demo.script", "--dump", dump,
                                      "--screenshots", dir.path()});
    // Stops here on a failed run, with the program's error output, since the pictures and the dump
    // may not exist then.
    ASSERT_EQ(run.status, 0) << run.err;
    // The control choice, the level and the pause screen, at the surface size.
    for (const char* shot : {"demo-1-choice.png", "demo-2-level.png", "demo-3-pause.png"}) {
        const testsupport::Picture picture = testsupport::Picture::fromFile(dir.file(shot));
        EXPECT_EQ(picture.width(), 1024) << shot;
        EXPECT_EQ(picture.height(), 768) << shot;
    }

    RefPtr<Dictionary> state = engine::JsonConverter::dictionaryFromJson(readText(dump));
    ASSERT_TRUE(state);
    auto* sceneType = engine::dynamicCast<Dictionary>(state->objectForKey("sceneType"));
    auto* settings = engine::dynamicCast<Dictionary>(state->objectForKey("settings"));
    auto* globals = engine::dynamicCast<Dictionary>(state->objectForKey("globals"));
    // All three sections are used through plain pointers below, so a missing one must end the test
    // here.
    ASSERT_TRUE(sceneType && settings && globals);
    EXPECT_EQ(sceneType->valueForKey("current")->intValue(), 1) << "the level is shown";
    // The same choice is checked in two places: as the text "0" in the settings and as the number
    // 0 in the globals.
    EXPECT_EQ(settings->valueForKey("controllerOption")->getString(), "0") << "touch and drag was chosen";
    EXPECT_EQ(settings->valueForKey("gamesPlayed")->getString(), "1");
    EXPECT_EQ(globals->valueForKey("selectedController")->intValue(), 0);
    EXPECT_EQ(globals->valueForKey("pauseVisible")->intValue(), 1) << "coming back from the background pauses";
}

}  // namespace
