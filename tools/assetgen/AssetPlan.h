#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/ParticleGenerator.h"
#include "tools/assetgen/PictureGenerator.h"
#include "tools/assetgen/SoundGenerator.h"

namespace assetgen {

// A font is copied from an installed font file.
struct FontSource {
    std::string source;
};

// One file to make.
struct AssetJob {
    std::string name;
    std::string origin;  // "manifest.txt:12", for messages
    FrameMark frame;     // place in a numbered series, for pictures and sounds
    std::variant<PictureSettings, SoundSettings, FontSource, ParticleSettings> settings;
};

// Turns manifest lines into jobs, one per file, checking each line's arguments and the lines
// against each other (no name twice, particle textures that the manifest makes).
class AssetPlan {
public:
    static AssetPlan build(const Manifest& manifest, std::vector<std::string>& errors);

    const std::vector<AssetJob>& jobs() const { return jobs_; }

private:
    std::vector<AssetJob> jobs_;
};

}  // namespace assetgen
