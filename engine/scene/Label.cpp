#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/base/Values.h"
#include "engine/scene/FontMetrics.h"

namespace engine {

namespace {

// The text's characters, with the byte offset where each starts (and one past
// the last), so lines can be cut from the original bytes.
struct DecodedText {
    std::u32string chars;
    std::vector<std::size_t> offsets;
};

// Invalid UTF-8 reads as one U+FFFD per offending byte.
DecodedText decodeUtf8(const std::string& text) {
    DecodedText out;
    out.chars.reserve(text.size());
    out.offsets.reserve(text.size() + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        out.offsets.push_back(i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length and the smallest character it may encode (no overlong forms).
        std::size_t length = 1;
        char32_t smallest = 0;
        char32_t c = lead;
        if (lead >= 0xf0 && lead < 0xf8) {
            length = 4;
            smallest = 0x10000;
            c = lead & 0x07;
        } else if (lead >= 0xe0 && lead < 0xf0) {
            length = 3;
            smallest = 0x800;
            c = lead & 0x0f;
        } else if (lead >= 0xc0 && lead < 0xe0) {
            length = 2;
            smallest = 0x80;
            c = lead & 0x1f;
        } else if (lead >= 0x80) {
            length = 0;  // a continuation byte or 0xf8..0xff
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        if (!valid || c < smallest || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            c = 0xfffd;
            length = 1;
        }
        out.chars.push_back(c);
        i += length;
    }
    out.offsets.push_back(text.size());
    return out;
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

// Greedy wrapping of one paragraph [begin, end) at spaces. A word that does not
// fit on a line of its own is cut between characters, at least one per line.
// The spaces where a line wraps belong to no line.
template <typename Measure>
void wrapParagraph(const std::u32string& chars, std::size_t begin, std::size_t end, float maxWidth, Measure measure,
                   std::vector<Span>& lines) {
    auto emitTrimmed = [&](std::size_t from, std::size_t to) {
        while (to > from && chars[to - 1] == U' ') --to;
        lines.push_back({from, to});
    };
    bool open = false;       // a line has been started
    bool afterWrap = false;  // the next line starts after a wrap: skip its leading spaces
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin;
    std::size_t wordBegin = begin;
    while (wordBegin <= end) {
        std::size_t wordEnd = wordBegin;
        while (wordEnd < end && chars[wordEnd] != U' ') ++wordEnd;
        if (open) {
            if (measure(lineBegin, wordEnd) > maxWidth) {
                emitTrimmed(lineBegin, lineEnd);
                open = false;
                afterWrap = true;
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
                std::size_t pieceEnd = pieceBegin + 1;
                while (pieceEnd < wordEnd && measure(pieceBegin, pieceEnd + 1) <= maxWidth) ++pieceEnd;
                if (pieceEnd == wordEnd) break;
                lines.push_back({pieceBegin, pieceEnd});
                pieceBegin = pieceEnd;
            }
            open = true;
            afterWrap = false;
            lineBegin = pieceBegin;
            lineEnd = wordEnd;
        }
        wordBegin = wordEnd + 1;
    }
    if (open) lines.push_back({lineBegin, lineEnd});
}

}  // namespace

Label::Label() { anchorPoint_ = Point(0.5f, 0.5f); }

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

void Label::relayout() {
    const FontMetrics& font = FontMetrics::forFont(fontName_);
    lineHeight_ = font.lineHeight(fontSize_);
    lines_.clear();

    const DecodedText decoded = decodeUtf8(text_);
    const std::u32string& chars = decoded.chars;
    auto measure = [&](std::size_t from, std::size_t to) {
        return font.measure(chars.data() + from, chars.data() + to, fontSize_);
    };
    std::vector<Span> spans;
    if (!chars.empty()) {
        std::size_t paragraph = 0;
        for (std::size_t i = 0; i <= chars.size(); ++i) {
            if (i < chars.size() && chars[i] != U'\n') continue;
            if (dimensions_.width > 0.f) {
                wrapParagraph(chars, paragraph, i, dimensions_.width, measure, spans);
            } else {
                spans.push_back({paragraph, i});
            }
            paragraph = i + 1;
        }
    }

    float widest = 0.f;
    for (const Span& span : spans) {
        const std::size_t from = decoded.offsets[span.begin];
        Line line{text_.substr(from, decoded.offsets[span.end] - from), measure(span.begin, span.end)};
        widest = std::max(widest, line.width);
        lines_.push_back(std::move(line));
    }
    setContentSize(
        Size(dimensions_.width > 0.f ? dimensions_.width : widest,
             dimensions_.height > 0.f ? dimensions_.height : lineHeight_ * static_cast<float>(lines_.size())));
}

std::vector<std::string> Label::getLines() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
}

std::vector<Rect> Label::getLineRects() const {
    const float width = contentSize_.width;
    const float height = contentSize_.height;
    const float block = lineHeight_ * static_cast<float>(lines_.size());
    float top = height;
    if (vAlignment_ == VerticalTextAlignment::Center) top = (height + block) / 2.f;
    if (vAlignment_ == VerticalTextAlignment::Bottom) top = block;

    std::vector<Rect> rects;
    rects.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const float w = lines_[i].width;
        float x = 0.f;
        if (hAlignment_ == TextAlignment::Center) x = (width - w) / 2.f;
        if (hAlignment_ == TextAlignment::Right) x = width - w;
        rects.emplace_back(x, top - lineHeight_ * static_cast<float>(i + 1), w, lineHeight_);
    }
    return rects;
}

void Label::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(String::create(text_), "text");
    state->setObject(String::create(fontName_), "font");
    state->setObject(Number::create(fontSize_), "fontSize");
    Array* lines = Array::create();
    for (const Line& line : lines_) lines->addObject(String::create(line.text));
    state->setObject(lines, "lines");
}

}  // namespace engine
