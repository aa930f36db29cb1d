// Icons that are one thing on their own, with no disc behind: money, arrows, the joystick's parts,
// pointing hands, a spinner and a ring.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Emblems.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Pen.h"

namespace assetgen {

namespace {

void coin(Canvas& c, const LookInput& in) { drawCoin(Pen::square(c, 100), opaque(in.colour)); }

void gem(Canvas& c, const LookInput& in) { drawGem(Pen::square(c, 100).scaled(0.96f, {50, 50}), opaque(in.colour)); }

// A heap that grows along a series (the store's packs): 1, 3, 6, 10 and 15 pieces.
template <typename DrawPiece>
void heap(Canvas& c, const LookInput& in, DrawPiece piece) {
    // Front to back: the middle of the bottom row first, then outwards and upwards.
    static const Vec places[] = {{50, 72}, {34, 72}, {66, 72}, {42, 58}, {58, 58}, {50, 44}, {18, 72}, {82, 72},
                                 {26, 58}, {74, 58}, {34, 44}, {66, 44}, {42, 30}, {58, 30}, {50, 16}};
    static const int sizes[] = {1, 3, 6, 10, 15};
    const int count = in.frame.count > 0 ? sizes[std::min(in.frame.index, 4)] : 6;
    const Pen pen = Pen::square(c, 100);
    pen.fill(ellipse({50, 90}, 12 + 8.f * std::sqrt(static_cast<float>(count)), 6), rgb(0x000000, 0.25f));
    for (int i = count - 1; i >= 0; --i) piece(pen.moved(places[i].x - 16, places[i].y - 16).scaled(0.32f, {0, 0}));
}

void coins(Canvas& c, const LookInput& in) {
    heap(c, in, [&](const Pen& p) { drawCoin(p, opaque(in.colour)); });
}

void gems(Canvas& c, const LookInput& in) {
    heap(c, in, [&](const Pen& p) { drawGem(p, opaque(in.colour)); });
}

// A thick arrow pointing right (the game turns it), lit from above.
void arrow(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Shape shape = polygon({{12, 38}, {54, 38}, {54, 18}, {90, 50}, {54, 82}, {54, 62}, {12, 62}});
    const Rgba colour = opaque(in.colour);
    pen.fill(shape.grown(4).moved(2, 3), rgb(0x000000, 0.3f));
    pen.fill(shape.grown(4), colour.darker(0.65f));
    pen.shade(shape, [&](float, float y) { return colour.lighter(0.3f).mixed(colour.darker(0.2f), (y - 18) / 64); });
    pen.fill(polygon({{16, 42}, {56, 42}, {56, 27}, {80, 48}, {16, 48}}), white(0.3f));
}

// The joystick's thumb: a shiny ball.
void knob(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const Rgba colour = opaque(in.colour);
    pen.fill(circle(mid, 47), colour.darker(0.6f));
    pen.shade(circle(mid, 44), [&](float x, float y) {
        const float d = std::hypot(x - 38, y - 36) / 70.f;
        return colour.lighter(0.4f).mixed(colour.darker(0.35f), std::clamp(d, 0.f, 1.f));
    });
    pen.fill(ring(mid, 30, 1.5f), colour.darker(0.2f).withAlpha(0.6f));
    pen.fill(ellipse({38, 32}, 13, 8).turned(-30, {38, 32}), white(0.65f));
}

// The joystick's base: a see-through disc with a rim and four direction marks.
void pad(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    pen.fill(circle(mid, 48), in.colour.darker(0.5f).withAlpha(std::min(1.f, in.colour.a + 0.2f)));
    pen.shade(circle(mid, 45), [&](float x, float y) {
        const float d = std::hypot(x - 50, y - 50) / 45.f;
        return in.colour.lighter(0.1f).mixed(in.colour.darker(0.25f), d).withAlpha(in.colour.a);
    });
    pen.fill(ring(mid, 42, 1.2f), white(0.45f));
    for (int k = 0; k < 4; ++k) {
        const Shape chevron = polygon({{50, 9}, {60, 20}, {40, 20}}).turned(90.f * k, mid);
        pen.fill(chevron, white(0.75f));
    }
    pen.fill(circle(mid, 14), in.colour.darker(0.35f).withAlpha(std::min(1.f, in.colour.a + 0.2f)));
}

void pointingHand(const Pen& pen, const Rgba& skin) {
    const Rgba ink = opaque(skin).darker(0.7f);
    pen.fill(handShape().grown(3.5f).moved(2, 3), rgb(0x000000, 0.25f));
    pen.inked(handShape(), opaque(skin), ink, 3.5f);
    pen.fill(box({54, 86}, 15, 6, 2), rgb(0x42a5f5));
    pen.fill(capsule({56, 62}, {56, 70}, 0.8f) | capsule({66, 62}, {66, 70}, 0.8f), ink.withAlpha(0.6f));
}

// A hand pointing up with its finger, as a finger on the screen.
void hand(Canvas& c, const LookInput& in) { pointingHand(Pen::square(c, 100), in.colour); }

// The same hand pressing: a little lower, with rings round its fingertip.
void handPress(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    for (float r : {9.f, 15.f}) pen.fill(ring({44, 20}, r, 1.6f), white(0.85f - r / 30.f));
    pointingHand(pen.scaled(0.92f, {44, 20}).moved(0, 4), in.colour);
}

// A joystick: a ball on a stick on a dark base.
void joystick(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Rgba ink = rgb(0x263238);
    pen.inked(ellipse({50, 78}, 36, 13), rgb(0x546e7a), ink, 3);
    pen.fill(ellipse({50, 74}, 30, 8), rgb(0x78909c));
    pen.inked(capsule({50, 74}, {50, 38}, 5), rgb(0xb0bec5), ink, 3);
    pen.inked(circle({50, 30}, 17), opaque(in.colour), ink, 3);
    pen.fill(circle({44, 24}, 6), white(0.6f));
}

// A ring of dots fading round; along a series it turns.
void spinner(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const int dots = 12;
    for (int k = 0; k < dots; ++k) {
        const float a = 2.f * kPi * (static_cast<float>(k) / dots + in.frame.phase()) - kPi / 2;
        const float fade = 0.15f + 0.85f * static_cast<float>(k) / (dots - 1);
        pen.fill(circle({50 + 38 * std::cos(a), 50 + 38 * std::sin(a)}, 4 + 3 * fade),
                 in.colour.withAlpha(in.colour.a * fade));
    }
}

// A bevelled ring with nothing in the middle, to go round something.
void ringItem(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const Vec mid{50, 50};
    const Rgba colour = opaque(in.colour);
    pen.fill(ring(mid, 41, 7.5f), colour.darker(0.6f).withAlpha(in.colour.a));
    pen.shade(ring(mid, 41, 6), [&](float x, float y) {
        return colour.lighter(0.35f)
            .mixed(colour.darker(0.25f), std::clamp((x + y - 20) / 120.f, 0.f, 1.f))
            .withAlpha(in.colour.a);
    });
    pen.fill(ring(mid, 43, 0.8f) & sector(mid, 50, 190, 260), white(0.7f));
}

// The power-up bar's ring with a pale tag inside its left, where the slot's cost is written, so the
// figure reads over whatever icon shows through the ring.
void costRingItem(Canvas& c, const LookInput& in) {
    ringItem(c, in);
    const Pen pen = Pen::square(c, 100);
    const Shape tag = box({35, 50}, 15, 10, 8);
    pen.fill(tag.grown(1.5f), opaque(in.colour).darker(0.6f).withAlpha(in.colour.a));
    pen.fill(tag, rgb(0xfffde7));
}

}  // namespace

const std::vector<Look>& itemLooks() {
    static const std::vector<Look> looks = {
        {"coin", PictureStyle::Icon, coin, false},
        {"gem", PictureStyle::Icon, gem, false},
        {"coins", PictureStyle::Icon, coins, true},
        {"gems", PictureStyle::Icon, gems, true},
        {"arrow", PictureStyle::Icon, arrow, false},
        {"knob", PictureStyle::Icon, knob, false},
        {"pad", PictureStyle::Icon, pad, false},
        {"hand", PictureStyle::Icon, hand, false},
        {"hand-press", PictureStyle::Icon, handPress, false},
        {"joystick", PictureStyle::Icon, joystick, false},
        {"spinner", PictureStyle::Icon, spinner, true},
        {"ring", PictureStyle::Icon, ringItem, false},
        {"cost-ring", PictureStyle::Icon, costRingItem, false},
    };
    return looks;
}

}  // namespace assetgen
