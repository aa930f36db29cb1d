// harrowdale-play on a display of the test's own, with SDL's disk audio driver
// standing in for the speakers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/Image.h"
#include "engine/services/JsonConverter.h"
#include "tests/desktop/DiskAudio.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbDisplay.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::Number;
using engine::RefPtr;
using testsupport::DiskAudio;
using testsupport::Picture;
using testsupport::ProgramRun;

const char* const kSeed = "1";
const char* const kClock = "2024-03-01 09:30:00";

// The first game of a level: touch and drag is chosen, and the finger goes down.
const char* const kIntoALevel =
    "scene 1\n"
    "wait 0.5\n"
    "tap 486 476\n"
    "wait 1\n"
    "down 512 384\n";

class HarrowdalePlayTest : public ::testing::Test {
protected:
    // harrowdale-play with the script; its own stop after two minutes keeps a hung
    // window from hanging the test.
    ProgramRun play(std::vector<std::string> args, const std::string& script, const std::string& audioDriver = "disk") {
        args.insert(args.begin(), {"timeout", "-k", "10", "120", HARROWDALE_PLAY_PATH});
        if (!script.empty()) args.insert(args.end(), {"--script", dir_.write("window.script", script)});
        return testsupport::runCommand(dir_, args,
                                       {"DISPLAY=" + display_.name(), "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=" + audioDriver, "SDL_DISKAUDIOFILE=" + dir_.file("mix.raw")});
    }

    // A first launch on `data` that switches the music off, so what is heard later
    // is the game's effects alone.
    void launchWithoutMusic(const std::string& data) {
        const ProgramRun run = testsupport::runProgram(dir_, {"--headless", "--data", data}, "set musicOption 0\n");
        ASSERT_EQ(run.status, 0) << run.err;
    }

    Picture readPicture(const std::string& name) const {
        engine::Image* image = engine::Image::createWithImageData(dir_.read(name));
        EXPECT_TRUE(image) << name << " is no picture";
        return Picture(image);
    }

    RefPtr<Dictionary> readDump(const std::string& name) const {
        RefPtr<Dictionary> dump = engine::JsonConverter::dictionaryFromJson(dir_.read(name));
        EXPECT_TRUE(dump) << name << " is no dump";
        return dump;
    }

    const testsupport::XvfbDisplay& display_ = testsupport::XvfbDisplay::shared();
    testsupport::TempDir dir_{"play-test"};
};

Dictionary* section(Dictionary* dump, const char* name) {
    return dump ? engine::dynamicCast<Dictionary>(dump->objectForKey(name)) : nullptr;
}

// The node with the tag in the dump's scene tree, depth first.
Dictionary* nodeWithTag(Dictionary* node, int tag) {
    if (!node) return nullptr;
    if (node->valueForKey("tag")->intValue() == tag) return node;
    if (auto* children = engine::dynamicCast<Array>(node->objectForKey("children"))) {
        for (engine::Ref* child : *children) {
            if (Dictionary* found = nodeWithTag(engine::dynamicCast<Dictionary>(child), tag)) return found;
        }
    }
    return nullptr;
}

std::size_t colourCount(const Picture& picture) {
    std::set<std::uint32_t> colours;
    const std::vector<unsigned char>& rgba = picture.bytes();
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | static_cast<std::uint32_t>(rgba[i + 3]) << 24);
    }
    return colours.size();
}

// The largest difference of one channel between the two pictures; 256 when their sizes differ.
int largestDifference(const Picture& a, const Picture& b) {
    if (a.isEmpty() || b.isEmpty() || a.bytes().size() != b.bytes().size()) return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.bytes().size(); ++i)
        largest = std::max(largest, std::abs(a.bytes()[i] - b.bytes()[i]));
    return largest;
}

double framesMixed(Dictionary* dump) { return section(dump, "audioOutput")->valueForKey("framesMixed")->doubleValue(); }

bool playedEffect(Dictionary* dump, const std::string& prefix) {
    auto* sounds = engine::dynamicCast<Array>(dump->objectForKey("sounds"));
    for (engine::Ref* entry : *sounds) {
        auto* sound = engine::dynamicCast<Dictionary>(entry);
        if (sound->valueForKey("kind")->getString() == "playEffect" &&
            sound->valueForKey("file")->getString().rfind(prefix, 0) == 0 &&
            engine::dynamicCast<engine::Boolean>(sound->objectForKey("found"))->getValue()) {
            return true;
        }
    }
    return false;
}

