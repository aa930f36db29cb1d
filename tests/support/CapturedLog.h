#pragma once

#include <string>
#include <vector>

namespace testsupport {

// While this lives the debug log is captured and not echoed to stderr; after, it
// is echoed again and no longer captured.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The lines captured since the last take, oldest first.
    std::vector<std::string> take() const;
};

}  // namespace testsupport
