#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Touch.h"

namespace testsupport {

// One finger, handed to the touch dispatcher as the window reports it. The touch
// is autoreleased; the dispatcher holds it while it is down.
engine::Touch* touchDown(int id, const engine::Point& at);
void touchMove(engine::Touch* touch, const engine::Point& to);
void touchUp(engine::Touch* touch);
void touchCancel(engine::Touch* touch);

}  // namespace testsupport
