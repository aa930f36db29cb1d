#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

// The settings store (engine::UserDefault), empty and in a fresh folder of its own
// for as long as this lives; after, the store is closed and opens in its default
// folder again. Throws std::runtime_error when the folder cannot be made.
class TempStore {
public:
    explicit TempStore(const std::string& prefix = "store");
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // The store's folder, without a trailing slash.
    const std::string& folder() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace testsupport
