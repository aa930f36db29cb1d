/*
 * Builds menu button pictures with an optional title and icons, and groups them into sprite menu
 * items. Both titled creators end in one shared step that loads the picture first and then places
 * the label as a fraction of the button's box, so the later title setters only act on the label
 * kept there. The pulse is driven by a private clock that advances in the per-frame hook once an
 * animation mode has been chosen. Pictures are centred only after the menu item has been made,
 * because centring needs a parent.
 */
#include "Classes/services/ButtonSprite.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "Classes/services/Fonts.h"
#include "Classes/services/GameManager.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kLanguageArabic = 1;

constexpr float kTitleFirstSize = 24.f;
constexpr float kTitleNormalSize = 22.f;
constexpr float kTitlePressedSize = 20.f;
constexpr engine::Color3B kTitleColor(61, 56, 39);

constexpr float kTitleX = 0.5f;
constexpr float kTitleHeightFraction = 0.55f;
constexpr float kArabicTitleHeightFraction = 0.45f;
constexpr float kHandTitleX = 0.6f;
constexpr float kHandTitleY = 0.5f;
constexpr float kCentredIconHeightFraction = 0.5f;

// The clock runs at a fifth of real time and falls back to 0 past 5π, where
// 10 × clock is a whole number of periods, so the pulse goes on without a jump.
constexpr float kPulseClockRate = 5.f;
constexpr double kPulseClockLimit = 15.707963267948966;
constexpr double kPulseAmplitude = 0.1;

GameManager* manager() { return GameManager::sharedGameManager(); }

// The language's font covers kFontOfLanguage and also every number without a case of its own.
std::string fontFileFor(int font) {
    switch (font) {
        case ButtonSprite::kFontArabic:
            return kArabicFont;
        case ButtonSprite::kFontJapanese:
            return kJapaneseFont;
        case ButtonSprite::kFontLatin:
            return kDisplayFont;
        default:
            return manager()->getCurrentFont();
    }
}

float titleSizeFor(int role) {
    switch (role) {
        case ButtonSprite::kRoleNormal:
        case ButtonSprite::kRoleDisabled:
            return kTitleNormalSize;
        case ButtonSprite::kRolePressed:
            return kTitlePressedSize;
        default:
            return kTitleFirstSize;
    }
}

// One of the two scales: 1 + 0.1 × (wave + 1) / 2, between 1.0 and 1.1.
float pulseScale(double wave) { return static_cast<float>(1 + kPulseAmplitude * (wave + 1) / 2); }

}  // namespace

ButtonSprite::~ButtonSprite() = default;

// The result of initWithFile is ignored, which is why a failed load still gives a button. The
// button is autoreleased, so a caller that wants to keep it must add it to a node or retain it.
ButtonSprite* ButtonSprite::create(const std::string& file) {
    auto* button = new ButtonSprite();
    button->initWithFile(file);
    button->autorelease();
    return button;
}

ButtonSprite* ButtonSprite::createWithBackgroundAndTitle(const std::string& file, const std::string& title, int role) {
    auto* button = new ButtonSprite();
    button->initWithBackgroundAndTitle(file, title, role);
    button->autorelease();
    return button;
}

ButtonSprite* ButtonSprite::createWithBackgroundAndTitle(const std::string& file, const std::string& title, int role,
                                                         int font) {
    auto* button = new ButtonSprite();
    button->initWithBackgroundAndTitle(file, title, role, font);
    button->autorelease();
    return button;
}

void ButtonSprite::initWithBackgroundAndTitle(const std::string& file, const std::string& title, int role) {
    addTitle(file, title, role, manager()->getCurrentFont(), manager()->getCurrentLanguage() == kLanguageArabic);
}

void ButtonSprite::initWithBackgroundAndTitle(const std::string& file, const std::string& title, int role, int font) {
    addTitle(file, title, role, fontFileFor(font), font == kFontArabic);
}

void ButtonSprite::addTitle(const std::string& file, const std::string& title, int role, const std::string& font,
                            bool arabicPlacement) {
    // A missing picture still gets its title, which then sits at the origin of the empty box.
    initWithFile(file);
    // Starts at 24 and is resized below. A role other than the three named ones leaves it at 24.
    engine::Label* label = engine::Label::create(title, font, kTitleFirstSize);
    label->setColor(kTitleColor);
    const engine::Size box = boxSize();
    label->setPosition(box.width * kTitleX,
                       box.height * (arabicPlacement ? kArabicTitleHeightFraction : kTitleHeightFraction));
    label->setFontSize(titleSizeFor(role));
    addChild(label, label->getZOrder(), kTitleTag);
    // A second reference beside the child list, so the title setters need no lookup by tag. It
    // stays null on a button made without a title, and each setter tests for that.
    titleLabel = label;
}

bool ButtonSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;
    pulsing = false;
    pulseClock = 0.f;
    return true;
}

