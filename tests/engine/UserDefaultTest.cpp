#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    static UserDefault* store() { return UserDefault::sharedUserDefault(); }
    static void relaunch() { UserDefault::purge(); }

    testsupport::TempStore store_{"settings-test"};
    const std::string folder_ = store_.folder();
};

TEST_F(UserDefaultTest, MissingKeyReadsEmptyOrTheDefault) {
    EXPECT_EQ(store()->getStringForKey("coins"), "");
    EXPECT_EQ(store()->getStringForKey("coins", "50"), "50");
    EXPECT_FALSE(store()->hasKey("coins"));

    store()->setStringForKey("coins", "");
    EXPECT_TRUE(store()->hasKey("coins"));  // an empty value is still a value
    EXPECT_EQ(store()->getStringForKey("coins", "50"), "");
}

TEST_F(UserDefaultTest, ValuesSurviveARelaunchExactly) {
    const std::vector<std::pair<std::string, std::string>> written = {
        {"coins", "150"},
        {"userAcheivements", R"({"DATA":"TEST","3":"1"})"},
        {"name", "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"},
        {"quote'd", "it's \"quoted\"'); DROP TABLE settings; --"},
        {"empty", ""},
        {"nul", std::string("a\0b", 3)},
        {"", "empty key"},
    };
    for (const auto& [key, value] : written) store()->setStringForKey(key, value);
    store()->setStringForKey("coins", "175");  // the last write wins
    store()->flush();
    relaunch();

    ASSERT_TRUE(store()->isPersistent());
    EXPECT_EQ(store()->databasePath(), folder_ + "/settings.db");
    for (const auto& [key, value] : written) {
        if (key != "coins") {
            EXPECT_EQ(store()->getStringForKey(key), value) << key;
        }
    }
    EXPECT_EQ(store()->getStringForKey("coins"), "175");
    EXPECT_EQ(store()->allEntries().size(), written.size());
}

TEST_F(UserDefaultTest, AllEntriesAreSortedByKey) {
    for (const char* key : {"zeta", "Alpha", "alpha", "10", "9", "b"}) store()->setStringForKey(key, key);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store()->allEntries()) {
        keys.push_back(key);
        EXPECT_EQ(value, key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "9", "Alpha", "alpha", "b", "zeta"}));
}

TEST_F(UserDefaultTest, DefaultFolderIsTheWritablePath) {
    const std::string previous = FileUtils::sharedFileUtils()->getWritablePath();
    const testsupport::TempDir scratch("settings-test");
    const std::string writable = scratch.file("nested/writable");
    FileUtils::sharedFileUtils()->setWritablePath(writable);
    UserDefault::setDatabaseFolder("");
    store()->setStringForKey("k", "v");
    EXPECT_EQ(store()->databasePath(), writable + "/settings.db");
    EXPECT_TRUE(FileUtils::sharedFileUtils()->isFileExist(writable + "/settings.db"));
    UserDefault::purge();
    FileUtils::sharedFileUtils()->setWritablePath(previous);
}

TEST_F(UserDefaultTest, ChangingTheFolderOpensAnotherStore) {
    store()->setStringForKey("where", "first");
    const testsupport::TempDir second("settings-test");
    UserDefault::setDatabaseFolder(second.path());
    EXPECT_FALSE(store()->hasKey("where"));
    store()->setStringForKey("where", "second");
    UserDefault::setDatabaseFolder(folder_);
    EXPECT_EQ(store()->getStringForKey("where"), "first");
}

