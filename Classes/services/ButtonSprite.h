#pragma once

#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}  // namespace engine

// The picture of a menu button: a sprite from a picture file, optionally with a
// title label on it (child tag 1) or icons, optionally pulsing on both axes.
// Screens hand two or three of them (normal, pressed, disabled) to a sprite menu
// item and centre each in it with adjustButtonPosition.
class ButtonSprite : public GameCharacter {
public:
    // Which picture of an item the button is; it picks the title's first size.
    static constexpr int kRoleNormal = 0;
    static constexpr int kRolePressed = 1;
    static constexpr int kRoleDisabled = 2;
    // Title fonts of the four-argument form.
    static constexpr int kFontOfLanguage = 0;
    static constexpr int kFontArabic = 1;
    static constexpr int kFontJapanese = 2;
    static constexpr int kFontLatin = 3;
    static constexpr int kTitleTag = 1;
    // Modes of initAnimation.
    static constexpr int kAnimationPulse = 0;
    static constexpr int kAnimationStill = 1;

    // A button without a title. A picture that cannot be loaded leaves a button
    // without a picture (an empty box); the creators never return null.
    static ButtonSprite* create(const std::string& file);
    static ButtonSprite* createWithBackgroundAndTitle(const std::string& file, const std::string& title, int role);
    static ButtonSprite* createWithBackgroundAndTitle(const std::string& file, const std::string& title, int role,
                                                      int font);

    // The picture, then a title in the current language's font, centred at
    // (0.5, 0.55) of the button (0.45 of the height in Arabic), sized by the role.
    void initWithBackgroundAndTitle(const std::string& file, const std::string& title, int role);
    // The same in the font of `font` (kFont...); the title sits at 0.45 of the
    // height when that font is the Arabic one, whatever the stored language.
    void initWithBackgroundAndTitle(const std::string& file, const std::string& title, int role, int font);

    // Resets the pulse state when the sprite's own set-up succeeds.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;

    // 0 starts the pulse, 1 keeps the button still; both schedule the per-frame
    // hook and restart the pulse clock. Other modes do nothing.
    void initAnimation(int mode);
    bool isPulsing() const { return pulsing; }
    float getPulseClock() const { return pulseClock; }

    // Centres the button in its parent (nothing without a parent).
    void adjustButtonPosition();

    // An icon from the picture file, centred at (fraction × width, 0.5 × height)
    // when the fraction is exactly 0.5, else at 0.55 of the height. A picture that
    // cannot be loaded adds nothing.
    void addSpriteAtLocationX(const std::string& file, float fraction);

    // Title operations; on a button without a title they do nothing.
    // true: the title's centre moves to (0.6, 0.5) of the button.
    void isHandButton(bool hand);
    // The title's centre to (fraction, 0.55) of the button, 0.45 of the height in Arabic.
    void setTextPositionX(float fraction);
    // The title's y to fraction × height.
    void setTextPositionY(float fraction);
    // The title's anchor to (fraction, 0.5).
    void setAnchorX(float fraction);
    void setTextColor(const engine::Color3B& color);
    void setFontSize(float size);
    // Truncated to a whole number and clamped to 0-255.
    void setTextOpacity(float opacity);

    // Null on a button without a title.
    engine::Label* getTitleLabel() const { return titleLabel.get(); }

    // The pulse, while pulsing.
    void update(float dt) override;

protected:
    ButtonSprite() = default;
    ~ButtonSprite() override;

private:
    void addTitle(const std::string& file, const std::string& title, int role, const std::string& font,
                  bool arabicPlacement);
    // The button's size now (its picture's while unscaled).
    engine::Size boxSize() const { return boundingBox().size; }
    // The title's height fraction for the current language.
    float titleHeightFraction() const;

    bool pulsing = false;
    float pulseClock = 0.f;
    engine::RefPtr<engine::Label> titleLabel;  // also a child, tag kTitleTag
};

// A sprite menu item of two button pictures, normal and pressed, each centred in it.
engine::MenuItemSprite* createTwoPictureItem(ButtonSprite* normal, ButtonSprite* pressed,
                                             engine::MenuItem::Callback callback);

// A sprite menu item of three button pictures, normal, pressed and disabled, the
// disabled one kept still. The item is `touchArea` times the normal picture on
// each axis (a larger area to touch), with each picture centred in it.
engine::MenuItemSprite* createThreePictureItem(ButtonSprite* normal, ButtonSprite* pressed, ButtonSprite* disabled,
                                               engine::MenuItem::Callback callback, float touchArea = 1.f);
