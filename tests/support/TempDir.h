#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temporary one, removed with everything in it
// when this goes. Throws std::runtime_error when the folder cannot be made.
class TempDir {
public:
    // The folder's name starts with `prefix`.
    explicit TempDir(const std::string& prefix = "harrowdale-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Without a trailing slash.
    const std::string& path() const { return path_; }
    // The path of `name` in the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes the bytes to `name` in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // What `name` in the folder holds; "" when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testsupport
