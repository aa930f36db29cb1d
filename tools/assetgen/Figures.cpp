// The people of the arena and the bonus crystal, seen from above in a 128-unit square. The player
// and the zombies face +x, as the level turns them; the friend faces -x, towards the player.
#include <cmath>

#include "tools/assetgen/Figures.h"

#include "tools/assetgen/Emblems.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Pen.h"

namespace assetgen {

namespace {

// Paints the top-view people, the zombie's animations, the front-view title zombie and the bonus
// crystal as shapes on a canvas. figureLooks pairs each picture name with a function that makes a
// pen, takes its progress, phase or index from the frame where it moves, and calls a shared
// routine such as zombieFigure or playerFigure. Later shapes cover earlier ones, so the order of
// calls is the order of depth. Effects that recolour or fade a whole figure draw it on a canvas of
// its own first and then lay that over the target. No state is kept between frames: irregular
// details come from unitHash with fixed seeds, and the frame index joins in where they should
// jump.
constexpr float kInk = 2.8f;

// A figure drawn in its own units, its middle put at the middle of the square and enlarged to fill it.
Pen figurePen(Canvas& c, Vec middle, float scale) {
    // The steps act on a drawn point from last to first: the middle is taken off, the rest is
    // scaled, then 64 is added. With the zombie's middle of 72 and scale of 1.2, a hand at x 99
    // lands at (99 - 72) * 1.2 + 64 = 96.4.
    return Pen::square(c, 128).moved(64, 64).scaled(scale, {0, 0}).moved(-middle.x, -middle.y);
}

// The shift of 3 and 4 is in the pen's own units, so it turns, scales and mirrors with the pen
// that is passed in.
void groundShadow(const Pen& pen, Vec at, float rx, float ry, float alpha = 0.28f) {
    pen.fill(ellipse({at.x + 3, at.y + 4}, rx, ry), rgb(0x000000, alpha));
}

// An arm from the shoulder to the hand: a sleeve over the upper part, bare skin below.
void arm(const Pen& pen, Vec shoulder, Vec hand, float sleeve, const Rgba& cloth, const Rgba& skin, const Rgba& ink) {
    // The bare arm runs the whole way and the sleeve, one unit thicker, is laid over its upper
    // part, so no joint has to be matched. `sleeve` is the covered share from 0 to 1. The hand
    // comes last to hide the arm's round end.
    pen.inked(capsule(shoulder, hand, 5.5f), skin, ink, kInk);
    pen.inked(capsule(shoulder, lerp(shoulder, hand, sleeve), 6.5f), cloth, ink, kInk);
    pen.inked(circle(hand, 6), skin, ink, kInk);
}

// ---- the zombie -------------------------------------------------------------------------------------------

struct ZombiePose {
    // At 1 the upper hand is at x 106 and the lower at 92, 7 units either side of the resting 99.
    // "Upper" means the smaller y.
    float swing = 0.f;   // -1..1: the upper arm ahead when positive
    float stride = 0.f;  // -1..1: the upper foot ahead when positive
    // Makes zombieFigure stop after the hands, at the same places they have on the whole figure,
    // so zombieRise can show them breaking through alone.
    bool handsOnly = false;
};

const Rgba kZombieShirt = rgb(0x6a4f7a);
const Rgba kZombieHair = rgb(0x263020);
const Rgba kBrain = rgb(0xe57373);
const Rgba kEye = rgb(0xff1744);

// The three fingers fan out from 3.5 to 5.5 units apart per step and go under the palm, which
// hides their roots.
void zombieHand(const Pen& pen, Vec hand, const Rgba& skin, const Rgba& ink) {
    for (int k = -1; k <= 1; ++k) {
        pen.inked(capsule({hand.x + 3, hand.y + k * 3.5f}, {hand.x + 12, hand.y + k * 5.5f}, 1.9f), skin.darker(0.15f),
                  ink, 1.8f);
    }
    pen.inked(circle(hand, 6.5f), skin, ink, kInk);
}

// Green, ragged, arms reaching ahead, red eyes and a wound on the head.
void zombieFigure(const Pen& pen, const Rgba& skinColour, const ZombiePose& pose) {
    // The colour is made opaque because the parts overlap heavily; a see-through skin would show
    // the arm inside the hand and the shoulders under the head. Outline and wounds are derived
    // from it, so they follow any colour asked for.
    const Rgba skin = opaque(skinColour), ink = skin.darker(0.74f), rot = skin.darker(0.3f);
    const Vec hands[2] = {{99 + 7 * pose.swing, 45}, {99 - 7 * pose.swing, 83}};
    if (pose.handsOnly) {
        for (const Vec& h : hands) zombieHand(pen, h, skin, ink);
        return;
    }
    // Feet go first, so that torso and head cover all but the toes. `-side` makes a positive
    // stride carry the upper foot forward: at stride 1 its centre is at 62 + 13 = 75 and the lower
    // foot's at 49.
    for (int side : {-1, 1}) {
        const float ahead = 13.f * pose.stride * static_cast<float>(-side);
        pen.inked(ellipse({62 + ahead, 64 + side * 13.f}, 10, 6), rgb(0x3e2f25), ink, kInk);
    }
    // The wave swings the edge by at most 1.7 + 1.1 = 2.8, within the 3 given as the last
    // argument. Each roughened call here keeps its wave within that last number; keep the two in
    // step when changing one.
    const Shape torso =
        ellipse({54, 64}, 16, 28)
            .roughened(
                {54, 64}, [](float a) { return 1.7f * std::sin(a * 11.f) + 1.1f * std::sin(a * 7.f + 1.3f); }, 3.f);
    pen.inked(torso, kZombieShirt, ink, kInk);
    pen.fill(circle({46, 46}, 3.4f), rot);
    pen.fill(ellipse({49, 83}, 4.5f, 2.6f), skin.darker(0.1f));
    pen.fill(ellipse({42, 70}, 5, 3), kZombieShirt.darker(0.3f));
    for (int side : {-1, 1}) {
        const Vec shoulder{58, 64 + side * 25.f}, hand = hands[side < 0 ? 0 : 1];
        pen.inked(capsule(shoulder, hand, 5.5f), skin, ink, kInk);
        const Shape sleeve = capsule(shoulder, lerp(shoulder, hand, 0.4f), 7.f)
                                 .roughened(
                                     shoulder, [](float a) { return 1.2f * std::sin(a * 9.f); }, 1.5f);
        pen.inked(sleeve, kZombieShirt, ink, kInk);
        zombieHand(pen, hand, skin, ink);
    }
    // The head comes after the arms so that it lies over the shoulders, and before its wounds,
    // hair and eyes, which would otherwise vanish beneath it.
    pen.inked(circle({59, 64}, 16.5f), skin, ink, kInk);
    pen.fill(circle({52, 55}, 4.5f), rot);
    pen.fill(circle({61, 75}, 3), rot);
    pen.inked(circle({50, 67}, 5), kBrain, ink, 1.2f);
    pen.fill(capsule({47, 66}, {52, 68}, 0.8f) | capsule({49, 70}, {53, 65}, 0.8f), kBrain.darker(0.3f));
    for (int k = 0; k < 3; ++k)
        pen.fill(ellipse({45.f + k, 56.f + k * 8.f}, 4, 2.4f).turned(25.f * (k - 1), {45, 64}), kZombieHair);
    // Each eye is three discs from large to small, a faint glow, the red and a bright point; in
    // the reverse order only the red would remain visible.
    for (int side : {-1, 1}) {
        const Vec eye{72, 64 + side * 6.5f};
        pen.fill(circle(eye, 4.6f), kEye.withAlpha(0.35f));
        pen.fill(circle(eye, 2.7f), kEye);
        pen.fill(circle(eye, 1.f), rgb(0xffee58));
    }
}

// The middle lies ahead of the body to leave room for the reaching arms. With the hand swung fully
// forward a fingertip is near x 120, which lands at about 121.5 of the square's 128.
Pen zombiePen(Canvas& c) { return figurePen(c, {72, 64}, 1.2f); }

void standingZombie(const Pen& pen, const Rgba& skin) {
    groundShadow(pen, {58, 64}, 26, 34);
    zombieFigure(pen, skin, {});
}

// ---- ice for frozen zombies -------------------------------------------------------------------------------

const Rgba kIce = rgb(0xe1f5fe, 0.55f);
const Rgba kIceEdge = rgb(0x4fc3f7, 0.95f);
const Rgba kFrost = rgb(0xb3e5fc);

// The same point that zombiePen puts at the centre of the square, so the ice grows and breaks
// about the middle of the picture.
constexpr Vec kIceMiddle{72, 64};

// Eleven corners at even angles, each 38 to 43 units from the middle for hashes from 0 to 1. The
// outline is rebuilt on every call and relies on equal arguments giving equal hashes; otherwise
// the block would change shape from frame to frame.
Shape iceBlock() {
    std::vector<Vec> points;
    for (int i = 0; i < 11; ++i) points.push_back(polar(kIceMiddle, 38 + 5 * unitHash(i, 0, 41), i * 360.f / 11 + 10));
    return polygon(points);
}

void drawIce(const Pen& pen, float cracks) {
    const Shape block = iceBlock();
    pen.fill(block, kIce);
    pen.fill(block.outline(0.9f), kIceEdge);
    pen.fill(polygon({{44, 36}, {64, 28}, {52, 46}}), rgb(0xffffff, 0.4f));
    for (int i = 0; i < 4; ++i) {
        pen.fill(capsule(polar(kIceMiddle, 14, i * 90.f + 30), polar(kIceMiddle, 36, i * 90.f + 40), 0.7f) & block,
                 rgb(0xffffff, 0.55f));
    }
    // Zero means whole ice, as while freezing. Above it the value stretches the cracks outwards:
    // at 1 they aim 44 units from the middle, past the block's furthest corner, and the
    // intersection with the block trims them.
    if (cracks <= 0.f) return;
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.f + 20 * unitHash(i, 1, 41);
        const Vec from = polar(kIceMiddle, 6, a), bend = polar(kIceMiddle, 22 * cracks, a + 12),
                  to = polar(kIceMiddle, 44 * cracks, a - 6);
        pen.fill((capsule(from, bend, 1.1f) | capsule(bend, to, 1.1f)) & block, rgb(0x01579b, 0.8f));
    }
}

// The zombie grown over with ice: `cold` 0..1 tints it, the block shows within `reach` of the middle.
void frozenZombie(const Pen& pen, const Rgba& skin, float cold, float reach, float cracks) {
    // The zombie gets its own layer so that the frost tint touches nothing already on the target.
    // The layer has the target's size because the pen's mapping is reused on it unchanged.
    Canvas layer(pen.canvas().width(), pen.canvas().height());
    const Pen inLayer = pen.onto(layer);
    standingZombie(inLayer, skin);
    // Frost takes each pixel's own alpha, so empty pixels stay empty and soft edges keep their
    // softness. Even at full cold just 0.65 of the tint is mixed in, which leaves the figure's
    // colours readable.
    layer.recolour([&](int, int, Rgba c) { return c.mixed(kFrost.withAlpha(c.a), cold * 0.65f); });
    // The ice is drawn after the tint so it keeps its own colours. A reach of 0 leaves it out,
    // which the thaw uses to get a cold zombie without a block; anything past 43 shows the whole
    // block.
    if (reach > 0.f) drawIce(inLayer.clipped(circle(kIceMiddle, reach)), cracks);
    // This lays the whole layer down without going through the pen. When iceBreaking passes a
    // clipped pen, the clip can therefore act only on the drawing into the layer above.
    pen.canvas().layOver(layer, 1.f);
}

// ---- the zombie's series ----------------------------------------------------------------------------------

void zombieStanding(Canvas& c, const LookInput& in) { standingZombie(zombiePen(c), in.colour); }

// A shuffle: arms and feet swing in turn while the body rocks.
void zombieWalk(Canvas& c, const LookInput& in) {
    // Both waves run through whole turns over one phase, so the end of the series meets its start.
    // The body stretches twice per cycle, by 3 percent at most, while arms and feet swing once.
    const float s = std::sin(2.f * kPi * in.frame.phase());
    const float bob = 1.f + 0.03f * std::cos(4.f * kPi * in.frame.phase());
    const Pen pen = zombiePen(c).turned(5.f * s, {56, 64}).scaled(bob, {56, 64});
    groundShadow(pen, {58, 64}, 26, 34);
    zombieFigure(pen, in.colour, {s, s, false});
}

// Out of the ground: the earth cracks, hands break through, then the zombie climbs up and the clods settle.
void zombieRise(Canvas& c, const LookInput& in) {
    const Pen pen = zombiePen(c);
    const float t = in.frame.progress();
    const Rgba earth = rgb(0x6d4c32);
    // Earth, hole and cracks share a canvas so that they fade as one; faded singly, the earth
    // would show through the hole. The fade runs from 0.6 to the end, while the zombie is
    // finishing its climb.
    Canvas mound(c.width(), c.height());
    const Pen dirt = pen.onto(mound);
    dirt.inked(ellipse({66, 64}, 34, 31)
                   .roughened(
                       {66, 64}, [](float a) { return 2.5f * std::sin(a * 9.f); }, 3),
               earth, earth.darker(0.5f), 2.f);
    dirt.fill(circle({66, 64}, 6 + 18 * smoothstep(0.f, 0.35f, t)), rgb(0x2b1d14));
    for (int k = 0; k < 6; ++k) {
        const float a = k * 60.f + 17, length = 12 + 20 * smoothstep(0.f, 0.3f, t);
        dirt.fill(capsule(polar({66, 64}, 8, a), polar({66, 64}, length, a + 8), 1.4f), rgb(0x2b1d14));
    }
    c.layOver(mound, 1.f - smoothstep(0.6f, 1.f, t));

    Canvas body(c.width(), c.height());
    // Drives the climb from 0.3 to 0.9 of the series: the figure grows from 0.45 to full size, its
    // shadow darkens, and the earth colour mixed into it falls from half to nothing.
    const float rise = smoothstep(0.3f, 0.9f, t);
    // Scaling is about the body's middle, so the zombie seems to come nearer to the viewer and
    // does not slide across the hole.
    const Pen up = pen.onto(body).scaled(0.45f + 0.55f * rise, {58, 64});
    if (t < 0.3f) {
        // Only the hands have broken through, in the hole.
        zombieFigure(pen.onto(body).moved(-32, 0).scaled(0.6f + t, {99, 64}), in.colour, {0.f, 0.f, true});
    } else {
        groundShadow(up, {58, 64}, 26, 34, 0.28f * rise);
        zombieFigure(up, in.colour, {});
    }
    body.recolour([&](int, int, Rgba p) { return p.mixed(earth.withAlpha(p.a), 0.5f * (1.f - rise)); });
    // Opacity starts at about 0.93, since t + 0.1 is already most of the way to 0.12, and is full
    // from t = 0.02. The hands are thus visible in the very first frame.
    c.layOver(body, smoothstep(0.f, 0.12f, t + 0.1f));

    for (int k = 0; k < 8; ++k) {
        const float a = k * 45.f + 30 * unitHash(k, 0, 43), reach = 20 + 18 * t;
        pen.inked(circle(polar({66, 64}, reach, a), 2.5f + 2 * unitHash(k, 1, 43)), earth.withAlpha(1.f - t),
                  earth.darker(0.5f).withAlpha(1.f - t), 1.f);
    }
}

// Struck by the laser: reddening, then crumbling away into sparks.
void zombieLaser(Canvas& c, const LookInput& in) {
    const Pen pen = zombiePen(c);
    const float t = in.frame.progress();
    // The glow falls to zero exactly at the circle's radius of 40, so it has no visible rim. Its
    // strength also drops with time, from 0.45 to 0.18 at the centre.
    pen.shade(circle({66, 64}, 40), [&](float x, float y) {
        const float d = std::hypot(x - 66, y - 64) / 40.f;
        return kEye.withAlpha(0.45f * (1.f - d) * (1.f - 0.6f * t));
    });
    Canvas body(c.width(), c.height());
    standingZombie(pen.onto(body), in.colour);
    // The crumbs are measured in canvas pixels, as recolour hands over pixel positions. A canvas
    // 256 pixels wide gets crumbs of 8 pixels; below 96 pixels the floor of 3 keeps them from
    // shrinking to single dots.
    const float block = std::max(3.f, c.width() / 32.f);
    body.recolour([&](int x, int y, Rgba p) {
        const float h = unitHash(static_cast<int>(x / block), static_cast<int>(y / block), 44);
        // A crumb disappears once the threshold passes its fixed hash, and the threshold only
        // rises, so it never comes back. It runs from -0.08, where nothing is missing, to 1.02,
        // where everything is gone. Crumbs within 0.12 of their turn are lightened, which gives
        // the glowing edge.
        const float edge = h - (t * 1.1f - 0.08f);
        if (edge < 0.f) return p.withAlpha(0.f);
        const Rgba hot = p.mixed(kEye.withAlpha(p.a), 0.25f + 0.5f * t);
        return edge < 0.12f ? hot.lighter(0.6f) : hot;
    });
    c.layOver(body, 1.f);
    const float x = 34 + 66 * t;
    pen.fill(box({x, 64}, 5, 42, 4), kEye.withAlpha(0.35f));
    pen.fill(box({x, 64}, 1.6f, 42, 1.5f), rgb(0xffebee, 0.9f));
    for (int k = 0; k < 7; ++k) {
        // The frame index is part of the hash, so the sparks take new places in every frame where
        // the body's crumbs stay put.
        const Vec at{32 + 72 * unitHash(k, in.frame.index, 45), 28 + 72 * unitHash(k, in.frame.index, 46)};
        pen.fill(star(at, 4, 4.5f, 1.2f, 45.f * k), rgb(0xffcdd2, 0.9f * (0.3f + 0.7f * t)));
    }
}

// Caught by fire: flames flare up, the zombie chars and shrinks into a heap of ash.
void zombieBurn(Canvas& c, const LookInput& in) {
    const Pen pen = zombiePen(c);
    const float t = in.frame.progress();
    // The heap is painted first, under the body, and is complete at 0.8, when the body has barely
    // begun its fade from 0.75. The zombie therefore leaves ash behind and never an empty spot.
    const float ash = smoothstep(0.5f, 0.8f, t);
    if (ash > 0.f) {
        pen.fill(ellipse({58, 66}, 20, 15)
                     .roughened(
                         {58, 66}, [](float a) { return 2.f * std::sin(a * 6.f); }, 2),
                 rgb(0x4a4440, ash));
        for (int k = 0; k < 6; ++k) {
            pen.fill(circle({48 + 20 * unitHash(k, 0, 47), 58 + 14 * unitHash(k, 1, 47)}, 1.8f),
                     rgb(0xff7043, ash * (0.5f + 0.5f * std::sin(k + in.frame.index * 1.7f))));
        }
    }
    Canvas body(c.width(), c.height());
    // Used for the body and again for the flames, so the fire shrinks with what it burns, down to
    // 0.45 of its size.
    const float shrink = 1.f - 0.55f * smoothstep(0.5f, 1.f, t);
    standingZombie(pen.onto(body).scaled(shrink, {58, 64}), in.colour);
    const float charred = smoothstep(0.08f, 0.6f, t) * 0.9f;
    body.recolour([&](int, int, Rgba p) { return p.mixed(rgb(0x1a1410, p.a), charred); });
    c.layOver(body, 1.f - smoothstep(0.75f, 1.f, t));

    // Rises over the first 0.12 and dies away from 0.65 on, so it is zero at both ends. Flames
    // that come out smaller than 2 units are then skipped.
    const float blaze = smoothstep(0.f, 0.12f, t) * (1.f - smoothstep(0.65f, 1.f, t));
    for (int k = 0; k < 7; ++k) {
        const Vec base = polar({58, 70}, 16 * unitHash(k, 2, 47) + 6, k * 51.f);
        const float flicker = 0.75f + 0.25f * std::sin(in.frame.index * 2.1f + k * 1.9f);
        const float size = (20 + 12 * unitHash(k, 3, 47)) * blaze * flicker * shrink;
        if (size < 2.f) continue;
        pen.fill(flameShape(base, size), rgb(0xff5722, 0.9f));
        pen.fill(flameShape({base.x, base.y - size * 0.05f}, size * 0.65f), rgb(0xffa000, 0.95f));
        pen.fill(flameShape({base.x, base.y - size * 0.08f}, size * 0.32f), rgb(0xfff59d));
    }
    for (int k = 0; k < 3; ++k) {
        // The three puffs run a third of a cycle apart. Each fades to nothing as its rise nears 1,
        // so the jump back to the bottom when fmod wraps cannot be seen.
        const float rise = std::fmod(t * 1.5f + k * 0.33f, 1.f);
        const float alpha = 0.35f * smoothstep(0.3f, 0.5f, t) * (1.f - rise);
        if (alpha > 0.f) pen.fill(circle({50 + k * 10.f, 60 - 30 * rise}, 6 + 6 * rise), rgb(0x9e9e9e, alpha));
    }
}

// Cut by the chainsaw: a slash, the two halves part and turn, splashes fly, then all fades.
void zombieSlice(Canvas& c, const LookInput& in) {
    const Pen pen = zombiePen(c);
    const float t = in.frame.progress();
    const Vec from{38, 22}, to{86, 106};  // the cut, through the middle of the body
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // The unit vector at right angles to the cut. The cut spans 48 by 84 units, about 96.7 long,
    // so this is roughly (0.87, -0.50); distances multiplied by it stay true distances.
    const Vec across{(to.y - from.y) / length, -(to.x - from.x) / length};
    const float apart = 10 * smoothstep(0.05f, 0.6f, t), twist = 8 * smoothstep(0.05f, 0.8f, t);

    Canvas body(c.width(), c.height());
    const Pen layer = pen.onto(body);
    groundShadow(layer, {58, 64}, 26 + apart, 34);
    for (float side : {-1.f, 1.f}) {
        // Each half moves up to 10 units its own way, opening a gap of 20, and turns by up to 8
        // degrees in the opposite sense to the other.
        const Pen half = layer.moved(across.x * apart * side, across.y * apart * side).turned(twist * side, {58, 64});
        // Swapping the two ends selects the other side of the cut. The choice has to agree with
        // the sign used for the movement, or the halves would slide across each other instead of
        // parting.
        const Shape keep = side > 0 ? halfPlane(to, from, 200) : halfPlane(from, to, 200);
        // The clip is set on the pen that has already been moved and turned, so it travels with
        // its half. The whole zombie is then drawn twice and each pass keeps its own side, with no
        // need for a split version of the figure.
        const Pen cut = half.clipped(keep);
        zombieFigure(cut, in.colour, {});
        // The raw edge is a strip along the cut, limited to the torso and head outlines so that it
        // does not stick out past the body.
        cut.fill(capsule(from, to, 2.5f) & (ellipse({54, 64}, 18, 31) | circle({58, 64}, 16)), rgb(0x7cb342));
    }
    for (int k = 0; k < 10; ++k) {
        const Vec on = lerp(from, to, 0.25f + 0.5f * unitHash(k, 0, 48));
        const float side = k % 2 ? 1.f : -1.f,
                    out = 4 + 20 * smoothstep(0.f, 0.7f, t) * (0.5f + 0.5f * unitHash(k, 1, 48));
        pen.fill(circle({on.x + across.x * out * side, on.y + across.y * out * side}, 1.8f + 2.5f * unitHash(k, 2, 48)),
                 rgb(0x558b2f, 0.95f));
    }
    c.layOver(body, 1.f - smoothstep(0.72f, 1.f, t));
    // The flash fades to exactly zero at 0.35, so it ends without a jump, and the condition keeps
    // its alpha from going negative. It goes straight onto the target, apart from the body's own
    // fade.
    if (t < 0.35f)
        pen.fill(capsule(lerp(from, to, 0.05f), lerp(from, to, 0.95f), 2.5f), rgb(0xffffff, 1.f - t / 0.35f));
}

// Freezing: the skin pales and an ice block grows out from the middle.
void zombieFreeze(Canvas& c, const LookInput& in) {
    const float t = in.frame.progress();
    const Pen pen = zombiePen(c);
    // The visible circle grows from 10 to 72 units. The block reaches 43 at most, so it is whole a
    // little before half of the series, while the skin goes on paling until 0.8.
    frozenZombie(pen, in.colour, smoothstep(0.f, 0.8f, t), 10 + 62 * smoothstep(0.f, 0.9f, t), 0.f);
    for (int k = 0; k < 6; ++k) {
        // Each glint waits for its own hash and then stays, so they gather as time goes on. The
        // added 0.15 lets those with low hashes appear at once.
        if (unitHash(k, 0, 49) > t + 0.15f) continue;
        const Vec at{34 + 76 * unitHash(k, 1, 49), 30 + 68 * unitHash(k, 2, 49)};
        pen.fill(star(at, 4, 5, 1.2f, 20.f * in.frame.index), rgb(0xffffff, 0.9f));
    }
}

// Ice pieces sliding off outwards; `shatter` breaks the zombie with them, otherwise it thaws.
void iceBreaking(Canvas& c, const LookInput& in, bool shatter) {
    const float t = in.frame.progress();
    const Pen pen = zombiePen(c);
    // Stays 0 until 0.15, so the pieces first sit in place looking like one block while, in the
    // thaw, the cracks spread; only then do they part.
    const float out = smoothstep(0.15f, 1.f, t);
    if (!shatter) {
        Canvas body(c.width(), c.height());
        // The thaw keeps one whole zombie under the pieces, warming back to its own colours. Reach
        // 0 leaves out its ice, since the loop below draws the ice as separate pieces.
        frozenZombie(pen.onto(body), in.colour, 1.f - smoothstep(0.25f, 1.f, t), 0.f, 0.f);
        c.layOver(body, 1.f);
    }
    Canvas pieces(c.width(), c.height());
    const Pen layer = pen.onto(pieces);
    const int count = shatter ? 7 : 6;
    for (int i = 0; i < count; ++i) {
        const float a0 = i * 360.f / count + 14 * unitHash(i, 0, 50),
                    a1 = (i + 1) * 360.f / count + 14 * unitHash(i + 1, 0, 50);
        const Vec dir = polar({0, 0}, 1, (a0 + a1) / 2);
        const float push = (shatter ? 12.f : 10.f) * out * (0.8f + 0.4f * unitHash(i, 1, 50));
        const Vec centre = polar(kIceMiddle, 22, (a0 + a1) / 2);
        const Pen piece = layer.moved(dir.x * push, dir.y * push)
                              .turned((unitHash(i, 2, 50) - 0.5f) * 60 * out, centre)
                              .scaled(shatter ? 1.f - 0.45f * out : 1.f, centre);
        // The clip comes after the moves, so a wedge carries its share of the picture along. Its
        // radius of 80 goes well past both the block and the reaching hands.
        const Pen cut = piece.clipped(sector(kIceMiddle, 80, a0, a1));
        if (shatter) {
            // Every wedge draws the complete frozen zombie on a fresh layer and keeps just its
            // slice, so seven pieces mean seven full drawings per frame. Cracks are shown only
            // until the pieces move; after that the gaps take their place.
            frozenZombie(cut, in.colour, 1.f, 100.f, out > 0.f ? 0.f : 1.f);
        } else {
            // The cracks begin at about a quarter of their length, because of the added 0.05, and
            // are full by t = 0.1, before anything moves.
            drawIce(cut, t < 0.15f ? smoothstep(0.f, 0.15f, t + 0.05f) : 1.f);
        }
    }
    c.layOver(pieces, 1.f - smoothstep(shatter ? 0.55f : 0.4f, 1.f, t));
    if (!shatter && t > 0.2f) {
        for (int k = 0; k < 5; ++k) {
            const Vec at = polar(kIceMiddle, 26 + 16 * unitHash(k, 3, 50), k * 72.f + 20);
            pen.fill(ellipse({at.x, at.y + 12 * t}, 2.2f, 3.2f), rgb(0x4fc3f7, 0.8f * (1.f - t)));
        }
    }
}

// These two give the shared routine the plain canvas-and-input form that the table of looks needs.
void zombieThaw(Canvas& c, const LookInput& in) { iceBreaking(c, in, false); }
void zombieShatter(Canvas& c, const LookInput& in) { iceBreaking(c, in, true); }

// ---- the zombie of the title -------------------------------------------------------------------------------

}  // namespace

