/*
 * Lays UTF-8 text out into shaped lines and draws their glyphs from atlases. relayout() decodes
 * the text, splits it at newlines, wraps and shapes each paragraph and fills lines_; it ends in
 * setContentSize(), whose override calls placeLines() to position the boxes and baselines. draw()
 * only reads that result. A change that affects shaping or wrapping therefore goes through
 * relayout(), while an alignment change needs only placeLines().
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Utf8.h"
#include "engine/base/Values.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/FontMetrics.h"

namespace engine {

namespace {

// Larger text is drawn from glyphs of this size, scaled up.
constexpr int kMaxGlyphPixels = 256;

// A half-open range of indexes into the decoded characters, not into the UTF-8 bytes.
struct Span {
    std::size_t begin;
    std::size_t end;
};

// Closing punctuation, the prolonged sound mark and small kana, which Japanese
// keeps off the start of a line.
bool mayNotStartALine(char32_t c) {
    static const std::u32string kinds =
        U"!),.:;?]}\u3001\u3002\u30FC\u30FB\u3009\u300B\u300D\u300F\u3011\u3015"
        U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\u3041\u3043\u3045\u3047"
        U"\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9"
        U"\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kinds.find(c) != std::u32string::npos;
}

// Opening brackets, which stay with what follows them.
bool mayNotEndALine(char32_t c) {
    static const std::u32string kinds = U"([{\u3008\u300A\u300C\u300E\u3010\u3014\uFF08";
    return kinds.find(c) != std::u32string::npos;
}

// Greedy wrapping of one paragraph [begin, end) at spaces. A word that does not
// fit on a line of its own is cut between characters, at least one per line,
// and not before closing punctuation or after an opening bracket while the
// piece can give a character up. The spaces where a line wraps belong to no line.
template <typename Measure>
void wrapParagraph(const std::u32string& chars, std::size_t begin, std::size_t end, float maxWidth, Measure measure,
                   std::vector<Span>& lines) {
    // Only trailing spaces are cut. In "ab  cd" the second space forms an empty word, so lineEnd
    // can already lie after the first space when "cd" wraps; trimming brings the line back to
    // "ab".
    auto emitTrimmed = [&](std::size_t from, std::size_t to) {
        while (to > from && chars[to - 1] == U' ') --to;
        lines.push_back({from, to});
    };
    bool open = false;       // a line has been started
    bool afterWrap = false;  // the next line starts after a wrap: skip its leading spaces
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin;
    std::size_t wordBegin = begin;
    // The bound is inclusive so that an empty paragraph still gets one pass, with an empty word,
    // and yields a blank line.
    while (wordBegin <= end) {
        std::size_t wordEnd = wordBegin;
        while (wordEnd < end && chars[wordEnd] != U' ') ++wordEnd;
        if (open) {
            // The whole line is measured from its start, so the spaces between its words count
            // towards the width.
            if (measure(lineBegin, wordEnd) > maxWidth) {
                emitTrimmed(lineBegin, lineEnd);
                open = false;
                afterWrap = true;
                // wordBegin has not moved, so the next pass meets the same word with no line open
                // and either starts a line with it, cuts it or skips it as a space.
                continue;  // the word starts the next line
            }
            lineEnd = wordEnd;
        } else if (afterWrap && wordBegin == wordEnd) {
            // a space at the start of a wrapped line
        } else if (measure(wordBegin, wordEnd) <= maxWidth) {
            open = true;
            afterWrap = false;
            lineBegin = wordBegin;
            lineEnd = wordEnd;
        } else {
            std::size_t pieceBegin = wordBegin;
            for (;;) {
                // Starting one character in guarantees progress even when a single character is
                // wider than the line; such a line simply overflows.
                std::size_t pieceEnd = pieceBegin + 1;
                while (pieceEnd < wordEnd && measure(pieceBegin, pieceEnd + 1) <= maxWidth) ++pieceEnd;
                if (pieceEnd == wordEnd) break;
                // If three characters fit, "abc.d" would first cut after "abc" and leave the full
                // stop at the start of a line. Stepping back gives "ab" and then "c.d". At least
                // one character stays in the piece, even if a rule is then broken.
                while (pieceEnd - pieceBegin > 1 &&
                       (mayNotStartALine(chars[pieceEnd]) || mayNotEndALine(chars[pieceEnd - 1]))) {
                    --pieceEnd;
                }
                lines.push_back({pieceBegin, pieceEnd});
                pieceBegin = pieceEnd;
            }
            // The last piece stays open instead of being emitted, so the words after it can share
            // its line.
            open = true;
            afterWrap = false;
            lineBegin = pieceBegin;
            lineEnd = wordEnd;
        }
        wordBegin = wordEnd + 1;
    }
    // Nothing is open when the paragraph ended in spaces that were skipped after a wrap, so they
    // add no blank line. Spaces at the end of a line that did not wrap are kept.
    if (open) lines.push_back({lineBegin, lineEnd});
}

}  // namespace

Label::Label() { setAnchorPoint(Point(0.5f, 0.5f)); }

Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    Label* label = new Label();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        return static_cast<Label*>(label->autorelease());
    }
    label->release();
    return nullptr;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    relayout();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    // Alignment changes neither the shaping nor the wrapping, so the existing lines are only
    // moved.
    hAlignment_ = alignment;
    placeLines();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    vAlignment_ = alignment;
    placeLines();
}

void Label::setContentSize(const Size& size) {
    // The base class stores the size first, because placeLines() reads it back. A size set from
    // outside lasts until the next relayout(), which computes its own.
    Node::setContentSize(size);
    placeLines();
}

void Label::relayout() {
    fonts_ = FontMetrics::withFallbacks(fontName_);
    // The first font alone sets the line height and ascender, so lines stay evenly spaced even
    // where glyphs come from a fallback.
    const FontMetrics& font = *fonts_.front();
    lineHeight_ = font.lineHeight(fontSize_);
    ascender_ = font.ascender(fontSize_);
    lines_.clear();

    // Where each character starts, so lines can be cut from the original bytes.
    std::vector<std::size_t> offsets;
    // offsets is also read at a span's end, which can equal chars.size(), so it must hold one
    // entry more than there are characters.
    const std::u32string chars = utf8::decode(text_, &offsets);
    float widest = 0.f;
    std::size_t paragraph = 0;
    // The extra step at i == chars.size() closes the last paragraph, which has no newline after
    // it. "a\n" thus gives two lines, "a" and an empty one, while an empty text never enters the
    // loop.
    for (std::size_t i = 0; !chars.empty() && i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i] != U'\n') continue;
        // The shaper sees one paragraph and counts from its start, whereas spans count from the
        // start of the text; hence the subtraction of paragraph in each call.
        const TextShaper shaper(chars.data() + paragraph, i - paragraph, fonts_, fontSize_);
        std::vector<Span> spans;
        if (dimensions_.width > 0.f) {
            auto measure = [&](std::size_t from, std::size_t to) {
                return shaper.measure(from - paragraph, to - paragraph);
            };
            wrapParagraph(chars, paragraph, i, dimensions_.width, measure, spans);
        } else {
            spans.push_back({paragraph, i});
        }
        for (const Span& span : spans) {
            ShapedLine shaped = shaper.shape(span.begin - paragraph, span.end - paragraph);
            const std::size_t from = offsets[span.begin];
            LabelLine line;
            // For "né b" cut after the second character, the offsets 0, 1, 3 give substr(0, 3):
            // two characters but three bytes.
            line.text = text_.substr(from, offsets[span.end] - from);
            line.box.size = Size(shaped.width, lineHeight_);
            line.glyphs = std::move(shaped.glyphs);
            widest = std::max(widest, shaped.width);
            lines_.push_back(std::move(line));
        }
        paragraph = i + 1;
    }
    setContentSize(
        Size(dimensions_.width > 0.f ? dimensions_.width : widest,
             dimensions_.height > 0.f ? dimensions_.height : lineHeight_ * static_cast<float>(lines_.size())));
}

void Label::placeLines() {
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    const float block = lineHeight_ * static_cast<float>(lines_.size());
    // top is the upper edge of the block of lines, with y growing upwards. For height 100 and two
    // lines of 20, Center gives (100 + 40) / 2 = 70, so the boxes start at y 50 and 30. A block
    // taller than the content size runs past its edges instead of being cut.
    float top = height;
    if (vAlignment_ == VerticalTextAlignment::Center) top = (height + block) / 2.f;
    if (vAlignment_ == VerticalTextAlignment::Bottom) top = block;

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Rect& box = lines_[i].box;
        float x = 0.f;
        if (hAlignment_ == TextAlignment::Center) x = (width - box.size.width) / 2.f;
        if (hAlignment_ == TextAlignment::Right) x = width - box.size.width;
        box.origin = Point(x, top - lineHeight_ * static_cast<float>(i + 1));
        lines_[i].baseline = box.getMaxY() - ascender_;
    }
}

std::vector<std::string> Label::getLines() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const LabelLine& line : lines_) texts.push_back(line.text);
    return texts;
}

std::vector<Rect> Label::getLineRects() const {
    std::vector<Rect> rects;
    rects.reserve(lines_.size());
    for (const LabelLine& line : lines_) rects.push_back(line.box);
    return rects;
}

void Label::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    // Labels blend over what lies beneath: a transparent one changes nothing.
    if (lines_.empty() || !(fontSize_ > 0.f) || displayedOpacity_ == 0) return;
    // Glyphs are rasterised at the size they cover on the surface, so they stay sharp.
    const float surfaceScale =
        std::sqrt(std::fabs(nodeToSurface.a * nodeToSurface.d - nodeToSurface.b * nodeToSurface.c));
    // The scale is the square root of the transform's area factor, so rotation and mirroring leave
    // it alone and uneven scaling is averaged. Size 20 at scale 2 asks for 40 pixels. The lower
    // bound of 1 keeps the next division defined when the label is scaled to almost nothing.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize_ * surfaceScale)), 1, kMaxGlyphPixels);
    // Converts atlas pixels back to label units, since nodeToSurface applies the scale again: 20 /
    // 40 gives 0.5. It also enlarges glyphs whose pixel size was capped.
    const float toPoints = fontSize_ / static_cast<float>(pixelSize);
    const Color4B colour = DrawList::premultiplied(displayedColor_, displayedOpacity_);
    const std::uint64_t generation = GlyphAtlas::generation();
    for (const LabelLine& line : lines_) {
        for (const ShapedGlyph& glyph : line.glyphs) {
            if (!glyph.font) continue;
            GlyphAtlas& atlas = GlyphAtlas::forFont(*glyph.font, pixelSize);
            const GlyphAtlas::Entry& entry = atlas.glyph(glyph.index);
            // A negative page means there is no picture to draw, and it must not reach the index
            // below.
            if (entry.page < 0) continue;
            const GlyphAtlas::Page& page = atlas.pages()[static_cast<std::size_t>(entry.page)];
            const float left = line.box.getMinX() + glyph.x + static_cast<float>(entry.left) * toPoints;
            // entry.top counts upwards from the baseline: 30 pixels at 0.5 put the glyph's upper
            // edge 15 units above it. The rectangle's origin is its lower left corner, hence top -
            // height further down.
            const float top = line.baseline + glyph.y + static_cast<float>(entry.top) * toPoints;
            const float width = static_cast<float>(entry.width) * toPoints;
            const float height = static_cast<float>(entry.height) * toPoints;
            TextureRect uv;
            // Texture coordinates are fractions of the page: x 64 on a page 256 wide gives 0.25.
            uv.left = static_cast<float>(entry.x) / static_cast<float>(page.width);
            uv.right = static_cast<float>(entry.x + entry.width) / static_cast<float>(page.width);
            uv.top = static_cast<float>(entry.y) / static_cast<float>(page.height);
            uv.bottom = static_cast<float>(entry.y + entry.height) / static_cast<float>(page.height);
            list.addGlyphRect(GlyphPage{&atlas, entry.page, generation}, nodeToSurface,
                              Rect(left, top - height, width, height), uv, colour);
        }
    }
}

void Label::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(String::create(text_), "text");
    state->setObject(String::create(fontName_), "font");
    state->setObject(Number::create(fontSize_), "fontSize");
    // These are the lines after wrapping, so they can show breaks that "text" does not contain.
    Array* lines = Array::create();
    for (const LabelLine& line : lines_) lines->addObject(String::create(line.text));
    state->setObject(lines, "lines");
}

}  // namespace engine
