/*
 * Turns ranges of one paragraph into positioned glyphs and widths. The constructor analyses the
 * whole paragraph once and stores a bidi level, font and script for each character. For a line,
 * layout() has visualRuns() cut the range where one of these changes and put the runs in visual
 * order, then shapes each run and adds up the advances. measure() and shape() share that path.
 * They are const but both write to the one HarfBuzz buffer, so two threads must not use the same
 * shaper at once.
 */
#include "engine/scene/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace engine {

namespace {

// True for characters that go with the one before them: combining marks, format characters such as
// the zero-width joiner, and variation selectors.
bool isMarkOrFormat(hb_unicode_funcs_t* unicode, char32_t c) {
    switch (hb_unicode_general_category(unicode, c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef);  // variation selectors
    }
}

// These scripts say nothing about how to shape a character, so the constructor gives it a
// neighbour's script instead.
bool isNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper(const char32_t* chars, std::size_t count, const FontList& fonts, float fontSize)
    : chars_(chars),
      count_(count),
      fonts_(fonts),
      fontSize_(fontSize),
      bidiTypes_(count),
      levels_(count, 0),
      fontOf_(count, 0),
      scripts_(count, HB_SCRIPT_COMMON),
      buffer_(hb_buffer_create()) {
    // The per-character arrays keep their defaults here, and layout() returns a width of 0 for
    // either case.
    if (count_ == 0 || fonts_.empty()) return;
    const auto* text = reinterpret_cast<const FriBidiChar*>(chars_);
    const auto length = static_cast<FriBidiStrIndex>(count_);

    std::vector<FriBidiCharType> types(count_);
    std::vector<FriBidiBracketType> brackets(count_);
    std::vector<FriBidiLevel> levels(count_, 0);
    // The order matters: the bracket types are worked out from the bidi types, and the levels from
    // both.
    fribidi_get_bidi_types(text, length, types.data());
    fribidi_get_bracket_types(text, length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    // The result is the highest level plus one, so plain left-to-right text gives 1 and 0 can only
    // mean failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);  // out of memory: read it left to right
    }
    for (std::size_t i = 0; i < count_; ++i) {
        bidiTypes_[i] = types[i];
        levels_[i] = static_cast<unsigned char>(levels[i]);
    }

    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (std::size_t i = 0; i < count_; ++i) {
        const char32_t c = chars_[i];
        if (i > 0 && isMarkOrFormat(unicode, c)) {
            const FontMetrics& previous = *fonts_[fontOf_[i - 1]];
            // A mark leaves the previous font only when that font lacks it, and then goes through
            // the list like any other character. A format character stays regardless, since a
            // change of font would split the run and break the joining around it.
            if (previous.hasCharacter(c) ||
                hb_unicode_general_category(unicode, c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT) {
                fontOf_[i] = fontOf_[i - 1];
                continue;
            }
        }
        // The index is kept in an unsigned char, hence the limit of 256 fonts. When no font has
        // the character, fontOf_ keeps its initial 0, the first font.
        for (std::size_t f = 0; f < fonts_.size() && f < 256; ++f) {
            if (fonts_[f]->hasCharacter(c)) {
                fontOf_[i] = static_cast<unsigned char>(f);
                break;
            }
        }
    }

    // Common characters (spaces, digits, punctuation) and marks take the script
    // of the letters before them, or at the start the script of the first letter.
    hb_script_t current = HB_SCRIPT_COMMON;
    // count_ stands for "no letter seen yet". In "12 ab" the first three characters are stored as
    // Common, leading becomes 3 at the "a", and the last loop gives characters 0 to 2 the Latin
    // script. Text with no letters stays Common throughout.
    std::size_t leading = count_;
    for (std::size_t i = 0; i < count_; ++i) {
        const hb_script_t script = hb_unicode_script(unicode, chars_[i]);
        if (!isNeutralScript(script)) {
            if (leading == count_) leading = i;
            current = script;
        }
        scripts_[i] = current;
    }
    for (std::size_t i = 0; i < leading && leading < count_; ++i) scripts_[i] = scripts_[leading];
}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// Needs from <= to <= count_, which layout() ensures. The levels are copied because the reset of
// trailing spaces depends on where this line ends; the same space inside a longer line keeps its
// own level.
std::vector<TextShaper::Run> TextShaper::visualRuns(std::size_t from, std::size_t to) const {
    std::vector<unsigned char> levels(levels_.begin() + from, levels_.begin() + to);
    // Spaces at the end of a line take the paragraph's level.
    for (std::size_t i = levels.size(); i > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(bidiTypes_[from + i - 1]); --i) {
        levels[i - 1] = 0;
    }

    std::vector<Run> runs;
    for (std::size_t i = from; i < to; ++i) {
        const unsigned char level = levels[i - from];
        // A run grows only while level, font and script all match, because HarfBuzz takes a single
        // value of each per call.
        if (!runs.empty() && runs.back().level == level && runs.back().font == fontOf_[i] &&
            runs.back().script == scripts_[i]) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, level, fontOf_[i], scripts_[i]});
        }
    }

    // From the highest level down to the lowest odd one, reverse every stretch
    // of runs at that level or above.
    unsigned char highest = 0;
    // With no odd level this stays at 255, above the highest level of the line, so the loop below
    // never starts and the runs keep their logical order.
    unsigned char lowestOdd = 255;
    for (const Run& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Runs A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, then level 1 reverses B C D,
    // giving A D C B E. Only whole runs move here; HarfBuzz already returns the glyphs of a
    // right-to-left run in visual order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto run = runs.begin(); run != runs.end();) {
            if (run->level < level) {
                ++run;
                continue;
            }
            auto stretchEnd = std::find_if(run, runs.end(), [level](const Run& r) { return r.level < level; });
            std::reverse(run, stretchEnd);
            run = stretchEnd;
        }
    }
    return runs;
}

