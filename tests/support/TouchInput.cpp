/*
 * Plays one finger through the shared touch dispatcher: the pointer from touchDown() is passed to
 * the later calls, and touchUp() or touchCancel() ends it.
 */
#include "tests/support/TouchInput.h"

#include "engine/scene/TouchDispatcher.h"

namespace testsupport {

engine::Touch* touchDown(int id, const engine::Point& at) {
    engine::Touch* touch = engine::Touch::create(id, at);
    engine::TouchDispatcher::shared().touchesBegan({touch});
    return touch;
}

void touchMove(engine::Touch* touch, const engine::Point& to) {
    // The position changes before the dispatch, so that handlers of the move find the new point in
    // the touch.
    touch->moveTo(to);
    engine::TouchDispatcher::shared().touchesMoved({touch});
}

void touchUp(engine::Touch* touch) { engine::TouchDispatcher::shared().touchesEnded({touch}); }

void touchCancel(engine::Touch* touch) { engine::TouchDispatcher::shared().touchesCancelled({touch}); }

}  // namespace testsupport