// One big eye, a stitched grin.
void zombieFace(const Pen& pen, const Rgba& skinColour) {
    const Rgba skin = opaque(skinColour), ink = skin.darker(0.75f);
    const float w = 1.8f;
    for (int side : {-1, 1}) {
        // The arms go up and outwards and are painted before the body, so the shirt covers the
        // shoulder ends.
        const Vec shoulder{50 + side * 19.f, 64}, elbow{50 + side * 33.f, 46}, hand{50 + side * 36.f, 22};
        pen.inked(capsule(shoulder, elbow, 5.5f) | capsule(elbow, hand, 5), skin, ink, w);
        pen.inked(capsule(shoulder, lerp(shoulder, elbow, 0.55f), 6.5f)
                      .roughened(
                          shoulder, [](float a) { return 1.2f * std::sin(a * 9.f); }, 1.5f),
                  kZombieShirt, ink, w);
        for (int k = -1; k <= 1; ++k) {
            pen.inked(capsule(hand, {hand.x + k * 4.5f, hand.y - 10}, 1.9f), skin.darker(0.12f), ink, 1.4f);
        }
        pen.inked(circle(hand, 6), skin, ink, w);
    }
    // The shirt runs down to y 104, past the 100-unit square, so its lower edge is cut off in a
    // still picture; zombieLogo hides it with a clip.
    const Shape body = polygon({{31, 58}, {69, 58}, {75, 104}, {25, 104}})
                           .roughened(
                               {50, 80}, [](float a) { return 1.5f * std::sin(a * 13.f); }, 2);
    pen.inked(body, kZombieShirt, ink, w);
    pen.fill(polygon({{44, 58}, {56, 58}, {50, 72}}), skin.darker(0.1f));
    pen.fill(circle({40, 84}, 3.5f) | circle({60, 92}, 2.5f), skin.darker(0.2f));
    pen.inked(circle({50, 38}, 21), skin, ink, w);
    pen.fill(circle({38, 30}, 5) | circle({58, 50}, 3.5f), skin.darker(0.22f));
    pen.inked(circle({61, 21}, 6), kBrain, ink, 1.2f);
    for (int k = 0; k < 4; ++k) {
        pen.fill(ellipse({40.f + k * 5.f, 18.5f - (k % 2) * 1.5f}, 3.5f, 2.2f)
                     .turned(-30.f + 20.f * k, {40.f + k * 5.f, 18}),
                 kZombieHair);
    }
    pen.inked(circle({41, 36}, 7), rgb(0xfff8e1), ink, 1.5f);
    pen.fill(circle({42, 37}, 3.5f), kEye);
    pen.fill(circle({42, 37}, 1.3f), rgb(0x1a1a1a));
    pen.inked(circle({60, 37}, 4), rgb(0xfff8e1), ink, 1.5f);
    // A drooping lid: a skin-coloured slice of the same circle over its upper part. The pupil
    // follows, so the lid does not cover it.
    pen.fill(circle({60, 37}, 4) & box({60, 33}, 5, 3), skin.darker(0.15f));
    pen.fill(circle({60, 38.5f}, 1.6f), kEye);
    const Shape mouth = ellipse({51, 50}, 12, 5);
    pen.inked(mouth, rgb(0x3e1f1f), ink, 1.2f);
    for (int k = -2; k <= 2; ++k) pen.fill(box({51 + k * 4.5f, 47}, 1.6f, 2, 0.5f) & mouth, rgb(0xfff8e1));
    for (int k = -1; k <= 1; ++k) pen.fill(capsule({51 + k * 7.f, 54}, {51 + k * 7.f, 57}, 0.6f), ink);
}

