#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextShaper.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// A laid-out line of a label, for drawing.
struct LabelLine {
    std::string text;                 // the line's text as the label was given it (logical order)
    Rect box;                         // in the label's space (origin bottom-left): shaped width by line height
    float baseline = 0.f;             // the baseline's height in the label's space
    std::vector<ShapedGlyph> glyphs;  // in visual order; x from the box's left end, y above the baseline
};

// A text in a TrueType font (see FontMetrics for which file a font name picks,
// and TextShaper for how a line is shaped: direction, fallback fonts, joining).
// The text is UTF-8; "\n" starts a new line. The label keeps it as given, in
// logical order; only its lines' glyphs are in visual order.
//
// Without dimensions each line is as wide as its text, and the content size is
// (widest line, lines × line height). With a width, lines wrap at spaces to fit
// it, and a word wider than the width breaks between characters; the content
// width is then the given width. A given height is the content height; a zero
// height means the lines' own height. Lines are aligned within the content size.
// An empty text has no lines.
class Label : public Node {
public:
    // Lines centred, no fixed size.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                         TextAlignment hAlignment, VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextAlignment hAlignment = TextAlignment::Center,
                        VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The name as given; "thonburi" stays "thonburi" though measured with the default font.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return vAlignment_; }

    // The lines as laid out, after wrapping.
    std::vector<std::string> getLines() const;
    // Each line's box in the label's space (origin bottom-left): its shaped
    // width and the line height, placed by the alignments.
    std::vector<Rect> getLineRects() const;
    float getLineHeight() const { return lineHeight_; }
    // The lines with their boxes, baselines and glyphs, for drawing. The glyphs'
    // fonts live as long as the label keeps this layout.
    const std::vector<LabelLine>& getLaidOutLines() const { return lines_; }

    // A new size places the lines again.
    void setContentSize(const Size& size) override;

    // Each glyph from the glyph atlas of its font at the size the label shows
    // on the surface, in the displayed colour and opacity.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;

    // Adds "text", "font", "fontSize" and "lines".
    void describeState(Dictionary* state) const override;

protected:
    Label();
    ~Label() override;

private:
    // Lays the text out again and sets the content size.
    void relayout();
    // Sets the lines' boxes and baselines from the content size and the alignments.
    void placeLines();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.f;
    Size dimensions_;
    TextAlignment hAlignment_ = TextAlignment::Center;
    VerticalTextAlignment vAlignment_ = VerticalTextAlignment::Top;
    FontList fonts_;  // the label's font and its fallbacks, kept for the glyphs
    std::vector<LabelLine> lines_;
    float lineHeight_ = 0.f;
    float ascender_ = 0.f;
};

}  // namespace engine
