/*
 * Turns font names into opened faces and answers measuring questions about them. A name is
 * resolved to a full path, the process-wide registry opens or reuses the face for that path, and
 * the static functions hand it out. Each font keeps its file's bytes in memory, and both FreeType
 * and HarfBuzz read from that buffer. Single-character queries go through a glyph cache filled on
 * demand, while measure and kerning run a TextShaper over the font and its fallbacks.
 */
#include "engine/scene/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ot.h>
#include <hb.h>

#include <utility>

#include "engine/scene/TextShaper.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
const char kDefaultFont[] = "default.ttf";
}

// The FreeType library, the open fonts and the fallback list.
class FontMetrics::Registry {
public:
    static Registry& shared() {
        static Registry instance;
        return instance;
    }

    // Never returns null: the order is the asked font, the default font, then the empty object
    // from none().
    std::shared_ptr<const FontMetrics> forFont(const std::string& fontName) {
        const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(fontName);
        auto known = byName_.find(path);
        if (known != byName_.end()) return known->second;

        std::shared_ptr<const FontMetrics> metrics = load(path);
        if (!metrics) {
            const std::string fallback = FileUtils::sharedFileUtils()->fullPathForFilename(kDefaultFont);
            // When the asked path is already the default font's, it has just failed, so it is not
            // read a second time.
            if (fallback != path) metrics = load(fallback);
            if (!metrics) {
                log("FontMetrics: cannot read the font %s or the fallback %s", fontName.c_str(), kDefaultFont);
                metrics = none();
            }
        }
        // The outcome is kept even when it is a substitute, so an unreadable name is read and
        // logged once; a file that appears later is noticed only after clear().
        byName_[path] = metrics;
        return metrics;
    }

    const FontList& fallbacks() {
        if (!fallbacksLoaded_) {
            fallbacks_.clear();
            for (const std::string& name : fallbackNames_) {
                // Uses load rather than forFont, which would put the default font in the place of
                // an unreadable name instead of skipping it.
                std::shared_ptr<const FontMetrics> font = load(FileUtils::sharedFileUtils()->fullPathForFilename(name));
                if (font) fallbacks_.push_back(std::move(font));
            }
            fallbacksLoaded_ = true;
        }
        return fallbacks_;
    }

    void setFallbackNames(const std::vector<std::string>& names) {
        fallbackNames_ = names;
        fallbacksLoaded_ = false;
    }

    // Drops the registry's own shares only. The library and the empty font stay, so fonts can be
    // opened again straight away.
    void clear() {
        byName_.clear();
        fonts_.clear();
        fallbacks_.clear();
        fallbacksLoaded_ = false;
    }

private:
    Registry() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) == 0) {
            // The deleter runs when the last share goes, and every opened font holds one, so
            // FreeType outlasts the faces made from it.
            library_.reset(library, FT_Done_FreeType);
        } else {
            log("FontMetrics: FreeType did not start");
        }
    }

    // The open font of that file, opening it on first use; null when it is not a font.
    std::shared_ptr<const FontMetrics> load(const std::string& path) {
        auto open = fonts_.find(path);
        if (open != fonts_.end()) return open->second;
        if (!library_) return nullptr;
        bool ok = false;
        std::string bytes = FileUtils::sharedFileUtils()->getFileData(path, &ok);
        if (!ok) return nullptr;
        std::shared_ptr<FontMetrics> metrics(new FontMetrics());
        if (!metrics->open(library_, path, std::move(bytes))) return nullptr;
        return fonts_[path] = std::move(metrics);
    }

    // A font that was never opened: no face, an empty path and zero units per em, which makes
    // scale() return 0.
    const std::shared_ptr<const FontMetrics>& none() {
        if (!none_) none_.reset(new FontMetrics());
        return none_;
    }

    std::shared_ptr<FT_LibraryRec_> library_;
    std::unordered_map<std::string, std::shared_ptr<const FontMetrics>> fonts_;   // by file path
    std::unordered_map<std::string, std::shared_ptr<const FontMetrics>> byName_;  // by the asked name's path
    std::vector<std::string> fallbackNames_{kDefaultFont};
    FontList fallbacks_;
    bool fallbacksLoaded_ = false;
    std::shared_ptr<const FontMetrics> none_;
};

