/*
 * Builds the two steering choices as a menu of picture buttons with captions, over a dimming layer
 * and a heading that stay hidden until showBgLayer and showHeadingText reveal them. A button's tag
 * is at once its identity, the number stored under "controllerOption" and the index the callback
 * counts through. The stored number decides which button starts disabled; a tap passes the
 * disabled state to the tapped button, stores its tag and sets controllerOptionChecked.
 */
#include "Classes/play/ControllerSelectionScreen.h"

#include <cstdint>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

// Positions are fractions of the window: at a height of 1000 points the touch button is placed at
// 620 with its caption's top at 520, the joystick button at 330 with its caption's top at 230.
constexpr float kColumnX = 0.475f;
constexpr float kHeadingY = 0.8f;
constexpr float kTouchButtonY = 0.62f;
constexpr float kTouchCaptionY = 0.52f;
constexpr float kJoystickButtonY = 0.33f;
constexpr float kJoystickCaptionY = 0.23f;
constexpr float kButtonScale = 0.7f;
// Multiplies with the button's own scale, so a pressed picture shows at 0.7 * 0.8 = 0.56, times
// scaleX4.
constexpr float kPressedScale = 0.8f;
constexpr float kCaptionWidth = 0.9f;
constexpr int kTouchCaptionText = 103;
constexpr int kJoystickCaptionText = 102;
constexpr uint8_t kDimOpacity = 150;

engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

ButtonSprite* choicePicture(const char* background, const char* icon) {
    ButtonSprite* picture = ButtonSprite::create(background);
    picture->addSpriteAtLocationX(icon, 0.5f);
    return picture;
}

}  // namespace

ControllerSelectionScreen* ControllerSelectionScreen::create() {
    auto* screen = new ControllerSelectionScreen();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool ControllerSelectionScreen::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    const engine::Size win = window();
    GameManager* manager = GameManager::sharedGameManager();

    // Added before the other children so that it is drawn beneath them and dims only what lies
    // behind this screen.
    bgLayer = engine::ColourLayer::create(engine::Color4B(0, 0, 0, kDimOpacity));
    bgLayer->setPosition(Point(0, 0));
    bgLayer->setVisible(false);
    addChild(bgLayer);

    headingLabel =
        engine::Label::create("SELECT CONTROLLER", manager->getCurrentFont(), manager->getDefaultFontSize(2));
    headingLabel->setAnchorPoint(Point(0.5f, 0.5f));
    headingLabel->setPosition(Point(kColumnX * win.width, kHeadingY * win.height));
    headingLabel->setVisible(false);
    addChild(headingLabel);

    // A missing key reads as 0, the touch scheme; only "-1" leaves both choices open.
    const int stored = storedInt("controllerOption");
    engine::MenuItemSprite* touchButton = makeChoiceButton(kTouchTag, "hand12.png", stored);
    touchButton->setPosition(Point(kColumnX * win.width, kTouchButtonY * win.height));
    engine::MenuItemSprite* joystickButton = makeChoiceButton(kJoystickTag, "joyStickForButton.png", stored);
    joystickButton->setPosition(Point(kColumnX * win.width, kJoystickButtonY * win.height));

    choiceMenu = engine::Menu::create({touchButton, joystickButton});
    choiceMenu->setPosition(Point(0, 0));
    addChild(choiceMenu);

    // The captions come after the buttons because addCaption measures the finished, scaled button.
    addCaption(kTouchCaptionText, touchButton, kTouchCaptionY);
    addCaption(kJoystickCaptionText, joystickButton, kJoystickCaptionY);
    return true;
}

engine::MenuItemSprite* ControllerSelectionScreen::makeChoiceButton(int tag, const char* icon, int storedChoice) {
    // Each state needs a sprite of its own, as the menu item takes all three as children and a
    // node can have only one parent.
    ButtonSprite* normal = choicePicture("bgController.png", icon);
    ButtonSprite* selected = choicePicture("bgController.png", icon);
    selected->setScale(kPressedScale);
    ButtonSprite* disabled = choicePicture("bgControllerSelected.png", icon);

    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        normal, selected, disabled, this, &ControllerSelectionScreen::selectionButtonCallback);
    normal->adjustButtonPosition();
    selected->adjustButtonPosition();
    disabled->adjustButtonPosition();
    button->setTag(tag);
    button->setScale(kButtonScale * scaleX4);
    // With 1 stored, the joystick button starts disabled and the touch button enabled; with -1
    // neither tag matches, so both can be tapped.
    button->setEnabled(storedChoice != tag);
    return button;
}

void ControllerSelectionScreen::addCaption(int textId, const engine::MenuItemSprite* button, float y) {
    GameManager* manager = GameManager::sharedGameManager();
    const engine::Size win = window();
    // The bounding box includes the scale set in makeChoiceButton: a button shown 200 points wide
    // wraps its caption at 180. The height of 0 below leaves the number of lines open.
    const float width = kCaptionWidth * button->boundingBox().size.width;
    engine::Label* caption = engine::Label::create(localizedText(textId)->getString(), manager->getCurrentFont(),
                                                   manager->getDefaultFontSize(1) * scaleX, engine::Size(width, 0),
                                                   engine::TextAlignment::Center);
    // Held by its top edge, so a translation that needs more lines grows downward, away from its
    // button.
    caption->setAnchorPoint(Point(0.5f, 1.f));
    caption->setPosition(Point(kColumnX * win.width, y * win.height));
    addChild(caption);
}

void ControllerSelectionScreen::showBgLayer() { bgLayer->setVisible(true); }

void ControllerSelectionScreen::showHeadingText() { headingLabel->setVisible(true); }

void ControllerSelectionScreen::selectionButtonCallback(engine::Ref* sender) {
    const int chosen = static_cast<engine::Node*>(sender)->getTag();
    const int count = static_cast<int>(choiceMenu->getChildrenCount());
    // Looks the items up by tag, so the tags must run from 0 without gaps. A tap on the joystick
    // button (tag 1) enables item 0 and disables item 1.
    for (int i = 0; i < count; ++i) {
        if (auto* item = choiceMenu->getChildByTagAs<engine::MenuItem>(i)) item->setEnabled(i != chosen);
    }
    storeInt("controllerOption", chosen);
    // Written out at once, so that the choice is kept even if the game is closed right afterwards.
    engine::UserDefault::sharedUserDefault()->flush();
    controllerOptionChecked = 1;
}