// A file that is no database, or a path that cannot be a file: the store logs
// and goes on from memory.
TEST_F(UserDefaultTest, UnusableFileIsLoggedAndTheStoreWorksFromMemory) {
    const std::string garbage(8192, '\x5A');
    const struct {
        const char* what;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"not a database",
         [&](const std::string& db) { ASSERT_TRUE(FileUtils::sharedFileUtils()->writeFileAtomically(db, garbage)); }},
        {"a folder in its place", [](const std::string& db) { fs::create_directory(db); }},
        {"a damaged database",
         [](const std::string& db) {
             {
                 UserDefault::purge();
                 for (int i = 0; i < 500; ++i) store()->setStringForKey("k" + std::to_string(i), std::string(100, 'v'));
                 UserDefault::purge();
             }
             std::FILE* f = std::fopen(db.c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fseek(f, 4096, SEEK_SET);  // the pages after the first
             const std::string junk(16384, '\xFF');
             std::fwrite(junk.data(), 1, junk.size(), f);
             std::fclose(f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::purge();
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        c.spoil(folder_ + "/settings.db");
        UserDefault::purge();

        Log::setCaptureEnabled(true);
        UserDefault* s = store();
        const std::vector<std::string> lines = Log::takeCapturedLines();
        Log::setCaptureEnabled(false);
        EXPECT_FALSE(s->isPersistent());
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];

        s->setStringForKey("coins", "10");
        s->flush();
        EXPECT_EQ(s->getStringForKey("coins"), "10");
        EXPECT_TRUE(s->hasKey("coins"));
    }
}

TEST_F(UserDefaultTest, WritesFromTwoThreadsAllLand) {
    constexpr int kPerThread = 200;
    auto writer = [](const char* prefix) {
        for (int i = 0; i < kPerThread; ++i) store()->setStringForKey(prefix + std::to_string(i), std::to_string(i));
    };
    store();  // opened before the threads start
    std::thread host(writer, "host");
    writer("main");
    host.join();
    relaunch();
    for (int i = 0; i < kPerThread; ++i) {
        EXPECT_EQ(store()->getStringForKey("host" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(store()->getStringForKey("main" + std::to_string(i)), std::to_string(i));
    }
}

// A child process writes and flushes in a loop, reporting each flushed write
// through a pipe, and is killed with SIGKILL somewhere in the middle of it. The
// store must open afterwards and hold every write the child reported. Several
// rounds go on in the same file, so each round also opens a file the previous
// kill left behind.
TEST_F(UserDefaultTest, EveryFlushedWriteSurvivesAKill) {
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        UserDefault::purge();  // no open connection may cross the fork
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log::setEchoToStderr(false);
            UserDefault* s = store();
            for (int i = 0; i < 1000000; ++i) {
                // Values of varied size, so writes span pages now and then.
                s->setStringForKey("r" + std::to_string(round) + "-" + std::to_string(i % 700),
                                   std::to_string(i) + std::string(static_cast<std::size_t>(i % 5) * 700, 'x'));
                s->flush();
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);

        // Let the child get going, then kill it at a point that varies by round.
        const int killAfter = 200 + round * 137;
        int last = -1;
        int reported = 0;
        while (reported < killAfter && ::read(fds[0], &last, sizeof last) == sizeof last) ++reported;
        ::kill(child, SIGKILL);
        // Reports already in the pipe were flushed before the kill, too.
        int more;
        while (::read(fds[0], &more, sizeof more) == sizeof more) last = more;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
        ASSERT_GE(last, killAfter - 1);

        UserDefault* s = store();
        ASSERT_TRUE(s->isPersistent());
        // The last write of each key is the one that must be there (and any write
        // after `last` may or may not have landed, but then it is a later value).
        for (int key = 0; key < 700; ++key) {
            int newest = last - ((last - key) % 700 + 700) % 700;
            if (newest < 0) continue;
            const std::string name = "r" + std::to_string(round) + "-" + std::to_string(key);
            const std::string value = s->getStringForKey(name);
            const int stored = std::atoi(value.c_str());
            EXPECT_TRUE(stored == newest || stored == newest + 700) << name << " = " << value.substr(0, 12);
            EXPECT_EQ(value.size(), std::to_string(stored).size() + static_cast<std::size_t>(stored % 5) * 700) << name;
        }
        // Earlier rounds are intact as well.
        EXPECT_GE(s->allEntries().size(), static_cast<std::size_t>(round) * 200);
    }
}

}  // namespace
