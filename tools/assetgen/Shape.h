#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace assetgen {

constexpr float kPi = 3.14159265f;

struct Vec {
    float x = 0.f, y = 0.f;
};

// The point `radius` away from `centre` at `degrees` clockwise from +x (y grows downwards).
Vec polar(Vec centre, float radius, float degrees);
// From a (t = 0) to b (t = 1).
inline Vec lerp(Vec a, Vec b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// An axis-aligned rectangle in a shape's own units, right and bottom included.
struct Bounds {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;

    Bounds grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Bounds joined(const Bounds& o) const;
    Bounds met(const Bounds& o) const;
};

// x' = a x + c y + tx, y' = b x + d y + ty. The pictures only turn, move, mirror and scale
// evenly, so a distance scales by `scale()`.
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static Affine moving(float dx, float dy) { return {1.f, 0.f, 0.f, 1.f, dx, dy}; }
    static Affine scaling(float s, Vec about);
    static Affine turning(float degrees, Vec about);  // clockwise on the picture (y grows downwards)
    static Affine mirroring(float axisX) { return {-1.f, 0.f, 0.f, 1.f, 2.f * axisX, 0.f}; }

    Vec apply(Vec p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& next) const;  // this first, then `next`
    Affine inverse() const;
    float scale() const;
    Bounds apply(const Bounds& b) const;
};

// A filled region given by its signed distance (negative inside, in its own units) and a
// rectangle that holds it. Distances outside the rectangle need not be exact.
class Shape {
public:
    using Distance = std::function<float(float, float)>;

    Shape(Bounds bounds, Distance distance) : bounds_(bounds), distance_(std::move(distance)) {}

    float at(float x, float y) const { return distance_(x, y); }
    float at(Vec p) const { return distance_(p.x, p.y); }
    const Bounds& bounds() const { return bounds_; }

    Shape grown(float d) const;            // thicker by d all round (thinner when negative)
    Shape outline(float halfWidth) const;  // a band along the edge
    Shape placed(const Affine& t) const;   // the same shape moved, turned or scaled
    Shape moved(float dx, float dy) const { return placed(Affine::moving(dx, dy)); }
    Shape turned(float degrees, Vec about) const { return placed(Affine::turning(degrees, about)); }
    Shape scaled(float s, Vec about) const { return placed(Affine::scaling(s, about)); }
    // Pushes the edge in and out with `wobble(angle around centre)`, for ragged or flickering outlines.
    Shape roughened(Vec centre, std::function<float(float)> wobble, float reach) const;

    friend Shape operator|(const Shape& a, const Shape& b);  // union
    friend Shape operator&(const Shape& a, const Shape& b);  // intersection
    friend Shape operator-(const Shape& a, const Shape& b);  // a without b

private:
    Bounds bounds_;
    Distance distance_;
};

Shape circle(Vec centre, float radius);
Shape ellipse(Vec centre, float rx, float ry);
Shape box(Vec centre, float halfW, float halfH, float radius = 0.f);
Shape capsule(Vec from, Vec to, float radius);
Shape polygon(std::vector<Vec> points);
Shape ring(Vec centre, float radius, float halfWidth);
// Everything on the left of the line from `from` to `to` (walking along it, y downwards), within `reach`.
Shape halfPlane(Vec from, Vec to, float reach);
// A pie slice of a circle between two angles (degrees, clockwise from +x).
Shape sector(Vec centre, float radius, float fromDegrees, float toDegrees);
// A regular star or polygon; `inner` = `outer` gives a polygon with `points` corners.
Shape star(Vec centre, int points, float outer, float inner, float turnDegrees = -90.f);

// Smooth deterministic noise in 0..1 with features about one unit apart.
float valueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, 0..1.
float fractalNoise(float x, float y, uint32_t seed, int octaves);
// A hash of a text, the same on every build: seeds from names.
uint32_t hashText(const std::string& text);
// A well-mixed hash of two integers and a seed.
uint32_t hash3(int x, int y, uint32_t seed);
// 0..1 from a hash.
float unitHash(int x, int y, uint32_t seed);

float smoothstep(float edge0, float edge1, float x);

}  // namespace assetgen
