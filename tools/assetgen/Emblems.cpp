/*
 * Draws the small symbols by name, out of simple shapes combined with union, intersection and
 * subtraction. findEmblem looks a name up in the table from emblems(), and the entry's function
 * paints on the given pen in the given colours, normally those from EmblemColours::on. Most
 * symbols join their parts into one shape before mark() inks it, so the border runs round the
 * whole; later calls paint over earlier ones. Coordinates are in the pen's 100-unit square with y
 * downwards, so an angle of -90 points up.
 */
#include "tools/assetgen/Emblems.h"

#include <cmath>

#include "tools/assetgen/Looks.h"

namespace assetgen {

namespace {

// Border width in pen units, so it scales with the picture.
constexpr float kInk = 3.5f;

// Parts that should share one border must be joined before this call; parts marked separately get
// their own borders and overlap in call order.
void mark(const Pen& pen, const Shape& shape, const EmblemColours& c) { pen.inked(shape, c.fill, c.ink, kInk); }

// Needs at least one part, since it starts from parts[0].
Shape unionOf(const std::vector<Shape>& parts) {
    Shape all = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) all = all | parts[i];
    return all;
}

// `head` is the centre of the head and lengths scale with size / 100. The box cuts the shoulder
// ellipse flat: at size 100 it spans 18 to 48 units below the head centre, while the ellipse alone
// would reach 72.
Shape personShape(Vec head, float size) {
    const float k = size / 100.f;
    const Shape shoulders =
        ellipse({head.x, head.y + 46 * k}, 28 * k, 26 * k) & box({head.x, head.y + 33 * k}, 30 * k, 15 * k);
    return circle(head, 15 * k) | shoulders;
}

// The offsets shift the whole gun to make room for what it fires. Unshifted, the barrel ends at x
// = 76 with its middle at y = 42.
Shape blasterShape(float dx, float dy) {
    const Shape body = box({40 + dx, 44 + dy}, 22, 9, 4);
    const Shape barrel = box({68 + dx, 42 + dy}, 8, 5, 2);
    const Shape grip = polygon({{26 + dx, 48 + dy}, {42 + dx, 48 + dy}, {38 + dx, 74 + dy}, {24 + dx, 74 + dy}});
    return body | barrel | grip;
}

Shape noteShape() {
    const Shape heads = ellipse({33, 70}, 11, 8).turned(-20, {33, 70}) | ellipse({65, 62}, 11, 8).turned(-20, {65, 62});
    const Shape stems = box({42, 46}, 3.5f, 24) | box({74, 38}, 3.5f, 24);
    // The beam's ends line up with the outer edges of the stems: 42 - 3.5 = 38.5 on the left and
    // 74 + 3.5 = 77.5 on the right. Move them together.
    const Shape beam = polygon({{38.5f, 22}, {77.5f, 14}, {77.5f, 26}, {38.5f, 34}});
    return heads | stems | beam;
}

Shape speakerShape() { return box({28, 50}, 9, 11, 2) | polygon({{28, 39}, {50, 22}, {50, 78}, {28, 61}}); }

// ---- the symbols ------------------------------------------------------------------------------------------

void pause(const Pen& p, const EmblemColours& c) { mark(p, box({37, 50}, 8, 23, 3) | box({63, 50}, 8, 23, 3), c); }

void play(const Pen& p, const EmblemColours& c) { mark(p, polygon({{38, 30}, {72, 50}, {38, 70}}).grown(4), c); }

void restart(const Pen& p, const EmblemColours& c) {
    const Vec centre{50, 52};
    // Leaves a gap from -100 to -15 degrees, across the top right, for the arrowhead.
    const Shape arc = ring(centre, 22, 6) - sector(centre, 34, -100, -15);
    const Vec end = polar(centre, 22, -15);
    const float a = -15 * kPi / 180;
    // `along` is the tangent towards smaller angles, that is into the gap, and `out` points away
    // from the centre. The arc ends near (71.3, 46.3), and 14 units along the tangent puts the
    // arrow's tip near (67.6, 32.8). The two base corners sit 2 units back so the head overlaps
    // the arc.
    const Vec along{std::sin(a), -std::cos(a)}, out{std::cos(a), std::sin(a)};
    const Shape head = polygon({{end.x + along.x * 14, end.y + along.y * 14},
                                {end.x + out.x * 12 - along.x * 2, end.y + out.y * 12 - along.y * 2},
                                {end.x - out.x * 12 - along.x * 2, end.y - out.y * 12 - along.y * 2}});
    mark(p, arc | head, c);
}

void home(const Pen& p, const EmblemColours& c) {
    const Shape house =
        polygon({{50, 18}, {84, 50}, {74, 50}, {74, 80}, {26, 80}, {26, 50}, {16, 50}}) - box({50, 68}, 7, 12.5f, 2);
    mark(p, house, c);
}

void back(const Pen& p, const EmblemColours& c) {
    mark(p, polygon({{18, 50}, {46, 24}, {46, 40}, {80, 40}, {80, 60}, {46, 60}, {46, 76}}), c);
}

void close(const Pen& p, const EmblemColours& c) {
    mark(p, capsule({28, 28}, {72, 72}, 8) | capsule({72, 28}, {28, 72}, 8), c);
}

void sound(const Pen& p, const EmblemColours& c) {
    // The wedge keeps just the right-hand part of the two rings, 50 degrees either side of
    // horizontal.
    const Shape waves = (ring({50, 50}, 15, 3.5f) | ring({50, 50}, 28, 3.5f)) & sector({50, 50}, 40, -50, 50);
    mark(p, speakerShape() | waves, c);
}

void soundOff(const Pen& p, const EmblemColours& c) {
    mark(p, speakerShape() | capsule({60, 38}, {82, 62}, 4.5f) | capsule({82, 38}, {60, 62}, 4.5f), c);
}

void music(const Pen& p, const EmblemColours& c) { mark(p, noteShape(), c); }

void musicOff(const Pen& p, const EmblemColours& c) {
    mark(p, noteShape(), c);
    // Inked after the note and not joined to it, so the slash keeps its own colour and border
    // where it crosses.
    p.inked(capsule({18, 20}, {82, 82}, 4.5f), c.accent, c.ink, kInk);
}

void shield(const Pen& p, const EmblemColours& c) {
    const Shape outer = polygon({{50, 14}, {80, 24}, {78, 50}, {66, 72}, {50, 86}, {34, 72}, {22, 50}, {20, 24}});
    mark(p, outer.grown(1), c);
    // Layered from the outside in: the shrunken accent panel goes over the inked shield, then the
    // cross over the panel.
    p.fill(outer.scaled(0.62f, {50, 46}), c.accent);
    p.fill(box({50, 47}, 2.5f, 20) | box({50, 42}, 15, 2.5f), c.fill);
}

void snowflake(const Pen& p, const EmblemColours& c) { mark(p, snowflakeShape({50, 50}, 34, 3.5f), c); }

void tornado(const Pen& p, const EmblemColours& c) {
    std::vector<Shape> bands;
    for (int i = 0; i < 6; ++i) {
        // Bands shrink and sway on the way down: the first is at y = 22 with half-length 32, the
        // last at y = 77 with half-length 7.
        const float y = 22 + i * 11.f, half = 32 - i * 5.f, x = 50 + 7 * std::sin(i * 1.3f);
        bands.push_back(capsule({x - half, y}, {x + half, y}, 4.2f));
    }
    mark(p, unionOf(bands), c);
}

void flame(const Pen& p, const EmblemColours& c) {
    mark(p, flameShape({50, 84}, 70), c);
    p.fill(flameShape({50, 80}, 34), c.accent);
}

void burst(const Pen& p, const EmblemColours& c) {
    mark(p, star({50, 50}, 12, 38, 22), c);
    // Twelve points lie 30 degrees apart, so -75 turns the inner star half a step from straight
    // up.
    p.fill(star({50, 50}, 12, 21, 12, -75), c.accent);
}

void saw(const Pen& p, const EmblemColours& c) {
    mark(p, star({50, 50}, 16, 37, 29, -90) - circle({50, 50}, 8), c);
    p.fill(ring({50, 50}, 16, 2.5f), c.accent);
}

void chainsaw(const Pen& p, const EmblemColours& c) {
    std::vector<Shape> parts = {box({28, 56}, 15, 14, 5), capsule({18, 38}, {38, 38}, 4.5f), box({28, 44}, 3, 6),
                                capsule({44, 56}, {86, 56}, 9)};
    // Five teeth on each edge, starting at x = 46, 54, 62, 70 and 78. Their bases at y = 48 and 64
    // lie one unit inside the bar's edges at 47 and 65, which keeps teeth and bar one shape.
    for (float x = 46; x < 84; x += 8) {
        parts.push_back(polygon({{x, 48}, {x + 4, 43}, {x + 8, 48}}));
        parts.push_back(polygon({{x, 64}, {x + 4, 69}, {x + 8, 64}}));
    }
    mark(p, unionOf(parts), c);
    p.fill(capsule({48, 56}, {82, 56}, 3), c.accent);
    p.fill(circle({28, 56}, 5), c.accent);
}

void freezeGun(const Pen& p, const EmblemColours& c) {
    mark(p, blasterShape(-4, -2), c);
    mark(p, snowflakeShape({76, 66}, 17, 2.6f), c);
    p.fill(box({34, 40}, 12, 2.5f), c.accent);
}

void fireGun(const Pen& p, const EmblemColours& c) {
    mark(p, blasterShape(-6, 4), c);
    // The flame is turned about its own foot at the origin before it is moved; a quarter turn
    // makes it point right. Its foot lands at (72, 46), just past the shifted barrel, which ends
    // at x = 70 with its middle at y = 46.
    const Shape fire = flameShape({0, 0}, 38).turned(90, {0, 0}).moved(72, 46);
    mark(p, fire, c);
    p.fill(flameShape({0, 0}, 18).turned(90, {0, 0}).moved(72, 46), c.accent);
}

void laser(const Pen& p, const EmblemColours& c) {
    // The wide translucent glow must come first, or it would tint the beam and its sparks.
    p.fill(capsule({22, 76}, {78, 26}, 14), c.accent.withAlpha(0.6f));
    mark(p, capsule({22, 76}, {78, 26}, 6) | star({78, 26}, 4, 20, 5, -90) | star({22, 76}, 4, 12, 4, -45), c);
}

void heal(const Pen& p, const EmblemColours& c) {
    mark(p, box({50, 50}, 11, 32, 3) | box({50, 50}, 32, 11, 3), c);
    p.fill(box({50, 50}, 4, 24, 2) | box({50, 50}, 24, 4, 2), c.accent);
}

void bolt(const Pen& p, const EmblemColours& c) {
    mark(p, polygon({{58, 12}, {26, 56}, {46, 56}, {38, 88}, {76, 40}, {55, 40}, {66, 12}}), c);
}

void person(const Pen& p, const EmblemColours& c) { mark(p, personShape({50, 34}, 100), c); }

void people(const Pen& p, const EmblemColours& c) {
    mark(p, personShape({34, 36}, 78), c);
    mark(p, personShape({66, 36}, 78), c);
    // Painted last and larger, so the middle figure covers the inner sides of the two behind it.
    mark(p, personShape({50, 40}, 92), c);
}

void starMark(const Pen& p, const EmblemColours& c) {
    mark(p, star({50, 53}, 5, 38, 16), c);
    p.fill(star({50, 53}, 5, 14, 6), c.accent);
}

void hand(const Pen& p, const EmblemColours& c) { mark(p, handShape().scaled(0.85f, {50, 50}), c); }

void joystick(const Pen& p, const EmblemColours& c) {
    mark(p, ellipse({50, 76}, 32, 11) | capsule({50, 74}, {50, 40}, 4.5f) | circle({50, 32}, 14), c);
    p.fill(circle({46, 28}, 5), c.accent);
}

void chat(const Pen& p, const EmblemColours& c) {
    mark(p, ellipse({50, 44}, 34, 25) | polygon({{28, 58}, {22, 84}, {50, 64}}), c);
    for (float x : {36.f, 50.f, 64.f}) p.fill(circle({x, 44}, 5), c.ink);
}

void search(const Pen& p, const EmblemColours& c) {
    mark(p, ring({44, 44}, 19, 5.5f) | capsule({58, 58}, {80, 80}, 7), c);
}

void video(const Pen& p, const EmblemColours& c) {
    mark(p, box({40, 50}, 24, 18, 5) | polygon({{60, 50}, {84, 32}, {84, 68}}), c);
}

void share(const Pen& p, const EmblemColours& c) {
    const Vec a{30, 50}, b{70, 28}, d{70, 72};
    mark(p, capsule(a, b, 4) | capsule(a, d, 4) | circle(a, 11) | circle(b, 11) | circle(d, 11), c);
}

void trophy(const Pen& p, const EmblemColours& c) {
    const Shape cup = polygon({{28, 20}, {72, 20}, {68, 44}, {58, 56}, {42, 56}, {32, 44}}).grown(1.5f);
    // Subtracting the box, which spans x = 28 to 72, leaves just the outer parts of the rings as
    // handles.
    const Shape handles = (ring({27, 34}, 10, 3.5f) | ring({73, 34}, 10, 3.5f)) - box({50, 34}, 22, 20);
    mark(p, cup | handles | box({50, 64}, 5, 10) | box({50, 78}, 18, 5, 2), c);
    p.fill(star({50, 36}, 5, 10, 4), c.accent);
}

void mail(const Pen& p, const EmblemColours& c) {
    mark(p, box({50, 52}, 34, 24, 4), c);
    p.fill(capsule({20, 32}, {50, 56}, 2.5f) | capsule({80, 32}, {50, 56}, 2.5f), c.ink);
}

// Keeps its own gold and ignores the emblem colours. drawCoin fills the square, so the pen is
// scaled about the centre: radius 46 becomes about 38, close to the size of the other symbols.
void coin(const Pen& p, const EmblemColours&) { drawCoin(p.scaled(0.82f, {50, 50}), rgb(0xffc107)); }

void gem(const Pen& p, const EmblemColours&) { drawGem(p.scaled(0.82f, {50, 50}), rgb(0x4dd0e1)); }

}  // namespace

