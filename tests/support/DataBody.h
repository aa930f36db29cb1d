#pragma once

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"

namespace testsupport {

// A game server request body, {"data": [texts...]}; autoreleased.
engine::Dictionary* dataBody(const std::vector<std::string>& texts);

}  // namespace testsupport
