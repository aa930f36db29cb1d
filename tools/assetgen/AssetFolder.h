#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The output folder. Files are replaced only when their bytes change, so an unchanged asset keeps its
// time stamp; a listing of what was made lets the next run remove what the manifest no longer names.
class AssetFolder {
public:
    // The listing, written last: the build's record that the folder is complete.
    static constexpr const char* kListing = ".assetgen-files";

    explicit AssetFolder(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const { return path_ + "/" + name; }

    enum class Outcome { Written, Unchanged, Failed };
    // Safe to call from several threads for different names.
    Outcome write(const std::string& name, const std::string& data, std::string& error) const;

    // Removes the files of the previous listing that `names` lacks, then writes the new listing.
    // Returns how many were removed, or -1 with `error` set.
    int finish(const std::vector<std::string>& names, std::string& error) const;

private:
    std::string path_;
};

}  // namespace assetgen
