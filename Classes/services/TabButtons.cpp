/*
 * Builds the tab and back buttons as menu items with one picture per state. Both go through
 * `scaled`, which sets the item's scale, so all its pictures grow together. The back button is
 * also placed from the window size, while tabs are left for the caller to place.
 */
#include "Classes/services/TabButtons.h"

#include <utility>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemSprite.h"

namespace {

constexpr float kPhoneButtonScale = 1.2f;
constexpr float kBackX = 0.1f;
constexpr float kBackY = 0.945f;
constexpr float kBackTouchArea = 1.5f;

// Scaled by the uniform scale times the phone factor.
engine::MenuItemSprite* scaled(engine::MenuItemSprite* item) {
    // With a phone factor of 1.2 and scaleX4 at 0.5, the item's x scale is 0.6.
    const float scale = tabButtonScale();
    item->setScaleX(scale * scaleX4);
    item->setScaleY(scale * scaleY4);
    return item;
}

}  // namespace

float tabButtonScale() {
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // Exact comparison works because these whole numbers are exact in a float; a width of 1135 or
    // 1137 gets 1.
    return width == 1136.f || width == 1334.f || width == 2208.f ? kPhoneButtonScale : 1.f;
}

engine::MenuItemSprite* createTabButton(const std::string& title, engine::MenuItem::Callback callback) {
    ButtonSprite* normal =
        ButtonSprite::createWithBackgroundAndTitle("buttonNormal.png", title, ButtonSprite::kRoleNormal);
    ButtonSprite* pressed =
        ButtonSprite::createWithBackgroundAndTitle("buttonPressed.png", title, ButtonSprite::kRolePressed);
    ButtonSprite* disabled =
        ButtonSprite::createWithBackgroundAndTitle("buttonSelected.png", title, ButtonSprite::kRoleDisabled);
    for (ButtonSprite* picture : {normal, pressed, disabled}) picture->isHandButton(true);
    return scaled(createThreePictureItem(normal, pressed, disabled, std::move(callback)));
}

engine::MenuItemSprite* createBackButton(engine::MenuItem::Callback callback) {
    // The pressed and disabled states show the same file but get a sprite each, as a node can have
    // only one parent.
    engine::MenuItemSprite* back =
        scaled(createThreePictureItem(ButtonSprite::create("backNormal.png"), ButtonSprite::create("backPressed.png"),
                                      ButtonSprite::create("backPressed.png"), std::move(callback), kBackTouchArea));
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // A 1000 by 600 window puts it at (100, 567).
    back->setPosition(kBackX * win.width, kBackY * win.height);
    back->setTag(0);
    return back;
}
