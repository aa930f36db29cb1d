#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/assetgen/AssetPlan.h"

namespace assetgen {

struct GenerateOptions {
    std::string outDir;
    std::string labelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    unsigned threads = 0;  // 0: one per core
};

struct GenerateReport {
    std::size_t written = 0;
    std::size_t unchanged = 0;
    std::size_t removed = 0;
    std::vector<std::string> errors;  // in job order

    bool ok() const { return errors.empty(); }
};

// Makes every file of a plan, spread over worker threads. The folder's listing is updated only
// when every job succeeded, so a failed run is redone by the next build.
class AssetGenerator {
public:
    static GenerateReport run(const std::vector<AssetJob>& jobs, const GenerateOptions& options);
};

}  // namespace assetgen
