#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// Text measurement for TrueType fonts, through FreeType.
//
// Measures are taken from the font's design units, scaled linearly to the font
// size (no hinting), so they are the same on every machine and at every size:
// - a character's advance is its glyph's advance width; a character the font
//   lacks takes the advance of the font's missing glyph;
// - neighbouring characters add the font's kerning, when it has a kerning table;
// - the line height is the face's ascender minus its descender (the line gap
//   of the font is not added).
// One FreeType library serves the process; each font file is opened once and
// keeps its glyph advances and kerning pairs, in design units, for every size.
// Main thread only.
class FontMetrics {
public:
    // The metrics of a font by name: the file of that name (found through
    // FileUtils: a name in the asset folder, or a full path) when FreeType reads
    // it as a scalable font, else "default.ttf" in the asset folder. The object
    // lives until purge().
    static const FontMetrics& forFont(const std::string& fontName);
    // Closes every font (tests that change the asset folder).
    static void purge();

    // The font file measured; "" when not even the default font could be read,
    // in which case every advance is 0 and the line height is the font size.
    const std::string& getFilePath() const { return path_; }

    float lineHeight(float fontSize) const;
    float ascender(float fontSize) const;
    float advance(char32_t character, float fontSize) const;
    float kerning(char32_t left, char32_t right, float fontSize) const;
    // The width of a run: its advances and the kerning between neighbours.
    float measure(const char32_t* begin, const char32_t* end, float fontSize) const;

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
    bool open(FT_LibraryRec_* library, const std::string& path, std::string bytes);
    const Glyph& glyph(char32_t character) const;
    long kerningUnits(unsigned int left, unsigned int right) const;
    double scale(float fontSize) const { return unitsPerEm_ > 0 ? fontSize / static_cast<double>(unitsPerEm_) : 0.0; }

    std::string path_;
    std::string bytes_;  // FreeType reads the face from this buffer
    FT_FaceRec_* face_ = nullptr;
    int unitsPerEm_ = 0;
    long ascender_ = 0;
    long descender_ = 0;
    bool hasKerning_ = false;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, long> kerning_;
};

}  // namespace engine
