#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
}  // namespace engine

// The language tab of the extras screen: one button per language, each showing
// the language's name in its own script and font whatever language is set; the
// button of the language in use is disabled. A choice stores "userLanguage" and
// rebuilds the extras screen in the new language, on this tab again.
class LanguageSelectionLayer : public engine::ColourLayer {
public:
    // The tags are the language numbers stored under "userLanguage".
    static constexpr int kEnglishTag = 0;
    static constexpr int kArabicTag = 1;
    static constexpr int kJapaneseTag = 2;

    static LanguageSelectionLayer* create();
    // Transparent, over the window.
    bool init() override;

    // Every button's: disables the chosen language and enables the others,
    // stores it, raises languageChanged and replaces the extras screen at once.
    void languageSelectionCallback(engine::Ref* sender);

    engine::Menu* getLanguageMenu() const { return languageMenu; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    LanguageSelectionLayer() = default;
    ~LanguageSelectionLayer() override = default;

private:
    engine::MenuItemSprite* languageButton(int tag, int nameText, int font);

    engine::Menu* languageMenu = nullptr;
};
