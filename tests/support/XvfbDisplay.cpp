/*
 * Starts Xvfb as a child process and learns its display number through a pipe: the child gets the
 * write end as descriptor 3, and the constructor reads the other end up to a line break. The
 * number becomes the display's name. The child is stopped and waited for by the destructor, or by
 * the constructor itself when no number arrives.
 */
#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testsupport {

namespace {

// Limits the wait for each byte of the report, not the whole start.
constexpr int kStartTimeoutMs = 20000;

// Waits for the child after the signal so that no zombie stays behind; a wait cut short by a
// signal is taken up again.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

const XvfbDisplay& XvfbDisplay::shared() {
    static const XvfbDisplay display;
    return display;
}

XvfbDisplay::XvfbDisplay() {
    // Xvfb writes the display number it took, and a line break, to the pipe.
    int report[2];
    // Close-on-exec keeps both ends out of other programs the process starts; the copy made as
    // descriptor 3 does not inherit the flag.
    if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* const args[] = {
        const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>("3"),
        const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>("1280x1024x24"),
        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, an Xvfb that dies early ends the pipe, and the read
    // below returns 0 instead of waiting out the timeout.
    close(report[1]);
    // posix_spawnp returns the error number itself, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        close(report[0]);
        throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(spawned));
    }

    std::string number;
    pollfd wait = {report[0], POLLIN, 0};
    while (number.empty() || number.back() != '\n') {
        if (poll(&wait, 1, kStartTimeoutMs) <= 0) break;
        char c = 0;
        if (read(report[0], &c, 1) != 1) break;
        number += c;
    }
    close(report[0]);
    // At least one character and the line break: "99\n" passes and becomes ":99", a bare "\n" does
    // not.
    if (number.size() < 2 || number.back() != '\n') {
        stop(pid_);
        throw std::runtime_error("Xvfb did not report its display");
    }
    number.pop_back();
    name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() { stop(pid_); }

}  // namespace testsupport
