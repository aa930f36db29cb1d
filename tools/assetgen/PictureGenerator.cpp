#include "tools/assetgen/PictureGenerator.h"

#include <cstdio>

namespace assetgen {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kSmallestLabel = 7;

const struct {
    const char* name;
    PictureStyle style;
} kStyles[] = {
    {"background", PictureStyle::Background}, {"panel", PictureStyle::Panel},
    {"button", PictureStyle::Button},         {"icon", PictureStyle::Icon},
    {"character", PictureStyle::Character},   {"spot", PictureStyle::Spot},
};

// Signed distances, negative inside.
float roundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - halfW + radius;
    const float qy = std::fabs(y - cy) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float disc(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.f) * std::min(rx, ry);
}

float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - halfWidth;
}

Box around(float cx, float cy, float halfW, float halfH) {
    return {static_cast<int>(std::floor(cx - halfW - 1)), static_cast<int>(std::floor(cy - halfH - 1)),
            static_cast<int>(std::ceil(cx + halfW + 1)), static_cast<int>(std::ceil(cy + halfH + 1))};
}

void drawBackground(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    const Rgba top = colour.lighter(0.25f), bottom = colour.darker(0.35f);
    c.paint(c.bounds(), [&](float, float y) { return top.mixed(bottom, y / h).withAlpha(1.f); });

    const int cell = std::max(8, static_cast<int>(std::lround(std::min(w, h) / 12.f)));
    const Rgba line = {1.f, 1.f, 1.f, 0.15f};
    for (int x = cell; x < c.width(); x += cell) c.paint({x, 0, x + 1, c.height()}, [&](float, float) { return line; });
    for (int y = cell; y < c.height(); y += cell) c.paint({0, y, c.width(), y + 1}, [&](float, float) { return line; });

    const Rgba centre = {1.f, 1.f, 1.f, 0.35f};
    const int mx = c.width() / 2, my = c.height() / 2;
    c.paint({mx - 1, 0, mx + 1, c.height()}, [&](float, float) { return centre; });
    c.paint({0, my - 1, c.width(), my + 1}, [&](float, float) { return centre; });

    const Rgba frame = colour.darker(0.5f).withAlpha(1.f);
    const auto edge = [&](float, float) { return frame; };
    c.paint({0, 0, c.width(), 2}, edge);
    c.paint({0, c.height() - 2, c.width(), c.height()}, edge);
    c.paint({0, 2, 2, c.height() - 2}, edge);
    c.paint({c.width() - 2, 2, c.width(), c.height() - 2}, edge);
}

void drawPanel(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    const float radius = std::clamp(std::min(w, h) * 0.08f, 3.f, 24.f);
    const float border = std::clamp(std::min(w, h) / 40.f, 2.f, 6.f);
    c.fill(c.bounds(), colour.darker(0.45f),
           [&](float x, float y) { return roundedBox(x, y, w / 2, h / 2, w / 2 - 0.5f, h / 2 - 0.5f, radius); });
    c.fill(c.bounds(), colour.withAlpha(colour.a * 0.94f), [&](float x, float y) {
        return roundedBox(x, y, w / 2, h / 2, w / 2 - border, h / 2 - border, std::max(radius - border, 1.f));
    });
    const float inset = border + 2.f;
    c.fill(c.bounds(), {1.f, 1.f, 1.f, 0.3f}, [&](float x, float y) {
        return std::fabs(roundedBox(x, y, w / 2, h / 2, w / 2 - inset, h / 2 - inset, std::max(radius - inset, 1.f))) -
               0.5f;
    });
}

