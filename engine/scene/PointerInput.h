#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Touch.h"

namespace engine {

// One finger as a window reports it: the platform's pointer id and where the
// finger is, in the touch space (window points, origin bottom-left).
struct Pointer {
    int id = 0;
    Point location;
};

// Turns a window's fingers into the engine's touches and hands them to the touch
// dispatcher: one touch per pointer id from its began event to its ended or
// cancelled one. Each call is one event, for every finger it names; a finger that
// is not down (it never began, or has ended) is dropped from moved, ended and
// cancelled events, and an event left with no finger dispatches nothing. A began
// event for a finger that is down starts a new touch (the dispatcher cancels the
// stale one). An id named twice in one event counts once, at its first place. A
// cancelled finger (taken away by the system, or by a window losing focus) stays
// where it was last. Main thread only.
class PointerInput {
public:
    static PointerInput& shared();

    void began(const std::vector<Pointer>& pointers);
    void moved(const std::vector<Pointer>& pointers);
    void ended(const std::vector<Pointer>& pointers);
    void cancelled(const std::vector<int>& ids);

    bool isDown(int id) const { return down_.count(id) != 0; }
    std::size_t downCount() const { return down_.size(); }

    // Forgets every finger without a word (a fresh start; the dispatcher is reset too).
    void reset() { down_.clear(); }

    // A point in window pixels with the origin top-left, as Android gives it, in
    // the touch space of a window `windowHeight` high.
    static Point fromTopLeft(float x, float y, float windowHeight) { return Point(x, windowHeight - y); }

private:
    PointerInput() = default;

    // The touches of the fingers that are down, each once, moved to their new places.
    std::vector<RefPtr<Touch>> follow(const std::vector<Pointer>& pointers);
    // Takes the touches out of the fingers down.
    void lift(const std::vector<RefPtr<Touch>>& touches);

    std::map<int, RefPtr<Touch>> down_;
};

}  // namespace engine