EmblemColours EmblemColours::on(const Rgba& face) {
    // Drops the face's transparency, so a see-through face still gets a solid symbol.
    const Rgba f = face.withAlpha(1.f);
    // Weighted brightness, with green counting most. Pure yellow gives 0.3 + 0.59 = 0.89 and gets
    // the dark symbol; pure green gives 0.59 and gets the white one.
    if (0.3f * f.r + 0.59f * f.g + 0.11f * f.b > 0.8f) {
        // White would vanish on a pale face: a dark symbol instead.
        return {f.darker(0.62f), f.darker(0.8f), f.darker(0.3f)};
    }
    return {rgb(0xffffff), f.darker(0.65f), f.lighter(0.55f)};
}

Shape snowflakeShape(Vec centre, float radius, float armWidth) {
    // Equal inner and outer radii turn the star into a nearly round hub that joins the arms.
    std::vector<Shape> arms = {star(centre, 6, radius * 0.22f, radius * 0.22f)};
    for (int k = 0; k < 6; ++k) {
        const float a = -90.f + 60.f * k;
        // Branches leave the arm at 58% of its length. At radius 34 the fork is about 19.7 units
        // out and the branches reach about 27.4 along the arm, so the main tips stay outermost.
        const Vec tip = polar(centre, radius, a), fork = polar(centre, radius * 0.58f, a);
        arms.push_back(capsule(centre, tip, armWidth));
        for (float side : {-45.f, 45.f}) arms.push_back(capsule(fork, polar(fork, radius * 0.32f, a + side), armWidth));
    }
    return unionOf(arms);
}

