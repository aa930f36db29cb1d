#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Joystick.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The skin of a joystick: a background picture under it and a thumb picture
// that follows the stick.
//
// The holder's position is the stick's centre: the background, the thumb and
// the joystick are its children at its origin (z-orders 0, 1 and 2), so moving
// the holder moves the whole control. Each frame, while the holder is in the
// running scene, the thumb is placed at the joystick's stick position. The
// holder itself takes no touches.
class JoystickHolder : public Layer {
public:
    static JoystickHolder* create();
    // No content size: only its position counts.
    bool init() override;

    // Each setter replaces (and removes) the previous node of its kind; null
    // only removes it.
    void setBackgroundSprite(Sprite* sprite);
    Sprite* getBackgroundSprite() const { return background_.get(); }
    void setThumbSprite(Sprite* sprite);
    Sprite* getThumbSprite() const { return thumb_.get(); }
    void setJoystick(Joystick* joystick);
    Joystick* getJoystick() const { return joystick_.get(); }

    // The joystick's state; inactive and still without one.
    bool isActive() const { return joystick_ && joystick_->isActive(); }
    Point getVelocity() const { return joystick_ ? joystick_->getVelocity() : Point(); }

    void onEnter() override;
    void onExit() override;
    // Moves the thumb to the stick position.
    void update(float dt) override;

    // Adds "active" and "velocity" [x, y].
    void describeState(Dictionary* state) const override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    JoystickHolder() = default;
    ~JoystickHolder() override = default;

private:
    void placeThumb();

    RefPtr<Sprite> background_;
    RefPtr<Sprite> thumb_;
    RefPtr<Joystick> joystick_;
};

}  // namespace engine
