#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

// A sprite item made from picture files. An empty file name means no picture
// for that state; a picture that cannot be loaded is logged and left out, so the
// item still exists (without a normal picture it has no size).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    template <class T, class M>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 void (M::*method)(Ref*)) {
        return create(normalFile, selectedFile, std::string(), bind(target, method));
    }
    template <class T, class M>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, T* target, void (M::*method)(Ref*)) {
        return create(normalFile, selectedFile, disabledFile, bind(target, method));
    }

    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, Callback callback);

protected:
    MenuItemImage() = default;
    ~MenuItemImage() override;
};

}  // namespace engine