Shape flameShape(Vec base, float size) {
    // The outline is laid out for a height of 70: the foot circle touches `base` and the middle
    // tongue ends 70 units above it. Other sizes scale about `base`, so the foot stays in place.
    const float k = size / 70.f;
    const auto at = [&](float x, float y) { return Vec{base.x + x * k, base.y + y * k}; };
    // A round foot and three tongues, the middle one tallest.
    return circle(at(0, -20), 20 * k) |
           polygon({at(-20, -22), at(-16, -44), at(-8, -36), at(0, -70), at(9, -40), at(16, -50), at(20, -22)});
}

// The parts overlap so that their union has a single outline. The margins can be small: the cuff
// starts at y = 80 and the palm ends at y = 81.
Shape handShape() {
    const Shape palm = box({52, 66}, 17, 15, 8);
    const Shape finger = capsule({44, 58}, {44, 18}, 6.5f);
    const Shape knuckles = capsule({57, 54}, {57, 60}, 6) | capsule({68, 56}, {68, 62}, 5.5f);
    const Shape thumb = capsule({38, 70}, {26, 56}, 6);
    const Shape cuff = box({54, 86}, 15, 6, 2);
    return palm | finger | knuckles | thumb | cuff;
}

// Painted from back to front: ink disc, rim, face, dividing ring, star, shine. Rim and face both
// shade along x + y, so the light comes from the top left.
void drawCoin(const Pen& pen, const Rgba& gold) {
    const Vec c{50, 50};
    const Rgba ink = gold.darker(0.7f).withAlpha(1.f);
    pen.fill(circle(c, 46), ink);
    pen.shade(circle(c, 43), [&](float x, float y) {
        // The rim is lightest where x + y is 20 or less and darkest from 140 on; the clamp holds
        // the ends.
        return gold.darker(0.25f).mixed(gold.lighter(0.3f), std::clamp(1.f - (x + y - 20) / 120.f, 0.f, 1.f));
    });
    pen.shade(circle(c, 34), [&](float x, float y) {
        return gold.lighter(0.25f).mixed(gold.darker(0.1f), std::clamp((x + y - 30) / 110.f, 0.f, 1.f));
    });
    pen.fill(ring(c, 34, 1.5f), gold.darker(0.45f));
    pen.inked(star({50, 52}, 5, 22, 9), gold.lighter(0.45f), gold.darker(0.4f), 2.f);
    pen.fill((ring(c, 39, 3) & sector(c, 50, 195, 255)), rgb(0xffffff, 0.7f));
}

