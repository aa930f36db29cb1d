// assetgen: writes the game's placeholder assets (pictures, sounds, fonts, particle settings)
// that a manifest lists into a folder.
//
//   assetgen [--threads N] [--label-font FILE] --out DIR MANIFEST
//   assetgen --list MANIFEST
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/assetgen/AssetGenerator.h"

namespace {

// Exit status 2 means a wrong command line; fail gives 1 for errors in the manifest or the run.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen [--threads N] [--label-font FILE] --out DIR MANIFEST\n"
                 "       assetgen --list MANIFEST\n");
    return 2;
}

int fail(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::GenerateOptions options;
    std::string manifestPath;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last matches no branch above the final else, so
        // it ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue) {
            // Stepping i past the value keeps it from being taken for the manifest on the next
            // turn.
            options.outDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--label-font") && hasValue) {
            options.labelFont = argv[++i];
        } else if (!std::strcmp(argv[i], "--threads") && hasValue) {
            options.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--list")) {
            // A second plain argument fails the next test, because manifestPath is already filled,
            // and is refused.
            list = true;
        } else if (argv[i][0] != '-' && manifestPath.empty()) {
            manifestPath = argv[i];
        } else {
            return usage();
        }
    }
    if (manifestPath.empty() || (!list && options.outDir.empty())) return usage();

    // The clock starts before the manifest is read, so the reported time includes loading and
    // planning.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    const assetgen::Manifest manifest = assetgen::Manifest::load(manifestPath, errors);
    // The plan is built even after load errors, and both add to the same list, so one run can
    // report problems from both steps. The generator starts only if that list is empty.
    const assetgen::AssetPlan plan = assetgen::AssetPlan::build(manifest, errors);
    if (!errors.empty()) return fail(errors);

    if (list) {
        // Names go to standard output, one per line, while errors use standard error, so the list
        // can be piped.
        for (const assetgen::AssetJob& job : plan.jobs()) std::printf("%s\n", job.name.c_str());
        return 0;
    }
    const assetgen::GenerateReport report = assetgen::AssetGenerator::run(plan.jobs(), options);
    if (!report.ok()) return fail(report.errors);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu assets in %s (%zu written, %zu unchanged, %zu removed) in %.2f s\n", plan.jobs().size(),
                options.outDir.c_str(), report.written, report.unchanged, report.removed, seconds);
    return 0;
}
