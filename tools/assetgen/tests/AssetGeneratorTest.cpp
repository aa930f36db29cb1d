/*
 * Runs the whole generator, from manifest text to files on disk, and checks what lands in the
 * output folder. Each test gets its own temporary folder; its helpers parse a manifest, build the
 * plan and run the jobs. The listing file ties runs together: a later run over the same folder is
 * judged by what it wrote, left unchanged or removed, so in several tests the first run is only
 * the setup for the second. The tests need the DejaVu font installed at the path given here.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/AssetFolder.h"
#include "tools/assetgen/AssetGenerator.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// The same path is spelled out again in kOneOfEach; the two must agree, since the copied font is
// compared with this file byte for byte.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as "", so a
// missing file shows up as a mismatch rather than an exception.
std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class AssetGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and
        // dir_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "assetgen-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Parsing and planning add to one error list, so a mistake in a test's manifest fails here
    // with its message. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::vector<AssetJob> plan(const std::string& manifest) {
        std::vector<std::string> errors;
        const AssetPlan p = AssetPlan::build(Manifest::parse(manifest, "m.txt", errors), errors);
        EXPECT_TRUE(errors.empty()) << errors[0];
        return p.jobs();
    }

    GenerateReport generate(const std::string& manifest, const fs::path& out, unsigned threads = 0) {
        GenerateOptions options;
        options.outDir = out.string();
        options.threads = threads;
        return AssetGenerator::run(plan(manifest), options);
    }

    fs::path dir_;
};

const std::string kOneOfEach =
    "picture  pic_%02d.png 1..3  48x48 character #4caf50\n"
    "picture  spark.png          16x16 spot      #ffffff\n"
    "sound    beep.mp3           tone 880 0.1\n"
    "sound    loop_%d.wav 1..2   sweep 300 600 0.2\n"
    "font     default.ttf        /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
    "particle fire.plist         fire spark.png\n";

TEST_F(AssetGeneratorTest, WritesEveryFileAndTheListing) {
    // The folder "out" does not exist yet; the run has to create it.
    const GenerateReport report = generate(kOneOfEach, dir_ / "out");
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    // Ranges count once per number: 3 + 1 pictures, 1 + 2 sounds, 1 font and 1 particle file make
    // 9. The listing itself is not counted.
    EXPECT_EQ(report.written, 9u);
    const char* expected[] = {"pic_01.png", "pic_02.png", "pic_03.png",  "spark.png", "beep.mp3",
                              "loop_1.wav", "loop_2.wav", "default.ttf", "fire.plist"};
    std::string listing;
    for (const char* name : expected) {
        EXPECT_GT(fs::file_size(dir_ / "out" / name), 0u) << name;
        listing += std::string(name) + "\n";
    }
    // The listing holds one name per line in manifest order, with ranges expanded, so the order of
    // expected[] matters.
    EXPECT_EQ(readFile(dir_ / "out" / AssetFolder::kListing), listing);
    EXPECT_EQ(readFile(dir_ / "out" / "default.ttf"), readFile(kDejaVu));
    // An MPEG audio frame starts with the byte 0xFF, so the file must open with sound data and not
    // with a tag.
    EXPECT_EQ(readFile(dir_ / "out" / "beep.mp3").substr(0, 1), "\xFF");
    EXPECT_EQ(readFile(dir_ / "out" / "loop_1.wav").substr(0, 4), "RIFF");
    // Both files come from one manifest line with the same settings; their place in the series
    // alone must make them differ.
    EXPECT_NE(readFile(dir_ / "out" / "loop_1.wav"), readFile(dir_ / "out" / "loop_2.wav"));
    EXPECT_NE(readFile(dir_ / "out" / "fire.plist").find("<string>spark.png</string>"), std::string::npos);
}

TEST_F(AssetGeneratorTest, OneThreadOrManyGiveTheSameBytes) {
    ASSERT_TRUE(generate(kOneOfEach, dir_ / "one", 1).ok());
    ASSERT_TRUE(generate(kOneOfEach, dir_ / "many", 8).ok());
    // The walk takes in the listing too, so its order must not depend on which thread finishes
    // first.
    for (const auto& entry : fs::directory_iterator(dir_ / "one")) {
        const fs::path name = entry.path().filename();
        EXPECT_EQ(readFile(entry.path()), readFile(dir_ / "many" / name)) << name;
    }
}

TEST_F(AssetGeneratorTest, ARunOverAnUpToDateFolderRewritesNothing) {
    ASSERT_TRUE(generate(kOneOfEach, dir_).ok());
    // Setting every file back an hour makes a rewrite visible even where the two runs follow each
    // other within the clock's resolution.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::last_write_time(entry.path(), old);

    const GenerateReport again = generate(kOneOfEach, dir_);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.written, 0u);
    EXPECT_EQ(again.unchanged, 9u);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The listing is the exception: it is written anew by each successful run, so its time
        // must have moved while the others kept theirs.
        const bool isListing = entry.path().filename() == AssetFolder::kListing;
        EXPECT_EQ(fs::last_write_time(entry.path()) == old, !isListing) << entry.path();
    }
}

TEST_F(AssetGeneratorTest, ChangedAndDroppedLinesAreFollowed) {
    ASSERT_TRUE(generate("picture a.png 8x8 icon #ff0000\npicture b.png 8x8 icon #ff0000\n", dir_).ok());
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the second run.
    std::ofstream(dir_ / "notes.txt") << "not ours";
    const std::string before = readFile(dir_ / "a.png");

    const GenerateReport report = generate("picture a.png 8x8 icon #0000ff\n", dir_);
    ASSERT_TRUE(report.ok());
    // Only a.png changed colour, so it is written again; b.png lost its line but stands in the old
    // listing, so it is removed.
    EXPECT_EQ(report.written, 1u);
    EXPECT_EQ(report.removed, 1u);
    EXPECT_NE(readFile(dir_ / "a.png"), before);
    EXPECT_FALSE(fs::exists(dir_ / "b.png"));
    EXPECT_TRUE(fs::exists(dir_ / "notes.txt")) << "only files it made are removed";
    EXPECT_EQ(readFile(dir_ / AssetFolder::kListing), "a.png\n");
}

TEST_F(AssetGeneratorTest, MissingInstalledFilesNameTheSetupScript) {
    ASSERT_TRUE(generate("picture a.png 8x8 icon #ff0000\n", dir_).ok());
    const std::string listing = readFile(dir_ / AssetFolder::kListing);

    // This manifest no longer names a.png. Had the run succeeded, a.png would have been dropped,
    // so its survival below shows that a failed run removes nothing.
    const GenerateReport font = generate("font MRSMONSTER.ttf /nonexistent/Monster.ttf\n", dir_);
    ASSERT_EQ(font.errors.size(), 1u);
    EXPECT_EQ(font.errors[0],
              "m.txt:1: MRSMONSTER.ttf: the font file /nonexistent/Monster.ttf is missing; run scripts/setup.sh to "
              "install the font packages");
    EXPECT_EQ(readFile(dir_ / AssetFolder::kListing), listing) << "a failed run leaves the listing as it was";
    EXPECT_TRUE(fs::exists(dir_ / "a.png"));

    // The options are filled by hand because generate() has no parameter for the label font. The
    // picture is the one already made above, yet an unreadable label font must still fail the run.
    GenerateOptions options;
    options.outDir = dir_.string();
    options.labelFont = "/nonexistent/Label.ttf";
    const GenerateReport label = AssetGenerator::run(plan("picture a.png 8x8 icon #ff0000\n"), options);
    ASSERT_EQ(label.errors.size(), 1u);
    EXPECT_NE(label.errors[0].find("/nonexistent/Label.ttf cannot be opened; run scripts/setup.sh"), std::string::npos)
        << label.errors[0];
}

}  // namespace
}  // namespace assetgen
