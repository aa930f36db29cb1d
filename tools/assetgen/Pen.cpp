/*
 * Draws shapes by mapping canvas pixels back into drawing units and evaluating the shape there.
 * placed, clipped and onto copy the pen and change one thing, leaving the original as it was; the
 * copies share the canvas by pointer, so it must outlive them. fill, shade and inked all end in
 * cover, which does the painting.
 */
#include "tools/assetgen/Pen.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Pen Pen::square(Canvas& canvas, float units) {
    Pen pen(canvas);
    const float side = static_cast<float>(std::min(canvas.width(), canvas.height()));
    // The shorter side decides: 20 units on a 100x60 canvas give k = 3 and a left offset of 20
    // pixels.
    const float k = side / units;
    pen.toPixels_ = {k, 0.f, 0.f, k, (canvas.width() - side) / 2.f, (canvas.height() - side) / 2.f};
    return pen;
}

Pen Pen::placed(const Affine& t) const {
    Pen pen = *this;
    pen.toPixels_ = t.then(toPixels_);
    return pen;
}

Pen Pen::clipped(const Shape& shape) const {
    Pen pen = *this;
    // The clip keeps the placement of this moment, so moving the pen later moves the drawing but
    // not the clip.
    pen.clips_.push_back({shape, toPixels_.inverse(), toPixels_.scale()});
    return pen;
}

Pen Pen::onto(Canvas& other) const {
    Pen pen = *this;
    pen.canvas_ = &other;
    return pen;
}

template <typename Colour>
void Pen::cover(const Shape& shape, Colour colour) const {
    Bounds area = toPixels_.apply(shape.bounds());
    for (const Clip& clip : clips_) area = area.met(clip.fromPixels.inverse().apply(clip.shape.bounds()));
    // One extra pixel on each side leaves room for the soft edge.
    const Box pixels{static_cast<int>(std::floor(area.x0 - 1.f)), static_cast<int>(std::floor(area.y0 - 1.f)),
                     static_cast<int>(std::ceil(area.x1 + 1.f)), static_cast<int>(std::ceil(area.y1 + 1.f))};
    const Affine fromPixels = toPixels_.inverse();
    const float k = toPixels_.scale();
    canvas_->paint(pixels, [&](float px, float py) {
        const Vec p = fromPixels.apply(Vec{px, py});
        // Multiplying by the scale turns units into pixels, so edges are equally soft at any size.
        float coverage = Canvas::coverage(shape.at(p) * k);
        for (const Clip& clip : clips_) {
            if (coverage <= 0.f) break;
            coverage *= Canvas::coverage(clip.shape.at(clip.fromPixels.apply(Vec{px, py})) * clip.scale);
        }
        if (coverage <= 0.f) return Rgba{0.f, 0.f, 0.f, 0.f};
        const Rgba c = colour(p);
        return c.withAlpha(c.a * coverage);
    });
}

void Pen::fill(const Shape& shape, const Rgba& colour) const {
    cover(shape, [&](Vec) { return colour; });
}

void Pen::shade(const Shape& shape, const std::function<Rgba(float, float)>& colour) const {
    cover(shape, [&](Vec p) { return colour(p.x, p.y); });
}

void Pen::inked(const Shape& shape, const Rgba& colour, const Rgba& ink, float width) const {
    // The larger ink shape goes first; the second fill covers all but its border.
    fill(shape.grown(width), ink);
    fill(shape, colour);
}

}  // namespace assetgen
