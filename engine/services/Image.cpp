/*
 * Turns PNG or JPEG bytes into one RGBA pixel buffer and encodes that buffer back into either
 * format. Each init clears the image first, checks the size before the pixel vector is allocated,
 * and passes finished pixels to adopt, which sets all the fields together; a failure on the way
 * therefore leaves the image empty. Saving encodes wholly in memory, then hands the bytes to
 * FileUtils for one atomic write.
 */
#include "engine/services/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// Data shorter than the prefix is no match. The explicit length compares by count, not up to a
// terminator.
bool startsWith(const std::string& bytes, const char* prefix, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

bool isPng(const std::string& bytes) { return startsWith(bytes, "\x89PNG\r\n\x1a\n", 8); }
bool isJpeg(const std::string& bytes) { return startsWith(bytes, "\xff\xd8\xff", 3); }

// Dividing instead of multiplying keeps a huge width times height from overflowing, and testing
// the height first avoids a division by zero. With height 4096 the limit is 16777216 / 4096 =
// 4096, so a width of 4096 passes and 4097 fails.
bool sizeAllowed(std::size_t width, std::size_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxPixels / height;
}

const unsigned char* asBytes(const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

using TurboHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

}  // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

Image* Image::createWithImageData(const std::string& bytes) {
    auto* image = new Image();
    // Autorelease comes only after a successful init, so a failed image can be deleted directly
    // without also sitting in the pool.
    if (!image->initWithImageData(bytes)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithImageData(const std::string& bytes) {
    clear();
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    return false;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
    clear();
    if (!rgba || width <= 0 || height <= 0 || !sizeAllowed(width, height)) return false;
    adopt(std::vector<unsigned char>(rgba, rgba + std::size_t(width) * height * 4), width, height, Format::None);
    return true;
}

void Image::clear() {
    pixels_.clear();
    width_ = height_ = 0;
    format_ = Format::None;
    hasAlpha_ = false;
}

void Image::adopt(std::vector<unsigned char> pixels, int width, int height, Format format) {
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    format_ = format;
    hasAlpha_ = false;
    // Alpha is every fourth byte, starting at index 3; the scan stops at the first value other
    // than 255, so only a fully opaque picture is read to its end.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) {
        if (pixels_[i] != 255) {
            hasAlpha_ = true;
            break;
        }
    }
}

bool Image::decodePng(const std::string& bytes) {
    // libpng's simplified reader turns every colour type and depth into RGBA.
    png_image png{};
    // libpng checks this field, so it must be set before the read begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    // So far only the header has been read, so an oversized picture is turned away before its
    // pixels cost memory. Giving up between begin and finish needs png_image_free to release
    // libpng's read state.
    if (!sizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(std::size_t(png.width) * png.height * 4);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    // Each side is at least 1 and their product at most 16777216, so neither cast to int loses
    // anything.
    adopt(std::move(pixels), static_cast<int>(png.width), static_cast<int>(png.height), Format::Png);
    return true;
}

bool Image::decodeJpeg(const std::string& bytes) {
    TurboHandle decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return false;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), asBytes(bytes), bytes.size(), &width, &height, &subsampling, &colorspace) !=
            0 ||
        !sizeAllowed(width, height)) {
        return false;
    }
    // The pitch of 0 passed below means rows of width * 4 bytes without padding, the layout this
    // vector is sized for.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    // Fails on warnings too, such as a file cut short.
    if (tjDecompress2(decoder.get(), asBytes(bytes), bytes.size(), pixels.data(), width, 0, height, TJPF_RGBA, 0) !=
        0) {
        return false;
    }
    adopt(std::move(pixels), width, height, Format::Jpeg);
    return true;
}

bool Image::saveToJpeg(const std::string& path, int quality) const {
    if (isEmpty()) return false;

    std::vector<unsigned char> rgb(std::size_t(width_) * height_ * 3);
    for (std::size_t in = 0, out = 0; in < pixels_.size(); in += 4, out += 3) {
        const unsigned alpha = pixels_[in + 3];
        // Adding 127 rounds the division to the nearest value. A channel of 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100; at alpha 255 it stays 200, and at alpha 0 it becomes 0.
        for (std::size_t c = 0; c < 3; ++c)
            rgb[out + c] = static_cast<unsigned char>((pixels_[in + c] * alpha + 127) / 255);
    }

    TurboHandle encoder(tjInitCompress(), tjDestroy);
    if (!encoder) return false;
    // A null buffer with size 0 makes TurboJPEG allocate the output itself.
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int status = tjCompress2(encoder.get(), rgb.data(), width_, 0, height_, TJPF_RGB, &jpeg, &jpegSize,
                                   TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    // Ownership is taken before the status check, so a buffer left by a failed compression is
    // freed too.
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, tjFree);
    if (status != 0) return false;
    return FileUtils::sharedFileUtils()->writeFileAtomically(
        path, std::string(reinterpret_cast<const char*>(jpeg), jpegSize));
}

bool Image::saveToPng(const std::string& path) const {
    if (isEmpty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    // Quicker to write for a slightly larger file: screenshots are written often.
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels_.data(), 0, nullptr)) return false;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels_.data(), 0, nullptr)) return false;
    // size now holds what the second call wrote, so trimming to it keeps an unused tail out of the
    // file.
    bytes.resize(size);
    return FileUtils::sharedFileUtils()->writeFileAtomically(path, bytes);
}

}  // namespace engine
