#include "tools/runner/HostBridgeSections.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "engine/base/Values.h"
#include "host/HostNatives.h"
#include "tools/runner/Runner.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/ScriptParser.h"

namespace runner {

using engine::Array;
using engine::Dictionary;
using engine::Number;
using engine::String;

namespace {

int valueArgument(const std::string& argument) {
    const double value = ScriptParser::number(ScriptParser::expectWords(argument, 1, "V")[0], "V");
    if (value != std::floor(value) || value < INT_MIN || value > INT_MAX)
        throw ScriptError("V must be a whole number in the int range");
    return static_cast<int>(value);
}

// Calls the native from another thread and waits for it, as the host would call it.
void registerNative(Runner& runner, const char* name, void (*native)(int)) {
    runner.registerNative(name, [native](const std::string& argument) {
        const int value = valueArgument(argument);
        // The manager is made once per process, but every boot resets the engine's
        // scheduler: renew its step that runs the queued calls.
        GameManager::sharedGameManager()->scheduleHostCalls();
        std::thread host([native, value] { native(value); });
        host.join();
    });
}

engine::Ref* argumentValue(const HostCall::Argument& argument) {
    if (const int* number = std::get_if<int>(&argument)) return Number::create(*number);
    return String::create(std::get<std::string>(argument));
}

Dictionary* describeCall(const HostCall& call) {
    Dictionary* entry = Dictionary::create();
    entry->setObject(String::create(call.name), "name");
    entry->setObject(String::create(call.signature), "signature");
    Array* arguments = Array::create();
    for (const HostCall::Argument& argument : call.arguments) arguments->addObject(argumentValue(argument));
    entry->setObject(arguments, "args");
    return entry;
}

// Each section reads the recorder on its own, from where its last dump stopped.
void addCallSections(Runner& runner) {
    HostCallRecorder& recorder = HostCallRecorder::shared();
    auto callsRead = std::make_shared<std::uint64_t>(recorder.mark());
    auto eventsRead = std::make_shared<std::uint64_t>(recorder.mark());

    runner.addDumpSection("hostCalls", [callsRead] {
        HostCallRecorder& calls = HostCallRecorder::shared();
        Array* list = Array::create();
        for (const HostCall& call : calls.callsSince(*callsRead)) list->addObject(describeCall(call));
        *callsRead = calls.mark();
        return list;
    });
    runner.addDumpSection("analytics", [eventsRead] {
        HostCallRecorder& calls = HostCallRecorder::shared();
        Array* events = Array::create();
        for (const HostCall& call : calls.callsSince(*eventsRead)) {
            if (call.name != "logEvent" || call.arguments.empty()) continue;
            if (const auto* text = std::get_if<std::string>(&call.arguments.front())) {
                events->addObject(String::create(*text));
            }
        }
        *eventsRead = calls.mark();
        return events;
    });
}

}  // namespace

void addHostBridgeSections(Runner& runner) {
    registerNative(runner, "changePauseStatus", harrowdale::changePauseStatus);
    registerNative(runner, "setGoogleLogInStatus", harrowdale::setGoogleLogInStatus);
    registerNative(runner, "onShareResult", harrowdale::onShareResult);
    addCallSections(runner);
}

}  // namespace runner
