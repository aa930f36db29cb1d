#pragma once

#include <string>

namespace testsupport {

// True when the bytes are well-formed UTF-8: no stray continuation byte, no
// sequence cut short, no overlong form, no surrogate, nothing past U+10FFFF.
bool isValidUtf8(const std::string& bytes);

}  // namespace testsupport
