/*
 * Holds the start and the end of a command-line run: options and script are read before the runner
 * exists, and the outcome becomes an exit status afterwards. Messages go to stderr under the
 * program's own name.
 */
#include "tools/runner/CommandLine.h"

#include <iostream>

#include "tools/runner/Runner.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/ScriptParser.h"

namespace runner {

int readCommandLine(const std::vector<std::string>& args, RunnerOptions::Program program, RunnerOptions* options,
                    std::string* script) {
    const char* name = RunnerOptions::programName(program);
    std::string error;
    if (!RunnerOptions::parse(args, options, &error, program)) {
        std::cerr << name << ": " << error << "\n" << RunnerOptions::usage(program);
        return 2;
    }
    if (options->helpRequested) {
        std::cout << RunnerOptions::usage(program);
        return 0;
    }
    // Help is answered before this, so it works even with an unreadable script. Without a script
    // path, *script stays as it was.
    if (!options->scriptPath.empty() && !ScriptParser::read(options->scriptPath, script)) {
        std::cerr << name << ": cannot read the script " << options->scriptPath << "\n";
        return 2;
    }
    return -1;
}

int finishRun(Runner& run, bool scriptRan, RunnerOptions::Program program) {
    const char* name = RunnerOptions::programName(program);
    const RunnerOptions& options = run.options();
    bool ok = scriptRan;
    if (!ok) {
        // A path of "-" is reported as standard input.
        const std::string script = options.scriptPath == "-" ? "standard input" : options.scriptPath;
        std::cerr << name << ": " << script << ": " << run.lastError() << "\n";
    }
    if (!options.dumpPath.empty()) {
        try {
            run.writeDump(options.dumpPath);
        } catch (const ScriptError& failure) {
            std::cerr << name << ": " << failure.what() << "\n";
            // A failed dump turns a successful script into status 1. Exceptions other than
            // ScriptError pass through to the caller.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace runner
