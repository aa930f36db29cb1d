#include "Classes/services/GameManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/String.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr int kEnglish = 0;
constexpr int kArabic = 1;
constexpr int kJapanese = 2;

// Drawing a picture onto itself adds up its light: (source alpha, one).
constexpr uint32_t kGlSrcAlpha = 0x0302;
constexpr uint32_t kGlOne = 1;

// Six full turns and one more step, so the passes overlap into a dense outline.
constexpr int kStrokeStepDegrees = 45;
constexpr int kStrokeLastDegrees = 2160;
constexpr float kRadiansPerDegree = 0.017453292f;

std::string stored(const char* key) { return engine::UserDefault::sharedUserDefault()->getStringForKey(key); }

}  // namespace

int GameManager::getCurrentLanguage() {
    const int language = storedInt("userLanguage");
    return (language == kArabic || language == kJapanese) ? language : kEnglish;
}

std::string GameManager::getCurrentFont() {
    switch (getCurrentLanguage()) {
        case kArabic:
            return kArabicFont;
        case kJapanese:
            return kJapaneseFont;
        default:
            return kDisplayFont;
    }
}

// A class without a size of its own takes the size of button titles.
float GameManager::getDefaultFontSize(FONTTYPE type) {
    const bool japanese = getCurrentLanguage() == kJapanese;
    switch (type) {
        case 1:
            return japanese ? 14.f : 20.f;
        case 2:
            return japanese ? 32.f : 40.f;
        default:
            return japanese ? 24.f : 34.f;
    }
}

// A pair outside the table is white.
engine::Color3B GameManager::getDefaultColor(FONTTYPE type, ButtonTypes button) {
    switch (type) {
        case 0:
            if (button == 0) return engine::Color3B(131, 36, 1);
            if (button == 1) return engine::Color3B(99, 125, 11);
            return engine::Color3B::white();
        case 1:
        case 2:
            return engine::Color3B(220, 236, 35);
        case 4:
        case 6:
            return engine::Color3B::white();
        case 5:
        case 7:
            return engine::Color3B(255, 255, 0);
        default:
            return engine::Color3B::white();
    }
}

void GameManager::setScaleMain(engine::Node* node, float factor) {
    node->setScaleX(factor * scaleX4);
    node->setScaleY(factor * scaleY4);
}

void GameManager::setScaleMain(engine::Node* node) {
    node->setScaleX(scaleX4);
    node->setScaleY(scaleY4);
}

void GameManager::setScaleBG(engine::Node* node) {
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

// Draws the sprite, tinted and added up, around a circle of radius `size`
// into a render texture that takes the sprite's place, scale and rotation.
engine::RenderTexture* GameManager::createStroke(engine::Sprite* sprite, float size, const engine::Color3B& color) {
    if (!sprite) return nullptr;
    const engine::Size picture = sprite->getTexture() ? sprite->getTexture()->getContentSize() : engine::Size();
    const float w = picture.width;
    const float h = picture.height;
    engine::RenderTexture* stroke =
        engine::RenderTexture::create(static_cast<int>(w + 2 * size), static_cast<int>(h + 2 * size));
    if (!stroke) return nullptr;

    const engine::Point oldPosition = sprite->getPosition();
    const engine::Color3B oldColor = sprite->getColor();
    const float oldScaleX = sprite->getScaleX();
    const float oldScaleY = sprite->getScaleY();
    const float oldRotation = sprite->getRotation();
    const bool oldVisible = sprite->isVisible();
    const engine::BlendFunc oldBlend = sprite->getBlendFunc();

    engine::BlendFunc additive;
    additive.src = kGlSrcAlpha;
    additive.dst = kGlOne;
    sprite->setColor(color);
    sprite->setScale(1.0f);
    sprite->setVisible(true);
    sprite->setRotation(0);
    sprite->setBlendFunc(additive);

    const engine::Point anchor = sprite->getAnchorPoint();
    const engine::Point bottomLeft(w * anchor.x + size, h * anchor.y + size);
    stroke->begin();
    for (int i = 0; i <= kStrokeLastDegrees; i += kStrokeStepDegrees) {
        const float r = i * kRadiansPerDegree;
        sprite->setPosition(engine::Point(static_cast<float>(bottomLeft.x + std::sin(static_cast<double>(r)) * size),
                                          static_cast<float>(bottomLeft.y + std::cos(static_cast<double>(r)) * size)));
        stroke->visit(sprite);
    }
    stroke->end();

    sprite->setPosition(oldPosition);
    sprite->setColor(oldColor);
    sprite->setBlendFunc(oldBlend);
    sprite->setVisible(oldVisible);
    sprite->setScaleX(oldScaleX);
    sprite->setScaleY(oldScaleY);

    stroke->setScaleX(oldScaleX);
    stroke->setScaleY(oldScaleY);
    stroke->setRotation(oldRotation);
    stroke->setPosition(oldPosition);
    return stroke;
}

// Only for showing the user: every choice between the signed-in and the guest
// profile of stored data is made by `loggedIn` (userLoggedIN), never by this
// name, which a registered user may have chosen as "Guest" or left empty.
engine::String* GameManager::getCurrentUser() {
    return engine::String::create(userLoggedIN() ? stored("name") : std::string("Guest"));
}

engine::String* GameManager::getAccessToken() { return engine::String::create(stored("uat")); }

engine::String* GameManager::getLastCharacterUsed() { return engine::String::create("malePlayer.png"); }