void drawButton(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    const float radius = std::min(w, h) * 0.3f;
    const float border = std::clamp(h / 16.f, 2.f, 5.f);
    c.fill(c.bounds(), colour.darker(0.4f),
           [&](float x, float y) { return roundedBox(x, y, w / 2, h / 2, w / 2 - 0.5f, h / 2 - 0.5f, radius); });
    const Rgba top = colour.lighter(0.2f), bottom = colour.darker(0.1f);
    c.paint(c.bounds(), [&](float x, float y) {
        const float d = roundedBox(x, y, w / 2, h / 2, w / 2 - border, h / 2 - border, std::max(radius - border, 1.f));
        const Rgba shade = top.mixed(bottom, y / h);
        return shade.withAlpha(shade.a * Canvas::coverage(d));
    });
    const float glossTop = border + 2.f, glossBottom = h * 0.48f;
    c.fill(c.bounds(), {1.f, 1.f, 1.f, 0.2f}, [&](float x, float y) {
        return roundedBox(x, y, w / 2, (glossTop + glossBottom) / 2, w / 2 - border - 3.f, (glossBottom - glossTop) / 2,
                          std::max(radius - border - 3.f, 1.f));
    });
}

void drawIcon(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    const float r = std::min(w, h) / 2 - 1.f;
    const float border = std::max(1.5f, r * 0.12f);
    c.fill(c.bounds(), colour.darker(0.4f), [&](float x, float y) { return disc(x, y, w / 2, h / 2, r); });
    c.fill(c.bounds(), colour, [&](float x, float y) { return disc(x, y, w / 2, h / 2, r - border); });
    const float sx = w / 2 - r * 0.35f, sy = h / 2 - r * 0.35f;
    c.fill(around(sx, sy, r * 0.25f, r * 0.25f), {1.f, 1.f, 1.f, 0.7f},
           [&](float x, float y) { return disc(x, y, sx, sy, r * 0.22f); });
}

void drawCharacter(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    c.fill(c.bounds(), {0.f, 0.f, 0.f, 0.3f},
           [&](float x, float y) { return ellipse(x, y, w / 2, h * 0.9f, w * 0.32f, h * 0.06f); });

    const float halfW = w * 0.34f, halfH = h * 0.38f, radius = std::min(halfW, halfH) * 0.8f;
    const float border = std::max(1.5f, w / 32.f);
    c.fill(c.bounds(), colour.darker(0.45f),
           [&](float x, float y) { return roundedBox(x, y, w / 2, h * 0.5f, halfW, halfH, radius); });
    c.fill(c.bounds(), colour, [&](float x, float y) {
        return roundedBox(x, y, w / 2, h * 0.5f, halfW - border, halfH - border, radius - border);
    });
    c.fill(c.bounds(), colour.lighter(0.3f),
           [&](float x, float y) { return ellipse(x, y, w / 2, h * 0.62f, w * 0.2f, h * 0.18f); });

    const float eyeR = std::min(w, h) * 0.1f;
    for (float side : {-1.f, 1.f}) {
        const float ex = w / 2 + side * w * 0.13f, ey = h * 0.34f;
        c.fill(around(ex, ey, eyeR, eyeR), {1.f, 1.f, 1.f, 1.f},
               [&](float x, float y) { return disc(x, y, ex, ey, eyeR); });
        c.fill(around(ex, ey, eyeR, eyeR), {0.08f, 0.08f, 0.1f, 1.f},
               [&](float x, float y) { return disc(x, y, ex + eyeR * 0.3f, ey, eyeR * 0.5f); });
    }
}

void drawSpot(Canvas& c, const Rgba& colour) {
    const float w = c.width(), h = c.height();
    const float r = std::min(w, h) / 2;
    c.paint(c.bounds(), [&](float x, float y) {
        const float falloff = std::max(0.f, 1.f - std::hypot(x - w / 2, y - h / 2) / r);
        return colour.withAlpha(colour.a * falloff * falloff);
    });
}

}  // namespace

bool PictureSettings::parse(const std::vector<std::string>& args, PictureSettings& out, std::string& error) {
    if (args.size() != 3) {
        error = "a picture takes a size, a style and a colour, such as 64x64 character #3a7bd5";
        return false;
    }
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(args[0].c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "'" + args[0] + "' is not a size such as 64x64 (each side 1 to " + std::to_string(kMaxSide) + ")";
        return false;
    }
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
    out.width = w;
    out.height = h;
    return true;
}

