/*
 * Keeps one shared texture per key and loads picture files on first use. addImage() stores under
 * the full path, while addTexture() stores under the key exactly as given, so lookup and removal
 * by key try the given key first and the full path second. Failed loads are not remembered, and a
 * later call reads the file again.
 */
#include "engine/scene/TextureCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::keyFor(const std::string& fileOrPath) {
    return FileUtils::sharedFileUtils()->fullPathForFilename(fileOrPath);
}

Texture2D* TextureCache::addImage(const std::string& fileOrPath) {
    if (fileOrPath.empty()) return nullptr;
    const std::string key = keyFor(fileOrPath);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();

    bool ok = false;
    const std::string bytes = FileUtils::sharedFileUtils()->getFileData(key, &ok);
    if (!ok) {
        log("TextureCache: cannot read the picture %s", fileOrPath.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImageData(key, fileOrPath, bytes);
    if (!texture) {
        log("TextureCache: %s is not a PNG or JPEG picture", fileOrPath.c_str());
        return nullptr;
    }
    // The new texture comes back autoreleased; this entry's reference is what keeps it for later
    // calls.
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addTexture(const std::string& key, unsigned int pixelsWide, unsigned int pixelsHigh) {
    Texture2D* texture = Texture2D::createEmpty(key, pixelsWide, pixelsHigh);
    if (texture) textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    auto found = textures_.find(texture->getName());
    // The texture under this name may be a newer one that addTexture() put in its place, and that
    // one must stay.
    if (found != textures_.end() && found->second == texture) textures_.erase(found);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (!textures_.erase(key)) textures_.erase(keyFor(key));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
