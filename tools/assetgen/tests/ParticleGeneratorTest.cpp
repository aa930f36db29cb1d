/*
 * Checks the particle files as text, by turning a preset into a plist and reading it back with a
 * small strict reader. The reader accepts only the exact layout the generator writes, four-space
 * indents included, so a change of layout fails here even if the XML stays valid. The tests then
 * look up values by key in the resulting map.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tools/assetgen/ParticleGenerator.h"

namespace assetgen {
namespace {

// The element name of a value and its raw text, with entities such as &amp; left as they are.
struct Value {
    std::string type;
    std::string text;
};

// The text of "    <name>text</name>", or "" when the line is not that.
std::string element(const std::string& line, const std::string& name) {
    const std::string open = "    <" + name + ">", close = "</" + name + ">";
    // The size check keeps the two tags from overlapping, so the length cut out below cannot wrap
    // below zero. An element with nothing in it also gives "", so the reader treats an empty value
    // as an error.
    if (line.rfind(open, 0) != 0 || line.size() < open.size() + close.size() ||
        line.compare(line.size() - close.size(), close.size(), close) != 0) {
        return "";
    }
    return line.substr(open.size(), line.size() - open.size() - close.size());
}

// "integer", "real" or "string" for a value line, else "".
std::string elementName(const std::string& line) {
    for (const char* type : {"integer", "real", "string"}) {
        if (line.rfind(std::string("    <") + type + ">", 0) == 0 && !element(line, type).empty()) return type;
    }
    return "";
}

// Reads the flat <key>/<value> dictionary the generator writes; fails the test on anything else.
std::map<std::string, Value> readPlist(const std::string& plist) {
    std::map<std::string, Value> out;
    std::istringstream in(plist);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    std::getline(in, line);
    EXPECT_EQ(line, "<plist version=\"1.0\">");
    std::getline(in, line);
    EXPECT_EQ(line, "<dict>");
    // Each pass takes two lines, a key and its value. Text that ends too early also leaves the
    // loop, and the check for </dict> after it catches that.
    while (std::getline(in, line) && line != "</dict>") {
        std::string next;
        std::getline(in, next);
        const std::string key = element(line, "key"), type = elementName(next);
        if (key.empty() || type.empty()) {
            ADD_FAILURE() << "not a key and a value: " << line << " / " << next;
            // Reading stops at the first bad pair, since the lines after it may be out of step.
            // The caller gets the entries read so far.
            return out;
        }
        EXPECT_EQ(out.count(key), 0u) << "key twice: " << key;
        out[key] = {type, element(next, type)};
    }
    EXPECT_EQ(line, "</dict>");
    std::getline(in, line);
    EXPECT_EQ(line, "</plist>");
    return out;
}

// A missing key is recorded as a failure and gives 0, so the test runs on and can name further
// missing keys. Strings are refused before std::stod, which throws on text that is not a number.
double number(const std::map<std::string, Value>& plist, const std::string& key) {
    const auto it = plist.find(key);
    if (it == plist.end() || it->second.type == "string") {
        ADD_FAILURE() << "no number under " << key;
        return 0;
    }
    return std::stod(it->second.text);
}

TEST(ParticleGenerator, EveryPresetHoldsACompleteParticleSystem) {
    std::istringstream presets(ParticleGenerator::presetNames());
    int seen = 0;
    for (std::string name; std::getline(presets, name, ',');) {
        // The names are separated by a comma and a space, so each one after the first starts with
        // a space that parse would take as part of the name.
        if (name[0] == ' ') name.erase(0, 1);
        ++seen;
        SCOPED_TRACE(name);
        ParticleSettings settings;
        std::string error;
        ASSERT_TRUE(ParticleSettings::parse({name, "spark.png"}, settings, error)) << error;
        const auto plist = readPlist(ParticleGenerator::toPlist(settings));
        EXPECT_EQ(plist.at("textureFileName").text, "spark.png");
        EXPECT_EQ(plist.at("maxParticles").type, "integer");
        EXPECT_GT(number(plist, "maxParticles"), 0);
        EXPECT_GT(number(plist, "emissionRate"), 0);
        EXPECT_GT(number(plist, "particleLifespan"), 0);
        EXPECT_GT(number(plist, "startParticleSize"), 0);
        const double duration = number(plist, "duration");
        // A duration is either -1, for a system that runs until stopped, or a positive length; 0
        // is refused.
        EXPECT_TRUE(duration == -1 || duration > 0) << duration;
        for (const char* key :
             {"speed", "speedVariance", "angle", "angleVariance", "gravityx", "gravityy", "sourcePositionVariancex",
              "sourcePositionVariancey", "particleLifespanVariance", "finishParticleSize", "startColorRed",
              "startColorAlpha", "startColorVarianceBlue", "finishColorGreen", "finishColorAlpha",
              "finishColorVarianceRed", "blendFuncSource", "blendFuncDestination", "emitterType"}) {
            // The result is not needed: the call itself fails the test when the key is missing or
            // holds a string.
            number(plist, key);
        }
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
            const double v = number(plist, std::string("startColor") + channel);
            EXPECT_TRUE(v >= 0 && v <= 1) << channel << " " << v;
        }
    }
    // Without this, an empty list of presets would skip the loop and pass.
    EXPECT_GE(seen, 3);
}

TEST(ParticleGenerator, PresetsDifferWhereTheyShould) {
    const auto plistOf = [](const std::string& preset) {
        // The settings are filled in directly, without parse and its checks, so the preset must be
        // spelled exactly as the generator knows it.
        ParticleSettings settings{preset, "t.png"};
        return readPlist(ParticleGenerator::toPlist(settings));
    };
    EXPECT_EQ(number(plistOf("fire"), "blendFuncDestination"), 1) << "fire glows";
    EXPECT_EQ(number(plistOf("smoke"), "blendFuncDestination"), 771) << "smoke covers";
    EXPECT_EQ(number(plistOf("fire"), "duration"), -1) << "fire burns until stopped";
    EXPECT_GT(number(plistOf("explosion"), "duration"), 0) << "an explosion is a burst";
    EXPECT_GT(number(plistOf("smoke"), "finishParticleSize"), number(plistOf("smoke"), "startParticleSize"));
}

TEST(ParticleGenerator, TextureNamesAreEscaped) {
    ParticleSettings settings{"fire", "a&b<c>.png"};
    // The reader does not decode entities, so the escaped form is what it returns. The ampersand
    // must not be escaped a second time: "<" has to give &lt; and not &amp;lt;.
    EXPECT_EQ(readPlist(ParticleGenerator::toPlist(settings)).at("textureFileName").text, "a&amp;b&lt;c&gt;.png");
}

}  // namespace
}  // namespace assetgen
