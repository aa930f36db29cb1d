#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {

// An on-screen stick: a circle that a finger drags a thumb inside.
//
// The joystick's position is the circle's centre (anchor (0.5, 0.5), content
// size the rectangle's size). It takes one touch at a time as a targeted
// handler: it claims a touch that begins within its radius of the centre,
// while it is in the running scene and visible with all its ancestors. The
// thumb then follows that finger, its offset from the centre clamped to the
// radius; the velocity is the offset divided by the radius (a length of at
// most 1, so each axis is within -1..1), or zero while the offset lies inside
// the dead zone. Lifting (or cancelling) the finger recentres the thumb: the
// stick is inactive and still.
//
// It listens at priority 2, after a handler at priority 1 that only watches,
// and by default it does not swallow what it claims, so standard handlers
// still see the finger's moves and lift. Offsets are measured in the
// joystick's own space, so a scaled or rotated parent scales them too.
class Joystick : public Layer {
public:
    static constexpr int kDefaultTouchPriority = 2;
    // The dead zone's radius, as a fraction of the radius.
    static constexpr float kDefaultDeadZone = 0.1f;

    // The rectangle's size sets the radius: half its width. Its origin is not used.
    static Joystick* create(const Rect& rect);
    virtual bool initWithRect(const Rect& rect);

    // A new radius keeps the dead zone's fraction.
    void setJoystickRadius(float radius);
    float getJoystickRadius() const { return radius_; }
    // In points; clamped to 0..radius.
    void setDeadRadius(float deadRadius);
    float getDeadRadius() const { return deadRadius_; }

    // Takes effect at the next registration (on entering, or at once while running).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallows_; }

    // A finger holds the stick.
    bool isActive() const { return active_; }
    // The thumb's offset from the centre, in points; (0, 0) when released.
    const Point& getStickPosition() const { return stickPosition_; }
    // Offset / radius; (0, 0) inside the dead zone and when released.
    const Point& getVelocity() const { return velocity_; }

    // Targeted, at the touch priority (kDefaultTouchPriority unless changed),
    // swallowing as set.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Leaving the stage lets go of the stick.
    void onExit() override;

    // Adds "active", "velocity" [x, y], "stick" [x, y] and "radius".
    void describeState(Dictionary* state) const override;

protected:
    Joystick() = default;
    ~Joystick() override = default;

private:
    // The touch's offset from the centre, in the joystick's space.
    Point offsetOf(const Touch* touch) const;
    void follow(const Point& offset);
    void letGo();

    float radius_ = 0.f;
    float deadRadius_ = 0.f;
    bool swallows_ = false;
    bool active_ = false;
    int touchId_ = 0;
    Point stickPosition_;
    Point velocity_;
};

}  // namespace engine
