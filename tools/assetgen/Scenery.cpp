// The styles' own drawings and the looks of backgrounds, panels, buttons, icons and badges.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Emblems.h"
#include "tools/assetgen/Figures.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Pen.h"

namespace assetgen {

namespace {

// ---- backgrounds ------------------------------------------------------------------------------------------

// A plain backdrop: a gradient under a grid of cells and centre lines, for pictures with no look of their own.
void gridBackground(Canvas& c, const LookInput& in) {
    const float h = c.height();
    const Rgba top = opaque(in.colour.lighter(0.25f)), bottom = opaque(in.colour.darker(0.35f));
    c.paint(c.bounds(), [&](float, float y) { return top.mixed(bottom, y / h); });

    const int cell = std::max(8, static_cast<int>(std::lround(std::min(c.width(), c.height()) / 12.f)));
    const Rgba line = white(0.15f);
    const auto plain = [](const Rgba& colour) { return [colour](float, float) { return colour; }; };
    for (int x = cell; x < c.width(); x += cell) c.paint({x, 0, x + 1, c.height()}, plain(line));
    for (int y = cell; y < c.height(); y += cell) c.paint({0, y, c.width(), y + 1}, plain(line));
    const int mx = c.width() / 2, my = c.height() / 2;
    c.paint({mx - 1, 0, mx + 1, c.height()}, plain(white(0.35f)));
    c.paint({0, my - 1, c.width(), my + 1}, plain(white(0.35f)));

    const Rgba frame = opaque(in.colour.darker(0.5f));
    c.paint({0, 0, c.width(), 2}, plain(frame));
    c.paint({0, c.height() - 2, c.width(), c.height()}, plain(frame));
    c.paint({0, 2, 2, c.height() - 2}, plain(frame));
    c.paint({c.width() - 2, 2, c.width(), c.height() - 2}, plain(frame));
}

// Trodden ground seen from above: mottled grass with bare patches, tufts and pebbles, darker at the edges.
void arenaBackground(Canvas& c, const LookInput& in) {
    const float w = c.width(), h = c.height();
    const Rgba grass = opaque(in.colour);
    const Rgba dirt = rgb(0x7a5c3a);
    const auto bare = [](float x, float y) { return smoothstep(0.585f, 0.62f, fractalNoise(x / 170, y / 170, 13, 3)); };
    c.paint(c.bounds(), [&](float x, float y) {
        const float patch = fractalNoise(x / 90, y / 90, 11, 3);
        const float blades = valueNoise((x * 0.6f - y * 0.8f) / 7, (x * 0.8f + y * 0.6f) / 7, 12);
        Rgba ground = grass.darker(0.2f).mixed(grass.lighter(0.14f), patch * 0.8f + blades * 0.2f);
        // Turned off the pixel grid, so that the lattice of the noise does not show.
        const float u = (x * 0.8f + y * 0.6f) / 11, v = (y * 0.8f - x * 0.6f) / 11;
        const Rgba soil = dirt.mixed(dirt.darker(0.3f), fractalNoise(u, v, 14, 2));
        ground = ground.mixed(soil, bare(x, y) * 0.85f);
        const float edge = std::hypot((x / w - 0.5f) * 2.f, (y / h - 0.5f) * 2.f) / 1.4142f;
        return opaque(ground.darker(smoothstep(0.6f, 1.f, edge) * 0.3f));
    });

    // Tufts and pebbles, one cell at a time so that they spread evenly.
    Pen pen(c);
    const float cell = std::max(24.f, std::min(w, h) / 9.f);
    for (int gy = 0; gy * cell < h; ++gy) {
        for (int gx = 0; gx * cell < w; ++gx) {
            const float x = (gx + 0.15f + 0.7f * unitHash(gx, gy, 21)) * cell;
            const float y = (gy + 0.15f + 0.7f * unitHash(gx, gy, 22)) * cell;
            const float size = cell / 9.f;
            if (bare(x, y) < 0.3f && unitHash(gx, gy, 23) < 0.7f) {
                const Rgba blade = grass.lighter(0.16f);
                for (int k = 0; k < 5; ++k) {
                    const float spread = (k - 2) * 0.35f + (unitHash(gx * 5 + k, gy, 24) - 0.5f) * 0.3f;
                    const float length = size * (1.1f + 0.8f * unitHash(gx, gy * 5 + k, 25));
                    pen.fill(capsule({x + (k - 2) * size * 0.25f, y},
                                     {x + std::sin(spread) * length, y - std::cos(spread) * length}, size * 0.12f),
                             blade.mixed(grass.darker(0.1f), unitHash(k, gx + gy, 26) * 0.5f).withAlpha(0.8f));
                }
            } else if (unitHash(gx, gy, 27) < 0.3f) {
                const float rx = size * (0.35f + 0.45f * unitHash(gx, gy, 28)), ry = rx * 0.7f;
                const Rgba stone = rgb(0x8a867c).mixed(rgb(0x6d6a60), unitHash(gx, gy, 29));
                pen.fill(ellipse({x + rx * 0.3f, y + ry * 0.4f}, rx, ry), rgb(0x000000, 0.25f));
                pen.fill(ellipse({x, y}, rx, ry), stone);
                pen.fill(ellipse({x - rx * 0.25f, y - ry * 0.3f}, rx * 0.45f, ry * 0.35f), white(0.2f));
            }
        }
    }
}

// How bright the night over the town is.
enum class Night {
    Moonlit,  // a moon, and windows lit bright
    Quiet,    // no moon and faint windows, behind boards and lists of yellow text
};

// Night over a town: a sky from deep to light, stars, a moon, roofs with lit windows and a graveyard.
// `seed` moves the moon and changes the roofs.
void nightTown(Canvas& c, const Rgba& colour, uint32_t seed, Night night = Night::Moonlit) {
    const float w = c.width(), h = c.height();
    const Rgba high = opaque(colour.darker(0.45f)), low = opaque(colour.lighter(0.3f));
    c.paint(c.bounds(), [&](float x, float y) {
        Rgba sky = high.mixed(low, std::clamp(y / (h * 0.8f), 0.f, 1.f));
        const int sx = static_cast<int>(x), sy = static_cast<int>(y);
        if (y < h * 0.6f && unitHash(sx, sy, 31 + seed) > 0.9985f) sky = sky.lighter(0.8f);
        return sky;
    });
    Pen pen(c);
    const float unit = std::min(w, h) / 100.f;
    // Without a seed (the menu's backdrop) the moon keeps to the right, clear of the title and its zombie,
    // and low enough to stay whole when a wide window crops the backdrop's top (0.2 of it at 20:9).
    const Vec moon = seed == 0
                         ? Vec{w * 0.9f, h * 0.3f}
                         : Vec{w * (0.6f + 0.25f * unitHash(0, 0, seed)), h * (0.15f + 0.12f * unitHash(1, 0, seed))};
    if (night == Night::Moonlit) {
        pen.shade(circle(moon, 16 * unit), [&](float x, float y) {
            return white(0.25f * (1.f - std::hypot(x - moon.x, y - moon.y) / (16 * unit)));
        });
        pen.fill(circle(moon, 8 * unit), rgb(0xfff6d5));
        pen.fill(circle({moon.x - 2 * unit, moon.y + 1.5f * unit}, 1.6f * unit), rgb(0xe8dcae));
        pen.fill(circle({moon.x + 2.5f * unit, moon.y - 2 * unit}, 1.1f * unit), rgb(0xe8dcae));
    }
    const Rgba window = night == Night::Moonlit ? rgb(0xffd54f, 0.85f) : rgb(0xffd54f, 0.3f);

    const Rgba town = opaque(colour.darker(0.78f));
    float x = 0.f;
    for (int i = 0; x < w; ++i) {
        const float width = (8 + 10 * unitHash(i, 0, 32 + seed)) * unit,
                    height = (14 + 22 * unitHash(i, 1, 32 + seed)) * unit;
        const float top = h * 0.86f - height;
        pen.fill(box({x + width / 2, top + height / 2}, width / 2, height / 2), town);
        if (unitHash(i, 2, 32 + seed) < 0.4f)
            pen.fill(polygon({{x, top}, {x + width / 2, top - 5 * unit}, {x + width, top}}), town);
        for (float wy = top + 2.5f * unit; wy < h * 0.84f - 2 * unit; wy += 4 * unit) {
            for (float wx = x + 2 * unit; wx < x + width - 2 * unit; wx += 3.5f * unit) {
                if (unitHash(static_cast<int>(wx), static_cast<int>(wy), 33 + seed) < 0.25f) {
                    pen.fill(box({wx + 0.8f * unit, wy + 1.f * unit}, 0.8f * unit, 1.f * unit), window);
                }
            }
        }
        x += width + unit * 2 * unitHash(i, 3, 32 + seed);
    }
    const Rgba ground = opaque(colour.darker(0.85f));
    pen.fill(box({w / 2, h * 0.93f}, w / 2 + 2, h * 0.075f), ground);
    for (int i = 0; i < 9; ++i) {
        const float gx = w * (0.06f + 0.11f * i + 0.03f * unitHash(i, 4, 32 + seed)), gy = h * 0.87f;
        const float size = (3 + 2 * unitHash(i, 5, 32 + seed)) * unit;
        pen.fill(i % 3 == 1 ? box({gx, gy - size * 0.9f}, size * 0.22f, size) |
                                  box({gx, gy - size * 1.2f}, size * 0.6f, size * 0.2f)
                            : box({gx, gy - size * 0.7f}, size * 0.55f, size * 0.8f, size * 0.5f),
                 ground);
    }
}

void duskBackground(Canvas& c, const LookInput& in) { nightTown(c, in.colour, 0); }

void nightBackground(Canvas& c, const LookInput& in) { nightTown(c, in.colour, 0, Night::Quiet); }

// A white comic border with a black line inside.
void comicFrame(Canvas& c) {
    const Pen pen(c);
    const float w = c.width(), h = c.height();
    const float border = std::max(3.f, h * 0.02f);
    const Shape inside = box({w / 2, h / 2}, w / 2 - border, h / 2 - border, border * 1.5f);
    pen.fill(box({w / 2, h / 2}, w / 2 + 1, h / 2 + 1) - inside, rgb(0xfafafa));
    pen.fill(inside.outline(1.f), rgb(0x111111));
}

// A page of the story: the town at night, a crowd of zombies shambling in, in a comic frame. Each page
// sets its moon and its crowd by its name.
void storyBackground(Canvas& c, const LookInput& in) {
    const uint32_t seed = hashText(in.name);
    nightTown(c, in.colour, seed);
    const float w = c.width(), h = c.height();
    const int crowd = 3 + static_cast<int>(hash3(0, 0, seed) % 3);
    Canvas figures(c.width(), c.height());
    for (int i = 0; i < crowd; ++i) {
        const float size = h * (0.3f + 0.14f * unitHash(i, 1, seed));
        const float x = w * (0.1f + 0.8f * (i + 0.5f) / crowd) + w * 0.04f * (unitHash(i, 2, seed) - 0.5f);
        const Pen pen = Pen(figures).moved(x - size / 2, h * 0.99f - size).scaled(size / 100.f, {0, 0});
        zombieFace(pen.turned(12.f * (unitHash(i, 3, seed) - 0.5f), {50, 100}), in.colour);
    }
    const Rgba shade = opaque(in.colour.darker(0.88f));
    figures.recolour([&](int, int, Rgba p) { return shade.mixed(p, 0.12f).withAlpha(p.a); });
    c.layOver(figures, 1.f);
    comicFrame(c);
}

// Caught: the zombie lunging out of the picture over rays of colour and claw marks, in a comic frame.
// Each picture (by its name) turns the zombie and the rays its own way.
void caughtPanel(Canvas& c, const LookInput& in) {
    const uint32_t seed = hashText(in.name);
    const float w = c.width(), h = c.height();
    const Vec mid{w / 2, h / 2};
    const float turn = 360.f * unitHash(0, 0, seed);
    const Rgba light = opaque(in.colour.lighter(0.2f)), deep = opaque(in.colour.darker(0.25f));
    c.paint(c.bounds(), [&](float x, float y) {
        const float a = std::atan2(y - mid.y, x - mid.x) * 180.f / kPi + turn;
        const bool ray = static_cast<int>(std::floor(a / 15.f)) % 2 == 0;
        const float edge = std::hypot((x - mid.x) / w, (y - mid.y) / h) * 2.f;
        return (ray ? light : deep).darker(0.4f * smoothstep(0.5f, 1.3f, edge)).withAlpha(in.colour.a);
    });
    const Pen pen(c);
    const float size = h * 0.9f;
    const Pen zombie = pen.moved(mid.x - size / 2 + w * 0.2f * (unitHash(1, 0, seed) - 0.5f), h - size * 0.95f)
                           .scaled(size / 100.f, {0, 0})
                           .turned(20.f * (unitHash(2, 0, seed) - 0.5f), {50, 60});
    zombieFace(zombie, rgb(0x6abf4b));
    const bool left = unitHash(3, 0, seed) < 0.5f;
    for (int k = 0; k < 3; ++k) {
        const float x0 = (left ? 0.08f : 0.7f) * w + k * w * 0.06f, y0 = h * 0.12f;
        pen.fill(capsule({x0, y0}, {x0 + w * 0.12f, y0 + h * 0.35f}, std::max(2.f, h * 0.018f)), rgb(0xd50000, 0.85f));
    }
    comicFrame(c);
    // A panel's corners are round.
    const Shape outline = box(mid, w / 2 - 0.5f, h / 2 - 0.5f, std::max(4.f, h * 0.04f));
    c.recolour(
        [&](int x, int y, Rgba p) { return p.withAlpha(p.a * Canvas::coverage(outline.at(x + 0.5f, y + 0.5f))); });
}

// ---- panels -----------------------------------------------------------------------------------------------

// A framed rounded rectangle from x0 to x1 across the picture, its whole height.
void framedPlate(Canvas& c, const Rgba& colour, float x0, float x1) {
    Pen pen(c);
    const float w = x1 - x0, h = c.height();
    const float radius = std::clamp(std::min(w, h) * 0.08f, 3.f, 24.f);
    const float border = std::clamp(std::min(w, h) / 40.f, 2.f, 6.f);
    const Vec mid{x0 + w / 2, h / 2};
    const auto inset = [&](float d) { return box(mid, w / 2 - d, h / 2 - d, std::max(radius - d, 1.f)); };
    pen.fill(inset(0.5f), opaque(colour.darker(0.6f)).withAlpha(std::max(colour.a, 0.85f)));
    pen.shade(inset(1.5f), [&](float, float y) {
        return colour.lighter(0.3f).mixed(colour.darker(0.35f), y / h).withAlpha(std::max(colour.a, 0.9f));
    });
    pen.shade(inset(border), [&](float, float y) {
        return colour.lighter(0.06f).mixed(colour.darker(0.1f), y / h).withAlpha(colour.a * 0.94f);
    });
    pen.fill(inset(border + 2.f).outline(0.5f), white(0.3f));
}

void framedPanel(Canvas& c, const LookInput& in) { framedPlate(c, in.colour, 0.f, c.width()); }

// The level's score plate: the frame over the right 64 % only, clear at the left, where the pause button
// (drawn beneath it) shows through.
void scorePanel(Canvas& c, const LookInput& in) { framedPlate(c, in.colour, c.width() * 0.36f, c.width()); }

// A white bar with a soft glow round it, made to be tinted.
void glowPanel(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const float glow = std::clamp(h * 0.22f, 2.f, 10.f);
    const Vec mid{w / 2, h / 2};
    const Shape bar = box(mid, w / 2 - glow, h / 2 - glow, h / 2 - glow);
    pen.shade(box(mid, w / 2, h / 2, h / 2), [&](float x, float y) {
        const float d = std::max(bar.at(x, y), 0.f);
        return in.colour.withAlpha(in.colour.a * 0.55f * std::exp(-2.2f * d / glow));
    });
    pen.fill(bar, opaque(in.colour.darker(0.25f)));
    pen.shade(bar.grown(-1.f),
              [&](float, float y) { return opaque(in.colour).mixed(opaque(in.colour.darker(0.1f)), y / h); });
    pen.fill(box({w / 2, glow + (h / 2 - glow) * 0.45f}, w / 2 - glow - (h / 2 - glow) * 0.6f, (h / 2 - glow) * 0.25f,
                 (h / 2 - glow) * 0.25f),
             white(0.8f));
}

// ---- buttons ----------------------------------------------------------------------------------------------

// A raised face on a darker lip; pressed, the face sits down on the lip and loses its shine.
void raisedButton(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const float lip = std::clamp(h * 0.09f, 2.f, 8.f);
    const float border = std::clamp(h / 26.f, 1.5f, 3.5f);
    const float faceH = h - lip;
    const float radius = std::min(w, faceH) * 0.28f;
    const float drop = in.pressed ? lip : 0.f;
    const auto face = [&](float d, float dy) {
        return box({w / 2, faceH / 2 + dy}, w / 2 - d, faceH / 2 - d, std::max(radius - d, 1.f));
    };
    const Rgba colour = opaque(in.colour);
    const Rgba ink = colour.darker(0.62f);

    if (in.pressed) {
        pen.fill(face(0.5f, lip), ink);
    } else {
        pen.fill(face(0.5f, 0) | face(0.5f, lip), ink);
        pen.fill(face(border, lip), colour.darker(0.42f));
    }
    const Rgba top = in.pressed ? colour.darker(0.14f) : colour.lighter(0.3f);
    const Rgba bottom = in.pressed ? colour.lighter(0.02f) : colour.darker(0.06f);
    pen.shade(face(border, drop),
              [&](float, float y) { return top.mixed(bottom, std::clamp((y - drop) / faceH, 0.f, 1.f)); });
    if (in.pressed) {
        // A shadow along the top edge: the face is pushed in.
        pen.fill(face(border, drop) - face(border, drop + border * 1.5f), rgb(0x000000, 0.3f));
    } else {
        pen.fill(face(border, 0) - face(border, border * 0.9f), white(0.45f));
        const float glossTop = border + 2.f, glossBottom = faceH * 0.48f;
        pen.fill(box({w / 2, (glossTop + glossBottom) / 2}, w / 2 - border - radius * 0.45f,
                     (glossBottom - glossTop) / 2, std::max(radius - border - 3.f, 1.f)),
                 white(0.22f));
    }
    if (in.emblem) {
        const float size = std::min(w - 2 * border, faceH - 2 * border) * 0.8f;
        const Pen symbol = pen.moved(w / 2 - size / 2, faceH / 2 + drop - size / 2).scaled(size / 100.f, {0, 0});
        in.emblem->draw(symbol, EmblemColours::on(colour));
    }
}

// ---- icons and badges -------------------------------------------------------------------------------------

// A plain disc with a border and a shine, for small round things with no look of their own.
void plainIcon(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const float r = std::min(w, h) / 2 - 1.f;
    const float border = std::max(1.5f, r * 0.12f);
    const Vec mid{w / 2, h / 2};
    pen.fill(circle(mid, r), in.colour.darker(0.4f));
    pen.fill(circle(mid, r - border), in.colour);
    if (in.pressed) {
        pen.fill(circle(mid, r - border) - circle({mid.x, mid.y + border * 1.5f}, r - border), rgb(0x000000, 0.3f));
    } else {
        pen.fill(circle({mid.x - r * 0.35f, mid.y - r * 0.35f}, r * 0.22f), white(0.7f));
    }
}

// A round glossy button face with a bevelled rim and the emblem in the middle.
void emblemIcon(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const Rgba colour = opaque(in.colour);
    const Rgba face = in.pressed ? colour.darker(0.15f) : colour;
    pen.fill(circle(mid, 48.5f), colour.darker(0.62f).withAlpha(in.colour.a));
    pen.shade(circle(mid, 45.5f), [&](float x, float y) {
        const float t = std::clamp((x + y - 30.f) / 110.f, 0.f, 1.f);
        const Rgba lit = colour.lighter(0.4f), shaded = colour.darker(0.35f);
        return (in.pressed ? shaded.mixed(lit, t) : lit.mixed(shaded, t)).withAlpha(in.colour.a);
    });
    pen.shade(circle(mid, 39), [&](float, float y) {
        return face.lighter(0.12f)
            .mixed(face.darker(0.15f), std::clamp((y - 11.f) / 78.f, 0.f, 1.f))
            .withAlpha(in.colour.a);
    });
    const float drop = in.pressed ? 1.5f : 0.f;
    in.emblem->draw(pen.moved(0, drop).scaled(0.74f, mid), EmblemColours::on(colour));
    if (!in.pressed) pen.fill(ellipse({50, 30}, 27, 14) & circle(mid, 38), white(0.25f));
}

// A medal: a scalloped rim round a coloured face with the emblem (a star when none is given).
void medalBadge(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const Rgba colour = opaque(in.colour);
    const Rgba rim = colour.lighter(0.45f), ink = colour.darker(0.65f);
    const Shape scallops = star(mid, 24, 47.f, 43.f, -90);
    pen.fill(scallops.grown(1.f), ink);
    pen.shade(scallops, [&](float x, float y) {
        return rim.lighter(0.25f).mixed(rim.darker(0.2f), std::clamp((x + y - 20.f) / 120.f, 0.f, 1.f));
    });
    pen.fill(circle(mid, 37.5f), ink);
    pen.shade(circle(mid, 35.5f), [&](float, float y) {
        return colour.lighter(0.15f).mixed(colour.darker(0.2f), std::clamp((y - 14.f) / 72.f, 0.f, 1.f));
    });
    pen.fill(ring(mid, 32, 0.8f), white(0.45f));
    const Emblem* emblem = in.emblem ? in.emblem : findEmblem("star");
    emblem->draw(pen.scaled(0.6f, mid), EmblemColours::on(colour));
    pen.fill(ellipse({50, 30}, 25, 12) & circle(mid, 35), white(0.22f));
}

// ---- particle textures ------------------------------------------------------------------------------------

void softSpot(Canvas& c, const LookInput& in) {
    const float w = c.width(), h = c.height();
    const float r = std::min(w, h) / 2;
    c.paint(c.bounds(), [&](float x, float y) {
        const float falloff = std::max(0.f, 1.f - std::hypot(x - w / 2, y - h / 2) / r);
        return in.colour.withAlpha(in.colour.a * falloff * falloff);
    });
}

// ---- characters ------------------------------------------------------------------------------------------

// A rounded body with eyes on a shadow, for characters with no look of their own.
void characterBlob(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    pen.fill(ellipse({w / 2, h * 0.9f}, w * 0.32f, h * 0.06f), rgb(0x000000, 0.3f));
    const float halfW = w * 0.34f, halfH = h * 0.38f, radius = std::min(halfW, halfH) * 0.8f;
    const float border = std::max(1.5f, w / 32.f);
    pen.fill(box({w / 2, h * 0.5f}, halfW, halfH, radius), in.colour.darker(0.45f));
    pen.fill(box({w / 2, h * 0.5f}, halfW - border, halfH - border, radius - border), in.colour);
    pen.fill(ellipse({w / 2, h * 0.62f}, w * 0.2f, h * 0.18f), in.colour.lighter(0.3f));
    const float eyeR = std::min(w, h) * 0.1f;
    for (float side : {-1.f, 1.f}) {
        const float ex = w / 2 + side * w * 0.13f, ey = h * 0.34f;
        pen.fill(circle({ex, ey}, eyeR), white());
        pen.fill(circle({ex + eyeR * 0.3f, ey}, eyeR * 0.5f), rgb(0x141419));
    }
}

}  // namespace

const std::vector<Look>& sceneryLooks() {
    static const std::vector<Look> looks = {
        {"", PictureStyle::Background, gridBackground, false},
        {"arena", PictureStyle::Background, arenaBackground, false},
        {"dusk", PictureStyle::Background, duskBackground, false},
        {"night", PictureStyle::Background, nightBackground, false},
        {"story", PictureStyle::Background, storyBackground, true},
        {"", PictureStyle::Panel, framedPanel, false},
        {"glow", PictureStyle::Panel, glowPanel, false},
        {"score", PictureStyle::Panel, scorePanel, false, nullptr, true},
        {"caught", PictureStyle::Panel, caughtPanel, true},
        {"", PictureStyle::Button, raisedButton, false},
        {"", PictureStyle::Icon, plainIcon, false},
        {"", PictureStyle::Badge, medalBadge, false},
        {"", PictureStyle::Character, characterBlob, false},
        {"", PictureStyle::Spot, softSpot, false},
    };
    return looks;
}

// The emblem looks: every emblem on a button, an icon's disc or a badge.
const std::vector<Look>& emblemLooks() {
    static const std::vector<Look> looks = [] {
        std::vector<Look> all;
        for (const Emblem& e : emblems()) {
            all.push_back({e.name, PictureStyle::Button, raisedButton, false, &e});
            all.push_back({e.name, PictureStyle::Icon, emblemIcon, false, &e});
            all.push_back({e.name, PictureStyle::Badge, medalBadge, false, &e});
        }
        return all;
    }();
    return looks;
}

}  // namespace assetgen
