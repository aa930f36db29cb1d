#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture: 8-bit RGBA with straight (not premultiplied) alpha, rows
// top to bottom. Reads PNG and JPEG, telling them apart by the data's first
// bytes, never by a file name; writes JPEG and PNG.
class Image : public Ref {
public:
    enum class Format { None, Png, Jpeg };

    // Larger pictures are refused before any pixel memory is taken, so a
    // hostile download cannot ask for gigabytes.
    static constexpr std::size_t kMaxPixels = 4096 * 4096;

    // An empty image.
    static Image* create();
    // Null when the data is not a picture this can read.
    static Image* createWithImageData(const std::string& bytes);

    // False, leaving the image empty, when the data is not a whole readable PNG
    // or JPEG (a truncated file fails) or is larger than kMaxPixels.
    bool initWithImageData(const std::string& bytes);
    // Copies width * height RGBA pixels; false for an empty or too large size.
    bool initWithRawData(const unsigned char* rgba, int width, int height);

    bool isEmpty() const { return pixels_.empty(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // What the pixels were decoded from; None for raw data and an empty image.
    Format getSourceFormat() const { return format_; }
    // True when some pixel is not fully opaque.
    bool hasAlpha() const { return hasAlpha_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }

    // Writes a JPEG at `path`, replacing any old file whole (a reader never sees
    // half of it). JPEG has no alpha, so each pixel is first composited over
    // black. `quality` is clamped to 1..100. False for an empty image or when
    // the file cannot be written; an old file then stays as it was.
    bool saveToJpeg(const std::string& path, int quality = 90) const;
    // Writes a PNG (RGBA, alpha kept) at `path`, replacing any old file whole.
    // False for an empty image or when the file cannot be written.
    bool saveToPng(const std::string& path) const;

private:
    Image() = default;
    ~Image() override = default;

    void clear();
    bool decodePng(const std::string& bytes);
    bool decodeJpeg(const std::string& bytes);
    void adopt(std::vector<unsigned char> pixels, int width, int height, Format format);

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::None;
    bool hasAlpha_ = false;
};

}  // namespace engine
