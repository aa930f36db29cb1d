/*
 * Writes generated files so that an equal one is left alone and a changed one is swapped in by
 * rename. write() compares with the disk first; finish() deletes what the last listing names and
 * the new one lacks, then replaces the listing. finish() belongs after all the writes, since the
 * listing vouches for them.
 */
#include "tools/assetgen/AssetFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

bool sameContent(const std::string& path, const std::string& data) {
    std::error_code ec;
    // The sizes are compared first, so most changed files need no reading; a missing file sets
    // `ec` and counts as different.
    if (fs::file_size(path, ec) != data.size() || ec) return false;
    std::ifstream f(path, std::ios::binary);
    std::string existing(data.size(), '\0');
    f.read(existing.data(), static_cast<std::streamsize>(existing.size()));
    return f && existing == data;
}

// Writes beside the target, then renames: a reader never sees half a file.
bool replaceFile(const std::string& path, const std::string& data, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself: it shows when the file below cannot be opened.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Flushing brings out errors of buffered writes while the old target is still untouched.
        if (!f.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    // The stream was closed by the end of its block, and the temporary file lies in the target's
    // own folder, so the rename stays within one directory.
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

AssetFolder::Outcome AssetFolder::write(const std::string& name, const std::string& data, std::string& error) const {
    const std::string path = pathOf(name);
    if (sameContent(path, data)) return Outcome::Unchanged;
    return replaceFile(path, data, error) ? Outcome::Written : Outcome::Failed;
}

int AssetFolder::finish(const std::vector<std::string>& names, std::string& error) const {
    const std::set<std::string> current(names.begin(), names.end());
    int removed = 0;
    // On a first run there is no listing, so the loop reads nothing and nothing is removed.
    std::ifstream previous(pathOf(kListing));
    for (std::string name; std::getline(previous, name);) {
        std::error_code ec;
        // If the old listing has a.png and b.png and `names` only a.png, b.png goes and the count
        // is 1. A file already gone, or one that cannot be removed, is not counted and does not
        // fail the run.
        if (!name.empty() && !current.count(name) && fs::remove(pathOf(name), ec)) ++removed;
    }
    std::ostringstream listing;
    for (const std::string& name : names) listing << name << '\n';
    // Always rewritten, even when equal: its time stamp tells the build the folder is up to date.
    if (!replaceFile(pathOf(kListing), listing.str(), error)) return -1;
    return removed;
}

}  // namespace assetgen
