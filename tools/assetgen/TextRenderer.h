#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetgen {

// Writes one line of ASCII text (labels are file names) with FreeType.
// One renderer per thread: FreeType objects are not shared.
class TextRenderer {
public:
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False, with `error()` saying why, when the font could not be opened.
    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }

    struct Extent {
        int width = 0;
        int ascent = 0;   // above the baseline
        int descent = 0;  // below the baseline, positive
    };
    Extent measure(const std::string& text, int pixelSize);

    // Draws `text` with its left end at `x` and its baseline at `baseline`.
    void draw(Canvas& canvas, const std::string& text, int pixelSize, int x, int baseline, const Rgba& colour);

private:
    bool setSize(int pixelSize);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::string error_;
};

}  // namespace assetgen
