#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceObject.h"

namespace engine {

// A picture as a renderer uploads it. Making one reads only its size: the
// pixels stay on disk until a backend that draws decodes them (once per
// graphics context) into its device object. Textures are normally made and
// shared by the TextureCache.
class Texture2D : public Ref {
public:
    // A texture for the picture file's bytes, or null when they are neither a PNG
    // nor a JPEG with a readable size. `key` is the cache key (the full path),
    // `fileName` the name the picture was asked for by.
    static Texture2D* createWithImageData(const std::string& key, const std::string& fileName,
                                          const std::string& bytes);
    // A blank texture made in memory (render targets); null for a zero size.
    static Texture2D* createEmpty(const std::string& key, unsigned int pixelsWide, unsigned int pixelsHigh);

    // Reads the pixel size from a PNG header (signature and IHDR chunk) or a JPEG
    // frame header, without decoding the picture; false when the data is neither.
    static bool readImageSize(const std::string& bytes, unsigned int* pixelsWide, unsigned int* pixelsHigh);

    // The cache key: the picture's full path, or the key given to an in-memory texture.
    const std::string& getName() const { return name_; }
    // The picture's file name as it was first asked for.
    const std::string& getFileName() const { return fileName_; }
    unsigned int getPixelsWide() const { return pixelsWide_; }
    unsigned int getPixelsHigh() const { return pixelsHigh_; }
    // In points, which are pixels here.
    Size getContentSize() const { return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)); }
    // Made in memory (createEmpty): no picture file behind it; it starts transparent.
    bool isBlank() const { return blank_; }

    // What a drawing backend keeps for the texture (its copy in graphics
    // memory); null until one draws it. Freed with the texture.
    DeviceObject* getDeviceObject() const { return device_.get(); }
    void setDeviceObject(std::unique_ptr<DeviceObject> object) const { device_ = std::move(object); }

private:
    Texture2D(std::string name, std::string fileName, unsigned int wide, unsigned int high, bool blank);
    ~Texture2D() override = default;

    const std::string name_;
    const std::string fileName_;
    const unsigned int pixelsWide_;
    const unsigned int pixelsHigh_;
    const bool blank_;
    mutable std::unique_ptr<DeviceObject> device_;
};

}  // namespace engine
