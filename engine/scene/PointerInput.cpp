/*
 * Turns pointer events, each an id with a location, into Touch objects and passes them to
 * TouchDispatcher. down_ keeps the touch of each finger by id, so one object serves from began
 * through moved to ended or cancelled. Moves, ends and cancels for an id not in down_ are dropped,
 * as are repeats of an id within a call, and an empty batch is not dispatched.
 */
#include "engine/scene/PointerInput.h"

#include <algorithm>

#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {

// The result only borrows: the vector passed in must outlive the dispatch, as its references keep
// the touches alive even if a handler causes them to leave down_.
std::vector<Touch*> raw(const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> pointers;
    pointers.reserve(touches.size());
    for (const RefPtr<Touch>& touch : touches) pointers.push_back(touch.get());
    return pointers;
}

bool hasId(const std::vector<RefPtr<Touch>>& touches, int id) {
    return std::any_of(touches.begin(), touches.end(), [id](const RefPtr<Touch>& t) { return t->getId() == id; });
}

}  // namespace

PointerInput& PointerInput::shared() {
    static PointerInput input;
    return input;
}

void PointerInput::began(const std::vector<Pointer>& pointers) {
    std::vector<RefPtr<Touch>> touches;
    for (const Pointer& pointer : pointers) {
        if (hasId(touches, pointer.id)) continue;
        RefPtr<Touch> touch(Touch::create(pointer.id, pointer.location));
        down_[pointer.id] = touch;
        touches.push_back(std::move(touch));
    }
    if (!touches.empty()) TouchDispatcher::shared().touchesBegan(raw(touches));
}

std::vector<RefPtr<Touch>> PointerInput::follow(const std::vector<Pointer>& pointers) {
    std::vector<RefPtr<Touch>> touches;
    for (const Pointer& pointer : pointers) {
        const auto it = down_.find(pointer.id);
        if (it == down_.end() || hasId(touches, pointer.id)) continue;
        // Changes the shared Touch in place, so down_ and the returned list both see the new
        // location.
        it->second->moveTo(pointer.location);
        touches.push_back(it->second);
    }
    return touches;
}

void PointerInput::moved(const std::vector<Pointer>& pointers) {
    const std::vector<RefPtr<Touch>> touches = follow(pointers);
    if (!touches.empty()) TouchDispatcher::shared().touchesMoved(raw(touches));
}

// The fingers are up before the delegates hear of it, so one that begins again
// from a handler starts afresh.
void PointerInput::lift(const std::vector<RefPtr<Touch>>& touches) {
    for (const RefPtr<Touch>& touch : touches) down_.erase(touch->getId());
}

void PointerInput::ended(const std::vector<Pointer>& pointers) {
    // Goes through follow so that the touch carries its final location when it ends.
    const std::vector<RefPtr<Touch>> touches = follow(pointers);
    if (touches.empty()) return;
    lift(touches);
    TouchDispatcher::shared().touchesEnded(raw(touches));
}

// Only ids arrive here, so each touch keeps its last known location.
void PointerInput::cancelled(const std::vector<int>& ids) {
    std::vector<RefPtr<Touch>> touches;
    for (int id : ids) {
        const auto it = down_.find(id);
        if (it != down_.end() && !hasId(touches, id)) touches.push_back(it->second);
    }
    if (touches.empty()) return;
    lift(touches);
    TouchDispatcher::shared().touchesCancelled(raw(touches));
}

}  // namespace engine
