#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

// Draws shapes given in drawing units onto a canvas, through a placement (units to pixels) that
// can be moved, turned, scaled and mirrored, and an optional clip. A pen is a cheap value: each
// change gives a new pen, so a figure is drawn once and placed many ways.
class Pen {
public:
    // Units are pixels.
    explicit Pen(Canvas& canvas) : canvas_(&canvas) {}
    // A square of `units` x `units` fitted to the middle of the canvas.
    static Pen square(Canvas& canvas, float units);

    Canvas& canvas() const { return *canvas_; }
    // Pixels per unit.
    float pixelsPerUnit() const { return toPixels_.scale(); }

    // These act in the pen's current units, before its placement.
    Pen placed(const Affine& t) const;
    Pen moved(float dx, float dy) const { return placed(Affine::moving(dx, dy)); }
    Pen turned(float degrees, Vec about) const { return placed(Affine::turning(degrees, about)); }
    Pen scaled(float s, Vec about) const { return placed(Affine::scaling(s, about)); }
    Pen mirrored(float axisX) const { return placed(Affine::mirroring(axisX)); }
    // Only what lies inside `shape` (in the current units) is drawn from now on.
    Pen clipped(const Shape& shape) const;
    // The same placement and clip on another canvas of the same size, for drawing a layer apart.
    Pen onto(Canvas& other) const;

    void fill(const Shape& shape, const Rgba& colour) const;
    // `colour(x, y)` in units; its alpha is multiplied by the shape's coverage.
    void shade(const Shape& shape, const std::function<Rgba(float, float)>& colour) const;
    // The shape with an ink border `width` units wide round it, like a cartoon.
    void inked(const Shape& shape, const Rgba& colour, const Rgba& ink, float width) const;

private:
    struct Clip {
        Shape shape;
        Affine fromPixels;
        float scale;
    };

    template <typename Colour>
    void cover(const Shape& shape, Colour colour) const;

    Canvas* canvas_;
    Affine toPixels_;
    std::vector<Clip> clips_;
};

}  // namespace assetgen
