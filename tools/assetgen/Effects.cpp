// See-through effects: the marker under the idle player, the shield bubble, the freeze tornado,
// the laser beam and a plain glow.
#include <cmath>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Pen.h"

namespace assetgen {

namespace {

float distance(float x, float y, Vec c) { return std::hypot(x - c.x, y - c.y); }

// A ring of dashes that turns and breathes, drawn round the player standing still.
void marker(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const float phase = in.frame.phase();
    pen.shade(circle(mid, 48), [&](float x, float y) {
        const float d = distance(x, y, mid) / 48.f;
        return in.colour.withAlpha(in.colour.a * 0.45f * (1.f - d) * (1.f - d));
    });
    const float radius = 37 + 3 * std::sin(2.f * kPi * phase);
    for (int k = 0; k < 8; ++k) {
        const float from = k * 45.f + phase * 45.f;
        pen.fill(ring(mid, radius, 3.6f) & sector(mid, 50, from, from + 27),
                 in.colour.withAlpha(std::min(1.f, in.colour.a * 1.6f)));
    }
    pen.fill(ring(mid, 27, 1.2f), in.colour.withAlpha(in.colour.a * 0.8f));
}

// A clear sphere of force: nearly see-through in the middle, a bright rim, a lattice and a shine.
void bubble(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const float spacing = 9.f;
    pen.shade(circle(mid, 48), [&](float x, float y) {
        const float d = distance(x, y, mid) / 48.f;
        float lattice = 0.f;
        for (float a : {0.f, 60.f, 120.f}) {
            const float r = a * kPi / 180.f;
            const float along = (std::cos(r) * x + std::sin(r) * y) / spacing;
            lattice = std::max(lattice, 1.f - smoothstep(0.f, 0.09f, std::fabs(along - std::round(along))));
        }
        const float alpha = in.colour.a * (0.18f + 0.82f * d * d * d * d) + 0.22f * lattice * d * d;
        return in.colour.mixed(white(1.f), 0.35f * d * d).withAlpha(std::min(alpha, 1.f));
    });
    pen.fill(ring(mid, 47, 1.3f), in.colour.lighter(0.5f).withAlpha(0.95f));
    pen.fill(ellipse({34, 28}, 17, 8).turned(-35, {34, 28}), white(0.5f));
    pen.fill(star({70, 24}, 4, 7, 1.5f), white(0.85f));
}

// A frame for a portrait over a panel of the same size: see-through but for a rounded mount around the
// window 0.29 across and 0.36 down, 0.1875 of the width wide, where the account popup shows the picture.
void portrait(Canvas& c, const LookInput& in) {
    const Pen pen(c);
    const float w = c.width();
    const Vec centre{0.29f * w, 0.36f * c.height()};
    const float window = 0.1875f * w / 2, band = 0.04f * w;
    const Shape mount = box(centre, window + band, window + band, band) - box(centre, window, window, band * 0.3f);
    pen.fill(mount.grown(band * 0.15f), rgb(0x000000, 0.35f));
    pen.shade(mount, [&](float, float y) {
        const float t = (y - centre.y + window + band) / (2 * (window + band));
        return opaque(in.colour.lighter(0.3f)).mixed(opaque(in.colour.darker(0.3f)), t);
    });
    pen.fill(box(centre, window + band * 0.15f, window + band * 0.15f, band * 0.3f).outline(1.f), white(0.6f));
}

// A funnel of icy wind on its point, with chunks of ice going round; it spins over the series.
void tornado(Canvas& c, const LookInput& in) {
    const Pen pen(c);
    const float w = c.width(), h = c.height();
    const float spin = 2.f * kPi * in.frame.phase();
    const int bands = 10;
    const auto level = [&](float v, float& x, float& y, float& rx, float& ry) {
        y = h * (0.92f - 0.78f * v);
        rx = w * (0.06f + 0.32f * std::pow(v, 1.2f));
        ry = std::max(2.f, rx * 0.3f);
        x = w / 2 + w * 0.05f * std::sin(v * 5.f + spin) * (0.3f + v);
    };
    pen.fill(ellipse({w / 2, h * 0.93f}, w * 0.22f, h * 0.04f), in.colour.withAlpha(0.35f));
    for (int k = 0; k < bands; ++k) {
        float x, y, rx, ry;
        level(static_cast<float>(k) / (bands - 1), x, y, rx, ry);
        const float line = std::max(1.5f, h * 0.012f);
        pen.fill(ellipse({x, y}, rx, ry), in.colour.withAlpha(0.14f));
        pen.fill(ellipse({x, y}, rx, ry).outline(line), in.colour.withAlpha(0.75f));
        pen.fill(ellipse({x, y}, rx, ry).outline(line * 0.6f) & box({x, y + ry}, rx + line, ry), white(0.7f));
    }
    for (int i = 0; i < 12; ++i) {
        const float v = unitHash(i, 0, 61);
        float x, y, rx, ry;
        level(v, x, y, rx, ry);
        const float a = spin * (1.5f - v) + i * 2.4f;
        const float depth = std::sin(a);
        const float size = std::max(1.5f, w * 0.02f) * (1.2f + 0.5f * depth);
        pen.fill(star({x + rx * 1.05f * std::cos(a), y + ry * 1.4f * depth}, 4, size, size * 0.45f, 30.f * i),
                 white(0.55f + 0.4f * depth));
    }
}

// A laser beam along the picture's long side: a white core in a glow that ripples along it, with sparks.
void beam(Canvas& c, const LookInput& in) {
    // Drawn lying along y; a wide picture turns it to lie along x.
    const bool across = c.width() > c.height();
    const float w = across ? c.height() : c.width(), h = across ? c.width() : c.height();
    const float phase = 2.f * kPi * in.frame.phase();
    const Rgba glow = in.colour;
    c.paint(c.bounds(), [&](float px, float py) {
        const float x = across ? py : px, y = across ? px : py;
        const float centre = w / 2 + w * 0.04f * std::sin(y * 12.f / h + phase);
        const float width = w * (0.16f + 0.03f * std::sin(y * 23.f / h - phase * 2.f));
        const float d = std::fabs(x - centre);
        const float halo = std::exp(-(d / width) * (d / width) * 2.5f);
        const Rgba body = glow.mixed(white(1.f), smoothstep(width * 0.45f, width * 0.15f, d));
        return body.withAlpha(glow.a * std::min(1.f, halo * 1.2f));
    });
    const Pen pen(c);
    for (int k = 0; k < 8; ++k) {
        const float along = h * unitHash(k, in.frame.index, 62),
                    side = unitHash(k, in.frame.index, 63) < 0.5f ? -1.f : 1.f;
        const float off = w / 2 + side * w * (0.2f + 0.15f * unitHash(k, 1, 63));
        const float size = std::max(2.f, w * 0.05f);
        pen.fill(star(across ? Vec{along, off} : Vec{off, along}, 4, size, size * 0.3f, 45.f * k), white(0.9f));
    }
}

// A soft round glow with rays, for effects with no look of their own.
void glow(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    pen.shade(circle(mid, 50), [&](float x, float y) {
        const float d = distance(x, y, mid) / 50.f;
        return in.colour.withAlpha(in.colour.a * (1.f - d) * (1.f - d));
    });
    pen.fill(star(mid, 8, 46, 6, -90 + 22.5f * in.frame.phase()), in.colour.withAlpha(in.colour.a * 0.35f));
    pen.fill(circle(mid, 10), white(0.8f));
}

}  // namespace

const std::vector<Look>& effectLooks() {
    static const std::vector<Look> looks = {
        {"", PictureStyle::Effect, glow, false},         {"marker", PictureStyle::Effect, marker, true},
        {"bubble", PictureStyle::Effect, bubble, false}, {"tornado", PictureStyle::Effect, tornado, true},
        {"beam", PictureStyle::Effect, beam, true},      {"portrait", PictureStyle::Effect, portrait, false},
    };
    return looks;
}

}  // namespace assetgen
