/*
 * Gathers the state of the running game into one dictionary and lays such objects out as JSON
 * text. The constructor only registers callbacks; the game is read when collect calls them in
 * order and copies what each returns, cut at a fixed depth. Collecting is not repeatable: the
 * sound and log sections empty their sources, so a second call sees only what came in between.
 * prettyJson is a separate step that works on any engine object, through writePretty and oneLine.
 */
#include "tools/runner/StateDump.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "tools/runner/DumpHelpers.h"

namespace runner {

using engine::Array;
using engine::Boolean;
using engine::Dictionary;
using engine::Number;
using engine::Ref;
using engine::String;

namespace {

// Arrays and objects of plain values shorter than this stay on one line.
constexpr std::size_t kInlineWidth = 100;

// Game time in microseconds: the frames' float steps leave noise below that.
Number* roundedSeconds(double time) { return Number::create(std::round(time * 1e6) / 1e6); }

// Takes the time through SystemSeam, not from the system directly, so the dump shows the clock the
// seam gives. The text stays empty when the conversion to local time returns null.
Ref* clockSection() {
    struct timeval now = {};
    engine::SystemSeam::gettimeofday(&now);
    const time_t seconds = now.tv_sec;
    const struct tm* local = engine::SystemSeam::localtime(&seconds);
    char text[32] = "";
    if (local) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    return String::create(text);
}

Ref* sceneSection() {
    const engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene) return engine::Null::create();
    return StateDump::describeTree(scene);
}

Ref* settingsSection() {
    Dictionary* settings = Dictionary::create();
    for (const auto& [key, value] : engine::UserDefault::sharedUserDefault()->allEntries()) {
        settings->setObject(String::create(value), key);
    }
    return settings;
}

Ref* describeSound(const engine::AudioEvent& event) {
    Dictionary* entry = Dictionary::create();
    entry->setObject(roundedSeconds(event.time), "time");
    entry->setObject(String::create(event.kind), "kind");
    entry->setObject(String::create(event.file), "file");
    entry->setObject(Number::create(event.volume), "volume");
    // Only preloads and plays look at the file.
    if (!event.format.empty()) {
        // Both keys are left out together for other kinds of call, so a reader of the dump can't
        // count on "found" being there.
        entry->setObject(String::create(event.format), "format");
        entry->setObject(Boolean::create(event.found), "found");
    }
    return entry;
}

// A run long enough between dumps to outgrow the sound engine's window starts the
// list with how many calls it let go.
Ref* soundsSection() {
    std::size_t dropped = 0;
    const std::vector<engine::AudioEvent> events = engine::AudioEngine::sharedEngine()->takeEvents(&dropped);
    Array* list = describedList(events, describeSound);
    if (dropped > 0) {
        // This entry has only "kind" and "count", no "time" or "file". It goes in at index 0
        // because the calls let go came before those still listed.
        Dictionary* gap = Dictionary::create();
        gap->setObject(String::create("dropped"), "kind");
        gap->setObject(Number::create(static_cast<double>(dropped)), "count");
        list->insertObject(gap, 0);
    }
    return list;
}

Ref* logSection() { return textList(engine::Log::takeCapturedLines()); }

bool isPlain(Ref* object) { return !engine::isDictionary(object) && !engine::isArray(object); }

std::string jsonKey(const std::string& key) { return engine::JsonConverter::jsonFromObject(String::create(key)); }

// A plain value, or a container of plain values, on one line; "" for a container
// that holds containers.
std::string oneLine(Ref* object) {
    std::string items;
    if (auto* dict = engine::dynamicCast<Dictionary>(object)) {
        for (const std::string& key : dict->allKeys()) {
            Ref* value = dict->objectForKey(key);
            // One nested container is enough to give up, even an empty one. An empty dictionary
            // itself gives "{}", so "" from a container always means that it holds another.
            if (!isPlain(value)) return std::string();
            items += (items.empty() ? "" : ", ") + jsonKey(key) + ": " + engine::JsonConverter::jsonFromObject(value);
        }
        return "{" + items + "}";
    }
    if (auto* array = engine::dynamicCast<Array>(object)) {
        for (Ref* element : *array) {
            if (!isPlain(element)) return std::string();
            items += (items.empty() ? "" : ", ") + engine::JsonConverter::jsonFromObject(element);
        }
        return "[" + items + "]";
    }
    return engine::JsonConverter::jsonFromObject(object);
}

// Writes the object from the current position: the caller has already put down the indent and any
// key, so only the inner lines and the closing bracket are indented here.
void writePretty(Ref* object, int depth, std::string& out) {
    const std::string line = oneLine(object);
    // Plain values go out whole at any length, since they can't be split. For containers the
    // indent counts against the width but a key before them does not: at depth 3 the indent takes
    // 6, leaving 94 characters for the line.
    if (isPlain(object) || (!line.empty() && 2 * depth + line.size() <= kInlineWidth)) {
        out += line;
        return;
    }
    const std::string indent(2 * (depth + 1), ' ');
    if (auto* dict = engine::dynamicCast<Dictionary>(object)) {
        const std::vector<std::string> keys = dict->allKeys();
        out += "{\n";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            out += indent + jsonKey(keys[i]) + ": ";
            writePretty(dict->objectForKey(keys[i]), depth + 1, out);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += std::string(2 * depth, ' ') + "}";
        return;
    }
    // Plain values and dictionaries have returned by now, so an array is what is left.
    auto* array = engine::dynamicCast<Array>(object);
    out += "[\n";
    for (std::size_t i = 0; i < array->count(); ++i) {
        out += indent;
        writePretty(array->objectAtIndex(i), depth + 1, out);
        out += i + 1 < array->count() ? ",\n" : "\n";
    }
    out += std::string(2 * depth, ' ') + "]";
}

}  // namespace

