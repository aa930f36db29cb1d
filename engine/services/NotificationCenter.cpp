/*
 * Registers handlers by name and calls them in turn when that name is posted. Removal only marks a
 * registration; compact erases the marked ones once no post is running, because a post walks its
 * list by index and a handler may add, remove or post again. Serial numbers tell a post which
 * registrations came after it began.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace engine {

// Never destroyed: observers that go away at exit still remove themselves.
NotificationCenter* NotificationCenter::sharedNotificationCenter() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

// Skips removed entries, so a target can register again for a name while its old entry still waits
// for compact. The pointer leads into the list's vector and is good only until that list changes.
NotificationCenter::Observer* NotificationCenter::find(Ref* target, const std::string& name) {
    const auto list = observers_.find(name);
    if (list == observers_.end()) return nullptr;
    for (Observer& observer : list->second) {
        if (observer.target == target && !observer.removed) return &observer;
    }
    return nullptr;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, Ref* object) {
    if (!handler || find(target, name)) return;
    observers_[name].push_back(
        Observer{target, object, std::make_shared<const Handler>(std::move(handler)), nextSerial_++, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    if (Observer* observer = find(target, name)) {
        observer->removed = true;
        hasRemoved_ = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& entry : observers_) {
        for (Observer& observer : entry.second) {
            if (observer.target == target && !observer.removed) {
                observer.removed = true;
                ++removed;
            }
        }
    }
    // Keeps a flag set by an earlier removal that a running post has held back from compact.
    hasRemoved_ = hasRemoved_ || removed > 0;
    compact();
    return removed;
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    const auto list = observers_.find(name);
    if (list == observers_.end()) return false;
    return std::any_of(list->second.begin(), list->second.end(),
                       [target](const Observer& o) { return o.target == target && !o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (postListener_) postListener_(name, object);

    const auto list = observers_.find(name);
    if (list == observers_.end()) return;
    // The map's nodes stay put while the lists grow, and nothing is erased while a
    // post runs, so the reference and the indices stay good.
    std::vector<Observer>& observers = list->second;
    // If this reads 7, entries with serials 0 to 6 may be called, while one added by a handler
    // gets 7 or more and is skipped.
    const uint64_t addedBefore = nextSerial_;
    ++postDepth_;
    for (std::size_t i = 0; i < observers.size(); ++i) {
        const Observer& observer = observers[i];
        if (observer.removed || observer.serial >= addedBefore) continue;
        if (observer.object && observer.object != object) continue;
        // Copied before the call: a handler that adds an observer for this name can make the
        // vector reallocate, which leaves the observer reference dangling while the function still
        // runs.
        const std::shared_ptr<const Handler> handler = observer.handler;
        (*handler)(object);
    }
    --postDepth_;
    compact();
}

void NotificationCenter::setPostListener(PostListener listener) { postListener_ = std::move(listener); }

void NotificationCenter::compact() {
    if (postDepth_ > 0 || !hasRemoved_) return;
    for (auto it = observers_.begin(); it != observers_.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Observer& o) { return o.removed; }), list.end());
        // Names whose list became empty go too.
        it = list.empty() ? observers_.erase(it) : std::next(it);
    }
    hasRemoved_ = false;
}

}  // namespace engine
