/*
 * Builds the property list of a particle system from a named preset and a texture name.
 * ParticleSettings::parse checks the words of a manifest line against the preset table and stores
 * them; toPlist looks the preset up again and writes its numbers through PlistWriter, which
 * gathers the XML in one string. The table is the single source of presets: a new row is at once
 * accepted by parse, listed by presetNames and written by toPlist. The result is returned as text,
 * and nothing here touches the disk.
 */
#include "tools/assetgen/ParticleGenerator.h"

#include <cstdio>

namespace assetgen {

namespace {

// Also used for variances, where each channel holds a spread and 0 means that the channel does not
// vary.
struct Colour {
    float r, g, b, a;
};

// The rows of kPresets fill this by position. A field added or moved here must be moved in every
// row too, because two swapped floats still compile.
struct Preset {
    const char* name;
    // Cap on particles alive at once. The rows keep it at or above what they can emit: smoke needs
    // 15 * (3 + 1) = 60 for its longest life, and explosion 1000 * 0.2 = 200 for its whole burst.
    int maxParticles;
    float duration;  // seconds; -1 runs until stopped
    float emissionRate;
    float life, lifeVariance;
    float speed, speedVariance;
    // The variance applies to both sides of the angle, so 180 sends particles in all directions.
    float angle, angleVariance;  // degrees, 90 is up
    float gravityX, gravityY;
    float spreadX, spreadY;  // emitter position variance
    // Each preset finishes with alpha 0, so particles fade out and do not vanish abruptly at the
    // end of their life.
    Colour start, startVariance, finish;
    float startSize, startSizeVariance, finishSize;
    bool additive;
};

constexpr Colour kNone = {0.f, 0.f, 0.f, 0.f};

// clang-format off
const Preset kPresets[] = {
    // name         max  dur   rate  life var  speed var  angle var   gravity     spread
    {"fire",        120, -1.f,  60.f, 1.2f, .4f,  60.f, 20.f,  90.f,  10.f,   0.f,    0.f, 20.f,  5.f,
        {.95f, .45f, .15f, 1.f}, {.05f, .1f, 0.f, 0.f}, {.6f, .1f, 0.f, 0.f},  40.f, 10.f, 10.f, true},
    {"smoke",        60, -1.f,  15.f, 3.0f, 1.f,  25.f, 10.f,  90.f,   5.f,   0.f,    0.f, 10.f,  0.f,
        {.8f, .8f, .8f, .6f},    {.1f, .1f, .1f, 0.f},  {.5f, .5f, .5f, 0.f},  30.f,  8.f, 70.f, false},
    {"frost",        80, .6f,  130.f, 0.9f, .3f, 120.f, 40.f,  90.f, 180.f,   0.f,  -60.f,  5.f,  5.f,
        {.7f, .9f, 1.f, 1.f},    {.1f, .05f, 0.f, 0.f}, {.4f, .7f, 1.f, 0.f},  16.f,  6.f,  4.f, true},
    {"sparkle",      50, -1.f,  25.f, 1.5f, .5f,  30.f, 15.f,  90.f, 180.f,   0.f,    0.f, 30.f, 30.f,
        {1.f, 1.f, .7f, 1.f},    {0.f, 0.f, .2f, 0.f},  {1.f, .9f, .3f, 0.f},  12.f,  4.f,  2.f, true},
    {"explosion",   200, .2f, 1000.f, 0.8f, .3f, 200.f, 60.f,   0.f, 180.f,   0.f, -100.f,  4.f,  4.f,
        {1.f, .8f, .3f, 1.f},    {0.f, .1f, .1f, 0.f},  {.6f, .1f, 0.f, 0.f},  30.f, 10.f,  5.f, true},
};
// clang-format on

const Preset* findPreset(const std::string& name) {
    // The result points into the static table, so it stays valid and is not to be freed.
    for (const Preset& p : kPresets) {
        if (name == p.name) return &p;
    }
    return nullptr;
}

class PlistWriter {
public:
    // The constructor opens the document and finish closes it, so entries have to be written
    // between the two.
    PlistWriter() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"; }

