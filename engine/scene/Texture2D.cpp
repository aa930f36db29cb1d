#include "engine/scene/Texture2D.h"

#include <cstdint>
#include <utility>

namespace engine {

namespace {

uint32_t readBigEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The signature, then the IHDR chunk, which a PNG must start with: length 13,
// type "IHDR", width and height as big-endian 31-bit numbers above zero.
bool readPngSize(const std::string& bytes, uint32_t* wide, uint32_t* high) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 + 8 + 13 || bytes.compare(0, 8, kSignature, 8) != 0) return false;
    if (readBigEndian(bytes, 8, 4) != 13 || bytes.compare(12, 4, "IHDR") != 0) return false;
    *wide = readBigEndian(bytes, 16, 4);
    *high = readBigEndian(bytes, 20, 4);
    const uint32_t kMax = 0x7fffffffu;
    return *wide > 0 && *high > 0 && *wide <= kMax && *high <= kMax;
}

// Walks the marker segments up to the first frame header (SOF0..SOF15, which
// are C0..CF less C4, C8 and CC) and reads its height and width.
bool readJpegSize(const std::string& bytes, uint32_t* wide, uint32_t* high) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return false;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        at += 2;
        if (marker == 0xFF) {  // fill byte
            --at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no payload
        // The end of the image, or a scan, before any frame.
        if (marker == 0xD9 || marker == 0xDA) return false;
        if (at + 2 > bytes.size()) return false;
        const uint32_t length = readBigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size()) return false;
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (length < 7) return false;
            *high = readBigEndian(bytes, at + 3, 2);
            *wide = readBigEndian(bytes, at + 5, 2);
            return *wide > 0 && *high > 0;
        }
        at += length;
    }
    return false;
}

}  // namespace

Texture2D::Texture2D(std::string name, std::string fileName, unsigned int wide, unsigned int high, bool blank)
    : name_(std::move(name)), fileName_(std::move(fileName)), pixelsWide_(wide), pixelsHigh_(high), blank_(blank) {}

bool Texture2D::readImageSize(const std::string& bytes, unsigned int* pixelsWide, unsigned int* pixelsHigh) {
    uint32_t wide = 0;
    uint32_t high = 0;
    if (!readPngSize(bytes, &wide, &high) && !readJpegSize(bytes, &wide, &high)) return false;
    *pixelsWide = wide;
    *pixelsHigh = high;
    return true;
}

Texture2D* Texture2D::createWithImageData(const std::string& key, const std::string& fileName,
                                          const std::string& bytes) {
    unsigned int wide = 0;
    unsigned int high = 0;
    if (!readImageSize(bytes, &wide, &high)) return nullptr;
    return static_cast<Texture2D*>((new Texture2D(key, fileName, wide, high, false))->autorelease());
}

Texture2D* Texture2D::createEmpty(const std::string& key, unsigned int pixelsWide, unsigned int pixelsHigh) {
    if (pixelsWide == 0 || pixelsHigh == 0) return nullptr;
    return static_cast<Texture2D*>((new Texture2D(key, key, pixelsWide, pixelsHigh, true))->autorelease());
}

}  // namespace engine
