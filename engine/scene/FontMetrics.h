#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

class FontMetrics;
// A text's fonts: its own first, then the fallbacks for the characters it lacks.
using FontList = std::vector<std::shared_ptr<const FontMetrics>>;

// One TrueType font file, opened through FreeType for glyphs and through
// HarfBuzz for shaping.
//
// Measures are taken from the font's design units, scaled linearly to the font
// size (no hinting), so they are the same on every machine and at every size:
// - a line is shaped (see TextShaper): its width is the sum of the shaped
//   advances, with the font's kerning, ligatures and contextual forms;
// - the line height is the face's ascender minus its descender (the line gap
//   of the font is not added).
// A character the font lacks is drawn from the first fallback font that has it
// (setFallbackFonts), or else with the font's missing glyph.
// One FreeType library serves the process; each font file is opened once. A
// font lives while the registry or a text laid out in it holds it.
// Main thread only.
class FontMetrics : public std::enable_shared_from_this<FontMetrics> {
public:
    // The metrics of a font by name: the file of that name (found through
    // FileUtils: a name in the asset folder, or a full path) when FreeType reads
    // it as a scalable font, else "default.ttf" in the asset folder. The
    // reference lives until purge().
    static const FontMetrics& forFont(const std::string& fontName);
    static std::shared_ptr<const FontMetrics> sharedFont(const std::string& fontName);
    // The font of that name followed by the fallback fonts it is not.
    static FontList withFallbacks(const std::string& fontName);
    // The fonts a missing character is looked for in, in order; by default
    // "default.ttf" alone. Names that are not readable fonts are skipped.
    static void setFallbackFonts(const std::vector<std::string>& fontNames);
    // Lets go of every font (tests that change the asset folder); the fallback
    // names stay and are read again on next use. Texts laid out before keep the
    // fonts they use.
    static void purge();

    // The font file measured; "" when not even the default font could be read,
    // in which case every advance is 0 and the line height is the font size.
    const std::string& getFilePath() const { return path_; }

    float lineHeight(float fontSize) const;
    float ascender(float fontSize) const;
    // The advance of the character's own glyph, unshaped.
    float advance(char32_t character, float fontSize) const;
    // How much shaping the pair together moves it from the sum of its advances.
    float kerning(char32_t left, char32_t right, float fontSize) const;
    // The width of one line of text in this font and its fallbacks, shaped.
    float measure(const char32_t* begin, const char32_t* end, float fontSize) const;

    bool hasCharacter(char32_t character) const { return glyph(character).index != 0; }
    // The glyph of the character in the font's character map; 0 when absent.
    unsigned int glyphIndex(char32_t character) const { return glyph(character).index; }
    // Points per design unit at a size.
    double scale(float fontSize) const { return unitsPerEm_ > 0 ? fontSize / static_cast<double>(unitsPerEm_) : 0.0; }

    // For the shaper and the glyph rasteriser; null when no font was read.
    hb_font_t* harfBuzzFont() const { return hbFont_; }
    FT_FaceRec_* freeTypeFace() const { return face_; }

    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

private:
    class Registry;
    struct Glyph {
        unsigned int index = 0;
        long advance = 0;  // design units
    };

    FontMetrics() = default;
    // False when the bytes are not a scalable font FreeType can read.
    bool open(std::shared_ptr<FT_LibraryRec_> library, const std::string& path, std::string bytes);
    const Glyph& glyph(char32_t character) const;

    std::shared_ptr<FT_LibraryRec_> library_;  // outlives the face
    std::string path_;
    std::string bytes_;  // FreeType and HarfBuzz read the face from this buffer
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int unitsPerEm_ = 0;
    long ascender_ = 0;
    long descender_ = 0;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