// The window shows and sounds the game: a mouse drag in it rescues the friend, its
// picture is the one the headless runner draws at the same moment, and what the
// sound device played after that moment is not silent.
TEST_F(HarrowdalePlayTest, AMouseDragRescuesTheFriendAsDrawnAndTheRescueIsHeard) {
    const std::string windowData = dir_.file("window-data");
    const std::string probeData = dir_.file("probe-data");
    launchWithoutMusic(windowData);
    launchWithoutMusic(probeData);

    // The same seed and clock give the same game headless and in the window, so a
    // headless run up to the drag shows where the friend stands, and what the
    // window must show then.
    const ProgramRun probe = testsupport::runProgram(
        dir_, {"--headless", "--data", probeData, "--seed", kSeed, "--clock", kClock},
        std::string(kIntoALevel) + "screenshot " + dir_.file("probe.png") + "\ndump " + dir_.file("probe.json") + "\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    RefPtr<Dictionary> probed = readDump("probe.json");
    Dictionary* buddy = nodeWithTag(engine::dynamicCast<Dictionary>(probed->objectForKey("scene")), 100);
    ASSERT_NE(buddy, nullptr) << "no friend in the level";
    auto* box = engine::dynamicCast<Array>(buddy->objectForKey("worldBox"));
    ASSERT_TRUE(box && box->count() == 4);
    auto at = [box](std::size_t i) { return engine::dynamicCast<Number>(box->objectAtIndex(i))->doubleValue(); };
    char friendAt[64];
    std::snprintf(friendAt, sizeof friendAt, "%.0f %.0f", at(0) + at(2) / 2, at(1) + at(3) / 2);

    const ProgramRun run = play({"--data", windowData, "--seed", kSeed, "--clock", kClock},
                                std::string(kIntoALevel) + "screenshot " + dir_.file("window.png") + "\n" + "dump " +
                                    dir_.file("before.json") + "\n" + "move " + friendAt + "\n" + "wait 1.5\n" +
                                    "dump " + dir_.file("after.json") + "\n" + "up " + friendAt + "\n");
    ASSERT_EQ(run.status, 0) << run.err;

    const Picture shown = readPicture("window.png");
    const Picture drawn = readPicture("probe.png");
    ASSERT_EQ(shown.width(), 1024);
    ASSERT_EQ(shown.height(), 768);
    EXPECT_GT(colourCount(shown), 100u) << "the window shows a level, not a blank";
    EXPECT_LE(largestDifference(shown, drawn), 2) << "the window shows what the runner draws";

    RefPtr<Dictionary> before = readDump("before.json");
    RefPtr<Dictionary> after = readDump("after.json");
    ASSERT_TRUE(before && after);
    ASSERT_TRUE(section(before.get(), "render"));
    EXPECT_EQ(section(before.get(), "render")->valueForKey("backend")->getString(), "gles2");
    EXPECT_GT(section(before.get(), "render")->valueForKey("drawCalls")->intValue(), 0);
    ASSERT_TRUE(section(before.get(), "audioOutput") && section(after.get(), "audioOutput")) << "no sound device";
    EXPECT_EQ(section(before.get(), "globals")->valueForKey("playMusicOption")->intValue(), 0);
    EXPECT_EQ(section(before.get(), "globals")->valueForKey("totalFriendsSaved")->intValue(), 0);
    EXPECT_EQ(section(after.get(), "globals")->valueForKey("totalFriendsSaved")->intValue(), 1)
        << "the drag saved the friend";
    EXPECT_TRUE(playedEffect(after.get(), "friend_saved_")) << "the rescue plays its sound";
    EXPECT_EQ(section(after.get(), "audioOutput")->valueForKey("driver")->getString(), "disk");

    const DiskAudio mix(dir_.read("mix.raw"));
    const auto rescue = static_cast<std::uint64_t>(framesMixed(before.get()));
    ASSERT_GE(mix.length(), static_cast<std::uint64_t>(framesMixed(after.get())));
    EXPECT_GT(mix.peak(rescue, mix.length()), DiskAudio::kAudible) << "the rescue is heard";
}

TEST_F(HarrowdalePlayTest, WithoutASoundDeviceTheGamePlaysSilentWithOneWarning) {
    const ProgramRun run = play({"--dump", dir_.file("end.json")}, "scene 1\nwait 0.5\n", "no-such-driver");
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t warnings = 0;
    for (std::size_t at = run.err.find("without sound"); at != std::string::npos;
         at = run.err.find("without sound", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << run.err;
    RefPtr<Dictionary> end = readDump("end.json");
    ASSERT_TRUE(end);
    EXPECT_EQ(section(end.get(), "sceneType")->valueForKey("current")->intValue(), 1);
    EXPECT_FALSE(end->hasKey("audioOutput"));
}

TEST_F(HarrowdalePlayTest, ClosingTheWindowEndsTheGameAndWritesTheDump) {
    // Told to stop, SDL reports the window closed. Without a script the window plays
    // in real time until then.
    const ProgramRun run = testsupport::runCommand(
        dir_,
        {"timeout", "--preserve-status", "-s", "TERM", "2", HARROWDALE_PLAY_PATH, "--dump", dir_.file("end.json")},
        {"DISPLAY=" + display_.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=disk",
         "SDL_DISKAUDIOFILE=" + dir_.file("mix.raw")});
    EXPECT_EQ(run.status, 0) << run.err;
    RefPtr<Dictionary> end = readDump("end.json");
    ASSERT_TRUE(end);
    // The frames run in real time: two seconds hold no more than 120, and fewer on a
    // slow machine, but never none.
    const int frames = end->valueForKey("frame")->intValue();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 150);
}

}  // namespace
