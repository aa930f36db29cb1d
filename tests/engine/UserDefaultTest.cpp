#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

UserDefault* store() { return UserDefault::sharedUserDefault(); }
void relaunch() { UserDefault::purge(); }

class UserDefaultTest : public ::testing::Test {
protected:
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

// Fills the store with `count` settings "k0".. of 100 bytes each and closes it.
void fillStore(int count) {
    UserDefault::purge();
    for (int i = 0; i < count; ++i) store()->setStringForKey("k" + std::to_string(i), std::string(100, 'v'));
    UserDefault::purge();
}

void overwrite(const std::string& path, long offset, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, offset < 0 ? SEEK_END : SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The database files in the folder, leaving out an open store's -wal and -shm.
std::vector<std::string> databasesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
        if (tail != "-wal" && tail != "-shm") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readWhole(const std::string& path) { return FileUtils::sharedFileUtils()->getFileData(path); }

// The store opened with the log captured, and the lines it logged.
std::vector<std::string> openLogged() {
    Log::setCaptureEnabled(true);
    store();
    std::vector<std::string> lines = Log::takeCapturedLines();
    Log::setCaptureEnabled(false);
    return lines;
}

// A damaged file is moved aside, a new store takes its place with what could be
// read, and every write from then on lasts.
TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndTheNewStoreKeepsEveryWrite) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> spoil;
        bool partlyReadable = false;
    } cases[] = {
        {"not a database",
         [](const std::string& db) {
             ASSERT_TRUE(FileUtils::sharedFileUtils()->writeFileAtomically(db, std::string(8192, '\x5A')));
         }},
        {"truncated",
         [](const std::string& db) {
             fillStore(500);
             fs::resize_file(db, fs::file_size(db) / 2);
         }},
        {"cut to its header", [](const std::string& db) { fs::resize_file(db, 50); }},
        {"corrupt pages",
         [](const std::string& db) {
             fillStore(500);
             overwrite(db, 4096, std::string(16384, '\xFF'));  // the pages after the first
         }},
        {"a corrupt last page",
         [](const std::string& db) {
             fillStore(500);
             overwrite(db, -4096, std::string(4096, '\xFF'));
         },
         true},
    };
    SystemSeam::fixClock(1710504000);  // 2024-03-15 12:00:00 UTC, the 15th in any time zone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::purge();
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        const std::string db = folder_ + "/settings.db";
        ASSERT_NO_FATAL_FAILURE(fillStore(1));
        ASSERT_NO_FATAL_FAILURE(c.spoil(db));
        const std::string damaged = readWhole(db);

        const std::vector<std::string> lines = openLogged();
        ASSERT_TRUE(store()->isPersistent());
        const std::vector<std::string> files = databasesIn(folder_);
        ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
        EXPECT_EQ(files[0], "settings.db");
        EXPECT_EQ(files[1].rfind("settings.db.damaged-2024031", 0), 0u) << files[1];
        EXPECT_EQ(readWhole(folder_ + "/" + files[1]), damaged);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(db + " is damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved it aside to " + folder_ + "/" + files[1]), std::string::npos) << lines[0];

        // What could be read came along unchanged.
        const auto salvaged = store()->allEntries();
        for (const auto& [key, value] : salvaged) EXPECT_EQ(value, std::string(100, 'v')) << key;
        EXPECT_EQ(salvaged.empty(), !c.partlyReadable) << salvaged.size();

        store()->setStringForKey("coins", "10");
        relaunch();
        EXPECT_TRUE(openLogged().empty());
        EXPECT_TRUE(store()->isPersistent());
        EXPECT_EQ(store()->getStringForKey("coins"), "10");
        EXPECT_EQ(store()->allEntries().size(), salvaged.size() + 1);
    }
    SystemSeam::reset();
}

