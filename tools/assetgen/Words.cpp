// Pictures that are words: the game's title, the shouts and the note of the story's pages, the makers'
// names and headings.
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Pen.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

namespace {

// Writes `word` as large as fits in `width` x `height` round `centre`, with an ink border `height` / 14
// thick and a drop shadow.
void bigWord(Canvas& c, TextRenderer* text, const std::string& word, Vec centre, float width, float height,
             const Rgba& fill, const Rgba& ink) {
    // The looks that call this pass in.text unchecked; without a renderer they still draw their
    // shapes, only with no letters.
    if (!text || word.empty()) return;
    // Starts at the full height and shrinks a pixel at a time until the width fits and the line
    // box is at most 1.25 times the height. Size 8 is the floor, so a very long word may still
    // stick out.
    int size = std::max(8, static_cast<int>(height));
    TextRenderer::Extent e = text->measure(word, size);
    while ((e.width > width || e.ascent + e.descent > height * 1.25f) && size > 8) e = text->measure(word, --size);
    const int x = static_cast<int>(centre.x - e.width / 2.f);
    // Centres the whole line box: with centre 50, ascent 30 and descent 10 the baseline is 60 and
    // the line spans 30 to 70.
    const int baseline = static_cast<int>(centre.y + (e.ascent - e.descent) / 2.f);
    // The border follows the fitted size: 56 gives 4 pixels, anything below 28 gives 1.
    const int reach = std::max(1, size / 14);
    // Shadow, border and fill must be drawn in this order, each covering part of the one before.
    text->draw(c, word, size, x + reach * 2, baseline + reach * 2, rgb(0x000000, 0.45f));
    // The border is the word stamped at each offset in a square, so a reach of 4 costs 81 draws.
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) text->draw(c, word, size, x + dx, baseline + dy, ink);
    }
    text->draw(c, word, size, x, baseline, fill);
}

// The word a picture's name stands for: "2Oh" says "Oh", "QuillmarkLogo" says "Quillmark".
std::string wordOf(const std::string& name) {
    // A name of digits alone finds no other character; the min turns that into an empty word,
    // where substr would otherwise throw.
    std::string word = name.substr(std::min(name.find_first_not_of("0123456789"), name.size()));
    const std::string logo = "Logo";
    // The strict comparison keeps a name that is just Logo from becoming empty.
    if (word.size() > logo.size() && word.compare(word.size() - logo.size(), logo.size(), logo) == 0) {
        word.resize(word.size() - logo.size());
    }
    return word;
}

// The last word of a name, where a capital starts it: "hDTips" says "Tips".
std::string lastWordOf(const std::string& name) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1]))) {
            start = i;
        }
        // The last capital of a run starts a word when a small letter follows, which splits hDTips
        // before the T. In newHUD no small letter follows, so HUD stays whole. Later starts
        // replace earlier ones, and a name without any start is returned entire.
        if (std::isupper(static_cast<unsigned char>(name[i - 1])) &&
            std::isupper(static_cast<unsigned char>(name[i])) && i + 1 < name.size() &&
            std::islower(static_cast<unsigned char>(name[i + 1]))) {
            start = i;
        }
    }
    return name.substr(start);
}

// A screen's heading plate: a rounded plate with the last word of its name in white capitals.
void heading(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const Rgba colour = opaque(in.colour), ink = colour.darker(0.6f);
    const Shape plate = box({w / 2, h / 2}, w / 2 - 2, h / 2 - 2, h * 0.2f);
    // The ink is filled under the whole plate, not just round it, so a translucent plate lets it
    // show through.
    pen.fill(plate.grown(1.5f), ink.withAlpha(std::max(in.colour.a, 0.9f)));
    pen.shade(plate, [&](float, float y) {
        return colour.lighter(0.25f).mixed(colour.darker(0.2f), y / h).withAlpha(in.colour.a);
    });
    std::string word = lastWordOf(in.name);
    for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    bigWord(c, in.text, word, {w / 2, h / 2}, w * 0.7f, h * 0.5f, white(), ink);
}

