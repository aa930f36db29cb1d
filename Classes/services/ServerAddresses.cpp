/*
 * Holds the two base addresses, each starting at its default until a setter replaces it. The
 * setters strip trailing slashes; the defaults are used as written, so they must have none.
 */
#include "Classes/services/ServerAddresses.h"

namespace {

const char* const kDefaultServerBaseAddress = "https://api.harrowdale.example";
const char* const kDefaultPictureStoreBaseAddress = "https://pictures.harrowdale.example/users";

std::string withoutTrailingSlashes(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// A function-local static is set up on first call, so other static initialisers may already use
// it.
std::string& serverAddress() {
    static std::string address = kDefaultServerBaseAddress;
    return address;
}

std::string& pictureStoreAddress() {
    static std::string address = kDefaultPictureStoreBaseAddress;
    return address;
}

}  // namespace

const std::string& serverBaseAddress() { return serverAddress(); }

void setServerBaseAddress(const std::string& address) { serverAddress() = withoutTrailingSlashes(address); }

const std::string& pictureStoreBaseAddress() { return pictureStoreAddress(); }

void setPictureStoreBaseAddress(const std::string& address) { pictureStoreAddress() = withoutTrailingSlashes(address); }
