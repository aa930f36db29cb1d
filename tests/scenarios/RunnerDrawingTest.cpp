// The runner's drawing: `screenshot` on an off-screen context made when first
// needed, `--render` drawing every frame, and neither changing the game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Dictionary;
using engine::RefPtr;
using testsupport::Picture;

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that before using the text.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The seed and the clock are fixed so that launches with the same script can be compared exactly.
// Only the surface size and the drawing of frames vary between tests.
runner::RunnerOptions seeded(int width, int height, bool render) {
    runner::RunnerOptions options = testsupport::quietOptions();
    options.seed = 5;
    options.clock = 1717236000;
    options.width = width;
    options.height = height;
    options.render = render;
    return options;
}

// The text with the digits after each `marker` left out.
std::string withoutNumbers(const std::string& text, const std::string& marker) {
    // With the marker "renderTexture#", the text "renderTexture#12, x" becomes "renderTexture#,
    // x": the marker is copied, 12 is skipped and copying resumes at the comma. The marker must
    // not be empty, or the search could match at the same place for ever.
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t found = text.find(marker, at);
        if (found == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, found + marker.size() - at);
        at = found + marker.size();
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
    return out;
}

// Gives null when the dump has no render section. The result points into the dump, so it is good
// only while the dump lives.
Dictionary* renderSection(Dictionary* dump) { return engine::dynamicCast<Dictionary>(dump->objectForKey("render")); }

// Into the first level, past the control choice.
const char* const kIntoALevel = "scene 1\nwait 0.5\ntap 228 198\nwait 1.5\n";

TEST(RunnerDrawingTest, AScreenshotDrawsThatFrameOnlyAtTheSurfaceSize) {
    testsupport::TempDir dir("runner-drawing");
    runner::Runner runner(seeded(480, 320, false));
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    ASSERT_TRUE(runner.runScript(kIntoALevel)) << runner.lastError();
    // This check has to come before the screenshot, because the first drawing is what adds the
    // section to later dumps.
    EXPECT_EQ(renderSection(runner.dump()), nullptr) << "nothing has drawn yet";

    ASSERT_TRUE(runner.runLine("screenshot " + dir.file("level.png"))) << runner.lastError();
    const Picture picture = Picture::fromFile(dir.file("level.png"));
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture.width(), 480);
    EXPECT_EQ(picture.height(), 320);
    // The right size alone would also fit a blank picture, so something must have been painted on
    // it.
    EXPECT_TRUE(picture.hasInk(engine::Rect(0, 0, 480, 320)));

    // The frames stay headless.
    EXPECT_FALSE(engine::Director::sharedDirector()->getRenderer()->drawsPixels());
    RefPtr<Dictionary> dump = runner.dump();
    Dictionary* render = renderSection(dump.get());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->valueForKey("backend")->getString(), "gles2");
    EXPECT_GT(render->valueForKey("drawCalls")->intValue(), 0);
    // A draw call is expected to carry at least one quad, so the quads can equal the calls but not
    // fall below them.
    EXPECT_GE(render->valueForKey("quads")->intValue(), render->valueForKey("drawCalls")->intValue());
}

// Each call of `shoot` boots its own runner, which is gone when the lambda returns. The second
// picture therefore comes from a new launch, not from a later frame of the first, and the two
// files must match byte for byte.
TEST(RunnerDrawingTest, ScreenshotsRepeatUnderTheSameSeedAndClock) {
    testsupport::TempDir dir("runner-drawing");
    const auto shoot = [&dir](const std::string& name) {
        runner::Runner runner(seeded(480, 320, false));
        EXPECT_TRUE(runner.boot()) << runner.lastError();
        EXPECT_TRUE(runner.runScript(std::string(kIntoALevel) + "screenshot " + dir.file(name) + "\n"))
            << runner.lastError();
    };
    shoot("first.png");
    shoot("second.png");
    const std::string first = dir.read("first.png");
    // Two empty reads would also compare equal, so the first picture must have content.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, dir.read("second.png"));
}

TEST(RunnerDrawingTest, DrawingEveryFrameChangesNoGameResult) {
    const std::string demo = readText(std::string(HARROWDALE_SOURCE_DIR) + "/scripts/demo.script");
    ASSERT_FALSE(demo.empty());
    // At the demo's own surface size, where its taps land.
    testsupport::TempDir dir("runner-drawing");
    // Plays the demo in a fresh runner and returns the final state as JSON, cleaned of what may
    // differ between a drawn and an undrawn run.
    const auto play = [&demo, &dir](bool render) {
        runner::RunnerOptions options = seeded(1024, 768, render);
        options.screenshotDir = dir.path();  // the demo takes screenshots
        runner::Runner runner(options);
        EXPECT_TRUE(runner.boot()) << runner.lastError();
        EXPECT_EQ(engine::Director::sharedDirector()->getRenderer()->drawsPixels(), render);
        EXPECT_TRUE(runner.runScript(demo)) << runner.lastError();
        RefPtr<Dictionary> dump = runner.dump();
        if (render) {
            Dictionary* section = renderSection(dump.get());
            EXPECT_TRUE(section && section->valueForKey("drawCalls")->intValue() > 0);
        }
        // The section describes the drawing itself, so it is left out of the comparison of game
        // results.
        dump->removeObjectForKey("render");
        // Render textures are numbered for the whole process.
        return withoutNumbers(engine::JsonConverter::jsonFromObject(dump.get()), "renderTexture#");
    };
    play(false);  // the first launch in a process also creates the game's services
    const std::string headless = play(false);
    EXPECT_NE(headless.find("\"current\":1"), std::string::npos) << "the demo plays a level";
    EXPECT_EQ(play(true), headless);
}

TEST(RunnerDrawingTest, AScreenshotNeedsAWritableFile) {
    testsupport::TempDir dir("runner-drawing");
    runner::Runner runner(seeded(160, 120, false));
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    EXPECT_FALSE(runner.runLine("screenshot"));
    EXPECT_NE(runner.lastError().find("expected FILE"), std::string::npos) << runner.lastError();
    // The folder in this path is not there, so the file cannot be created. The earlier failed
    // command does not stop the runner from taking this one.
    const std::string unwritable = dir.file("no-such-folder/shot.png");
    EXPECT_FALSE(runner.runLine("screenshot " + unwritable));
    EXPECT_NE(runner.lastError().find("cannot write the screenshot to " + unwritable), std::string::npos)
        << runner.lastError();
}

}  // namespace
