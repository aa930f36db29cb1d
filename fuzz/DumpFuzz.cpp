// Puts arbitrary bytes wherever a dump reads from (a stored setting, a log line, a
// section's keys and texts, the bytes read as JSON and as a property list) and
// checks that both forms of the dump, secrets masked, are whole, valid UTF-8 JSON.
// Reading the bytes as a property list also tries the particle files' reader.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/PropertyList.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"
#include "tools/runner/DumpSecrets.h"
#include "tools/runner/StateDump.h"

namespace {

std::string input;

engine::Ref* inputSection() {
    engine::Dictionary* section = engine::Dictionary::create();
    section->setObject(engine::String::create(input), input);
    engine::Ref* json = engine::JsonConverter::objectFromJson(input);
    section->setObject(json ? json : engine::Null::create(), "json");
    engine::Ref* list = engine::PropertyList::parse(input);
    section->setObject(list ? list : engine::Null::create(), "plist");
    return section;
}

runner::StateDump& dumper() {
    static runner::StateDump* dump = [] {
        static testsupport::TempDir folder("fuzz-dump");
        engine::UserDefault::setDatabaseFolder(folder.path());
        engine::Log::setEchoToStderr(false);
        engine::Log::setCaptureEnabled(true);
        auto* made = new runner::StateDump();
        made->addSection("input", inputSection);
        return made;
    }();
    return *dump;
}

void check(const std::string& json, const char* form) {
    const char* wrong = json.empty()                                       ? "empty"
                        : !testsupport::isValidUtf8(json)                  ? "not UTF-8"
                        : !engine::JsonConverter::dictionaryFromJson(json) ? "not a JSON object"
                                                                           : nullptr;
    if (!wrong) return;
    std::fprintf(stderr, "the %s dump is %s: %.300s\n", form, wrong, json.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runner::StateDump& dump = dumper();
    input.assign(reinterpret_cast<const char*>(data), size);
    engine::UserDefault::sharedUserDefault()->setStringForKey("fuzz", input);
    engine::log("fuzz: %s", input.c_str());

    // As Runner::dump makes it.
    engine::Dictionary* collected = dump.collect();
    runner::maskSecrets(collected);
    check(engine::JsonConverter::jsonFromObject(collected), "one-line");
    check(runner::StateDump::prettyJson(collected), "indented");
    engine::AutoreleasePool::shared().drain();
    return 0;
}