namespace {

// The title's zombie breaks out of the ground: cracks, the hands, then the rest, and the earth settles.
void zombieLogo(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 100);
    const float t = in.frame.progress();
    const Rgba earth = rgb(0x6d4c32), dark = rgb(0x2b1d14);
    const float ground = 84.f;
    // The mound is painted twice: whole here, behind the zombie, and its front part again after
    // the body, so the zombie stands in the earth rather than on it.
    pen.inked(ellipse({50, ground + 4}, 46, 9), earth, earth.darker(0.5f), 1.5f);
    for (int k = 0; k < 5; ++k) {
        const float x = 22 + k * 14.f, length = 3 + 10 * smoothstep(0.f, 0.3f, t);
        pen.fill(capsule({x, ground + 2}, {x + (k % 2 ? 4.f : -4.f), ground + 2 + length * 0.5f}, 0.8f), dark);
    }
    const float rise = 70.f * (1.f - smoothstep(0.15f, 0.95f, t));
    Canvas body(c.width(), c.height());
    // The clip is fixed before the figure is moved, so the zombie slides up through a still window
    // that ends at y 92, 8 below the ground line. At rest the shirt's edge is at 104 - 6 = 98,
    // still outside it.
    const Pen above = pen.onto(body).clipped(box({50, ground / 2}, 60, ground / 2 + 8));
    // Even at the full drop of 70 - 6 = 64 the fingers drawn at y 12 would be at 76, above the
    // ground line of 84. The condition holds them back while there are only cracks to see.
    if (t > 0.12f) zombieFace(above.moved(0, rise - 6), in.colour);
    c.layOver(body, 1.f);
    pen.inked(ellipse({50, ground + 4}, 46, 9) & box({50, ground + 9}, 48, 6), earth, earth.darker(0.5f), 1.5f);
    for (int k = 0; k < 7; ++k) {
        // Clods thrown up and out, falling back.
        const float start = 0.1f + 0.1f * unitHash(k, 0, 54), u = std::clamp((t - start) / 0.6f, 0.f, 1.f);
        if (u <= 0.f || u >= 1.f) continue;
        const float side = k % 2 ? 1.f : -1.f;
        // The height follows u * (1 - u), zero at both ends and highest halfway at 60 * 0.25 * 1.6
        // = 24 units, so a clod leaves the ground and returns to it while drifting outwards.
        const Vec at{50 + side * (10 + 32 * u * (0.6f + 0.4f * unitHash(k, 1, 54))), ground - 60 * u * (1 - u) * 1.6f};
        pen.inked(circle(at, 2 + 1.5f * unitHash(k, 2, 54)), earth, earth.darker(0.5f), 0.8f);
    }
}

