#pragma once

#include <string>

namespace engine {

// The asset folder (read-only game files) and the writable folder (the settings
// store, downloads), and whole-file reads and writes.
class FileUtils {
public:
    static FileUtils* sharedFileUtils();

    // The folder is created when missing. The path always ends with '/'.
    // Default: a folder of this process under $TMPDIR (or /tmp).
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

    // Ends with '/'. Default: $HARROWDALE_ASSETS when set, else the build's asset folder.
    void setAssetPath(const std::string& dir);
    std::string getAssetPath() const { return assetPath_; }

    // An absolute path is kept; a relative name is taken from the asset folder.
    // The path is returned whether or not the file exists.
    std::string fullPathForFilename(const std::string& name) const;

    // Reads take a relative name from the asset folder, as fullPathForFilename does.
    bool isFileExist(const std::string& path) const;
    // The file's bytes; "" with *ok false when it cannot be read.
    std::string getFileData(const std::string& path, bool* ok = nullptr) const;

    // Writes take the path as given (build it from getWritablePath()).
    // Readers see the old file or the whole new one, never a part: the data goes
    // to a temporary file in the same folder, is synced, then renamed over the path.
    bool writeFileAtomically(const std::string& path, const std::string& data);
    bool removeFile(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dir);

private:
    FileUtils();

    std::string writablePath_;
    std::string assetPath_;
};

}  // namespace engine
