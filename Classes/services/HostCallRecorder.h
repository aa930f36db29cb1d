#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One call of a host method: its name, its JNI signature and its arguments.
struct HostCall {
    using Argument = std::variant<int, std::string>;

    std::string name;
    std::string signature;
    std::vector<Argument> arguments;

    bool operator==(const HostCall& other) const {
        return name == other.name && signature == other.signature && arguments == other.arguments;
    }
};

// The host where there is no Java VM (the runner, the tests): ChartboostFlurryBridge
// hands it every call, and it keeps them for inspection. Like an older host, it can
// lack methods, whose calls are then skipped unrecorded. The oldest calls are dropped
// past kCapacity. Main thread only.
class HostCallRecorder {
public:
    static constexpr std::size_t kCapacity = 1000;

    static HostCallRecorder& shared();

    // Keeps the call; false, keeping nothing, when the host lacks the method.
    bool record(HostCall call);

    // The host lacks these methods from now on (none by default).
    void setMissingMethods(std::set<std::string> names) { missing_ = std::move(names); }
    bool hasMethod(const std::string& name) const { return missing_.count(name) == 0; }

    // The calls kept, oldest first.
    const std::deque<HostCall>& calls() const { return calls_; }
    // Every call recorded so far, counting those dropped or cleared: a reader keeps
    // the mark it last read to and later asks for the calls since.
    std::uint64_t mark() const { return dropped_ + calls_.size(); }
    // The calls kept that were recorded at or after the mark, oldest first.
    std::vector<HostCall> callsSince(std::uint64_t mark) const;
    // Drops the calls kept; marks go on counting.
    void clear();
    // Drops the calls kept and gives the host every method again.
    void reset();

private:
    HostCallRecorder() = default;

    std::deque<HostCall> calls_;
    std::uint64_t dropped_ = 0;
    std::set<std::string> missing_;
};