float TextShaper::layout(std::size_t from, std::size_t to, std::vector<ShapedGlyph>* glyphs) const {
    // Clamps instead of failing: with 5 characters, the range 7 to 3 becomes 5 to 5, which is
    // empty and has width 0.
    from = std::min(from, count_);
    to = std::min(std::max(from, to), count_);
    if (from == to || fonts_.empty()) return 0.f;
    const auto* line = reinterpret_cast<const uint32_t*>(chars_ + from);
    const auto lineLength = static_cast<int>(to - from);

    double penX = 0.0;  // points, from the line's left end
    for (const Run& run : visualRuns(from, to)) {
        const FontMetrics& font = *fonts_[run.font];
        hb_font_t* hbFont = font.harfBuzzFont();
        // A run whose font has no HarfBuzz font adds neither glyphs nor width.
        if (!hbFont) continue;
        // Clearing also drops the direction and script of the previous run, so both are set again
        // for each run.
        hb_buffer_clear_contents(buffer_);
        // The whole line is the context, so shaping sees the neighbours of the run.
        hb_buffer_add_utf32(buffer_, line, lineLength, static_cast<unsigned int>(run.begin - from),
                            static_cast<int>(run.end - run.begin));
        hb_buffer_set_direction(buffer_, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, static_cast<hb_script_t>(run.script));
        hb_shape(hbFont, buffer_, nullptr, 0);

        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        const double scale = font.scale(fontSize_);
        // Advances add up as whole design units and are scaled only on use, so rounding does not
        // build up along the run. With a scale of 0.01 and advances of 600 and 500, the second
        // glyph stands at 6 points and the run adds 11 to penX.
        long pen = 0;  // design units, from the run's start
        for (unsigned int g = 0; g < count; ++g) {
            if (glyphs) {
                // After shaping, codepoint holds a glyph index, not a character. cluster counts
                // from the start of the line, because the whole line was passed as the text: in a
                // line from 10, a run that begins at 14 has clusters from 4.
                glyphs->push_back({&font, infos[g].codepoint,
                                   static_cast<float>(penX + (pen + positions[g].x_offset) * scale),
                                   static_cast<float>(positions[g].y_offset * scale), infos[g].cluster});
            }
            pen += positions[g].x_advance;
        }
        penX += pen * scale;
    }
    return static_cast<float>(penX);
}

float TextShaper::measure(std::size_t from, std::size_t to) const { return layout(from, to, nullptr); }

ShapedLine TextShaper::shape(std::size_t from, std::size_t to) const {
    ShapedLine line;
    line.width = layout(from, to, &line.glyphs);
    return line;
}

}  // namespace engine