// ---- the player -------------------------------------------------------------------------------------------

enum class Weapon { Pistol, FreezeGun, FireGun, Chainsaw };

const Rgba kPlayerSkin = rgb(0xf1c08e);
const Rgba kPlayerInk = rgb(0x1f2430);
const Rgba kCap = rgb(0xd84343);
const Rgba kPack = rgb(0x6b7b3a);
const Rgba kSteel = rgb(0x455a64);

// The weapon in the hands, under the hands; `colour` is the power-up's.
void weapon(const Pen& pen, Weapon kind, const Rgba& colour, float phase) {
    const Rgba ink = kPlayerInk;
    // Each weapon has to have its handle near x 89, where playerFigure puts both hands. A kind
    // without a case here would leave those hands empty.
    switch (kind) {
        case Weapon::Pistol:
            pen.inked(box({98, 64}, 11, 3.8f, 1.5f), kSteel, ink, kInk);
            pen.fill(box({97, 62.6f}, 8, 1, 0.5f), rgb(0x90a4ae));
            break;
        case Weapon::FreezeGun:
        case Weapon::FireGun:
            // A big gun in the power-up's colour, held at the back, its tank on top.
            pen.inked(box({111, 64}, 19, 7, 3.5f), kSteel, ink, kInk);
            pen.fill(box({113, 61}, 15, 1.4f, 0.7f), rgb(0x90a4ae));
            pen.inked(box({131, 64}, 3, 5.5f, 1.5f), rgb(0x263238), ink, kInk);
            pen.inked(circle({110, 64}, 9.5f), opaque(colour), ink, kInk);
            pen.fill(circle({107, 61}, 3.2f), rgb(0xffffff, 0.6f));
            break;
        case Weapon::Chainsaw: {
            pen.inked(capsule({108, 64}, {132, 64}, 6.5f), rgb(0xb0bec5), ink, kInk);
            for (int i = 0; i < 7; ++i) {
                // Teeth sit 4 units apart and move forward by that much over one phase; fmod
                // brings them back to the start of the bar. At phase 0.5 the tooth with i = 2 is
                // at 108 + 10 = 118, and the last one has just wrapped to 108.
                const float x = 108 + std::fmod((i + phase) * 4.f, 26.f);
                pen.inked(polygon({{x - 2.5f, 58}, {x, 54}, {x + 2.5f, 58}}), rgb(0x78909c), ink, 1.f);
                pen.inked(polygon({{x - 2.5f, 70}, {x, 74}, {x + 2.5f, 70}}), rgb(0x78909c), ink, 1.f);
            }
            pen.fill(capsule({112, 64}, {128, 64}, 2), rgb(0x78909c));
            pen.inked(box({96, 64}, 11, 10, 4), opaque(colour), ink, kInk);
            pen.fill(box({93, 61}, 5, 3, 1.5f), rgb(0xffffff, 0.35f));
            pen.inked(capsule({86, 50}, {86, 78}, 2.5f), rgb(0x263238), ink, 1.5f);
            break;
        }
    }
}