void drawGem(const Pen& pen, const Rgba& colour) {
    const Rgba ink = colour.darker(0.7f).withAlpha(1.f);
    const Vec tl{28, 24}, tr{72, 24}, l{8, 40}, r{92, 40}, tip{50, 92};
    // The grown outline lies under the facets, which cover its middle and leave a border of 3.5
    // units.
    pen.fill(polygon({tl, tr, r, tip, l}).grown(3.5f), ink);
    const Rgba light = colour.lighter(0.55f), mid = colour, deep = colour.darker(0.3f);
    // Crown: the table and its side facets; pavilion: long facets meeting at the tip.
    pen.fill(polygon({tl, tr, {62, 40}, {38, 40}}), light);
    // Neighbouring facets share corners, so (38, 40) and (62, 40) must change in all the polygons
    // that use them or ink will show through the seam.
    pen.fill(polygon({tl, {38, 40}, l}), mid);
    pen.fill(polygon({tr, r, {62, 40}}), colour.lighter(0.2f));
    pen.fill(polygon({l, {38, 40}, tip}), deep);
    pen.fill(polygon({{38, 40}, {62, 40}, tip}), mid);
    pen.fill(polygon({{62, 40}, r, tip}), colour.darker(0.12f));
    pen.fill(star({66, 30}, 4, 11, 2.5f), rgb(0xffffff, 0.9f));
}

