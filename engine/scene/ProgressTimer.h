#pragma once

#include <vector>

#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class ProgressTimerType {
    // A sector swept from twelve o'clock around the midpoint, clockwise.
    Radial,
    // A rectangle growing from the midpoint along the change rate's axes.
    Bar,
};

// Shows part of a sprite's picture: a percentage from 0 (nothing) to 100 (all).
// ProgressFromTo drives it.
//
// The timer takes the sprite's size and is centred on its position (anchor
// (0.5, 0.5)). The sprite becomes its child, at its centre, so the sprite's
// own colour and actions apply and the timer's colour and opacity cascade into
// it (a sprite that already has a parent is only referenced). The timer draws
// the sprite's picture itself, cut as getShownRect and getSweepDegrees say; the
// sprite child is not drawn on its own.
class ProgressTimer : public Node, public ProgressTarget {
public:
    // A radial timer at 0 %, midpoint (0.5, 0.5), bar change rate (1, 1). A
    // null sprite makes a timer without a picture.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }

    // Where the fill starts, in fractions of the picture; each axis clamped to 0..1.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }

    // Bar only: how much each axis grows with the percentage, each clamped to
    // 0..1. (1, 0) fills from the midpoint horizontally, the full height shown
    // at once; (0, 1) vertically; (1, 1) both.
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }

    // Radial: counter-clockwise. Bar: the fill starts from the mirrored
    // midpoint, so (0, 0) fills from the right (and the top).
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // Bar: the part of the picture shown, in the timer's own points (its
    // lower-left corner is 0, 0). Radial: the whole picture, cut by the sweep.
    // Empty at 0 %.
    Rect getShownRect() const;
    // Radial: the angle swept, 0 to 360 degrees (3.6 per percent).
    float getSweepDegrees() const { return percentage_ * 3.6f; }

    // Adds "type" ("radial" / "bar"), "percentage", "midpoint", "barChangeRate",
    // "shown" [x, y, w, h] for a bar, and "reverse" when set.
    void describeState(Dictionary* state) const override;

    // The shown part of the sprite's picture, with the sprite's colour,
    // opacity, blending and place (the timer's centre when it is not a child).
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;

protected:
    const Node* getChildDrawnBySelf() const override;
    ProgressTimer() = default;
    ~ProgressTimer() override = default;

private:
    // The radial sector's outline, in fractions of the picture (y up): the
    // midpoint, then points along the edge in the sweep's order.
    std::vector<Point> sectorOutline() const;

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.f;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
};

}  // namespace engine