// The temporary pointer dies with this statement; the object stays because the registry's maps, or
// none_, still hold it.
const FontMetrics& FontMetrics::forFont(const std::string& fontName) { return *Registry::shared().forFont(fontName); }

std::shared_ptr<const FontMetrics> FontMetrics::sharedFont(const std::string& fontName) {
    return Registry::shared().forFont(fontName);
}

FontList FontMetrics::withFallbacks(const std::string& fontName) {
    FontList fonts{sharedFont(fontName)};
    for (const auto& fallback : Registry::shared().fallbacks()) {
        // Comparing pointers is enough, since one path gives one object: asking for the default
        // font with the default fallback list yields a single entry.
        if (fallback != fonts.front()) fonts.push_back(fallback);
    }
    return fonts;
}

void FontMetrics::setFallbackFonts(const std::vector<std::string>& fontNames) {
    Registry::shared().setFallbackNames(fontNames);
}

void FontMetrics::purge() { Registry::shared().clear(); }

// This body runs before the members are destroyed, so bytes_ and library_ are still alive while
// the two handles are released.
FontMetrics::~FontMetrics() {
    if (hbFont_) hb_font_destroy(hbFont_);
    if (face_) FT_Done_Face(face_);
}

bool FontMetrics::open(std::shared_ptr<FT_LibraryRec_> library, const std::string& path, std::string bytes) {
    library_ = std::move(library);
    // FreeType does not copy a memory face's data, so the bytes must reach their final home before
    // the face is made from them.
    bytes_ = std::move(bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_.get(), reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face) != 0) {
        return false;
    }
    // Stored before the checks below, so that the destructor frees the face when they return
    // false.
    face_ = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
    path_ = path;
    unitsPerEm_ = face->units_per_EM;
    ascender_ = face->ascender;
    descender_ = face->descender;

    // HarfBuzz reads the same bytes with its own OpenType functions, at one
    // unit per design unit and no pixel size: positions come out unhinted, in
    // design units.
    hb_blob_t* blob = hb_blob_create(bytes_.data(), static_cast<unsigned int>(bytes_.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    // Each HarfBuzz object takes its own reference to the one it is built from. Dropping the local
    // references leaves hbFont_ keeping the face and blob alive; the blob borrows bytes_ and never
    // frees it.
    hb_face_t* hbFace = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hbFont_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(hbFont_);
    hb_font_set_scale(hbFont_, unitsPerEm_, unitsPerEm_);
    return true;
}

// Absent characters are cached too, with index 0 and the missing glyph's advance. The returned
// reference survives later insertions, because an unordered_map does not move its elements.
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

float FontMetrics::lineHeight(float fontSize) const {
    if (!face_) return fontSize;
    // The descender is normally negative, so subtracting it adds depth: with 800, -200 and 1000
    // units per em, size 20 gives 1000 * 0.02 = 20.
    return static_cast<float>((ascender_ - descender_) * scale(fontSize));
}

float FontMetrics::ascender(float fontSize) const {
    if (!face_) return fontSize;
    return static_cast<float>(ascender_ * scale(fontSize));
}

float FontMetrics::advance(char32_t character, float fontSize) const {
    return static_cast<float>(glyph(character).advance * scale(fontSize));
}

// Negative when the pair is drawn closer: a shaped width of 18 with advances of 10 and 9 gives -1.
// A ligature's change of width is counted as well.
float FontMetrics::kerning(char32_t left, char32_t right, float fontSize) const {
    const char32_t pair[] = {left, right};
    return measure(pair, pair + 2, fontSize) - advance(left, fontSize) - advance(right, fontSize);
}

// The front entry becomes a pointer that owns nothing, so this list must not outlive the call;
// text that is kept needs fonts from sharedFont.
float FontMetrics::measure(const char32_t* begin, const char32_t* end, float fontSize) const {
    FontList fonts = withFallbacks(path_.empty() ? kDefaultFont : path_);
    // Measure in this very object, whatever the registry holds under its path.
    fonts.front() = std::shared_ptr<const FontMetrics>(std::shared_ptr<const FontMetrics>(), this);
    const TextShaper shaper(begin, static_cast<std::size_t>(end - begin), fonts, fontSize);
    return shaper.measure(0, shaper.size());
}

}  // namespace engine
