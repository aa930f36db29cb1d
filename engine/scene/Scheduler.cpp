/*
 * Keeps per-frame updates and timers as shared entries in two lists and runs the due ones from
 * update. Callbacks may change the schedule while a list is being walked, so removal takes two
 * steps: kill marks an entry dead, and compact erases the dead once no walk is in progress.
 * Entries scheduled during an update are marked fresh and sit out that frame. Each entry points at
 * its target's paused flag in paused_, so pausing a target reaches all its entries at once.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"

namespace engine {

namespace {
constexpr double kDueTolerance = 1e-6;

// Keeps a target alive while one of its callbacks runs.
struct TargetGuard {
    explicit TargetGuard(Ref* t) : target(t) { target->retain(); }
    ~TargetGuard() { target->release(); }
    Ref* target;
};
}  // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

bool Scheduler::pausedFlag(const Ref* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

const bool* Scheduler::pausedFlagOf(Ref* target, bool paused) {
    // An existing flag wins over the argument, so scheduling more work on a paused target does not
    // resume it. The pointer stays valid as the map grows, because rehashing an unordered_map does
    // not move its elements; erasing the flag ends it.
    return &paused_.try_emplace(target, paused).first->second;
}

// Holds off compaction while a loop walks the entries: dropping a callback can
// release the last reference to a node, whose destructor unschedules its own.
class Scheduler::IterationGuard {
public:
    explicit IterationGuard(Scheduler& s) : s_(s) { ++s_.iterating_; }
    // Guards nest, for instance when a callback unschedules something during update; only the
    // outermost one compacts.
    ~IterationGuard() {
        if (--s_.iterating_ == 0) s_.compact();
    }

private:
    Scheduler& s_;
};

void Scheduler::kill(const EntryPtr& e) {
    if (!e->alive) return;
    e->alive = false;
    needsCompact_ = true;
    // Destroying the callback can run a destructor that calls back into the scheduler. By then the
    // entry is already dead and its callback empty, so a nested kill of it returns at once.
    Callback dropped;
    dropped.swap(e->callback);
}

void Scheduler::compact() {
    if (!needsCompact_ || iterating_ > 0) return;
    auto dead = [](const EntryPtr& e) { return !e->alive; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    needsCompact_ = false;
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, bool paused) {
    if (!target || !callback) return;
    IterationGuard guard(*this);
    for (auto& e : updates_) {
        if (e->alive && e->target == target) kill(e);
    }
    auto e = std::make_shared<Entry>();
    e->paused = pausedFlagOf(target, paused);
    e->target = target;
    e->callback = std::move(callback);
    // True only inside update, which then skips the entry until the next frame.
    e->fresh = updating_;
    e->seq = nextSeq_++;
    updates_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    IterationGuard guard(*this);
    for (auto& e : updates_) {
        if (e->alive && e->target == target) kill(e);
    }
}

bool Scheduler::hasUpdate(const Ref* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const EntryPtr& e) { return e->alive && e->target == target; });
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned int repeat,
                         float delay, bool paused) {
    if (!target || !callback) return;
    // The old entry is killed, not reused, so a timer that reschedules its own key from its
    // callback gets a new entry with zero elapsed time.
    unschedule(target, key);
    auto e = std::make_shared<Entry>();
    e->paused = pausedFlagOf(target, paused);
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = std::max(0.0, static_cast<double>(interval));
    e->delay = std::max(0.0, static_cast<double>(delay));
    // Without a positive delay the first firing waits for one interval. A delay replaces the
    // interval for the first firing only.
    e->useDelay = delay > 0.f;
    e->repeat = repeat;
    e->fresh = updating_;
    e->seq = nextSeq_++;
    timers_.push_back(std::move(e));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    IterationGuard guard(*this);
    for (auto& e : timers_) {
        if (e->alive && e->target == target && e->key == key) kill(e);
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const EntryPtr& e) { return e->alive && e->target == target && e->key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    IterationGuard guard(*this);
    for (auto& e : updates_) {
        if (e->alive && e->target == target) kill(e);
    }
    for (auto& e : timers_) {
        if (e->alive && e->target == target) kill(e);
    }
}

void Scheduler::removeTarget(Ref* target) {
    // The entries must die before the flag is erased, since they point to it. For the same reason,
    // loops test alive before reading the paused flag.
    unscheduleAllForTarget(target);
    paused_.erase(target);
}

// Works for a target with no entries too: the stored flag then applies to whatever is scheduled on
// it later.
void Scheduler::pauseTarget(Ref* target) { paused_[target] = true; }

void Scheduler::resumeTarget(Ref* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const Ref* target) const { return pausedFlag(target); }

void Scheduler::fire(Entry& e, float dt) {
    // Declared before the copy of the callback, so it is destroyed after it: the target outlives
    // both the call and whatever the copy captured.
    TargetGuard guard(e.target);
    Callback cb = e.callback;  // the entry may be killed inside the call
    cb(dt);
}

void Scheduler::update(float dt) {
    ++iterating_;
    updating_ = true;
    // A negative dt counts as no time for the timers.
    const double step = std::max(0.0, static_cast<double>(dt));

    // 1. Per-frame updates, in registration order. Entries stay put until the
    // compaction at the end, though the list may grow (and move) meanwhile.
    const std::size_t updateCount = updates_.size();
    // The count is taken beforehand, so updates added by callbacks are not visited. The reference
    // to the entry survives growth of the list, because entries live on the heap.
    for (std::size_t i = 0; i < updateCount; ++i) {
        Entry& e = *updates_[i];
        if (!e.alive || e.fresh || *e.paused) continue;
        fire(e, dt);
    }

    // 2. Timers due in this frame, by due time, then registration.
    struct Due {
        double offset;
        unsigned long long seq;
        EntryPtr entry;
        double elapsedAtFire;
    };
    std::vector<Due> due;
    for (const EntryPtr& e : timers_) {
        if (!e->alive || e->fresh || *e->paused) continue;
        const double threshold = e->useDelay ? e->delay : e->interval;
        const double total = e->elapsed + step;
        if (total + kDueTolerance >= threshold) {
            // The offset is how far into the frame the timer falls due: with 0.08 s elapsed, a 0.1
            // s interval and a 0.05 s step it is 0.02. No callback runs during this pass, so
            // timers_ cannot change under the loop.
            due.push_back({std::max(0.0, threshold - e->elapsed), e->seq, e, total});
        } else {
            e->elapsed = total;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.seq < b.seq;
    });
    for (Due& d : due) {
        const EntryPtr& e = d.entry;
        // An earlier callback in this frame may have killed or paused this timer. A paused one
        // keeps the elapsed time it had before the frame, as only the lines below store a new
        // value.
        if (!e->alive || *e->paused) continue;
        const double threshold = e->useDelay ? e->delay : e->interval;
        double remainder = d.elapsedAtFire - threshold;
        // Below zero happens when the tolerance let the timer fire slightly early. A zero interval
        // has no period to carry time into.
        if (remainder < 0.0 || e->interval <= 0.0) remainder = 0.0;
        // After a long frame the missed periods are dropped: 0.35 s on a 0.1 s timer leaves 0.25,
        // reduced to 0.05, and the timer fires once.
        if (e->interval > 0.0 && remainder >= e->interval) remainder = std::fmod(remainder, e->interval);
        e->elapsed = remainder;
        e->useDelay = false;
        ++e->timesFired;
        // With repeat 0 the first firing is the last; with repeat 2 it is the third. This is
        // settled before the call, as are the entry's other fields, because the callback may
        // change the schedule.
        const bool last = e->repeat != kRepeatForever && e->timesFired > e->repeat;
        fire(*e, static_cast<float>(d.elapsedAtFire));
        // Kills this very entry, not whatever holds its key, so a timer rescheduled under the same
        // key by its callback lives on.
        if (last && e->alive) kill(e);
    }

    updating_ = false;
    for (auto& e : updates_) e->fresh = false;
    for (auto& e : timers_) e->fresh = false;
    // The counter must drop first, since compact does nothing while a walk is counted.
    --iterating_;
    compact();
}

void Scheduler::unscheduleAll() {
    IterationGuard guard(*this);
    for (auto& e : updates_) kill(e);
    for (auto& e : timers_) kill(e);
    paused_.clear();
}

std::size_t Scheduler::timerCount() const {
    // Dead entries can remain in the list until compaction, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const EntryPtr& e) { return e->alive; }));
}

std::size_t Scheduler::updateCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](const EntryPtr& e) { return e->alive; }));
}

}  // namespace engine
