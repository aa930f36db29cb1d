// harrowdale-run: boots the game library headless, runs a script, writes dumps.
// Exit status: 0 done (or the game ended itself), 1 the script or the run failed,
// 2 the command line or the script file is wrong.

#include <iostream>
#include <string>
#include <vector>

#include "tools/runner/CommandLine.h"
#include "tools/runner/Runner.h"

int main(int argc, char** argv) {
    const auto program = runner::RunnerOptions::Program::Runner;
    runner::RunnerOptions options;
    std::string script;
    const int status =
        runner::readCommandLine(std::vector<std::string>(argv + 1, argv + argc), program, &options, &script);
    if (status >= 0) return status;
    options.dumpStream = &std::cout;

    runner::Runner run(options);
    if (!run.boot()) {
        std::cerr << "harrowdale-run: " << run.lastError() << "\n";
        return 1;
    }
    return runner::finishRun(run, run.runScript(script), program);
}
