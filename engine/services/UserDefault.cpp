#include "engine/services/UserDefault.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"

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

// "1 setting", "2 settings".
std::string settings(std::size_t count) { return std::to_string(count) + (count == 1 ? " setting" : " settings"); }

// What SQLite says of a file it cannot make sense of.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Every stored setting into `values`; SQLITE_OK when all were read.
int readSettings(sqlite3* db, std::map<std::string, std::string>* values) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const int keyLength = sqlite3_column_bytes(select, 0);
        const auto* value = static_cast<const char*>(sqlite3_column_blob(select, 1));
        const int valueLength = sqlite3_column_bytes(select, 1);
        (*values)[std::string(key ? key : "", static_cast<std::size_t>(keyLength))] =
            std::string(value ? value : "", static_cast<std::size_t>(valueLength));
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The path as a "file:" URI takes it: '%', '?' and '#' would end or change it.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Beside the file, named for when it was found damaged; a name not taken yet.
std::string asideName(const std::string& path) {
    const time_t now = SystemSeam::time(nullptr);
    const struct tm* local = SystemSeam::localtime(&now);
    char stamp[32] = "";
    if (local) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; ::access(name.c_str(), F_OK) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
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
    if (!openWritable()) readWhatCanBeRead();
}

UserDefault::~UserDefault() {
    if (!unsaved_.empty()) {
        log("UserDefault: %s never saved to %s (%s)", settings(unsaved_.size()).c_str(), path_.c_str(),
            writeError_.c_str());
    }
    close();
}

bool UserDefault::openWritable() {
    Values read;
    const int code = openForWriting(&read);
    merge(read);
    if (code == SQLITE_OK) {
        if (!unsaved_.empty()) saveUnsaved();
        return true;
    }
    writeError_ = lastError();
    close();
    return isDamage(code) && replaceDamagedFile();
}

void UserDefault::readWhatCanBeRead() {
    Values read;
    const int code = openForReading(&read);
    merge(read);
    close();
    if (code == SQLITE_OK) {
        log("UserDefault: cannot write %s (%s); read its %s, and changes are kept in memory until it can "
            "be written",
            path_.c_str(), writeError_.c_str(), settings(read.size()).c_str());
    } else {
        log("UserDefault: cannot use %s (%s); settings are kept in memory only", path_.c_str(), writeError_.c_str());
    }
}

// Crash safety. In WAL mode a commit appends the transaction's pages and a commit
// record to the -wal file with write(); once the statement returns, those bytes
// are in the kernel's page cache, which outlives this process whether it exits,
// crashes or is killed. The next opening replays every complete transaction in
// the WAL and ignores a torn tail, so a kill mid-write leaves the store readable
// with every committed value. synchronous=NORMAL syncs the WAL at checkpoints
// rather than at each commit: only a power cut or a kernel crash can lose the
// latest commits, and even that never corrupts the file. FULL would add an fsync,
// milliseconds on a phone's flash, to every settings write.
int UserDefault::openForWriting(Values* read) {
    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(db_, 500);
    const char* const setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
    if ((code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
    if ((code = readSettings(db_, read)) != SQLITE_OK) return code;
    const char* const upsert =
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    return sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
}

// Reading needs no write either of the file or of the folder: an immutable
// opening leaves out the WAL, which a clean close has emptied into the file.
int UserDefault::openForReading(Values* read) {
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK && (code = readSettings(db_, read)) == SQLITE_OK) return code;
    close();
    read->clear();
    const std::string uri = "file:" + uriPath(path_) + "?immutable=1";
    code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    return code == SQLITE_OK ? readSettings(db_, read) : code;
}

void UserDefault::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void UserDefault::merge(const Values& read) {
    for (const auto& [key, value] : read) {
        if (!unsaved_.count(key)) values_[key] = value;
    }
}

bool UserDefault::replaceDamagedFile() {
    const std::string aside = asideName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        log("UserDefault: %s is damaged (%s) and cannot be moved aside (%s)", path_.c_str(), writeError_.c_str(),
            std::strerror(errno));
        return false;
    }
    // The journal belongs to the damaged file; the new file must not replay it.
    for (const char* suffix : {"-wal", "-shm"}) std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
    log("UserDefault: %s is damaged (%s); moved it aside to %s and started a new store with the %s that "
        "could be read",
        path_.c_str(), writeError_.c_str(), aside.c_str(), settings(values_.size()).c_str());
    Values none;
    if (openForWriting(&none) != SQLITE_OK) {
        writeError_ = lastError();
        close();
        return false;
    }
    for (const auto& entry : values_) unsaved_.insert(entry.first);
    saveUnsaved();
    return true;
}

int UserDefault::store(const std::string& key, const std::string& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code == SQLITE_DONE) {
        unsaved_.erase(key);
        return SQLITE_OK;
    }
    writeError_ = lastError();
    return code;
}

int UserDefault::saveUnsaved() {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writeError_ = lastError();
        return sqlite3_errcode(db_);
    }
    const std::set<std::string> pending = unsaved_;
    int code = SQLITE_OK;
    for (const std::string& key : pending) {
        code = store(key, values_[key]);
        if (code != SQLITE_OK) break;
    }
    if (code == SQLITE_OK && (code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) {
        return code;
    }
    writeError_ = lastError();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    unsaved_.insert(pending.begin(), pending.end());
    return code;
}

std::string UserDefault::lastError() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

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
    unsaved_.insert(key);
    // A failure is told by the next flush.
    if (upsert_ && !batching_) store(key, value);
}

void UserDefault::beginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    batching_ = true;
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    batching_ = false;
    if (unsaved_.empty()) return;
    if (!upsert_) {
        openWritable();
    } else if (isDamage(saveUnsaved())) {
        close();
        replaceDamagedFile();
    }
    if (!unsaved_.empty()) {
        log("UserDefault: cannot save %s to %s (%s); they are kept in memory and tried again at the next "
            "flush",
            settings(unsaved_.size()).c_str(), path_.c_str(), writeError_.c_str());
    }
}

std::vector<std::pair<std::string, std::string>> UserDefault::allEntries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {values_.begin(), values_.end()};
}

bool UserDefault::isPersistent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return upsert_ != nullptr;
}

}  // namespace engine
