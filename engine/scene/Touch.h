/*
 * Describes a finger by its id and three locations: where it started, where it was before the last
 * move, and where it is now.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen. Locations are window points, origin bottom-left.
class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location);

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    // The last move only: from (10, 10) to (13, 14) gives (3, 4).
    Point getDelta() const { return location_ - previous_; }

    void setTouchInfo(int id, const Point& location);
    void moveTo(const Point& location);

private:
    Touch() = default;

    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace engine
