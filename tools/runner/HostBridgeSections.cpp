/*
 * Lets scripts call the host's native entry points and reports the calls that go the other way.
 * The registerNative overloads parse a script's text on the calling thread, then run the native on
 * a thread of its own and wait for it to finish. The two dump sections read the same shared
 * recorder, but each through its own reader with its own position, so neither uses up the other's
 * calls.
 */
#include "tools/runner/HostBridgeSections.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "Classes/services/HostCallRecorder.h"
#include "engine/base/Values.h"
#include "host/HostNatives.h"
#include "tools/runner/DumpHelpers.h"
#include "tools/runner/Runner.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/ScriptParser.h"

namespace runner {

using engine::Array;
using engine::Dictionary;
using engine::Number;
using engine::String;

namespace {

// The name goes into the error text only. 4 passes, while 4.5, NaN and 3000000000 are refused
// before the cast, which would be undefined for a value outside the int range.
int wholeNumber(const std::string& word, const char* name) {
    const double value = ScriptParser::number(word, name);
    if (value != std::floor(value) || value < INT_MIN || value > INT_MAX)
        throw ScriptError(std::string(name) + " must be a whole number in the int range");
    return static_cast<int>(value);
}

int valueArgument(const std::string& argument) {
    return wholeNumber(ScriptParser::expectWords(argument, 1, "V")[0], "V");
}

// "ID X Y [ID X Y ...]": the fingers of one motion event, in the host's window pixels.
std::vector<harrowdale::HostPointer> pointersArgument(const std::string& argument) {
    const std::vector<std::string> words = ScriptParser::words(argument);
    // Three words make a finger: six words are two fingers, while five or none are an error.
    if (words.empty() || words.size() % 3 != 0) throw ScriptError("expected ID X Y for each finger");
    std::vector<harrowdale::HostPointer> pointers;
    // The words "0 10 20 1 30 40" give pointer 0 at (10, 20) and pointer 1 at (30, 40), in that
    // order and in one event.
    for (std::size_t i = 0; i < words.size(); i += 3) {
        pointers.push_back({wholeNumber(words[i], "ID"), static_cast<float>(ScriptParser::number(words[i + 1], "X")),
                            static_cast<float>(ScriptParser::number(words[i + 2], "Y"))});
    }
    return pointers;
}

// Calls a native from another thread and waits for it, as the host would call it.
void callFromHostThread(const std::function<void()>& native) {
    // An exception that leaves a thread's function ends the process, so the callers parse their
    // arguments and throw their ScriptError before they get here. The join also means that what
    // the callable refers to need only live until this returns.
    std::thread host(native);
    host.join();
}

// The overload is chosen by the native's own signature: one whole number here, nothing or a list
// of fingers in the two below. A native with another signature needs an overload of its own or a
// handler written out.
void registerNative(Runner& runner, const char* name, void (*native)(int)) {
    runner.registerNative(name, [native](const std::string& argument) {
        const int value = valueArgument(argument);
        callFromHostThread([native, value] { native(value); });
    });
}

void registerNative(Runner& runner, const char* name, void (*native)()) {
    runner.registerNative(name, [native](const std::string& argument) {
        if (!argument.empty()) throw ScriptError("takes no value");
        callFromHostThread(native);
    });
}

void registerNative(Runner& runner, const char* name, void (*native)(std::vector<harrowdale::HostPointer>)) {
    runner.registerNative(name, [native](const std::string& argument) {
        std::vector<harrowdale::HostPointer> pointers = pointersArgument(argument);
        // The list is captured by reference and moved from on the other thread. That works because
        // callFromHostThread joins the thread before the list goes out of scope.
        callFromHostThread([native, &pointers] { native(std::move(pointers)); });
    });
}

// Anything but an int is taken to be a string; with a third alternative in the variant, std::get
// would throw for it.
engine::Ref* argumentValue(const HostCall::Argument& argument) {
    if (const int* number = std::get_if<int>(&argument)) return Number::create(*number);
    return String::create(std::get<std::string>(argument));
}

// The arguments keep the order of the call, and a call without any has an empty "args" list.
Dictionary* describeCall(const HostCall& call) {
    Dictionary* entry = Dictionary::create();
    entry->setObject(String::create(call.name), "name");
    entry->setObject(String::create(call.signature), "signature");
    Array* arguments = Array::create();
    for (const HostCall::Argument& argument : call.arguments) arguments->addObject(argumentValue(argument));
    entry->setObject(arguments, "args");
    return entry;
}

// The calls recorded since the last time the reader was called; the first time,
// those since the reader was made. Each section reads the recorder on its own.
std::function<std::vector<HostCall>()> newCallsReader() {
    // The position is held through a shared_ptr so that copies of the returned function go on from
    // one place. With a position in each copy, calls could be reported twice.
    auto read = std::make_shared<std::uint64_t>(HostCallRecorder::shared().mark());
    return [read] {
        HostCallRecorder& recorder = HostCallRecorder::shared();
        std::vector<HostCall> calls = recorder.callsSince(*read);
        *read = recorder.mark();
        return calls;
    };
}

// The text of a "logEvent" call; null for any other call.
engine::Ref* analyticsEvent(const HostCall& call) {
    // The emptiness test comes before front(), which needs an element. A "logEvent" whose first
    // argument is not a string also gives null.
    if (call.name != "logEvent" || call.arguments.empty()) return nullptr;
    const auto* text = std::get_if<std::string>(&call.arguments.front());
    return text ? String::create(*text) : nullptr;
}

}  // namespace

void addHostBridgeSections(Runner& runner) {
    registerNative(runner, "changePauseStatus", harrowdale::changePauseStatus);
    registerNative(runner, "setGoogleLogInStatus", harrowdale::setGoogleLogInStatus);
    registerNative(runner, "onShareResult", harrowdale::onShareResult);
    // The text input field's answers; the changed text is the rest of the line.
    runner.registerNative("onTextInputChanged", [](const std::string& text) {
        // The text is passed on unparsed, so it may hold spaces, and no text at all arrives as an
        // empty string.
        callFromHostThread([text] { harrowdale::onTextInputChanged(text); });
    });
    registerNative(runner, "onTextInputReturn", harrowdale::onTextInputReturn);
    registerNative(runner, "onTextInputClosed", harrowdale::onTextInputClosed);
    registerNative(runner, "nativeTouchesBegan", harrowdale::touchesBegan);
    registerNative(runner, "nativeTouchesMoved", harrowdale::touchesMoved);
    registerNative(runner, "nativeTouchesEnded", harrowdale::touchesEnded);
    registerNative(runner, "nativeTouchesCancelled", harrowdale::touchesCancelled);
    registerNative(runner, "nativeBackPressed", harrowdale::backPressed);
    registerNative(runner, "nativeOnPause", harrowdale::activityPaused);
    registerNative(runner, "nativeOnResume", harrowdale::activityResumed);
    // Each section gets a reader of its own. With one shared between them, the section read first
    // would leave nothing for the other.
    addCollectedSection(runner, "hostCalls", newCallsReader(), describeCall);
    addCollectedSection(runner, "analytics", newCallsReader(), analyticsEvent);
}

}  // namespace runner
