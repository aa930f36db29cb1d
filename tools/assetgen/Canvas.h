#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    // "#rrggbb" or "#rrggbbaa".
    static bool parse(const std::string& text, Rgba& out);

    Rgba mixed(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba lighter(float t) const { return mixed({1.f, 1.f, 1.f, a}, t); }
    Rgba darker(float t) const { return mixed({0.f, 0.f, 0.f, a}, t); }
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Pixel bounds, right and bottom exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// An RGBA picture painted by "over" compositing; y grows downwards. Kept premultiplied inside.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays `colour` over the pixel, weighted by `coverage` (0..1).
    void blend(int x, int y, const Rgba& colour, float coverage) {
        const float sa = colour.a * std::clamp(coverage, 0.f, 1.f);
        if (sa <= 0.f) return;
        float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        const float keep = 1.f - sa;
        p[0] = colour.r * sa + p[0] * keep;
        p[1] = colour.g * sa + p[1] * keep;
        p[2] = colour.b * sa + p[2] * keep;
        p[3] = sa + p[3] * keep;
    }

    // Paints every pixel of `box` with what `shade(cx, cy)` returns for the pixel's centre: a colour
    // whose alpha already carries the shape's coverage.
    template <typename Shade>
    void paint(Box box, Shade shade) {
        box = clip(box);
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const Rgba c = shade(x + 0.5f, y + 0.5f);
                blend(x, y, c, 1.f);
            }
        }
    }

    // Fills the shape whose signed distance (negative inside) `dist(cx, cy)` gives, anti-aliased over one pixel.
    template <typename Dist>
    void fill(Box box, const Rgba& colour, Dist dist) {
        paint(box, [&](float x, float y) { return colour.withAlpha(colour.a * coverage(dist(x, y))); });
    }

    static float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

    Box bounds() const { return {0, 0, width_, height_}; }

    // The pixel with straight alpha.
    Rgba pixel(int x, int y) const;

    // Lays a canvas of the same size over this one, its alpha multiplied by `opacity`.
    void layOver(const Canvas& top, float opacity);

    // Replaces every pixel by `change(x, y, pixel)`, straight alpha in and out.
    template <typename Change>
    void recolour(Change change) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
                if (p[3] <= 0.f) continue;
                const Rgba c = change(x, y, pixel(x, y));
                const float a = std::clamp(c.a, 0.f, 1.f);
                p[0] = c.r * a;
                p[1] = c.g * a;
                p[2] = c.b * a;
                p[3] = a;
            }
        }
    }

    // PNG bytes: 8-bit RGBA, no time or text chunks, so equal pictures give equal files.
    std::string toPng() const;

private:
    Box clip(const Box& b) const {
        return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_), std::min(b.y1, height_)};
    }

    int width_;
    int height_;
    std::vector<float> pixels_;
};

}  // namespace assetgen
