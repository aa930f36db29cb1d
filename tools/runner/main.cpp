// harrowdale-run: boots the game library headless, runs a script, writes dumps.
// Exit status: 0 done (or the game ended itself), 1 the script or the run failed,
// 2 the command line or the script file is wrong.

#include <iostream>
#include <string>
#include <vector>

#include "tools/runner/Runner.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/ScriptParser.h"

int main(int argc, char** argv) {
    runner::RunnerOptions options;
    std::string error;
    if (!runner::RunnerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        std::cerr << "harrowdale-run: " << error << "\n" << runner::RunnerOptions::usage();
        return 2;
    }
    if (options.helpRequested) {
        std::cout << runner::RunnerOptions::usage();
        return 0;
    }
    std::string script;
    if (!options.scriptPath.empty() && !runner::ScriptParser::read(options.scriptPath, &script)) {
        std::cerr << "harrowdale-run: cannot read the script " << options.scriptPath << "\n";
        return 2;
    }
    options.dumpStream = &std::cout;

    runner::Runner run(options);
    if (!run.boot()) {
        std::cerr << "harrowdale-run: " << run.lastError() << "\n";
        return 1;
    }
    bool ok = run.runScript(script);
    if (!ok) {
        const std::string name = options.scriptPath == "-" ? "standard input" : options.scriptPath;
        std::cerr << "harrowdale-run: " << name << ": " << run.lastError() << "\n";
    }
    // The final dump is written after a failure too: it shows where the script stopped.
    if (!options.dumpPath.empty()) {
        try {
            run.writeDump(options.dumpPath);
        } catch (const runner::ScriptError& failure) {
            std::cerr << "harrowdale-run: " << failure.what() << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