void ButtonSprite::initAnimation(int mode) {
    // An unknown mode leaves before anything is changed, so a running pulse goes on. Switching to
    // still stops the changes but keeps the scale of the last frame.
    if (mode != kAnimationPulse && mode != kAnimationStill) return;
    pulsing = mode == kAnimationPulse;
    pulseClock = 0.f;
    scheduleUpdate();
}

void ButtonSprite::update(float dt) {
    if (!pulsing) return;
    pulseClock += dt / kPulseClockRate;
    // The angle in single precision, the wave and the scale in double.
    const float angle = 10.f * pulseClock;
    // The axes run a quarter turn apart, so one swells while the other shrinks. At angle 0 the
    // scales are 1.05 and 1.1, at π/2 they are 1.1 and 1.05. They are absolute values and replace
    // any scale set on the button before.
    setScaleX(pulseScale(std::sin(static_cast<double>(angle))));
    setScaleY(pulseScale(std::cos(static_cast<double>(angle))));
    if (pulseClock > kPulseClockLimit) pulseClock = 0.f;
}

void ButtonSprite::adjustButtonPosition() {
    if (!getParent()) return;
    const engine::Size parent = getParent()->boundingBox().size;
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setPosition(parent.width / 2, parent.height / 2);
}

void ButtonSprite::addSpriteAtLocationX(const std::string& file, float fraction) {
    engine::Sprite* icon = engine::Sprite::create(file);
    if (!icon) return;
    const engine::Size box = boxSize();
    // The comparison is exact, and 0.5 has an exact float form, so a literal 0.5f matches. In a
    // 200 × 100 box, 0.5 puts the icon at (100, 50) and 0.25 puts it at about (50, 55).
    const float heightFraction = fraction == 0.5f ? kCentredIconHeightFraction : kTitleHeightFraction;
    icon->setPosition(fraction * box.width, heightFraction * box.height);
    addChild(icon);
}

float ButtonSprite::titleHeightFraction() const {
    return manager()->getCurrentLanguage() == kLanguageArabic ? kArabicTitleHeightFraction : kTitleHeightFraction;
}

void ButtonSprite::isHandButton(bool hand) {
    // False leaves the title where it is; it does not undo an earlier move.
    if (!hand || !titleLabel) return;
    const engine::Size box = boxSize();
    titleLabel->setPosition(kHandTitleX * box.width, kHandTitleY * box.height);
}

void ButtonSprite::setTextPositionX(float fraction) {
    if (!titleLabel) return;
    const engine::Size box = boxSize();
    // Sets the height as well, so a call to setTextPositionY has to come after this one to last.
    titleLabel->setPosition(fraction * box.width, titleHeightFraction() * box.height);
}

void ButtonSprite::setTextPositionY(float fraction) {
    if (!titleLabel) return;
    titleLabel->setPositionY(fraction * boxSize().height);
}

void ButtonSprite::setAnchorX(float fraction) {
    if (titleLabel) titleLabel->setAnchorPoint(engine::Point(fraction, 0.5f));
}

void ButtonSprite::setTextColor(const engine::Color3B& color) {
    if (titleLabel) titleLabel->setColor(color);
}

void ButtonSprite::setFontSize(float size) {
    if (titleLabel) titleLabel->setFontSize(size);
}

// Clamped rather than wrapped, so an out-of-range value gives the nearest
// opacity instead of an arbitrary one (or undefined behaviour below 0).
void ButtonSprite::setTextOpacity(float opacity) {
    if (!titleLabel) return;
    // The negated test also sends NaN to 0, so the cast only sees values above 0 and below 255;
    // 254.9 becomes 254.
    const uint8_t value = !(opacity > 0.f) ? 0 : opacity >= 255.f ? 255 : static_cast<uint8_t>(opacity);
    titleLabel->setOpacity(value);
}

engine::MenuItemSprite* createTwoPictureItem(ButtonSprite* normal, ButtonSprite* pressed,
                                             engine::MenuItem::Callback callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, std::move(callback));
    normal->adjustButtonPosition();
    pressed->adjustButtonPosition();
    return item;
}

engine::MenuItemSprite* createThreePictureItem(ButtonSprite* normal, ButtonSprite* pressed, ButtonSprite* disabled,
                                               engine::MenuItem::Callback callback, float touchArea) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, disabled, std::move(callback));
    const engine::Size picture = item->getContentSize();
    // Must come before the centring loop, which reads the item's size. With a touchArea of 1.5, a
    // 100 × 40 picture gives a 150 × 60 item and each button is centred at (75, 30).
    item->setContentSize(engine::Size(touchArea * picture.width, touchArea * picture.height));
    disabled->initAnimation(ButtonSprite::kAnimationStill);
    for (ButtonSprite* button : {normal, pressed, disabled}) button->adjustButtonPosition();
    return item;
}
