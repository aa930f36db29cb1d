/*
 * Fills the buffer with zeros for a blank texture, or with the decoded picture file named by the
 * texture, whose colours are then premultiplied in place.
 */
#include "engine/render/TexturePixels.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

namespace engine {

bool TexturePixels::load(const Texture2D& texture) {
    // Cleared before anything can fail, so a failed load never keeps the last picture.
    rgba.clear();
    width = height = 0;
    if (texture.isBlank()) {
        width = static_cast<int>(texture.getPixelsWide());
        height = static_cast<int>(texture.getPixelsHigh());
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return true;
    }
    bool ok = false;
    const std::string bytes = FileUtils::sharedFileUtils()->getFileData(texture.getName(), &ok);
    if (!ok) return false;
    const RefPtr<Image> image = Image::createWithImageData(bytes);
    if (!image) return false;
    width = image->getWidth();
    height = image->getHeight();
    rgba = image->getData();
    premultiply(rgba);
    return true;
}

void TexturePixels::premultiply(std::vector<unsigned char>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        // Adding 127 turns the truncating division into rounding: colour 100 at alpha 129 is 12900
        // / 255 = 50.6, stored as 51.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
    }
}

}  // namespace engine