// Armed, in a red cap, with a backpack.
void playerFigure(const Pen& pen, const Rgba& shirtColour, Weapon kind, const Rgba& weaponColour, float phase) {
    const Rgba shirt = opaque(shirtColour), ink = kPlayerInk;
    groundShadow(pen, {58, 64}, 26, 32);
    pen.inked(box({37, 64}, 8, 17, 5), kPack, ink, kInk);
    pen.fill(box({35, 64}, 2, 12, 1), kPack.darker(0.3f));
    pen.inked(ellipse({56, 64}, 17, 29), shirt, ink, kInk);
    pen.fill(ellipse({58, 50}, 7, 5), shirt.lighter(0.2f));
    // The weapon goes over the body but before the arms, so that the fists close over its handle.
    weapon(pen, kind, weaponColour, phase);
    const Vec grips[2] = {{89, 58}, {89, 70}};
    for (int side : {-1, 1}) {
        arm(pen, {58, 64 + side * 25.f}, grips[side < 0 ? 0 : 1], 0.35f, shirt, kPlayerSkin, ink);
    }
    for (int side : {-1, 1}) pen.inked(circle({60, 64 + side * 14.5f}, 3.2f), kPlayerSkin, ink, 2.f);
    pen.inked(circle({60, 64}, 15), kPlayerSkin, ink, kInk);
    pen.inked(ellipse({70, 64}, 7.5f, 12.5f), kCap.darker(0.25f), ink, kInk);
    // The crown is the head's own circle cut off at x 67, so it never spills over the outline, and
    // it covers the back of the peak drawn just before.
    pen.fill(circle({60, 64}, 15) & box({44, 64}, 23, 20), kCap);
    pen.fill(capsule({47, 64}, {66, 64}, 0.9f), kCap.darker(0.3f));
    pen.fill(circle({58, 64}, 2), kCap.lighter(0.3f));
}

