#pragma once

#include <stdexcept>
#include <string>

namespace runner {

// A command that cannot be carried out: bad arguments, nothing to tap, an unknown
// name. Runner::runLine turns it into a message naming the script line.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace runner
