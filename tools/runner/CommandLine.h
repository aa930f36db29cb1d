#pragma once

#include <string>
#include <vector>

#include "tools/runner/RunnerOptions.h"

namespace runner {

class Runner;

// What harrowdale-run and harrowdale-play do alike around their runs.

// Reads the command line (without the program name) and the script it names.
// Returns -1 to go on, or the exit status to stop with: 0 after --help, with the
// usage printed; 2 for a wrong command line or an unreadable script, with the
// reason on stderr.
int readCommandLine(const std::vector<std::string>& args, RunnerOptions::Program program, RunnerOptions* options,
                    std::string* script);

// Reports a failed script on stderr and writes the final dump that --dump asks
// for, after a failure too: it shows where the script stopped. Returns the exit
// status: 0, or 1 when the script failed or the dump could not be written.
int finishRun(Runner& run, bool scriptRan, RunnerOptions::Program program);

}  // namespace runner