void player(Canvas& c, const LookInput& in) {
    // The pistol uses neither a colour nor a phase, so both are passed blank.
    playerFigure(figurePen(c, {68, 64}, 1.3f), in.colour, Weapon::Pistol, {}, 0.f);
}

// The armed player stands at the back of its square, to leave room for what the weapon shoots; it shows
// at the size of the player's own picture in the level.
Pen armedPen(Canvas& c) { return figurePen(c, {90, 64}, 0.92f); }

// Tied to armedPen: a point at x 132.4 on the barrel's end lands at (132.4 - 90) * 0.92 + 64 =
// 103. Changing that pen or the guns' length means working this out again.
constexpr Vec kMuzzle{103, 64};  // the tip of the big guns, in the square's units

void playerFreezeGun(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 128);
    // The shirt colour is fixed here because in.colour belongs to the weapon. The figure uses
    // armedPen while the spray uses the plain square pen, the units of kMuzzle.
    playerFigure(armedPen(c), rgb(0x3a7bd5), Weapon::FreezeGun, in.colour, 0.f);
    for (int k = 0; k < 9; ++k) {
        // The nine bits are spread evenly along the stream, and each starts again at the muzzle on
        // reaching its end, so the loop has no seam. The furthest are centred at x 120 with a
        // radius of 6.5, just inside the square.
        const float u = std::fmod(k / 9.f + in.frame.phase(), 1.f);
        const Vec at{kMuzzle.x + 2 + 15 * u, kMuzzle.y + (unitHash(k, 0, 51) - 0.5f) * 36 * u};
        const float alpha = 0.9f * (1.f - 0.55f * u);
        if (k % 3 == 0) {
            pen.fill(snowflakeShape(at, 3.5f + 3 * u, 0.9f), rgb(0xffffff, alpha));
        } else {
            pen.fill(circle(at, 2.5f + 4 * u), opaque(in.colour).lighter(0.5f).withAlpha(alpha * 0.85f));
        }
    }
}