// The game's name in bone-white capitals on a torn banner that drips.
void title(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    // The bottom 18 percent is kept for the drips, so mid is the centre of the banner and not of
    // the canvas.
    const float drip = h * 0.18f;
    const Vec mid{w / 2, (h - drip) / 2};
    const Rgba colour = in.colour, ink = opaque(colour.darker(0.7f));
    // The two waves add up to at most 2.6, which stays within the reach of 3 and the inset of 4.
    const Shape banner = box(mid, w / 2 - 4, (h - drip) / 2 - 4, h * 0.06f)
                             .roughened(
                                 mid, [](float a) { return 1.6f * std::sin(a * 37.f) + std::sin(a * 23.f + 1.f); }, 3);
    Shape shape = banner;
    for (int k = 0; k < 9; ++k) {
        // The fixed hash seed puts the drips in the same places on every run. The steps of 0.105
        // are larger than the jitter of 0.03, so they keep their order from left to right.
        const float x = w * (0.08f + 0.105f * k + 0.03f * unitHash(k, 0, 71));
        const float length = drip * (0.3f + 0.65f * unitHash(k, 1, 71)), r = std::max(2.f, h * 0.02f);
        // Each drip starts at the banner's middle so that no gap opens under the ragged edge. Stem
        // and drop end at the same depth: at h = 100 that is between 84.4 and 96.1, which leaves
        // room for the 2 of ink.
        shape = shape | capsule({x, mid.y}, {x, h - drip + length - r - 3}, r) |
                circle({x, h - drip + length - r * 1.3f - 3}, r * 1.3f);
    }
    pen.fill(shape.grown(2.f), ink.withAlpha(std::max(colour.a, 0.9f)));
    pen.shade(shape, [&](float, float y) { return colour.lighter(0.15f).mixed(colour.darker(0.25f), y / h); });
    // Uses the banner without its drips, so the highlight runs as one closed line inside it.
    pen.fill(banner.grown(-6.f).outline(0.8f), white(0.18f));
    bigWord(c, in.text, "HARROWDALE", mid, w * 0.86f, h * 0.42f, rgb(0xf3e9d2), ink);
}

// A comic burst with the name's word shouted on it: "3brains" cries "BRAINS!".
void shout(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const Vec mid{w / 2, h / 2};
    std::vector<Vec> points;
    const int spikes = 14;
    for (int i = 0; i < spikes * 2; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / (spikes * 2), jitter = 0.9f + 0.1f * unitHash(i, 0, 72);
        // Even corners are tips at 0.9 to 1 of the radius, odd ones valleys at 0.666 to 0.74, so
        // jitter never turns a valley into a tip.
        const float reach = (i % 2 ? 0.74f : 1.f) * jitter;
        points.push_back({mid.x + std::cos(a) * (w / 2 - 4) * reach, mid.y + std::sin(a) * (h / 2 - 4) * reach});
    }
    const Shape burst = polygon(points);
    const Rgba colour = opaque(in.colour), ink = colour.darker(0.72f);
    pen.fill(burst.grown(2.5f), ink.withAlpha(std::max(in.colour.a, 0.9f)));
    pen.shade(burst, [&](float x, float y) {
        // Scaled by the canvas size, d is 0 in the centre and 1 at the middle of each side; the
        // blend is complete at about 0.71.
        const float d = std::hypot((x - mid.x) / w, (y - mid.y) / h) * 2.f;
        return colour.lighter(0.45f).mixed(colour, std::min(d * 1.4f, 1.f)).withAlpha(in.colour.a);
    });
    std::string word = wordOf(in.name);
    for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // An all-digit name leaves no word, and the burst then stays blank instead of showing a lone
    // exclamation mark.
    if (!word.empty()) word += "!";
    bigWord(c, in.text, word, mid, w * 0.62f, h * 0.34f, white(), ink);
}

