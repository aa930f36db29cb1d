/*
 * Queues host calls so that a call's lasting number is its index plus dropped_, which keeps marks
 * valid as old calls leave the front.
 */
#include "Classes/services/HostCallRecorder.h"

#include <utility>

HostCallRecorder& HostCallRecorder::shared() {
    static HostCallRecorder recorder;
    return recorder;
}

bool HostCallRecorder::record(HostCall call) {
    if (!hasMethod(call.name)) return false;
    calls_.push_back(std::move(call));
    if (calls_.size() > kCapacity) {
        calls_.pop_front();
        ++dropped_;
    }
    return true;
}

std::vector<HostCall> HostCallRecorder::callsSince(std::uint64_t mark) const {
    // With dropped_ at 5, mark 8 starts at index 3, and mark 4 at the oldest call kept.
    const std::uint64_t first = mark > dropped_ ? mark - dropped_ : 0;
    if (first >= calls_.size()) return {};
    return std::vector<HostCall>(calls_.begin() + static_cast<std::ptrdiff_t>(first), calls_.end());
}

void HostCallRecorder::clear() {
    dropped_ += calls_.size();
    calls_.clear();
}

void HostCallRecorder::reset() {
    clear();
    missing_.clear();
}
