/*
 * Resolves names against an asset folder, and reads, writes and removes whole files through POSIX
 * calls. Lookups and reads pass through fullPathForFilename, while writes, removals and folder
 * creation use the path exactly as given. One shared instance holds both folder paths, stored with
 * a trailing slash so that a name can simply be appended. The asset folder is chosen in the
 * constructor, the writable one at the first getWritablePath unless it was set before.
 */
#include "engine/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/services/Log.h"

#ifndef HARROWDALE_DEFAULT_ASSET_DIR
#define HARROWDALE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {

namespace {

// The empty test comes first because back() on an empty string is undefined. "assets" becomes
// "assets/", and "assets/" stays as it is.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", the working folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // One write may take only part of the data, so the loop goes on from where it stopped; a
        // signal that interrupts it is no failure.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside the folder durable.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so writeFileAtomically still reports success
    // when the folder cannot be synced.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Never destroyed, so it outlives whatever uses it at exit.
FileUtils* FileUtils::sharedFileUtils() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    const char* assets = std::getenv("HARROWDALE_ASSETS");
    // A variable that is set but empty counts as unset.
    setAssetPath(assets && *assets ? assets : HARROWDALE_DEFAULT_ASSET_DIR);
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withTrailingSlash(dir);
    // The path is kept even when the folder cannot be created; later writes into it then fail by
    // themselves.
    if (!createDirectory(writablePath_)) log("FileUtils: cannot create the writable folder %s", writablePath_.c_str());
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : "/tmp";
        // With TMPDIR=/var/tmp and process id 42 this gives "/var/tmp/harrowdale-42/". The call
        // stores the path, so the choice is made once.
        setWritablePath(withTrailingSlash(base) + "harrowdale-" + std::to_string(::getpid()));
    } else {
        createDirectory(writablePath_);  // it may have been removed meanwhile
    }
    return writablePath_;
}

void FileUtils::setAssetPath(const std::string& dir) { assetPath_ = withTrailingSlash(dir); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (name.front() == '/') return name;
    return assetPath_ + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    struct stat info {};
    // A folder does not count as a file. stat follows symbolic links, so a link to a regular file
    // does.
    return ::stat(fullPathForFilename(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileUtils::getFileData(const std::string& path, bool* ok) const {
    if (ok) *ok = false;
    if (path.empty()) return std::string();
    const int fd = ::open(fullPathForFilename(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string();

    std::string data;
    struct stat info {};
    bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (good) {
        // The size is only a hint for the allocation; the loop reads to the end, so a file that
        // changes its length meanwhile is still read whole.
        data.reserve(static_cast<std::size_t>(info.st_size));
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                good = false;
                break;
            }
            data.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Bytes read before an error are dropped. An empty file also gives "", but with *ok true, so
    // only the flag tells the two apart.
    if (!good) return std::string();
    if (ok) *ok = true;
    return data;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    if (path.empty() || path.back() == '/') return false;
    std::string tmpl = path + ".tmp-XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable buffer that ends in a null byte.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');

    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    // mkstemp makes the file readable by its owner only, hence the fchmod. The fsync must come
    // before the rename, or a crash could leave the new name on incomplete data.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // Closed whether or not the write worked, and a close that fails counts as a failed write.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(name.data(), path.c_str()) != 0) {
        ::unlink(name.data());
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

// A relative path is taken from the working folder, not the asset folder. A file that is already
// missing gives false.
bool FileUtils::removeFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool FileUtils::createDirectory(const std::string& dir) {
    if (dir.empty()) return false;
    // Create each missing level from the top down.
    for (std::size_t slash = dir.find('/', 1); ; slash = dir.find('/', slash + 1)) {
        const std::string level = dir.substr(0, slash);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    // mkdir also reports EEXIST when a plain file has the name, so the last level is checked to be
    // a folder.
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace engine
