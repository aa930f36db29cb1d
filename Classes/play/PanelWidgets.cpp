/*
 * Builds a yellow button as a menu item of two pictures. One lambda makes both, so they share the
 * title, the language and the mirrored layout, and differ in background, role, colour, size offset
 * and icon. Within it the icon is added before the title is fitted, because the room left for the
 * title depends on the icon's width.
 */
#include "Classes/play/PanelWidgets.h"

#include <string>
#include <utility>

#include "Classes/services/ButtonSprite.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/String.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"

namespace {

constexpr int kLanguageArabic = 1;
// Shares of the button's width, mirrored about its middle.
constexpr float kIconX = 0.8f;
constexpr float kIconXArabic = 0.2f;
// Between the end of a title and its icon.
constexpr float kTitleIconGap = 4.f;

}  // namespace

engine::MenuItemSprite* createIconButton(const IconButtonStyle& style, engine::MenuItem::Callback callback) {
    GameManager* manager = GameManager::sharedGameManager();
    const bool arabic = manager->getCurrentLanguage() == kLanguageArabic;
    const std::string title = localizedText(style.text)->getString();
    const float titleSize = manager->getDefaultFontSize(0);

    auto picture = [&](const char* file, int role, ButtonTypes colour, float sizeOffset, const char* icon) {
        ButtonSprite* button = ButtonSprite::createWithBackgroundAndTitle(file, title, role);
        button->setTextColor(manager->getDefaultColor(0, colour));
        button->setFontSize(titleSize + sizeOffset);
        // The anchor sits on the title's starting edge, so the text grows towards the icon:
        // leftwards in Arabic, rightwards otherwise.
        button->setAnchorX(arabic ? 1.f : 0.f);
        button->setTextPositionX(arabic ? style.titleXArabic : style.titleX);
        // The last child is taken for the icon only if the count has grown; otherwise its half
        // width counts as 0.
        const std::size_t before = button->getChildrenCount();
        button->addSpriteAtLocationX(icon, arabic ? kIconXArabic : kIconX);

        // The room between the title's start and the icon's near edge.
        const float width = button->getContentSize().width;
        const float iconHalf =
            button->getChildrenCount() > before ? 0.5f * button->getChildren().back()->getContentSize().width : 0.f;
        // With titleX 0.1, a width of 200 and an icon 40 wide: 0.7 * 200 - 20 - 4 = 116.
        const float room = arabic ? (style.titleXArabic - kIconXArabic) * width - iconHalf - kTitleIconGap
                                  : (kIconX - style.titleX) * width - iconHalf - kTitleIconGap;
        fitToWidth(button->getTitleLabel(), room);
        return button;
    };
    ButtonSprite* normal = picture("yellowButtonNormal.png", ButtonSprite::kRoleNormal, style.normalColour,
                                   style.normalSizeOffset, style.normalIcon);
    ButtonSprite* pressed = picture("yellowButtonPressed.png", ButtonSprite::kRolePressed, style.pressedColour,
                                    style.pressedSizeOffset, style.pressedIcon);
    return createTwoPictureItem(normal, pressed, std::move(callback));
}
