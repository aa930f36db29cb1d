/*
 * Exercises the shared FileUtils on real files: its two base folders, name lookup, atomic writes,
 * reads, removal and folder creation. The object under test is one process-wide instance, so a
 * path set by one test would carry into the next. The fixture therefore saves both paths before
 * each test and puts them back afterwards, and gives the test a folder of its own to work in.
 * Results are checked through FileUtils and, where its own answer is not enough, through
 * std::filesystem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousAssets_ = files->getAssetPath();
        previousWritable_ = files->getWritablePath();
    }
    void TearDown() override {
        // gtest runs this even when an ASSERT ends the test body early, so the shared paths are
        // restored after failures too.
        files->setAssetPath(previousAssets_);
        files->setWritablePath(previousWritable_);
    }

    // Lists one level only, subfolders included, in no specified order. Callers compare against a
    // single name, so order does not matter; a longer expected list would need sorting first.
    std::vector<std::string> namesIn(const std::string& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        return names;
    }

    FileUtils* files = FileUtils::sharedFileUtils();
    testsupport::TempDir root_{"files-test"};
    std::string previousAssets_;
    std::string previousWritable_;
};

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndIsCreated) {
    const std::string dir = root_.file("a/b/c");
    files->setWritablePath(dir);
    EXPECT_EQ(files->getWritablePath(), dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));

    files->setWritablePath(root_.file("slashed/"));
    EXPECT_EQ(files->getWritablePath(), root_.file("slashed/"));

    fs::remove_all(root_.file("slashed"));  // removed behind our back: made again on the next ask
    EXPECT_EQ(files->getWritablePath(), root_.file("slashed/"));
    EXPECT_TRUE(fs::is_directory(root_.file("slashed")));
}

TEST_F(FileUtilsTest, FullPathTakesRelativeNamesFromTheAssetFolder) {
    files->setAssetPath("/game/assets");
    EXPECT_EQ(files->getAssetPath(), "/game/assets/");
    // Relative names are joined to the asset folder, an absolute path passes through unchanged,
    // and an empty name stays empty instead of turning into the folder itself.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"player.png", "/game/assets/player.png"},
        {"fonts/MRSMONSTER.ttf", "/game/assets/fonts/MRSMONSTER.ttf"},
        {"/abs/userImage.jpg", "/abs/userImage.jpg"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.path) << c.name;
}

TEST_F(FileUtilsTest, DefaultAssetFolderIsTheConfiguredOne) {
    const char* env = std::getenv("HARROWDALE_ASSETS");
    // A variable that is set but empty counts as unset, which also keeps back() below from being
    // called on an empty environment value.
    const std::string expected = env && *env ? env : HARROWDALE_DEFAULT_ASSET_DIR;
    // previousAssets_ was read in SetUp, so it still holds the start-up value only because
    // TearDown undoes each test's change.
    EXPECT_EQ(previousAssets_, expected.back() == '/' ? expected : expected + "/");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = root_.file("userImage.jpg");
    // The explicit length keeps the two zero bytes: 1 + 3 + 2 + 6 + 1 = 13. Without it the string
    // would end after the first four bytes.
    const std::string first("\x89PNG\0\0binary\xFF", 13);
    ASSERT_TRUE(files->writeFileAtomically(path, first));
    bool ok = false;
    EXPECT_EQ(files->getFileData(path, &ok), first);
    EXPECT_TRUE(ok);

    const std::string second(300000, 'z');  // larger than one read chunk
    ASSERT_TRUE(files->writeFileAtomically(path, second));
    EXPECT_EQ(files->getFileData(path), second);
    ASSERT_TRUE(files->writeFileAtomically(path, ""));
    EXPECT_EQ(files->getFileData(path, &ok), "");
    EXPECT_TRUE(ok);  // an empty file reads fine

    // Three writes to the same path must leave one entry, so a leftover temporary beside the
    // target would show here.
    EXPECT_EQ(namesIn(root_.path()), (std::vector<std::string>{"userImage.jpg"}));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(FileUtilsTest, FailedWritesAndReadsSayNoAndLeaveNothing) {
    EXPECT_FALSE(files->writeFileAtomically(root_.file("no/such/folder/file"), "x"));
    EXPECT_FALSE(files->writeFileAtomically(root_.path() + "/", "x"));
    EXPECT_FALSE(files->writeFileAtomically("", "x"));
    fs::create_directory(root_.file("taken"));
    EXPECT_FALSE(files->writeFileAtomically(root_.file("taken"), "x"));  // a folder is in the way
    // Also shows that the first write did not create the missing "no" folder.
    EXPECT_EQ(namesIn(root_.path()), (std::vector<std::string>{"taken"}));

    for (const std::string& path : {root_.file("missing"), root_.file("taken"), std::string()}) {
        // Starts true, so the check below passes only if the failed read really sets it to false.
        bool ok = true;
        EXPECT_EQ(files->getFileData(path, &ok), "") << path;
        EXPECT_FALSE(ok) << path;
        // A folder does not count as an existing file, though something is at that path.
        EXPECT_FALSE(files->isFileExist(path)) << path;
    }
}

TEST_F(FileUtilsTest, ReadsFindAssetsByName) {
    files->setAssetPath(root_.path());
    ASSERT_TRUE(files->writeFileAtomically(root_.file("tips.plist"), "<plist/>"));
    EXPECT_TRUE(files->isFileExist("tips.plist"));
    EXPECT_TRUE(files->isFileExist(root_.file("tips.plist")));
    EXPECT_EQ(files->getFileData("tips.plist"), "<plist/>");
    EXPECT_FALSE(files->isFileExist("other.plist"));
}

TEST_F(FileUtilsTest, RemoveFileSaysWhetherThereWasOne) {
    const std::string path = root_.file("gone");
    ASSERT_TRUE(files->writeFileAtomically(path, "x"));
    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    EXPECT_FALSE(files->removeFile(path));
    EXPECT_FALSE(files->removeFile(""));
}

TEST_F(FileUtilsTest, CreateDirectoryMakesMissingParents) {
    EXPECT_TRUE(files->createDirectory(root_.file("x/y/z")));
    EXPECT_TRUE(fs::is_directory(root_.file("x/y/z")));
    EXPECT_TRUE(files->createDirectory(root_.file("x/y/z/")));  // already there
    ASSERT_TRUE(files->writeFileAtomically(root_.file("file"), "x"));
    EXPECT_FALSE(files->createDirectory(root_.file("file")));
    // A parent that is a regular file cannot hold a folder, so this must fail as well.
    EXPECT_FALSE(files->createDirectory(root_.file("file/sub")));
}

}  // namespace
