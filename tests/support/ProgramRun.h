#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testsupport {

// How a run of the harrowdale-run program ended.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit
    std::string out;
    std::string err;
};

// Runs harrowdale-run with the arguments and, when there is one, the script (from a
// file in `dir`); what it prints is kept in files in `dir`.
ProgramRun runProgram(const TempDir& dir, std::vector<std::string> args, const std::string& script = "");

// Runs the command (a program and its arguments) with the NAME=VALUE pairs added to
// its environment; what it prints is kept in files in `dir`.
ProgramRun runCommand(const TempDir& dir, const std::vector<std::string>& command,
                      const std::vector<std::string>& environment = {});

}  // namespace testsupport
