#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testsupport {

namespace {

std::string shellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args, const std::string& script) {
    if (!script.empty()) args.insert(args.end(), {"--script", dir.write("test.script", script)});
    std::string command = shellQuoted(HARROWDALE_RUNNER_PATH);
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    command += " >" + shellQuoted(dir.file("out")) + " 2>" + shellQuoted(dir.file("err"));
    ProgramRun result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = dir.read("out");
    result.err = dir.read("err");
    return result;
}

}  // namespace testsupport
