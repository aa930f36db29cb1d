/*
 * Builds a menu with one button per row of a small language table and reacts to a press on any of
 * them. The set-up reads the current language and window size, then asks one helper for each
 * button, which dresses three pictures (normal, pressed, disabled) with the language's name. The
 * buttons share a callback that tells them apart by tag, so the tag is at once the button's
 * identity and the number that is stored. A choice is saved before the scene change is requested.
 */
#include "Classes/frontend/LanguageSelectionLayer.h"

#include <string>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr float kColumnX = 0.475f;
constexpr float kButtonScale = 0.8f;
constexpr float kTitleBonus = 12.f;
constexpr float kPressedTitleBonus = 10.f;
// The manager supplies the title colours of the normal and pressed pictures; the disabled picture
// takes its two greys from here.
const engine::Color3B kDisabledTitle(128, 128, 128);
const engine::Color3B kDisabledTint(200, 200, 200);

// The languages in the order shown, top down: tag, name text, the name's font, y.
struct LanguageRow {
    int tag;
    int nameText;
    int font;
    float y;
};

// Adding a row adds a button, but the tags must stay an unbroken run from 0, because the callback
// looks buttons up by counting.
constexpr LanguageRow kLanguages[] = {
    {LanguageSelectionLayer::kEnglishTag, 96, ButtonSprite::kFontLatin, 0.5f},
    {LanguageSelectionLayer::kArabicTag, 95, ButtonSprite::kFontArabic, 0.4f},
    {LanguageSelectionLayer::kJapaneseTag, 97, ButtonSprite::kFontJapanese, 0.3f},
};

}  // namespace

LanguageSelectionLayer* LanguageSelectionLayer::create() {
    return engine::createAutoreleased<LanguageSelectionLayer>();
}

bool LanguageSelectionLayer::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    languageMenu = engine::Menu::create();
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int current = GameManager::sharedGameManager()->getCurrentLanguage();
    for (const LanguageRow& row : kLanguages) {
        engine::MenuItemSprite* button = languageButton(row.tag, row.nameText, row.font);
        button->setPosition(Point(kColumnX * win.width, row.y * win.height));
        // The language in use cannot be chosen again. If the current number matched no row, all
        // the buttons would stay enabled.
        button->setEnabled(current != row.tag);
        languageMenu->addChild(button);
    }
    languageMenu->setPosition(Point(0, 0));
    addChild(languageMenu);
    return true;
}

engine::MenuItemSprite* LanguageSelectionLayer::languageButton(int tag, int nameText, int font) {
    GameManager* manager = GameManager::sharedGameManager();
    const std::string name = localizedText(nameText)->getString();
    const float size = manager->getDefaultFontSize(0);

    ButtonSprite* normal =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonNormal.png", name, ButtonSprite::kRoleNormal, font);
    ButtonSprite* pressed =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonPressed.png", name, ButtonSprite::kRolePressed, font);
    ButtonSprite* disabled =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonNormal.png", name, ButtonSprite::kRoleDisabled, font);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, disabled, this,
                                                                    &LanguageSelectionLayer::languageSelectionCallback);
    button->setTag(tag);

    normal->adjustButtonPosition();
    // With a default size of 40, the normal and disabled titles are 52 and the pressed one 50, so
    // the title shrinks under the finger.
    normal->setFontSize(size + kTitleBonus);
    normal->setTextColor(manager->getDefaultColor(0, 0));
    pressed->adjustButtonPosition();
    pressed->setFontSize(size + kPressedTitleBonus);
    pressed->setTextColor(manager->getDefaultColor(0, 1));
    disabled->adjustButtonPosition();
    disabled->setFontSize(size + kTitleBonus);
    disabled->setTextColor(kDisabledTitle);
    disabled->setColor(kDisabledTint);

    button->setScale(kButtonScale * scaleX4);
    return button;
}

void LanguageSelectionLayer::languageSelectionCallback(engine::Ref* sender) {
    const int chosen = static_cast<engine::Node*>(sender)->getTag();
    const int count = static_cast<int>(languageMenu->getChildrenCount());
    for (int i = 0; i < count; ++i) {
        // The counter serves as a tag here, not as a child position. With three buttons and tag 1
        // chosen, 0 and 2 are enabled and 1 is disabled.
        if (auto* item = languageMenu->getChildByTagAs<engine::MenuItem>(i)) item->setEnabled(i != chosen);
    }
    languageChanged = 1;
    // Stored and flushed before the scene is run again, so that the rebuilt screen can find the
    // new number.
    storeInt("userLanguage", chosen);
    engine::UserDefault::sharedUserDefault()->flush();
    GameManager::sharedGameManager()->runSceneID(sceneExtras, false);
}