void playerFireGun(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 128);
    playerFigure(armedPen(c), rgb(0x3a7bd5), Weapon::FireGun, in.colour, 0.f);
    const float flicker = 2.f * kPi * in.frame.phase();
    const struct {
        float size;
        uint32_t colour;
    } tongues[] = {{22, 0xff3d00}, {17, 0xff9100}, {11, 0xffd600}, {5, 0xfffde7}};
    for (const auto& tongue : tongues) {
        // Each tongue pulses between 0.76 and 1 of its size, offset by that size so the four do
        // not beat together. The tongues are listed large to small, since each is painted over the
        // one before.
        const float size = tongue.size * (0.88f + 0.12f * std::sin(flicker + tongue.size));
        const Shape fire =
            flameShape({0, 0}, size)
                .roughened(
                    {0, -size * 0.3f}, [=](float a) { return 1.4f * std::sin(a * 5.f + flicker * 2.f); }, 1.5f)
                .turned(90, {0, 0})
                .moved(kMuzzle.x - 1, kMuzzle.y);
        pen.fill(fire, rgb(tongue.colour, 0.95f));
    }
}

void playerChainsaw(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 128);
    playerFigure(armedPen(c), rgb(0x3a7bd5), Weapon::Chainsaw, in.colour, in.frame.phase());
    for (int k = 0; k < 4; ++k) {
        // With the frame index in the hash, roughly a third of the sparks drop out in each frame,
        // differently every time, which makes them flicker.
        if (unitHash(k, in.frame.index, 52) < 0.35f) continue;
        const float a = -40 + 80 * unitHash(k, in.frame.index, 53);
        // These are the square's units again: the bar's tip at 138.5 in the figure lands at about
        // 108.6, so the sparks start just beyond it.
        const Vec from = polar({110, 64}, 3, a), to = polar({110, 64}, 10, a);
        pen.fill(capsule(from, to, 0.9f), rgb(0xffd54f, 0.95f));
    }
}

