/*
 * Checks how manifest text becomes a list of jobs, without generating any file. Manifest::parse
 * splits the text into lines of kind, name and arguments, and AssetPlan::build turns those into
 * jobs, one per file. Both append to the same error list, so a test reads it after the last step
 * to see what either one refused. The tests also fix the wording and line numbers of the messages,
 * so a change of wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include "tools/assetgen/AssetPlan.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {
namespace {

// Keeps the order of the jobs, so comparisons with it check the order as well as the names.
std::vector<std::string> names(const AssetPlan& plan) {
    std::vector<std::string> out;
    for (const AssetJob& job : plan.jobs()) out.push_back(job.name);
    return out;
}

TEST(Manifest, SplitsLinesAndSkipsComments) {
    const std::string text =
        "# a comment\n"
        "\n"
        "   # an indented comment\n"
        "picture  a.png   64x32 icon #112233   # trailing words\n"
        "sound b.wav tone 440 0.5\r\n"
        "font c.ttf /usr/x.ttf\n";
    std::vector<std::string> errors;
    const Manifest m = Manifest::parse(text, "m.txt", errors);
    // The message is streamed only when the check fails, so errors[0] is never read from an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(m.lines().size(), 3u);
    EXPECT_EQ(m.lines()[0].line, 4);
    EXPECT_EQ(m.lines()[0].kind, "picture");
    EXPECT_EQ(m.lines()[0].name, "a.png");
    // The colour #112233 is kept as an argument while "# trailing words" is dropped, so a '#' does
    // not start a comment wherever it appears.
    EXPECT_EQ(m.lines()[0].args, (std::vector<std::string>{"64x32", "icon", "#112233"}));
    // This line ends in \r\n; the last argument must come out as "0.5" without the carriage
    // return, or it would not read as a number.
    EXPECT_EQ(m.lines()[1].args, (std::vector<std::string>{"tone", "440", "0.5"}));
    EXPECT_EQ(m.lines()[2].line, 6);
    EXPECT_FALSE(m.lines()[2].isRange);
}

TEST(Manifest, NumberedNamesExpandToOneJobPerNumber) {
    // The width in %02d is a minimum: 1 gives 01, but 100 keeps its three digits. Both ends of a
    // range are included, so 9..11 makes three files, and 7..7 is a valid series of one. A range
    // may start at 0, and the number may be followed by more of the name.
    const struct {
        const char* line;
        std::vector<std::string> files;
    } cases[] = {
        {"picture f_%02d.png 1..3 8x8 icon #ffffff", {"f_01.png", "f_02.png", "f_03.png"}},
        {"picture f%d.png 9..11 8x8 icon #ffffff", {"f9.png", "f10.png", "f11.png"}},
        {"picture f_%03d_b.png 7..7 8x8 icon #ffffff", {"f_007_b.png"}},
        {"sound s_%02da.mp3 0..1 tone 440 0.1", {"s_00a.mp3", "s_01a.mp3"}},
        {"picture dir/f_%02d.png 99..100 8x8 icon #ffffff", {"dir/f_99.png", "dir/f_100.png"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const AssetPlan plan = AssetPlan::build(Manifest::parse(c.line, "m.txt", errors), errors);
        ASSERT_TRUE(errors.empty()) << c.line << ": " << errors[0];
        EXPECT_EQ(names(plan), c.files) << c.line;
        for (std::size_t i = 0; i < plan.jobs().size(); ++i) {
            // The index counts from 0 whatever the range starts at: for 9..11, f9.png has index 0
            // and f11.png index 2, each with a count of 3.
            EXPECT_EQ(plan.jobs()[i].frame.index, static_cast<int>(i)) << c.line;
            EXPECT_EQ(plan.jobs()[i].frame.count, static_cast<int>(c.files.size())) << c.line;
        }
    }
}

TEST(Manifest, SingleFilesCarryNoFrameMark) {
    std::vector<std::string> errors;
    const AssetPlan plan =
        AssetPlan::build(Manifest::parse("picture a.png 8x8 icon #ffffff\n", "m.txt", errors), errors);
    ASSERT_EQ(plan.jobs().size(), 1u);
    // A count of 0 marks a file outside any series. It differs from the count of 1 that a range
    // such as 7..7 gives.
    EXPECT_EQ(plan.jobs()[0].frame.count, 0);
}

TEST(Manifest, BadLinesAreReportedWithTheirLineAndAHint) {
    // Each message is a fragment to be found in the error, so lists of styles or presets may grow
    // at their end without breaking a case. Each line holds a single mistake, since exactly one
    // error is expected for it.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        // shape of the line
        {"picture", "'picture' needs a file name"},
        {"picture a_%02d.png 64x64 icon #ffffff", "needs a range of numbers after it"},
        {"picture a_%02d.png 5..2 64x64 icon #ffffff", "needs a range of numbers after it"},
        {"picture a_%02d.png 1..x 64x64 icon #ffffff", "needs a range of numbers after it"},
        {"picture a_%x.png 1..2 64x64 icon #ffffff", "is written %d or %0Nd"},
        {"picture a_%0d.png 1..2 64x64 icon #ffffff", "is written %d or %0Nd"},
        {"picture a_%d_%d.png 1..2 64x64 icon #ffffff", "holds one number at most"},
        {"picture a.png 1..4 64x64 icon #ffffff", "the range 1..4 needs a numbered name"},
        {"picture ../a.png 64x64 icon #ffffff", "not a file name inside the asset folder"},
        {"picture /tmp/a.png 64x64 icon #ffffff", "not a file name inside the asset folder"},
        {"picture a//b.png 64x64 icon #ffffff", "not a file name inside the asset folder"},
        // kinds and extensions
        {"pictur a.png 64x64 icon #ffffff", "unknown kind 'pictur' (kinds: picture, sound, font, particle)"},
        {"picture a.jpg 64x64 icon #ffffff", "a picture is a .png file, not 'a.jpg'"},
        {"sound a.ogg tone 440 1", "a sound is a .wav or .mp3 file"},
        {"font a_%d.ttf 1..2 /x.ttf", "a font cannot be a numbered series"},
        // pictures
        {"picture a.png 64x64 icon", "a picture takes a size, a style and a colour"},
        {"picture a.png 64 icon #ffffff", "'64' is not a size"},
        {"picture a.png 0x10 icon #ffffff", "'0x10' is not a size"},
        {"picture a.png 5000x10 icon #ffffff", "'5000x10' is not a size"},
        {"picture a.png 64x64 charactr #ffffff", "unknown picture style 'charactr' (styles: background, panel"},
        {"picture a.png 64x64 icon #ffff", "'#ffff' is not a colour"},
        {"picture a.png 64x64 icon #gg0000", "'#gg0000' is not a colour"},
        {"picture a.png 64x64 character #ffffff zombi", "a character has no look 'zombi' (looks: player, "},
        {"picture a.png 64x64 spot #ffffff glow", "a spot has no look 'glow' (it has none)"},
        {"picture a.png 64x64 button #ffffff pause play", "'play': a picture has one look, and 'pressed' comes last"},
        {"picture a.png 64x64 button #ffffff pressed pause", "'pause': a picture has one look"},
        {"picture a.png 64x64 character #ffffff zombie pressed", "only buttons and round icons can be pressed"},
        {"picture a.png 64x64 icon #ffffff coin pressed", "('icon coin' cannot)"},
        {"picture a.png 64x64 panel #ffffff note", "the look 'note' writes words: give them after it"},
        // sounds
        {"sound a.wav tone 440", "a sound is 'tone HZ SECONDS'"},
        {"sound a.wav tone 5 1", "a sound is 'tone HZ SECONDS'"},
        {"sound a.wav tone 440 0", "a sound is 'tone HZ SECONDS'"},
        {"sound a.wav tone 440x 1", "a sound is 'tone HZ SECONDS'"},
        {"sound a.wav sweep 200 1", "a sound is 'tone HZ SECONDS'"},
        {"sound a.wav buzz 1", "a sound is 'tone HZ SECONDS'"},
        // fonts and particles
        {"font a.ttf fonts/x.ttf", "a font takes the absolute path"},
        {"particle a.plist fire", "a particle file takes a preset and a texture"},
        {"particle a.plist lava t.png", "unknown particle preset 'lava' (presets: fire, smoke"},
        {"particle a.plist fire missing.png", "the texture 'missing.png' is not a picture of the manifest"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        AssetPlan::build(Manifest::parse(std::string("# header\n") + c.line, "m.txt", errors), errors);
        // One mistake must give one message: a line refused by the parser may not be reported
        // again by the planner. ASSERT also guards the reads of errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind("m.txt:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.line << "\n  gave: " << errors[0];
    }
}

TEST(Manifest, ANameMadeTwiceIsAnError) {
    const std::string text =
        "picture a_%d.png 1..3 8x8 icon #ffffff\n"
        "sound b.wav tone 440 0.1\n"
        "picture a_2.png 8x8 icon #ffffff\n"
        "sound b.wav tone 220 0.1\n";
    std::vector<std::string> errors;
    const AssetPlan plan = AssetPlan::build(Manifest::parse(text, "m.txt", errors), errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "m.txt:3: 'a_2.png' is already made on line 1");
    EXPECT_EQ(errors[1], "m.txt:4: 'b.wav' is already made on line 2");
    // The first maker of a name keeps it and the later line adds no job, so the plan holds four
    // jobs and not six.
    EXPECT_EQ(names(plan), (std::vector<std::string>{"a_1.png", "a_2.png", "a_3.png", "b.wav"}));
}

TEST(Manifest, AMissingFileIsOneError) {
    std::vector<std::string> errors;
    // The failure is reported through the error list under the path, with no line number, and the
    // caller gets an empty manifest back.
    const Manifest m = Manifest::load("/nonexistent/manifest.txt", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/manifest.txt: cannot read the manifest");
    EXPECT_TRUE(m.lines().empty());
}

}  // namespace
}  // namespace assetgen
