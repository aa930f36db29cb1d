/*
 * Small value types for 2D geometry, colour and blending, with the arithmetic that joins them.
 * Rect is built from a Point and a Size, and AffineTransform maps points directly and rectangles
 * by way of their corners. The operations that compute a result return a new value; only the
 * compound assignments of Point change their object. Equality is exact throughout, with no
 * tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0.f;
    float y = 0.f;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator/(float s) const { return {x / s, y / s}; }
    Point operator-() const { return {-x, -y}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // A NaN coordinate makes a point unequal even to itself.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    // Euclidean length: (3, 4) gives 5.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
};

using Vec2 = Point;

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
};

// origin is the corner with the smallest coordinates as long as the size is not negative; the far
// edges are derived from it on each call and not stored.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Point& p) const {
        // A point on a shared edge belongs to both neighbours: x = 10 lies in 0..10 and also in
        // 10..20.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch at an edge intersect.
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the answer. Ranges 0..10 and 10..20 have no
        // gap, since 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The overlap of two rectangles; a zero size, at the origin, when they do not overlap.
    Rect intersection(const Rect& r) const {
        // The overlap runs from the larger minimum to the smaller maximum: 0..10 and 6..20 give
        // 6..10, a width of 4.
        const float minX = std::fmax(getMinX(), r.getMinX());
        const float minY = std::fmax(getMinY(), r.getMinY());
        const float maxX = std::fmin(getMaxX(), r.getMaxX());
        const float maxY = std::fmin(getMaxY(), r.getMaxY());
        // Stricter than intersectsRect: rectangles that merely touch pass that test but share no
        // area, so the result here is empty.
        if (maxX <= minX || maxY <= minY) return {};
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // One side of zero or less is enough, so a negative size counts as empty too.
    bool isEmpty() const { return size.width <= 0.f || size.height <= 0.f; }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Row-vector affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // These defaults are the identity, which identity() relies on.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }

    // Scaling and rotation come before the move: with a = d = 2 and tx = 5, (1, 1) goes to (7, 2).
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since under rotation or shear any of them may be the
        // outermost. With a = 0, b = 1, c = -1, d = 0, a 4 by 2 rectangle at the origin covers x
        // -2..0 and y 0..4.
        const Point p[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                            apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
        // Starts from a real corner rather than zero, which would stretch a distant box to the
        // origin.
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Point& q : p) {
            minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // this applied first, then t.
    AffineTransform concat(const AffineTransform& t) const {
        // Order matters: doubling and then moving by 5 takes x = 1 to 7, while moving first takes
        // it to 12, because the earlier move is scaled as well.
        return make(a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
                    tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty);
    }

    AffineTransform invert() const {
        const float det = a * d - b * c;
        // A zero determinant flattens the plane to a line or a point, so no inverse exists and the
        // identity is returned in its place.
        if (det == 0.f) return identity();
        const float inv = 1.f / det;
        // The move is undone through the inverted scale: a = d = 2 with tx = 6 has determinant 4
        // and gives a = 0.5 and tx = -3.
        return make(inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty));
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    // Opaque white unless set.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// Source and destination blend factors, as GL would take them.
struct BlendFunc {
    // With the defaults a pixel becomes source + destination * (1 - source alpha), which suits
    // colours already multiplied by their alpha.
    uint32_t src = 1;       // ONE
    uint32_t dst = 0x0303;  // ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

// 180 degrees give about 3.14159; radiansToDegrees goes the other way, up to float rounding.
inline float degreesToRadians(float deg) { return deg * 0.01745329252f; }
inline float radiansToDegrees(float rad) { return rad * 57.29577951f; }

}  // namespace engine
