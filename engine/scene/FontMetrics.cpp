#include "engine/scene/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <utility>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
const char kDefaultFont[] = "default.ttf";
}

// The FreeType library and the open fonts; the fonts are closed before the library.
class FontMetrics::Registry {
public:
    static Registry& shared() {
        static Registry instance;
        return instance;
    }

    ~Registry() {
        clear();
        if (library_) FT_Done_FreeType(library_);
    }

    const FontMetrics& forFont(const std::string& fontName) {
        const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(fontName);
        auto known = byName_.find(path);
        if (known != byName_.end()) return *known->second;

        const FontMetrics* metrics = load(path);
        if (!metrics) {
            const std::string fallback = FileUtils::sharedFileUtils()->fullPathForFilename(kDefaultFont);
            metrics = fallback == path ? nullptr : load(fallback);
            if (!metrics) {
                log("FontMetrics: cannot read the font %s or the fallback %s", fontName.c_str(), kDefaultFont);
                metrics = &none_;
            }
        }
        byName_[path] = metrics;
        return *metrics;
    }

    void clear() {
        byName_.clear();
        fonts_.clear();
    }

private:
    Registry() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            log("FontMetrics: FreeType did not start");
        }
    }

    // The open font of that file, opening it on first use; null when it is not a font.
    const FontMetrics* load(const std::string& path) {
        auto open = fonts_.find(path);
        if (open != fonts_.end()) return open->second.get();
        if (!library_) return nullptr;
        bool ok = false;
        std::string bytes = FileUtils::sharedFileUtils()->getFileData(path, &ok);
        if (!ok) return nullptr;
        std::unique_ptr<FontMetrics> metrics(new FontMetrics());
        if (!metrics->open(library_, path, std::move(bytes))) return nullptr;
        return (fonts_[path] = std::move(metrics)).get();
    }

    FT_Library library_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<FontMetrics>> fonts_;  // by file path
    std::unordered_map<std::string, const FontMetrics*> byName_;           // by the asked name's path
    FontMetrics none_;
};

const FontMetrics& FontMetrics::forFont(const std::string& fontName) { return Registry::shared().forFont(fontName); }

void FontMetrics::purge() { Registry::shared().clear(); }

FontMetrics::~FontMetrics() {
    if (face_) FT_Done_Face(face_);
}

bool FontMetrics::open(FT_LibraryRec_* library, const std::string& path, std::string bytes) {
    bytes_ = std::move(bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face) != 0) {
        return false;
    }
    face_ = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
    path_ = path;
    unitsPerEm_ = face->units_per_EM;
    ascender_ = face->ascender;
    descender_ = face->descender;
    hasKerning_ = FT_HAS_KERNING(face);
    return true;
}

const FontMetrics::Glyph& FontMetrics::glyph(char32_t character) const {
    auto known = glyphs_.find(character);
    if (known != glyphs_.end()) return known->second;
    Glyph g;
    if (face_) {
        g.index = FT_Get_Char_Index(face_, character);  // 0, the missing glyph, when absent
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face_, g.index, FT_LOAD_NO_SCALE, &advance) == 0) g.advance = advance;
    }
    return glyphs_.emplace(character, g).first->second;
}

long FontMetrics::kerningUnits(unsigned int left, unsigned int right) const {
    if (!hasKerning_ || left == 0 || right == 0) return 0;
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto known = kerning_.find(key);
    if (known != kerning_.end()) return known->second;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &delta) != 0) delta.x = 0;
    return kerning_.emplace(key, delta.x).first->second;
}

float FontMetrics::lineHeight(float fontSize) const {
    if (!face_) return fontSize;
    return static_cast<float>((ascender_ - descender_) * scale(fontSize));
}

float FontMetrics::ascender(float fontSize) const {
    if (!face_) return fontSize;
    return static_cast<float>(ascender_ * scale(fontSize));
}

float FontMetrics::advance(char32_t character, float fontSize) const {
    return static_cast<float>(glyph(character).advance * scale(fontSize));
}

float FontMetrics::kerning(char32_t left, char32_t right, float fontSize) const {
    return static_cast<float>(kerningUnits(glyph(left).index, glyph(right).index) * scale(fontSize));
}

float FontMetrics::measure(const char32_t* begin, const char32_t* end, float fontSize) const {
    long units = 0;
    unsigned int previous = 0;
    for (const char32_t* c = begin; c < end; ++c) {
        const Glyph& g = glyph(*c);
        units += g.advance + kerningUnits(previous, g.index);
        previous = g.index;
    }
    return static_cast<float>(units * scale(fontSize));
}

}  // namespace engine
