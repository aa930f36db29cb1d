/*
 * Runs a program through the shell and returns its exit status with what it printed. runProgram
 * puts the runner's path and any script option around the arguments and leaves the rest to
 * runCommand. Each run in the same directory writes over the last one's "out" and "err" files.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testsupport {

namespace {

std::string shellQuoted(const std::string& arg) {
    std::string quoted = "'";
    // The shell takes everything inside single quotes as it stands, except the quote itself: it's
    // becomes 'it'\''s'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args, const std::string& script) {
    if (!script.empty()) args.insert(args.end(), {"--script", dir.write("test.script", script)});
    args.insert(args.begin(), HARROWDALE_RUNNER_PATH);
    return runCommand(dir, args);
}

ProgramRun runCommand(const TempDir& dir, const std::vector<std::string>& command,
                      const std::vector<std::string>& environment) {
    std::string line = environment.empty() ? std::string() : "env";
    for (const std::string& variable : environment) line += " " + shellQuoted(variable);
    for (const std::string& arg : command) line += (line.empty() ? "" : " ") + shellQuoted(arg);
    line += " >" + shellQuoted(dir.file("out")) + " 2>" + shellQuoted(dir.file("err"));
    ProgramRun result;
    const int raw = std::system(line.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = dir.read("out");
    result.err = dir.read("err");
    return result;
}

}  // namespace testsupport