// The first two sections keep the Director pointer fetched here, so it must stay valid for as long
// as collect may be called. The scene section asks for the Director anew each time.
StateDump::StateDump() {
    engine::Director* director = engine::Director::sharedDirector();
    addSection("frame", [director] { return Number::create(static_cast<double>(director->getTotalFrames())); });
    addSection("time", [director] { return roundedSeconds(director->getTotalTime()); });
    addSection("clock", clockSection);
    addSection("scene", sceneSection);
    addSection("settings", settingsSection);
    addSection("sounds", soundsSection);
    addSection("log", logSection);
}

// Names are compared one by one, built-in sections included: adding "log" again swaps its callback
// and leaves it in seventh place.
void StateDump::addSection(const std::string& name, Section section) {
    for (auto& entry : sections_) {
        if (entry.first == name) {
            entry.second = std::move(section);
            return;
        }
    }
    sections_.emplace_back(name, std::move(section));
}

Dictionary* StateDump::collect() const {
    Dictionary* dump = Dictionary::create();
    for (const auto& [name, section] : sections_) {
        // The dump dictionary is itself the first of the kMaxDepth levels, so a section's value
        // gets 63. The null check comes before the copy, and a section may therefore return a null
        // pointer.
        Ref* value = section();
        // A section with nothing to say still shows up.
        dump->setObject(value ? boundedCopy(value, kMaxDepth - 1) : engine::Null::create(), name);
    }
    return dump;
}

Ref* StateDump::boundedCopy(Ref* object, int levels) {
    const bool container = engine::isDictionary(object) || engine::isArray(object);
    // Only containers use up levels; plain values pass at any depth. With levels 1, {"a": 1, "b":
    // {}} keeps "a" and turns "b" into the marker. The limit also ends the recursion for a
    // container that holds itself.
    if (container && levels <= 0) return String::create(kCutMarker);
    if (auto* dict = engine::dynamicCast<Dictionary>(object)) {
        Dictionary* copy = Dictionary::create();
        for (const std::string& key : dict->allKeys())
            copy->setObject(boundedCopy(dict->objectForKey(key), levels - 1), key);
        return copy;
    }
    if (auto* array = engine::dynamicCast<Array>(object)) {
        Array* copy = Array::createWithCapacity(array->count());
        for (Ref* element : *array) copy->addObject(boundedCopy(element, levels - 1));
        return copy;
    }
    return object;
}

// Each generation of nodes takes two container levels, the node's dictionary and its "children"
// array. In a dump the scene starts with 63, so nodes up to 31 generations below it are kept, and
// the "children" of those last ones become the marker. The recursion here has no limit of its own;
// the cut comes later, in collect.
Dictionary* StateDump::describeTree(const engine::Node* node) {
    Dictionary* state = Dictionary::create();
    node->describeState(state);
    Array* children = Array::create();
    for (const engine::Node* child : node->getChildren()) children->addObject(describeTree(child));
    // Set after describeState has filled the dictionary, and for a leaf too, which gets an empty
    // array.
    state->setObject(children, "children");
    return state;
}

std::string StateDump::prettyJson(Ref* object) {
    std::string out;
    writePretty(object, 0, out);
    out += "\n";
    return out;
}

}  // namespace runner
