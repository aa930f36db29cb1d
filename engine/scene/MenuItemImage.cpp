/*
 * Turns up to three file names into sprites and passes them to initWithNormalSprite, which makes
 * them children and shows the one for the current state. A picture that fails to load becomes a
 * null picture instead of a failed init.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

Node* pictureOrNull(const std::string& file) {
    // Returning before the load keeps a state left without a picture on purpose out of the log.
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite) log("MenuItemImage: no picture %s", file.c_str());
    return sprite;
}

}  // namespace

MenuItemImage::~MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    // The empty name leaves the disabled state without a picture, so the normal one shows there.
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    MenuItemImage* item = new MenuItemImage();
    if (item->initWithNormalImage(normalFile, selectedFile, disabledFile, std::move(callback))) {
        return static_cast<MenuItemImage*>(item->autorelease());
    }
    item->release();
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Callback callback) {
    return initWithNormalSprite(pictureOrNull(normalFile), pictureOrNull(selectedFile), pictureOrNull(disabledFile),
                                std::move(callback));
}

}  // namespace engine