// Built on the first call and kept for the rest of the program, so entries can be held by pointer.
const std::vector<Emblem>& emblems() {
    static const std::vector<Emblem> all = {
        {"pause", pause},       {"play", play},
        {"restart", restart},   {"home", home},
        {"back", back},         {"close", close},
        {"sound", sound},       {"sound-off", soundOff},
        {"music", music},       {"music-off", musicOff},
        {"shield", shield},     {"snowflake", snowflake},
        {"tornado", tornado},   {"flame", flame},
        {"burst", burst},       {"saw", saw},
        {"chainsaw", chainsaw}, {"freeze-gun", freezeGun},
        {"fire-gun", fireGun},  {"laser", laser},
        {"heal", heal},         {"bolt", bolt},
        {"person", person},     {"people", people},
        {"star", starMark},     {"hand", hand},
        {"joystick", joystick}, {"chat", chat},
        {"search", search},     {"video", video},
        {"share", share},       {"coin", coin},
        {"gem", gem},           {"trophy", trophy},
        {"mail", mail},
    };
    return all;
}

// Matches the exact, case-sensitive name and returns null for an unknown one, so callers must
// check before drawing.
const Emblem* findEmblem(const std::string& name) {
    for (const Emblem& e : emblems()) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

}  // namespace assetgen
