#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings store: text values by text key, kept in "settings.db" (SQLite) in
// the database folder, with every value cached in memory for reads.
//
// Each write is committed at once; a process killed at any moment leaves a
// readable store holding every committed write. A file that cannot be opened or
// read is logged and the store works from memory for the rest of the run.
//
// The methods may be called from any thread (the host's native methods write
// settings on the host's thread); purge and setDatabaseFolder only while no other
// thread uses the store.
class UserDefault {
public:
    static UserDefault* sharedUserDefault();
    // Closes the database and drops the instance; the next sharedUserDefault()
    // opens it anew, as a relaunch would.
    static void purge();
    // Where the next opening looks for "settings.db" ("" for the default, the
    // writable folder). An open store in another folder is purged.
    static void setDatabaseFolder(const std::string& dir);

    // A missing key reads "" (or defaultValue).
    std::string getStringForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    // Writes are committed as they are made; this retries any that failed (the
    // disk was full, say). Nothing to do when working from memory.
    void flush();
    // Sorted by key.
    std::vector<std::pair<std::string, std::string>> allEntries() const;

    // False when working from memory.
    bool isPersistent() const;
    const std::string& databasePath() const { return path_; }

private:
    explicit UserDefault(std::string path);
    ~UserDefault();

    bool open();
    void close();
    bool load();
    bool store(const std::string& key, const std::string& value);

    const std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, std::string> values_;
    std::set<std::string> unsaved_;  // keys whose last write to the file failed
    mutable std::mutex mutex_;
};

}  // namespace engine