// A path that cannot be a file: the store says so and goes on from memory.
TEST_F(UserDefaultTest, PathThatCannotBeAFileRunsFromMemoryAndSaysSo) {
    UserDefault::purge();
    fs::create_directory(folder_ + "/settings.db");
    const std::vector<std::string> lines = openLogged();
    EXPECT_FALSE(store()->isPersistent());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("kept in memory only"), std::string::npos) << lines[0];

    store()->setStringForKey("coins", "10");
    Log::setCaptureEnabled(true);
    store()->flush();
    const std::vector<std::string> flushed = Log::takeCapturedLines();
    Log::setCaptureEnabled(false);
    ASSERT_EQ(flushed.size(), 1u) << ::testing::PrintToString(flushed);
    EXPECT_NE(flushed[0].find("cannot save 1 setting "), std::string::npos) << flushed[0];
    EXPECT_EQ(store()->getStringForKey("coins"), "10");
}

// Runs `body` in a child process and returns the lines it reported, or "failed: ..."
// when the child did not end well.
std::vector<std::string> reportsFromChild(const std::function<void(std::vector<std::string>& report)>& body) {
    UserDefault::purge();  // no open connection may cross the fork
    int fds[2];
    if (::pipe(fds) != 0) return {"failed: no pipe"};
    const pid_t child = ::fork();
    if (child < 0) return {"failed: no fork"};
    if (child == 0) {
        ::close(fds[0]);
        Log::setEchoToStderr(false);
        std::vector<std::string> report;
        body(report);
        std::string text;
        for (const std::string& line : report) text += line + "\n";
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"failed: status " + std::to_string(status)};
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// How a store comes to be readable but not writable, and how it is set right again.
struct Unwritable {
    const char* what;
    std::function<void(const std::string& folder)> before;  // in the test, before the child
    std::function<bool(const std::string& folder)> spoil;   // in the child
    std::function<bool(const std::string& folder)> mend;    // in the child
};

// Root writes anywhere, so a read-only folder is made for a plain user.
constexpr uid_t kPlainUser = 65534;

bool becomePlainUser() {
    return ::geteuid() != 0 || (::setresgid(kPlainUser, kPlainUser, kPlainUser) == 0 &&
                                ::setresuid(kPlainUser, kPlainUser, kPlainUser) == 0);
}

void setFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(UserDefaultTest, UnwritableStoreIsReadAndKeepsWritesUntilItCanBeWritten) {
    const Unwritable cases[] = {
        {"a read-only folder",
         [](const std::string& folder) {
             if (::geteuid() != 0) return;
             for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                 ASSERT_EQ(::chown(entry.path().c_str(), kPlainUser, kPlainUser), 0);
             }
             ASSERT_EQ(::chown(folder.c_str(), kPlainUser, kPlainUser), 0);
         },
         [](const std::string& folder) { return becomePlainUser() && ::chmod(folder.c_str(), 0555) == 0; },
         [](const std::string& folder) { return ::chmod(folder.c_str(), 0755) == 0; }},
        {"a full disk", [](const std::string&) {},
         [](const std::string&) {
             // Writes past the limit fail as they would on a full disk.
             ::signal(SIGXFSZ, SIG_IGN);
             setFileSizeLimit(0);
             return true;
         },
         [](const std::string&) {
             setFileSizeLimit(RLIM_INFINITY);
             return true;
         }},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::purge();
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        store()->setStringForKey("coinsGuest", "70");
        store()->setStringForKey("maxScoreGuest", "1200");
        ASSERT_NO_FATAL_FAILURE(c.before(folder_));

        const std::vector<std::string> report = reportsFromChild([&](std::vector<std::string>& out) {
            if (!c.spoil(folder_)) {
                out.push_back("cannot spoil the store");
                return;
            }
            Log::setCaptureEnabled(true);
            UserDefault* s = store();
            out.push_back("persistent: " + std::to_string(s->isPersistent()));
            out.push_back("coinsGuest: " + s->getStringForKey("coinsGuest"));
            s->setStringForKey("coinsGuest", "80");
            s->setStringForKey("gamesPlayed", "1");
            s->flush();
            s->flush();
            for (const std::string& line : Log::takeCapturedLines()) out.push_back("log: " + line);
            out.push_back("coinsGuest: " + s->getStringForKey("coinsGuest"));
            if (!c.mend(folder_)) {
                out.push_back("cannot mend the store");
                return;
            }
            s->flush();
            out.push_back("persistent: " + std::to_string(s->isPersistent()));
            for (const std::string& line : Log::takeCapturedLines()) out.push_back("log: " + line);
        });

        ASSERT_EQ(report.size(), 7u) << ::testing::PrintToString(report);
        EXPECT_EQ(report[0], "persistent: 0");
        EXPECT_EQ(report[1], "coinsGuest: 70");  // the player's progress, not the first-run default
        const std::string db = folder_ + "/settings.db";
        EXPECT_EQ(report[2].rfind("log: UserDefault: cannot write " + db, 0), 0u) << report[2];
        EXPECT_NE(report[2].find("read its 2 settings"), std::string::npos) << report[2];
        // Each flush says, once, what it could not save.
        for (int i : {3, 4}) {
            EXPECT_EQ(report[i].rfind("log: UserDefault: cannot save 2 settings to " + db, 0), 0u) << report[i];
            EXPECT_NE(report[i].find("tried again at the next flush"), std::string::npos) << report[i];
        }
        EXPECT_EQ(report[5], "coinsGuest: 80");
        // Once the file can be written, the next flush saves everything, silently.
        EXPECT_EQ(report[6], "persistent: 1");

        const std::vector<std::pair<std::string, std::string>> expected = {
            {"coinsGuest", "80"}, {"gamesPlayed", "1"}, {"maxScoreGuest", "1200"}};
        EXPECT_EQ(store()->allEntries(), expected);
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

// The same with batches, as a game over writes: 30 keys, each set to the batch's
// number, then a flush, then the report. After the kill every key holds the same
// batch, the last one reported or the one after it: a flushed batch is all there,
// one cut short by the kill is not there at all.
TEST_F(UserDefaultTest, EveryFlushedBatchSurvivesAKillWholeAndAnUnflushedOneLeavesNothing) {
    constexpr int kRounds = 6;
    constexpr int kKeys = 30;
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
            for (int batch = 0; batch < 1000000; ++batch) {
                s->beginBatch();
                for (int key = 0; key < kKeys; ++key) {
                    s->setStringForKey(
                        "b" + std::to_string(round) + "-" + std::to_string(key),
                        std::to_string(batch) + std::string(static_cast<std::size_t>(key % 5) * 700, 'x'));
                }
                s->flush();
                if (::write(fds[1], &batch, sizeof batch) != sizeof batch) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);

        const int killAfter = 20 + round * 13;
        int last = -1;
        int reported = 0;
        while (reported < killAfter && ::read(fds[0], &last, sizeof last) == sizeof last) ++reported;
        ::kill(child, SIGKILL);
        int more;
        while (::read(fds[0], &more, sizeof more) == sizeof more) last = more;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
        ASSERT_GE(last, killAfter - 1);

        UserDefault* s = store();
        ASSERT_TRUE(s->isPersistent());
        const int stored = std::atoi(s->getStringForKey("b" + std::to_string(round) + "-0").c_str());
        EXPECT_TRUE(stored == last || stored == last + 1) << "batch " << stored << ", reported " << last;
        for (int key = 0; key < kKeys; ++key) {
            const std::string value = s->getStringForKey("b" + std::to_string(round) + "-" + std::to_string(key));
            EXPECT_EQ(std::atoi(value.c_str()), stored) << "key " << key << " is of another batch";
            EXPECT_EQ(value.size(), std::to_string(stored).size() + static_cast<std::size_t>(key % 5) * 700);
        }
    }
}

TEST_F(UserDefaultTest, ABatchIsReadAtOnceAndStoredByTheFlush) {
    store()->setStringForKey("before", "1");
    store()->beginBatch();
    store()->setStringForKey("coins", "120");
    store()->setStringForKey("totalScore", "4000");
    EXPECT_EQ(store()->getStringForKey("coins"), "120");
    store()->flush();
    // After the flush, writes are committed one by one again.
    store()->setStringForKey("after", "2");

    UserDefault::purge();
    EXPECT_EQ(store()->getStringForKey("coins"), "120");
    EXPECT_EQ(store()->getStringForKey("totalScore"), "4000");
    EXPECT_EQ(store()->getStringForKey("before"), "1");
    EXPECT_EQ(store()->getStringForKey("after"), "2");
}

}  // namespace
