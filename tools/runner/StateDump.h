#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Dictionary;
class Node;
class Ref;
}  // namespace engine

namespace runner {

// Builds the runner's dump: one JSON object of named sections, in this order:
//   "frame", "time"  frames run and game time (seconds, to the microsecond)
//   "clock"          the time of day the game sees, "YYYY-MM-DD HH:MM:SS" local time
//   "scene"          the running scene's node tree (null when none runs)
//   "settings"       every stored setting, by key
//   "sounds"         the sound engine's calls since the last dump
//   "log"            the debug log lines since the last dump
// followed by the sections added with addSection, in the order they were added.
// The sounds and the log are taken: each event and line appears in one dump only.
//
// A dump is a copy of what the sections gave, nested at most kMaxDepth deep: a
// dictionary or array deeper than that shows as the text kCutMarker.
class StateDump {
public:
    using Section = std::function<engine::Ref*()>;

    static constexpr int kMaxDepth = 64;
    static constexpr const char* kCutMarker = "<nested too deep>";

    StateDump();

    // A section of the same name replaces the earlier one, keeping its place.
    void addSection(const std::string& name, Section section);
    // An autoreleased dictionary of its own: changing it changes nothing of the game's.
    engine::Dictionary* collect() const;

    // A copy of the tree's dictionaries and arrays (their plain values shared), with
    // those deeper than `levels` below it replaced by kCutMarker.
    static engine::Ref* boundedCopy(engine::Ref* object, int levels = kMaxDepth);

    // The node's describeState, with its children (in child order) under "children".
    static engine::Dictionary* describeTree(const engine::Node* node);
    // JSON for reading: one object member or array element per line, indented by two
    // spaces; an array or object of plain values that fits in a short line stays on one.
    static std::string prettyJson(engine::Ref* object);

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace runner
