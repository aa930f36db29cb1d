#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace play {

// Holds a loop to a fixed rate of real time: frame n ends n periods after the
// pacer was made. A loop that falls more than kMaxLag behind (a slow machine, a
// stop in the debugger) counts afresh from where it is rather than rushing
// through the frames it missed.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    static constexpr Clock::duration kMaxLag = std::chrono::milliseconds(100);

    explicit FramePacer(
        int framesPerSecond, Now now = &Clock::now,
        Sleep sleep = [](Clock::duration wait) { std::this_thread::sleep_for(wait); })
        : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
          now_(std::move(now)),
          sleep_(std::move(sleep)),
          frameEnd_(now_()) {}

    // Waits until the current frame's time is up.
    void endFrame() {
        frameEnd_ += period_;
        const Clock::time_point now = now_();
        if (now < frameEnd_) {
            sleep_(frameEnd_ - now);
        } else if (now - frameEnd_ > kMaxLag) {
            frameEnd_ = now;
        }
    }

private:
    Clock::duration period_;
    Now now_;
    Sleep sleep_;
    Clock::time_point frameEnd_;
};

}  // namespace play
