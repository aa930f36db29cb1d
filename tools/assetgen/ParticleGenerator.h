#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ParticleSettings {
    std::string preset;
    std::string texture;  // a picture of the manifest

    // Reads "PRESET TEXTURE.png".
    static bool parse(const std::vector<std::string>& args, ParticleSettings& out, std::string& error);
};

// Particle system settings as a property list, from a small set of presets.
class ParticleGenerator {
public:
    static std::string presetNames();
    static std::string toPlist(const ParticleSettings& settings);
};

}  // namespace assetgen