std::string PictureSettings::styleNames() {
    std::string names;
    for (const auto& s : kStyles) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

Canvas PictureGenerator::draw(const PictureSettings& settings, const std::string& label, FrameMark frame) {
    Canvas canvas(settings.width, settings.height);
    const int h = settings.height;
    switch (settings.style) {
        case PictureStyle::Background:
            drawBackground(canvas, settings.colour);
            drawLabel(canvas, label, LabelPlace::BottomLeft, std::clamp(h / 32, 10, 18), 8);
            break;
        case PictureStyle::Panel:
            drawPanel(canvas, settings.colour);
            drawLabel(canvas, label, LabelPlace::TopLeft, std::clamp(h / 10, 8, 14), std::clamp(h / 40, 2, 6) + 5);
            break;
        case PictureStyle::Button:
            drawButton(canvas, settings.colour);
            drawLabel(canvas, label, LabelPlace::Centre, std::clamp(h * 2 / 9, 8, 16), std::clamp(h / 4, 4, 24));
            break;
        case PictureStyle::Icon:
            drawIcon(canvas, settings.colour);
            drawLabel(canvas, label, LabelPlace::Centre, std::clamp(h / 5, 7, 12), 2);
            break;
        case PictureStyle::Character:
            drawCharacter(canvas, settings.colour);
            drawLabel(canvas, label, LabelPlace::Bottom, std::clamp(h / 7, 7, 12), 2);
            break;
        case PictureStyle::Spot:
            drawSpot(canvas, settings.colour);
            break;
    }
    drawDial(canvas, frame);
    return canvas;
}

void PictureGenerator::drawLabel(Canvas& canvas, const std::string& label, LabelPlace place, int preferredSize,
                                 int margin) {
    const int room = canvas.width() - 2 * margin;
    int size = preferredSize;
    TextRenderer::Extent e = text_.measure(label, size);
    while (e.width > room && size > kSmallestLabel) e = text_.measure(label, --size);
    if (e.width > room || e.width == 0) return;  // too small a picture to carry its name legibly

    int x = margin, baseline = canvas.height() - margin - e.descent;
    switch (place) {
        case LabelPlace::BottomLeft:
            break;
        case LabelPlace::TopLeft:
            baseline = margin + e.ascent;
            break;
        case LabelPlace::Centre:
            x = (canvas.width() - e.width) / 2;
            baseline = (canvas.height() + e.ascent - e.descent) / 2;
            break;
        case LabelPlace::Bottom:
            x = (canvas.width() - e.width) / 2;
            break;
    }
    text_.draw(canvas, label, size, x + 1, baseline + 1, {0.f, 0.f, 0.f, 0.7f});
    text_.draw(canvas, label, size, x, baseline, {1.f, 1.f, 1.f, 1.f});
}

void PictureGenerator::drawDial(Canvas& c, FrameMark frame) {
    if (frame.count <= 0) return;
    const float r = std::clamp(std::min(c.width(), c.height()) * 0.12f, 4.f, 18.f);
    const float cx = c.width() - r - 3.f, cy = r + 3.f;
    const Box box = around(cx, cy, r, r);
    c.fill(box, {0.1f, 0.1f, 0.12f, 0.9f}, [&](float x, float y) { return disc(x, y, cx, cy, r); });
    c.fill(box, {1.f, 1.f, 1.f, 0.95f}, [&](float x, float y) { return disc(x, y, cx, cy, r - 1.5f); });
    // Frame 0 points up; the hand goes round once over the series, clockwise.
    const float angle = 6.2831853f * static_cast<float>(frame.index) / static_cast<float>(frame.count);
    const float hx = cx + std::sin(angle) * r * 0.75f, hy = cy - std::cos(angle) * r * 0.75f;
    c.fill(box, {0.1f, 0.1f, 0.12f, 1.f},
           [&](float x, float y) { return segment(x, y, cx, cy, hx, hy, std::max(1.f, r * 0.12f)); });
}

}  // namespace assetgen