    void integer(const char* key, int value) { entry(key, "integer", std::to_string(value)); }
    void real(const char* key, float value) {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros: 60.f is written as 60, and
        // .45f as 0.45 without its float rounding error.
        std::snprintf(text, sizeof text, "%g", value);
        entry(key, "real", text);
    }
    void text(const char* key, const std::string& value) { entry(key, "string", escaped(value)); }
    void colour(const char* prefix, const Colour& c) {
        // The prefix "startColor" yields the keys startColorRed, startColorGreen, startColorBlue
        // and startColorAlpha.
        const std::string p = prefix;
        real((p + "Red").c_str(), c.r);
        real((p + "Green").c_str(), c.g);
        real((p + "Blue").c_str(), c.b);
        real((p + "Alpha").c_str(), c.a);
    }
    std::string finish() { return out_ + "</dict>\n</plist>\n"; }

private:
    void entry(const char* key, const char* type, const std::string& value) {
        out_ += "    <key>" + std::string(key) + "</key>\n";
        out_ += "    <" + std::string(type) + ">" + value + "</" + type + ">\n";
    }
    // Handles the characters that matter in element text; quotes need escaping only inside
    // attributes. Working in a single pass keeps the '&' of an inserted entity from being escaped
    // again.
    static std::string escaped(const std::string& s) {
        std::string out;
        for (char c : s) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                default:
                    out += c;
            }
        }
        return out;
    }

    std::string out_;
};

}  // namespace

bool ParticleSettings::parse(const std::vector<std::string>& args, ParticleSettings& out, std::string& error) {
    if (args.size() != 2) {
        error = "a particle file takes a preset and a texture picture, such as 'fire spark.png'";
        return false;
    }
    if (!findPreset(args[0])) {
        error = "unknown particle preset '" + args[0] + "' (presets: " + ParticleGenerator::presetNames() + ")";
        return false;
    }
    // Both fields are set only after all checks, so a failed parse leaves out unchanged.
    out.preset = args[0];
    out.texture = args[1];
    return true;
}

std::string ParticleGenerator::presetNames() {
    std::string names;
    for (const Preset& p : kPresets) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

std::string ParticleGenerator::toPlist(const ParticleSettings& settings) {
    const Preset* p = findPreset(settings.preset);
    // Settings filled in without parse may name no known preset; the caller then gets an empty
    // string.
    if (!p) return {};
    PlistWriter w;
    w.integer("emitterType", 0);  // gravity mode
    w.integer("maxParticles", p->maxParticles);
    w.real("duration", p->duration);
    w.real("emissionRate", p->emissionRate);
    w.real("particleLifespan", p->life);
    w.real("particleLifespanVariance", p->lifeVariance);
    w.real("speed", p->speed);
    w.real("speedVariance", p->speedVariance);
    w.real("angle", p->angle);
    w.real("angleVariance", p->angleVariance);
    w.real("gravityx", p->gravityX);
    w.real("gravityy", p->gravityY);
    w.real("sourcePositionVariancex", p->spreadX);
    w.real("sourcePositionVariancey", p->spreadY);
    w.colour("startColor", p->start);
    w.colour("startColorVariance", p->startVariance);
    w.colour("finishColor", p->finish);
    w.colour("finishColorVariance", kNone);
    w.real("startParticleSize", p->startSize);
    w.real("startParticleSizeVariance", p->startSizeVariance);
    w.real("finishParticleSize", p->finishSize);
    w.real("finishParticleSizeVariance", 0.f);
    w.integer("blendFuncSource", 770);                         // SRC_ALPHA
    // Additive particles brighten where they overlap, which suits fire and sparks; smoke takes the
    // other mode and covers what lies behind it.
    w.integer("blendFuncDestination", p->additive ? 1 : 771);  // ONE, or ONE_MINUS_SRC_ALPHA
    w.text("textureFileName", settings.texture);
    return w.finish();
}

}  // namespace assetgen
