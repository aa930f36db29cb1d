#pragma once

#include <cstddef>
#include <string>

// Where the game's requests go. Each base address is a scheme and host (and, for the
// picture store, a folder), without a trailing slash: a setter drops any trailing
// slashes, so the paths appended to it never double one. Read and set on the main thread.

// The game server; a request's URL is this + "/harrowdale/index.php/" + its path.
const std::string& serverBaseAddress();
void setServerBaseAddress(const std::string& address);

// The store of the users' pictures; a picture's URL is this + "/" + its name.
const std::string& pictureStoreBaseAddress();
void setPictureStoreBaseAddress(const std::string& address);

// The longest reply each may send, in bytes; a longer one fails as a lost connection
// does. The game server's replies are small JSON texts; a picture is a photo.
constexpr std::size_t kServerReplyMaxBytes = 4 * 1024 * 1024;
constexpr std::size_t kPictureMaxBytes = 16 * 1024 * 1024;
