#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/FontMetrics.h"

struct hb_buffer_t;

namespace engine {

// A glyph placed on a line.
struct ShapedGlyph {
    const FontMetrics* font = nullptr;  // the face that draws it
    unsigned int index = 0;             // its glyph in that face
    float x = 0.f;                      // pen position, in points from the line's left end
    float y = 0.f;                      // offset above the baseline, in points (marks)
    std::uint32_t character = 0;        // the first character it draws: an index into the line's characters
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
    float width = 0.f;                // the sum of the shaped advances
};

// Shapes the lines of one paragraph of text.
//
// - Direction: the bidi pass (FriBidi) resolves the whole paragraph with a
//   left-to-right base direction. Runs of Arabic read right to left inside it,
//   with their numbers left to right; neutral characters at a line's ends stand
//   where the text puts them, so a colon written first in an Arabic caption
//   shows at its left end. Spaces at the end of a line take the base direction.
// - Fonts: each character is set in the first font of the list that has it,
//   else in the first font (its missing glyph); a mark or a format character
//   stays in the font of the character before it.
// - Shaping: each run of one direction, font and script is shaped by HarfBuzz
//   in design units (kerning, ligatures, Arabic joining), and the runs are put
//   in visual order. A line [from, to) is shaped on its own: letters do not join
//   across its ends.
// Lines are measured the same way they are drawn, so wrapping and drawing agree.
class TextShaper {
public:
    // The characters and the fonts must outlive the shaper.
    TextShaper(const char32_t* chars, std::size_t count, const FontList& fonts, float fontSize);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    std::size_t size() const { return count_; }
    float measure(std::size_t from, std::size_t to) const;
    ShapedLine shape(std::size_t from, std::size_t to) const;

private:
    struct Run {
        std::size_t begin;
        std::size_t end;
        unsigned char level;
        unsigned char font;
        std::uint32_t script;  // an hb_script_t
    };

    // The runs of the line, in visual order.
    std::vector<Run> visualRuns(std::size_t from, std::size_t to) const;
    // The line's width; its glyphs too when asked for.
    float layout(std::size_t from, std::size_t to, std::vector<ShapedGlyph>* glyphs) const;

    const char32_t* chars_;
    std::size_t count_;
    const FontList& fonts_;
    float fontSize_;
    // Per character: bidi class, embedding level, font (index in fonts_), script.
    std::vector<std::uint32_t> bidiTypes_;
    std::vector<unsigned char> levels_;
    std::vector<unsigned char> fontOf_;
    std::vector<std::uint32_t> scripts_;
    hb_buffer_t* buffer_;
};

}  // namespace engine
