/*
 * Builds pictures' geometry from signed distances: a Shape pairs a function that is negative
 * inside, zero on the edge and positive outside with bounds meant to hold the inside. The
 * primitives make such pairs, and the operators and modifiers wrap existing functions in new ones,
 * so a compound shape is a chain of calls evaluated per point. Affine places shapes in the
 * picture. The hash and noise functions at the end keep no state, so equal inputs give equal
 * pictures.
 */
#include "tools/assetgen/Shape.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

float radians(float degrees) { return degrees * kPi / 180.f; }

}  // namespace

Vec polar(Vec centre, float radius, float degrees) {
    return {centre.x + std::cos(radians(degrees)) * radius, centre.y + std::sin(radians(degrees)) * radius};
}

Bounds Bounds::joined(const Bounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not overlap give an inverted result, with x0 above x1 or y0 above y1.
Bounds Bounds::met(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Affine Affine::scaling(float s, Vec about) { return {s, 0.f, 0.f, s, about.x * (1.f - s), about.y * (1.f - s)}; }

Affine Affine::turning(float degrees, Vec about) {
    const float cs = std::cos(radians(degrees)), sn = std::sin(radians(degrees));
    // With y downwards a positive angle turns clockwise on the picture.
    return {cs, sn, -sn, cs, about.x - cs * about.x + sn * about.y, about.y - sn * about.x - cs * about.y};
}

// Applies this transform first and n second; swapping them changes the result whenever a turn or
// scale meets a shift.
Affine Affine::then(const Affine& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

// The determinant is a divisor, so the transform must not flatten the plane: a scaling by 0 has no
// inverse.
Affine Affine::inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The root of the area factor: scaling by 3 has determinant 9 and gives 3. The absolute value
// keeps mirrored transforms usable.
float Affine::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

// All four corners are needed because a turn can make any of them the extreme one.
Bounds Affine::apply(const Bounds& r) const {
    const Vec corners[] = {apply(Vec{r.x0, r.y0}), apply(Vec{r.x1, r.y0}), apply(Vec{r.x0, r.y1}),
                           apply(Vec{r.x1, r.y1})};
    Bounds out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec& p : corners) out = out.joined({p.x, p.y, p.x, p.y});
    return out;
}

// A negative d shrinks the shape; the bounds then stay as they were, which is larger than needed
// but still encloses it.
Shape Shape::grown(float d) const {
    // The new function holds its own copy, so the result does not depend on this Shape staying
    // alive.
    Distance inner = distance_;
    return Shape(bounds_.grown(std::max(d, 0.f)), [inner, d](float x, float y) { return inner(x, y) - d; });
}

Shape Shape::outline(float halfWidth) const {
    Distance inner = distance_;
    return Shape(bounds_.grown(halfWidth),
                 [inner, halfWidth](float x, float y) { return std::fabs(inner(x, y)) - halfWidth; });
}

// Points are mapped back into the shape's own space, where distances are in its own units.
// Multiplying by the scale restores picture units: at scale 0.5, a distance of 10 becomes 5.
// Without it, edge smoothing and outlines would change width with size.
Shape Shape::placed(const Affine& t) const {
    Distance inner = distance_;
    const Affine back = t.inverse();
    const float s = t.scale();
    return Shape(t.apply(bounds_), [inner, back, s](float x, float y) {
        const Vec p = back.apply(Vec{x, y});
        return inner(p.x, p.y) * s;
    });
}

// The wobble takes an angle in radians from -pi to pi and pushes the edge outwards where positive.
// It should agree at both ends, or a step shows left of the centre. Reach must be at least its
// largest value, or bumps leave the bounds.
Shape Shape::roughened(Vec centre, std::function<float(float)> wobble, float reach) const {
    Distance inner = distance_;
    return Shape(bounds_.grown(reach), [inner, centre, wobble](float x, float y) {
        return inner(x, y) - wobble(std::atan2(y - centre.y, x - centre.x));
    });
}

Shape operator|(const Shape& a, const Shape& b) {
    Shape::Distance da = a.distance_, db = b.distance_;
    return Shape(a.bounds_.joined(b.bounds_), [da, db](float x, float y) { return std::min(da(x, y), db(x, y)); });
}

Shape operator&(const Shape& a, const Shape& b) {
    Shape::Distance da = a.distance_, db = b.distance_;
    return Shape(a.bounds_.met(b.bounds_), [da, db](float x, float y) { return std::max(da(x, y), db(x, y)); });
}

// Negating b turns it inside out. Cutting away can never extend a, so its bounds still hold.
Shape operator-(const Shape& a, const Shape& b) {
    Shape::Distance da = a.distance_, db = b.distance_;
    return Shape(a.bounds_, [da, db](float x, float y) { return std::max(da(x, y), -db(x, y)); });
}

Shape circle(Vec c, float r) {
    return Shape({c.x - r, c.y - r, c.x + r, c.y + r},
                 [c, r](float x, float y) { return std::hypot(x - c.x, y - c.y) - r; });
}

Shape ellipse(Vec c, float rx, float ry) {
    // Scaled-circle distance: exact on the axes, close enough elsewhere for one-pixel smoothing.
    return Shape({c.x - rx, c.y - ry, c.x + rx, c.y + ry}, [c, rx, ry](float x, float y) {
        const float u = (x - c.x) / rx, v = (y - c.y) / ry;
        const float k = std::hypot(u, v);
        // At the centre the gradient is zero and the division below would fail; the nearest edge
        // is the shorter radius away.
        if (k < 1e-6f) return -std::min(rx, ry);
        const float gradient = std::hypot(u / rx, v / ry);
        // With radii 20 and 10, a point 30 to the right has k 1.5 and gradient 0.075, giving 0.5 *
        // 1.5 / 0.075 = 10.
        return (k - 1.f) * k / gradient;
    });
}

Shape box(Vec c, float halfW, float halfH, float radius) {
    // A radius beyond the shorter half side would turn the inner box inside out; at the limit the
    // ends are full half circles.
    radius = std::min({radius, halfW, halfH});
    return Shape({c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH}, [c, halfW, halfH, radius](float x, float y) {
        const float qx = std::fabs(x - c.x) - halfW + radius;
        const float qy = std::fabs(y - c.y) - halfH + radius;
        // The first term measures outside the box shrunk by the radius, the second inside it. For
        // half sizes 10 and 5 with radius 2, a point 13 to the right has qx 5 and qy -3, giving 5
        // + 0 - 2 = 3.
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    });
}

Shape capsule(Vec a, Vec b, float r) {
    const Bounds bounds{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
    return Shape(bounds, [a, b, r](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        // The nearest point on the segment, as a fraction from a to b. Equal ends give 0, which
        // leaves a plain circle.
        const float t = length2 > 0.f ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.f, 1.f) : 0.f;
        return std::hypot(x - a.x - t * dx, y - a.y - t * dy) - r;
    });
}

// Needs at least one corner, and neighbouring corners that differ, since an edge's squared length
// is a divisor. The last corner joins the first by itself.
Shape polygon(std::vector<Vec> v) {
    Bounds bounds{v[0].x, v[0].y, v[0].x, v[0].y};
    for (const Vec& p : v) bounds = bounds.joined({p.x, p.y, p.x, p.y});
    return Shape(bounds, [v = std::move(v)](float x, float y) {
        float best = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
        float sign = 1.f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
            const float bx = wx - ex * t, by = wy - ey * t;
            best = std::min(best, bx * bx + by * by);
            // Each edge that a level ray crosses flips the sign, so either winding works. Counting
            // one end of the edge but not the other makes a ray through a corner count once.
            const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    });
}

Shape ring(Vec c, float radius, float halfWidth) { return circle(c, radius).outline(halfWidth); }

// Keeps the left of the walk: from (0, 0) to (10, 0), the point (5, -3) is inside at -3. The ends
// must differ. The plane itself is endless, so reach must cover the part that is used.
Shape halfPlane(Vec from, Vec to, float reach) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    const float nx = -dy / length, ny = dx / length;  // points to the right of the walk
    const Vec mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    return Shape({mid.x - reach, mid.y - reach, mid.x + reach, mid.y + reach},
                 [from, nx, ny](float x, float y) { return (x - from.x) * nx + (y - from.y) * ny; });
}

// The angles must rise, so an arc across zero runs from 350 to 370, not from 350 to 10.
Shape sector(Vec c, float radius, float fromDegrees, float toDegrees) {
    const float from = radians(fromDegrees), to = radians(toDegrees);
    const float mid = (from + to) / 2, half = (to - from) / 2;
    return circle(c, radius) & Shape(circle(c, radius).bounds(), [c, mid, half](float x, float y) {
               // Distance to the wedge's two edges, measured across them.
               const float dx = x - c.x, dy = y - c.y;
               const float along = std::cos(mid) * dx + std::sin(mid) * dy;
               const float across = std::fabs(-std::sin(mid) * dx + std::cos(mid) * dy);
               return across * std::cos(half) - along * std::sin(half);
           });
}

Shape star(Vec c, int points, float outer, float inner, float turnDegrees) {
    std::vector<Vec> v;
    // An inner radius that is not smaller asks for a regular polygon with one corner per point;
    // otherwise tips and notches alternate, so 5 points make 10 corners 36 degrees apart.
    const bool plain = inner >= outer;
    const int corners = plain ? points : points * 2;
    for (int i = 0; i < corners; ++i) {
        const float angle = radians(turnDegrees) + 2.f * kPi * static_cast<float>(i) / static_cast<float>(corners);
        const float r = plain || i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(angle) * r, c.y + std::sin(angle) * r});
    }
    return polygon(std::move(v));
}

uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    // Unsigned bytes keep the hash the same whether or not plain char is signed.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Unsigned arithmetic wraps by definition, so negative coordinates are fine. Changing any constant
// here changes every picture drawn from it.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A float holds 24 bits exactly, so the result stays below 1; converting all 32 bits could round
// up to 1.
float unitHash(int x, int y, uint32_t seed) { return static_cast<float>(hash3(x, y, seed) >> 8) / 16777216.f; }

float valueNoise(float x, float y, uint32_t seed) {
    // Floor, not a cast, keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float u = x - fx, v = y - fy;
    // Eased weights flatten the slope at cell borders, which would otherwise show as creases.
    const float su = u * u * (3.f - 2.f * u), sv = v * v * (3.f - 2.f * v);
    const float a = unitHash(ix, iy, seed), b = unitHash(ix + 1, iy, seed);
    const float c = unitHash(ix, iy + 1, seed), d = unitHash(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * su, bottom = c + (d - c) * su;
    return top + (bottom - top) * sv;
}

// Needs at least one octave. Dividing by the total weight, 1.75 for three octaves, keeps the
// result in the range of a single layer.
float fractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.f, weight = 1.f, total = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / total;
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

}  // namespace assetgen