// `words` broken into lines of at most `width` pixels at `size`.
std::vector<std::string> wrapped(TextRenderer* text, const std::string& words, int size, float width) {
    std::vector<std::string> lines;
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        // Greedy filling: a word joins the last line if the result still fits. A single word wider
        // than the line gets a line to itself, so the caller has to check widths again.
        if (!lines.empty() && text->measure(lines.back() + " " + word, size).width <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

// A note pinned to the page, its words written on it in dark ink, wrapped and as large as they fit.
void note(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const Rgba paper = in.colour, ink = opaque(paper.darker(0.85f));
    const Shape sheet = box({w / 2, h / 2}, w / 2 - 3, h / 2 - 3, h * 0.06f);
    pen.fill(sheet.grown(1.5f), ink.withAlpha(std::max(paper.a, 0.9f)));
    pen.shade(sheet, [&](float, float y) { return paper.lighter(0.1f).mixed(paper.darker(0.08f), y / h); });
    pen.fill(circle({w / 2, h * 0.1f}, std::max(2.f, h * 0.045f)), rgb(0xc62828));
    if (!in.text || in.words.empty()) return;
    const float room = w * 0.86f, height = h * 0.72f;
    int size = static_cast<int>(height);
    std::vector<std::string> lines;
    TextRenderer::Extent e;
    // Each smaller size wraps the words anew, since more of them fit on a line. With 72 pixels of
    // height, three lines of 20 fit and four do not. At size 8 the search ends whether or not the
    // text fits.
    for (;; --size) {
        lines = wrapped(in.text, in.words, size, room);
        e = in.text->measure(lines.front(), size);
        bool fits = (e.ascent + e.descent) * static_cast<float>(lines.size()) <= height;
        for (const std::string& line : lines) fits = fits && in.text->measure(line, size).width <= room;
        if (fits || size <= 8) break;
    }
    const int lineHeight = e.ascent + e.descent;
    // Centres the block of lines: for h = 100 and three lines of 20 with ascent 16, the top is 20
    // and the baselines are 36, 56 and 76.
    int baseline = static_cast<int>(h / 2 - lineHeight * static_cast<float>(lines.size()) / 2.f) + e.ascent;
    for (const std::string& line : lines) {
        const int x = static_cast<int>(w / 2 - in.text->measure(line, size).width / 2.f);
        in.text->draw(c, line, size, x, baseline, ink);
        baseline += lineHeight;
    }
}

// A maker's plate: a round mark with the initial and the name beside it.
void wordmark(Canvas& c, const LookInput& in) {
    Pen pen(c);
    const float w = c.width(), h = c.height();
    const Rgba colour = opaque(in.colour), ink = colour.darker(0.7f);
    const Shape plate = box({w / 2, h / 2}, w / 2 - 2, h / 2 - 2, h * 0.22f);
    pen.fill(plate.grown(1.5f), ink);
    pen.shade(plate, [&](float, float y) { return colour.lighter(0.2f).mixed(colour.darker(0.15f), y / h); });
    const float r = h * 0.34f;
    const Vec mark{h * 0.5f, h / 2};
    pen.inked(circle(mark, r), colour.lighter(0.6f), ink, 2.f);
    pen.fill(ring(mark, r * 0.78f, std::max(1.f, r * 0.05f)), colour.withAlpha(0.6f));
    const std::string word = wordOf(in.name);
    if (word.empty()) return;
    bigWord(c, in.text, word.substr(0, 1), mark, r * 1.3f, r * 1.1f, white(), ink);
    // The name gets the space right of the mark: at 300 x 100 it is centred on 200 with 180 to
    // fill, from 110 to 290.
    bigWord(c, in.text, word, {(h + w) / 2, h / 2}, w - h * 1.2f, h * 0.4f, white(), ink);
}

}  // namespace

const std::vector<Look>& wordLooks() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The drawing functions are private to this file and are reached through this
    // table.
    static const std::vector<Look> looks = {
        {"title", PictureStyle::Panel, title, false, nullptr, true},
        {"shout", PictureStyle::Panel, shout, false, nullptr, true},
        {"wordmark", PictureStyle::Panel, wordmark, false, nullptr, true},
        {"heading", PictureStyle::Panel, heading, false, nullptr, true},
        {"note", PictureStyle::Panel, note, false, nullptr, true, true},
    };
    return looks;
}

}  // namespace assetgen
