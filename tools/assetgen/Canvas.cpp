/*
 * Reads colour text, stores pixels as premultiplied floats and encodes the result as PNG bytes in
 * memory. Painting and layering work on the premultiplied values, and pixel() divides the alpha
 * back out when straight colour is needed. toPng() goes through pixel() for its bytes, then hands
 * row pointers to writePng, which streams libpng's output into a string.
 */
#include "tools/assetgen/Canvas.h"

#include <png.h>

#include <cstdint>
#include <cstdio>

namespace assetgen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Leaves `out` untouched on failure, so a caller's default survives bad text. With i at 1, 3, 5
// and 7, i / 2 picks channels 0 to 3: "#ff8000" gives 255, 128, 0, and alpha keeps its preset 255.
bool Rgba::parse(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    int channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channel[i / 2] = high * 16 + low;
    }
    out = {channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f};
    return true;
}

// Starts fully transparent. The cast comes first so that the product is computed in size_t and not
// in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.f) {}

Rgba Canvas::pixel(int x, int y) const {
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Avoids dividing by zero alpha; an empty pixel reads as transparent black.
    if (p[3] <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Opacity scales the colour as well as the alpha because `s` is premultiplied. Half-transparent
// white at opacity 0.5 gives sa = 0.25, so opaque black becomes 0.25 grey and stays opaque.
void Canvas::layOver(const Canvas& top, float opacity) {
    const std::size_t count = std::min(pixels_.size(), top.pixels_.size());
    for (std::size_t i = 0; i < count; i += 4) {
        const float* s = &top.pixels_[i];
        const float sa = s[3] * opacity;
        if (sa <= 0.f) continue;
        float* p = &pixels_[i];
        const float keep = 1.f - sa;
        p[0] = s[0] * opacity + p[0] * keep;
        p[1] = s[1] * opacity + p[1] * keep;
        p[2] = s[2] * opacity + p[2] * keep;
        p[3] = sa + p[3] * keep;
    }
}

namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Kept apart from C++ objects with destructors: libpng reports errors by longjmp.
bool writePng(std::string& out, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below jumps back here, so both structs are released in one
    // place.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToString, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_PAETH);  // as small as trying every filter, and faster
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string Canvas::toPng() const {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 4);
    std::vector<png_bytep> rows(height_);
    for (int y = 0; y < height_; ++y) {
        rows[y] = &bytes[static_cast<std::size_t>(y) * width_ * 4];
        for (int x = 0; x < width_; ++x) {
            const Rgba c = pixel(x, y);
            uint8_t* p = rows[y] + x * 4;
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = toByte(c.a);
        }
    }
    std::string out;
    // A failed write may leave part of a PNG in `out`; clearing it makes the empty string the sign
    // of failure.
    if (!writePng(out, width_, height_, rows.data())) out.clear();
    return out;
}

}  // namespace assetgen
