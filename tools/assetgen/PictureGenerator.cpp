/*
 * Turns the words of a picture line into settings and draws a placeholder picture from them. parse
 * checks size, style, colour and look in that order and stores the look it found; draw hands the
 * canvas to that look's own function, then adds a name label and a frame dial where the look and
 * style call for them. parse stops at the first problem and may by then have filled some fields of
 * out, so out is meant for use only when it returns true.
 */
#include "tools/assetgen/PictureGenerator.h"

#include <cstdio>

#include "tools/assetgen/Pen.h"

namespace assetgen {

namespace {

constexpr int kMaxSide = 4096;
// drawLabel shrinks a name down to this size and leaves it out if it still does not fit.
constexpr int kSmallestLabel = 7;

// The one list of style words, used by parse and by styleNames in this order. A new style needs a
// row here to be reachable from a manifest, and a case in labelRule.
const struct {
    const char* name;
    PictureStyle style;
} kStyles[] = {
    {"background", PictureStyle::Background}, {"panel", PictureStyle::Panel},
    {"button", PictureStyle::Button},         {"icon", PictureStyle::Icon},
    {"badge", PictureStyle::Badge},           {"character", PictureStyle::Character},
    {"effect", PictureStyle::Effect},         {"spot", PictureStyle::Spot},
};

// Buttons and round icons can be drawn pressed in; things on their own cannot.
bool pressable(const Look& look) {
    // Among icons, a look with an emblem and the unnamed look are the round ones; a named icon
    // without an emblem is a thing on its own.
    return look.style == PictureStyle::Button || (look.style == PictureStyle::Icon && (look.emblem || !*look.name));
}

}  // namespace

bool PictureSettings::parse(const std::vector<std::string>& args, PictureSettings& out, std::string& error) {
    if (args.size() < 3) {
        error =
            "a picture takes a size, a style and a colour, then maybe a look, such as 64x64 character #3a7bd5 zombie";
        return false;
    }
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c makes "64x64px" convert three values, so it is refused. The sides are
    // compared only once both have been read.
    if (std::sscanf(args[0].c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "'" + args[0] + "' is not a size such as 64x64 (each side 1 to " + std::to_string(kMaxSide) + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    bool known = false;
    for (const auto& s : kStyles) {
        if (args[1] == s.name) {
            out.style = s.style;
            known = true;
        }
    }
    if (!known) {
        error = "unknown picture style '" + args[1] + "' (styles: " + styleNames() + ")";
        return false;
    }
    if (!Rgba::parse(args[2], out.colour)) {
        error = "'" + args[2] + "' is not a colour such as #3a7bd5 or #3a7bd580";
        return false;
    }
    std::vector<std::string> rest(args.begin() + 3, args.end());
    // Looks that write words are handled before the rest because their words are free text:
    // otherwise a final "pressed" would be taken off as a flag and a second word refused.
    if (const Look* look = rest.empty() ? nullptr : findLook(out.style, rest[0]); look && look->writesWords) {
        if (rest.size() < 2) {
            error = "the look '" + rest[0] + "' writes words: give them after it";
            return false;
        }
        out.words = rest[1];
        // The manifest was split at blanks, so the words are joined again with single spaces,
        // however many stood between them.
        for (std::size_t i = 2; i < rest.size(); ++i) out.words += " " + rest[i];
        out.look = look;
        return true;
    }
    // Only the last word counts as the flag. When it is the sole word, rest becomes empty and the
    // style's own look is used.
    out.pressed = !rest.empty() && rest.back() == "pressed";
    if (out.pressed) rest.pop_back();
    if (rest.size() > 1) {
        error = "'" + rest[1] + "': a picture has one look, and 'pressed' comes last";
        return false;
    }
    const std::string lookName = rest.empty() ? "" : rest[0];
    out.look = findLook(out.style, lookName);
    if (!out.look) {
        const std::string names = lookNames(out.style);
        error = "a " + args[1] + " has no look '" + lookName + "'" +
                (names.empty() ? std::string(" (it has none)") : " (looks: " + names + ")");
        return false;
    }
    // Comes after the lookup because the answer depends on the look as well as the style.
    if (out.pressed && !pressable(*out.look)) {
        error = "only buttons and round icons can be pressed ('" + args[1] + " " + lookName + "' cannot)";
        return false;
    }
    return true;
}

std::string PictureSettings::styleNames() {
    std::string names;
    for (const auto& s : kStyles) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

Canvas PictureGenerator::draw(const PictureSettings& settings, const std::string& label, FrameMark frame) {
    Canvas canvas(settings.width, settings.height);
    const Look* look = settings.look ? settings.look : findLook(settings.style, "");
    LookInput input;
    input.colour = settings.colour;
    input.frame = frame;
    input.pressed = settings.pressed;
    input.emblem = look->emblem;
    input.text = &text_;
    input.name = label;
    input.words = settings.words;
    // The look paints first, so that the label and the dial lie on top of it.
    look->draw(canvas, input);
    LabelRule rule;
    if (!look->showsName && labelRule(settings, rule)) drawLabel(canvas, label, rule);
    if (!look->animated) drawDial(canvas, frame);
    return canvas;
}

// Where each style writes its name: small, in a corner, clear of what the game puts on top (a button's
// title sits in its middle, a bar's contents fill it). Figures, round things and effects carry none: they
// show what they are, and at play size a name on them is only a smudge.
bool PictureGenerator::labelRule(const PictureSettings& s, LabelRule& rule) {
    const int w = s.width, h = s.height;
    switch (s.style) {
        case PictureStyle::Background:
            // The text grows with the picture within limits: a height of 480 gives size 10, while
            // 720 gives 15, cut to 12.
            rule = {LabelPlace::BottomLeft, std::clamp(h / 48, 9, 12), 6, 5, 0.85f};
            return true;
        case PictureStyle::Panel: {
            // The margins start from the border so that the name clears the frame: for a 400x200
            // panel, 200 / 40 = 5, giving margins of 10 and 8.
            const int border = std::clamp(std::min(w, h) / 40, 2, 6);
            rule = {LabelPlace::TopLeft, std::clamp(h / 14, 7, 11), border + 5, border + 3, 0.8f};
            // The rule is filled in either way, but a panel lower than 48 pixels gets no name.
            return h >= 48;
        }
        case PictureStyle::Button: {
            // Multiplying before dividing matters in whole numbers, as 9 / 100 alone would be 0. A
            // height of 80 gives a lip of 7, text size 10 and margins of 16 and 13.
            const int lip = std::clamp(h * 9 / 100, 2, 8);
            rule = {LabelPlace::BottomRight, std::clamp(h / 8, 7, 10), std::max(6, h / 5), lip + std::max(3, h / 12),
                    0.8f};
            return true;
        }
        case PictureStyle::Icon:
        case PictureStyle::Badge:
        case PictureStyle::Character:
        case PictureStyle::Effect:
        case PictureStyle::Spot:
            return false;
    }
    // The switch has no default, so a compiler can warn about a style left out; this line covers
    // values outside the enum.
    return false;
}

void PictureGenerator::drawLabel(Canvas& canvas, const std::string& label, const LabelRule& rule) {
    const int room = canvas.width() - 2 * rule.marginX;
    // The name is measured again after each step down, so e always belongs to the size that is
    // drawn.
    int size = rule.size;
    TextRenderer::Extent e = text_.measure(label, size);
    while (e.width > room && size > kSmallestLabel) e = text_.measure(label, --size);
    if (e.width > room || e.width == 0) return;  // too small a picture to carry its name legibly

    // Subtracting the descent keeps the tails of letters such as g above the bottom margin.
    int x = rule.marginX, baseline = canvas.height() - rule.marginY - e.descent;
    switch (rule.place) {
        case LabelPlace::BottomLeft:
            break;
        case LabelPlace::BottomRight:
            x = canvas.width() - rule.marginX - e.width;
            break;
        case LabelPlace::TopLeft:
            baseline = rule.marginY + e.ascent;
            break;
    }
    // A dark copy one pixel right and down goes first, so the white name stays readable on pale
    // pictures.
    text_.draw(canvas, label, size, x + 1, baseline + 1, {0.f, 0.f, 0.f, 0.7f * rule.opacity});
    text_.draw(canvas, label, size, x, baseline, {1.f, 1.f, 1.f, rule.opacity});
}

// A small dial in the top right corner whose hand turns once over the series, so that frames which
// look alike can still be told apart.
void PictureGenerator::drawDial(Canvas& c, FrameMark frame) {
    if (frame.count <= 0) return;
    Pen pen(c);
    // A 64x64 picture gets a radius of 5.76; from about 134 pixels on the shorter side it stays at
    // 12.
    const float r = std::clamp(std::min(c.width(), c.height()) * 0.09f, 3.5f, 12.f);
    const Vec centre{c.width() - r - 2.f, r + 2.f};
    pen.fill(circle(centre, r), {0.1f, 0.1f, 0.12f, 0.9f});
    // The smaller white disc leaves a dark ring 1.5 pixels wide; even the smallest dial keeps a
    // face of radius 2.
    pen.fill(circle(centre, r - 1.5f), {1.f, 1.f, 1.f, 0.95f});
    // Frame 0 points up; the hand goes round once over the series, clockwise.
    const float angle = 6.2831853f * frame.phase();
    // y grows downwards, so the cosine is subtracted to point up. Frame 2 of 8 has phase 0.25, a
    // quarter turn, and its hand points right.
    const Vec hand{centre.x + std::sin(angle) * r * 0.75f, centre.y - std::cos(angle) * r * 0.75f};
    pen.fill(capsule(centre, hand, std::max(1.f, r * 0.12f)), {0.1f, 0.1f, 0.12f, 1.f});
}

}  // namespace assetgen