// ---- the friend -------------------------------------------------------------------------------------------

// Waving for help with one arm up; drawn facing +x, then turned round.
void friendFigure(const Pen& facingRight, const Rgba& shirtColour, bool female) {
    const Pen pen = facingRight.mirrored(64);
    const Rgba shirt = opaque(shirtColour), ink = rgb(0x2a2024);
    const Rgba skin = female ? rgb(0xf6cfa8) : rgb(0xd9a070), hair = female ? rgb(0xb5542a) : rgb(0x4e342e);
    // The shadow uses the unmirrored pen, so it falls to the same side as everyone else's; with
    // the mirrored pen its shift would point the other way. Its centre of 68 is already placed for
    // the turned body.
    groundShadow(facingRight, {68, 64}, 24, 30);
    if (female) {
        // The ponytail comes before the body so that it lies beneath the shoulders and head.
        pen.inked(capsule({44, 64}, {24, 64}, 6) | circle({21, 64}, 7.5f), hair, ink, kInk);
        pen.fill(circle({36, 64}, 3.6f), shirt.darker(0.2f));
    }
    pen.inked(ellipse({58, 64}, 16, 27), shirt, ink, kInk);
    arm(pen, {60, 88}, {74, 97}, 0.4f, shirt, skin, ink);

    // The waving arm, raised to the side, the open hand and two strokes of motion.
    const Vec shoulder{60, 40}, elbow{67, 26}, hand{77, 15};
    pen.inked(capsule(shoulder, elbow, 5.5f) | capsule(elbow, hand, 5), skin, ink, kInk);
    pen.inked(capsule(shoulder, lerp(shoulder, elbow, 0.6f), 6.5f), shirt, ink, kInk);
    // Negative angles are the four fingers, 10 units long; the single positive one is the thumb,
    // at 7.
    for (float a : {-150.f, -115.f, -85.f, -55.f, 10.f}) {
        const float length = a > 0 ? 7.f : 10.f;
        pen.inked(capsule(hand, polar(hand, length, a), 2.2f), skin, ink, 1.8f);
    }
    pen.inked(circle(hand, 6), skin, ink, kInk);
    for (float r : {14.f, 19.f}) pen.fill(ring(hand, r, 1.1f) & sector(hand, r + 3, -20, 40), ink.withAlpha(0.75f));

    pen.inked(circle({60, 64}, 14.5f), skin, ink, kInk);
    pen.inked(circle({74.5f, 64}, 2.6f), skin, ink, 1.4f);
    if (female) {
        pen.fill(circle({58, 64}, 16) & box({44, 64}, 21, 20), hair);
        pen.fill(ellipse({64, 50.5f}, 6, 3.5f) | ellipse({64, 77.5f}, 6, 3.5f), hair);
    } else {
        pen.fill((circle({60, 64}, 15) & box({43, 64}, 22, 20))
                     .roughened(
                         {60, 64}, [](float a) { return 1.2f * std::sin(a * 12.f); }, 1.5f),
                 hair);
    }
}

// The x of 64 is also the mirror's axis, so turning the figure does not shift it. The y of 54 is
// midway between the raised fingertips, near 3, and the edge of the lower hand at 103.
Pen friendPen(Canvas& c) { return figurePen(c, {64, 54}, 1.15f); }

void friendMale(Canvas& c, const LookInput& in) { friendFigure(friendPen(c), in.colour, false); }
void friendFemale(Canvas& c, const LookInput& in) { friendFigure(friendPen(c), in.colour, true); }

// ---- the bonus crystal ------------------------------------------------------------------------------------

// A gem lying on its shadow, glowing, a glint moving over its facets from frame to frame.
void crystal(Canvas& c, const LookInput& in) {
    const Pen pen = Pen::square(c, 128);
    const float pulse = 0.8f + 0.2f * std::sin(2.f * kPi * in.frame.phase());
    pen.fill(ellipse({64, 100}, 30, 8), rgb(0x000000, 0.3f));
    pen.shade(circle({64, 60}, 50), [&](float x, float y) {
        const float d = std::hypot(x - 64, y - 60) / 50.f;
        // Squaring the fall-off gathers the light round the gem and brings it gently to zero at
        // the edge of the circle.
        return in.colour.withAlpha(0.4f * pulse * (1.f - d) * (1.f - d));
    });
    // The gem is drawn in a 100-unit square, so at 0.76 its middle of 50 becomes 38. Taking 38 off
    // the target point centres it on (64, 60), the same spot as the glow.
    drawGem(pen.moved(64 - 38, 60 - 38).scaled(0.76f, {0, 0}), opaque(in.colour));
    const Vec glints[] = {{46, 40}, {74, 50}, {60, 78}};
    const Vec at = glints[in.frame.index % 3];
    pen.fill(star(at, 4, 12 * pulse, 2.2f), rgb(0xffffff, 0.95f));
}

}  // namespace

const std::vector<Look>& figureLooks() {
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference. The last flag is true for exactly those looks whose function reads in.frame; a
    // new animated look needs it set too.
    static const std::vector<Look> looks = {
        {"player", PictureStyle::Character, player, false},
        {"player-freezegun", PictureStyle::Character, playerFreezeGun, true},
        {"player-firegun", PictureStyle::Character, playerFireGun, true},
        {"player-chainsaw", PictureStyle::Character, playerChainsaw, true},
        {"zombie", PictureStyle::Character, zombieStanding, false},
        {"zombie-walk", PictureStyle::Character, zombieWalk, true},
        {"zombie-rise", PictureStyle::Character, zombieRise, true},
        {"zombie-laser", PictureStyle::Character, zombieLaser, true},
        {"zombie-burn", PictureStyle::Character, zombieBurn, true},
        {"zombie-slice", PictureStyle::Character, zombieSlice, true},
        {"zombie-freeze", PictureStyle::Character, zombieFreeze, true},
        {"zombie-thaw", PictureStyle::Character, zombieThaw, true},
        {"zombie-shatter", PictureStyle::Character, zombieShatter, true},
        {"friend", PictureStyle::Character, friendMale, false},
        {"friend-female", PictureStyle::Character, friendFemale, false},
        {"crystal", PictureStyle::Character, crystal, true},
        {"zombie-logo", PictureStyle::Character, zombieLogo, true},
    };
    return looks;
}

}  // namespace assetgen
