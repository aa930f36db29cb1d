/*
 * Creates autoreleased touches and updates their positions, shifting the current location to the
 * previous one on each move.
 */
#include "engine/scene/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location) {
    Touch* t = new Touch();
    t->setTouchInfo(id, location);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(int id, const Point& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Point& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
