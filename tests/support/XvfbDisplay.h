#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// A virtual X display of the test's own: an Xvfb server on a display number it
// picks itself (so tests running side by side never meet), stopped when this
// goes. Listens on its local socket only.
class XvfbDisplay {
public:
    // One display for the whole test process, started on first use: SDL keeps to
    // the display its video started on. Throws as the constructor does.
    static const XvfbDisplay& shared();

    // Throws std::runtime_error when Xvfb cannot be started.
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testsupport
