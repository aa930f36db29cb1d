#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Runs per-frame updates and timers for targets (nodes, or any Ref such as a
// game-wide service).
//
// Order within one `update(dt)`:
//   1. per-frame updates, in the order they were registered;
//   2. timers that fall due in this frame, earliest due time first; timers due
//      at the same moment fire in registration order.
// An interval timer fires at most once per frame. Its callback gets the time
// since it last fired (or since it was scheduled). The remainder past the
// interval carries over to the next period, capped below one interval, so a
// 0.1 s timer fires ten times per second on average at any frame rate. Due
// times are compared with a tolerance of a microsecond, so six frames of
// 1/60 s make one 0.1 s period.
// Paused targets accumulate no time. Anything scheduled during `update` starts
// counting in the next frame. Callbacks may unschedule anything, including
// themselves, and may destroy their own target: the target is retained for
// the duration of each call.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;

    static Scheduler& shared();

    // One per-frame update per target; scheduling again replaces the callback.
    void scheduleUpdate(Ref* target, Callback callback, bool paused);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(const Ref* target) const;

    // `repeat` is the number of firings after the first (0: fire once).
    // Without a delay the first firing comes after one interval.
    // Scheduling a key the target already has replaces it with a fresh countdown.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned int repeat,
                  float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;

    // Timers and the per-frame update of one target.
    void unscheduleAllForTarget(Ref* target);
    // Forgets the target entirely (called when it is destroyed).
    void removeTarget(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    // Drops every entry (tests, shutdown).
    void unscheduleAll();

    // Number of live timers and updates (for tests and the dump).
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Entry {
        Ref* target = nullptr;
        std::string key;  // empty for a per-frame update
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned int repeat = 0;
        unsigned int timesFired = 0;
        bool useDelay = false;
        bool alive = true;
        bool fresh = true;  // scheduled during the current update
        unsigned long long seq = 0;
        // The target's paused flag in paused_, which outlives every live entry of it.
        const bool* paused = nullptr;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    class IterationGuard;

    bool pausedFlag(const Ref* target) const;
    // The target's paused flag, made with `paused` when the target is new.
    const bool* pausedFlagOf(Ref* target, bool paused);
    void kill(const EntryPtr& e);
    void compact();
    void fire(Entry& e, float dt);

    std::vector<EntryPtr> updates_;
    std::vector<EntryPtr> timers_;
    std::unordered_map<const Ref*, bool> paused_;
    unsigned long long nextSeq_ = 0;
    int iterating_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
