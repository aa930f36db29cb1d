#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// The textures in use, by key. A picture file is read once, when it is first
// added; its key is its full path, so "a.png" and the asset folder's "/…/a.png"
// share one texture. The cache holds a reference on each texture; sprites hold
// their own, so removing a texture from the cache does not take it from them.
// A texture owns its copy in graphics memory: removing the last reference
// (a purge, once no sprite shows it) frees that too.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a picture file, found through FileUtils (a name in the asset
    // folder, or a full path); null when the file is missing or not a picture.
    Texture2D* addImage(const std::string& fileOrPath);
    // A blank texture of that size made in memory under `key` (a key already in
    // use is replaced); null for a zero size.
    Texture2D* addTexture(const std::string& key, unsigned int pixelsWide, unsigned int pixelsHigh);

    // Null when nothing is cached under the key (or the full path of that name).
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;

    // The key of a picture name: its full path.
    static std::string keyFor(const std::string& fileOrPath);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
