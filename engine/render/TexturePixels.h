#pragma once

// The pixels a backend uploads for a texture: its picture file decoded (PNG or JPEG, through
// engine::Image) with premultiplied alpha, or transparent pixels for a blank texture. CPU only.

#include <vector>

namespace engine {

class Texture2D;

struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // premultiplied, rows top first

    // False, leaving it empty, when the picture file cannot be read or decoded.
    bool load(const Texture2D& texture);
    // Multiplies each pixel's colour by its alpha, rounding to nearest.
    static void premultiply(std::vector<unsigned char>& rgba);
};

}  // namespace engine
