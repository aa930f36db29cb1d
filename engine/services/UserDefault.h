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
// Each write is committed at once, but for those of a batch (beginBatch), which
// the next flush commits together, in one transaction. A process killed at any
// moment leaves a readable store holding every committed write: every write
// outside a batch and every batch that was flushed, none of a batch that was not.
//
// What the store does when the file is not as it should be:
// - A damaged file (a truncated file, a corrupt page, a file that is no database)
//   is moved aside, beside it, as "settings.db.damaged-YYYYMMDD-HHMMSS", and a
//   new store takes its place with whatever could still be read from it.
// - A file that can be read but not written (a read-only folder, a full disk) is
//   read, so the game sees the player's progress. Writes are kept in memory and
//   tried again at every flush, which logs once for whatever it could not save.
// - With nothing readable the store starts empty, in memory, and tries the file
//   again at every flush in the same way.
// Each of these is said in the log.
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
    // Writes are committed as they are made; this commits the batch, if one is
    // open, and retries any write that failed (the disk was full, say), opening
    // the file again when it could not be written.
    void flush();
    // Keeps the writes from now to the next flush in memory (reads see them at
    // once) for the flush to commit in one transaction: many keys cost about what
    // one does, and a kill before the flush leaves all of them as they were.
    void beginBatch();
    // Sorted by key.
    std::vector<std::pair<std::string, std::string>> allEntries() const;

    // True while writes reach the file.
    bool isPersistent() const;
    const std::string& databasePath() const { return path_; }

private:
    using Values = std::map<std::string, std::string>;

    explicit UserDefault(std::string path);
    ~UserDefault();

    // True when the file can be written; a damaged one is replaced first.
    bool openWritable();
    // Reads what it can of a file that cannot be written, and says so.
    void readWhatCanBeRead();
    // Each returns an SQLite result code, SQLITE_OK when it worked; `read` gets
    // the settings read, up to any failure.
    int openForWriting(Values* read);
    int openForReading(Values* read);
    void close();
    // Takes what was read, but for keys the session set and has not saved.
    void merge(const Values& read);
    // Moves the damaged file aside and opens a new one holding every value in
    // memory; false when either cannot be done.
    bool replaceDamagedFile();
    int store(const std::string& key, const std::string& value);
    // Stores every unsaved value in one transaction.
    int saveUnsaved();
    std::string lastError() const;

    const std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // only while the file can be written
    Values values_;
    std::set<std::string> unsaved_;  // keys whose value is not in the file yet
    std::string writeError_;         // why the last write failed
    bool batching_ = false;          // from beginBatch to the next flush
    mutable std::mutex mutex_;
};

}  // namespace engine
