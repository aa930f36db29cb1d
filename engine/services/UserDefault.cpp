#include "engine/services/UserDefault.h"

#include <sqlite3.h>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

const char* const kFileName = "settings.db";

// The shared instance and where it opens; never destroyed, so the store can be
// reached from destructors that run at exit.
struct Shared {
    std::mutex mutex;
    UserDefault* instance = nullptr;
    std::string folder;  // "" means the writable folder
};

Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}

std::string folderForOpening() {
    std::string dir = shared().folder.empty() ? FileUtils::sharedFileUtils()->getWritablePath() : shared().folder;
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

UserDefault* UserDefault::sharedUserDefault() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.instance) {
        const std::string dir = folderForOpening();
        FileUtils::sharedFileUtils()->createDirectory(dir);
        s.instance = new UserDefault(dir + kFileName);
    }
    return s.instance;
}

void UserDefault::purge() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    delete s.instance;
    s.instance = nullptr;
}

void UserDefault::setDatabaseFolder(const std::string& dir) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = dir;
    if (s.instance && s.instance->path_ != folderForOpening() + kFileName) {
        delete s.instance;
        s.instance = nullptr;
    }
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {
    if (!open()) {
        log("UserDefault: cannot use %s (%s); settings are kept in memory only", path_.c_str(),
            db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
    }
}

UserDefault::~UserDefault() { close(); }

// Crash safety. In WAL mode a commit appends the transaction's pages and a commit
// record to the -wal file with write(); once the statement returns, those bytes
// are in the kernel's page cache, which outlives this process whether it exits,
// crashes or is killed. The next opening replays every complete transaction in
// the WAL and ignores a torn tail, so a kill mid-write leaves the store readable
// with every committed value. synchronous=NORMAL syncs the WAL at checkpoints
// rather than at each commit: only a power cut or a kernel crash can lose the
// latest commits, and even that never corrupts the file. FULL would add an fsync,
// milliseconds on a phone's flash, to every settings write.
bool UserDefault::open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, 500);
    const char* const setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !load()) return false;
    const char* const upsert =
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    return sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) == SQLITE_OK;
}

void UserDefault::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool UserDefault::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const int keyLength = sqlite3_column_bytes(select, 0);
        const auto* value = static_cast<const char*>(sqlite3_column_blob(select, 1));
        const int valueLength = sqlite3_column_bytes(select, 1);
        values_[std::string(key ? key : "", static_cast<std::size_t>(keyLength))] =
            std::string(value ? value : "", static_cast<std::size_t>(valueLength));
    }
    sqlite3_finalize(select);
    // A damaged file can fail part-way; what was read so far stays in memory.
    return rc == SQLITE_DONE;
}

bool UserDefault::store(const std::string& key, const std::string& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) {
        unsaved_.erase(key);
        return true;
    }
    unsaved_.insert(key);
    log("UserDefault: cannot save \"%s\" (%s)", key.c_str(), sqlite3_errmsg(db_));
    return false;
}

std::string UserDefault::getStringForKey(const std::string& key) const { return getStringForKey(key, std::string()); }

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value && !unsaved_.count(key)) return;
    values_[key] = value;
    if (db_) store(key, value);
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || unsaved_.empty()) return;
    const std::set<std::string> pending = unsaved_;
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("UserDefault: cannot save (%s)", sqlite3_errmsg(db_));
        return;
    }
    for (const std::string& key : pending) store(key, values_[key]);
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("UserDefault: cannot save (%s)", sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        unsaved_.insert(pending.begin(), pending.end());
    }
}

std::vector<std::pair<std::string, std::string>> UserDefault::allEntries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {values_.begin(), values_.end()};
}

bool UserDefault::isPersistent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return db_ != nullptr;
}

}  // namespace engine
