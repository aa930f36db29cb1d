/*
 * Builds a popup in two forms that share a backdrop, a box and its labels: a waiting form with a
 * spinner and a hidden box, and a quit question that shows its box at once. setText finds the
 * labels by tag, fills them and brings the box into view. The buttons and the back key don't
 * remove the layer themselves but ask the GameManager to hide it, except for the quit form's OK,
 * which ends the director. A layer that leaves together with its screen asks for the same in
 * onExit.
 */
#include "Classes/services/PopUpMessageLayer.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;

// Black at alpha 150 of 255, so about 41 per cent of the screen beneath shows through.
constexpr engine::Color4B kBackdrop(0, 0, 0, 150);

// 60 degrees every 0.15 seconds makes a full turn in 0.9 seconds.
constexpr float kSpinnerStepSeconds = 0.15f;
constexpr float kSpinnerStepDegrees = 60.f;

// Places inside the box, in the box picture's own pixels.
constexpr Point kTitlePlace(365, 270);
constexpr Point kMessagePlace(365, 220);
constexpr Point kQuitMessagePlace(365, 200);
constexpr Point kOkPlace(365, 50);
constexpr Point kQuitOkPlace(280, 55);
constexpr Point kQuitCancelPlace(450, 55);
constexpr float kMessageWidth = 660.f;
// Taken off the title's size: 40 gives a message of 38, and the Japanese 32 gives 30.
constexpr float kMessageSizeReduction = 2.f;
constexpr engine::Color3B kTitleColor(225, 224, 0);

constexpr int kMenuZOrder = 123;
constexpr float kButtonScale = 0.7f;
constexpr float kOkNormalTitleSize = 40.f;
constexpr float kOkPressedTitleSize = 36.f;
// Added to the default size of button titles: 34 becomes 46 normal and 44 pressed, the Japanese 24
// becomes 36 and 34.
constexpr float kQuitNormalTitleGrowth = 12.f;
constexpr float kQuitPressedTitleGrowth = 10.f;

constexpr int kTextAlert = 75;
constexpr int kTextQuitQuestion = 106;
constexpr int kTextOk = 107;
constexpr int kTextCancel = 108;

// The text class of the box's labels and of button titles, and the titles'
// colours on the normal and the pressed picture.
constexpr FONTTYPE kBoxFont = 2;
constexpr FONTTYPE kButtonFont = 0;
constexpr ButtonTypes kNormalTitle = 0;
constexpr ButtonTypes kPressedTitle = 1;

GameManager* manager() { return GameManager::sharedGameManager(); }

std::string text(int id) { return localizedText(id)->getString(); }

// The box picture at the window centre, under the uniform scale. A missing
// picture still leaves the box's texts and buttons.
engine::Sprite* addBox(engine::Node* layer, const Point& centre, bool visible) {
    engine::Sprite* box = engine::Sprite::createOrEmpty("popupMessageBG.png");
    box->setPosition(centre);
    // The labels and the menu are children of the box and take on this scale, which is why their
    // places can stay in picture pixels.
    box->setScaleX(scaleX4);
    box->setScaleY(scaleY4);
    box->setVisible(visible);
    layer->addChild(box, 0, PopUpMessageLayer::kBoxTag);
    return box;
}

// The title and, beneath it, the message wrapped and centred, top at messagePlace.
void addLabels(engine::Node* box, const std::string& title, const std::string& message, const Point& messagePlace) {
    // Font and size are read once, while the box is built; a later change of language doesn't
    // reach a popup that already exists.
    const std::string font = manager()->getCurrentFont();
    const float size = manager()->getDefaultFontSize(kBoxFont);

    engine::Label* titleLabel = engine::Label::create(title, font, size);
    titleLabel->setPosition(kTitlePlace);
    titleLabel->setColor(kTitleColor);
    box->addChild(titleLabel, 0, PopUpMessageLayer::kTitleTag);

    engine::Label* messageLabel = engine::Label::create(message, font, size - kMessageSizeReduction,
                                                        engine::Size(kMessageWidth, 0), engine::TextAlignment::Center);
    // The label has a fixed width and a height of 0, which leaves the height to the text. Anchored
    // at its top edge, it grows downwards with each line, away from the title.
    messageLabel->setAnchorPoint(Point(0.5f, 1.f));
    messageLabel->setPosition(messagePlace);
    box->addChild(messageLabel, 0, PopUpMessageLayer::kMessageTag);
}

// The cast is unchecked, so pass only the images of an item made by yellowButton, whose two
// pictures are both ButtonSprites.
ButtonSprite* pictureOf(engine::Node* image) { return static_cast<ButtonSprite*>(image); }

// A yellow button titled `title`: a still normal picture and a pressed one,
// both centred in the item, which is scaled down to fit the box.
engine::MenuItemSprite* yellowButton(const std::string& title, int tag, const Point& place,
                                     engine::MenuItem::Callback callback) {
    ButtonSprite* normal =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonNormal.png", title, ButtonSprite::kRoleNormal);
    ButtonSprite* pressed =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonPressed.png", title, ButtonSprite::kRolePressed);
    normal->initAnimation(ButtonSprite::kAnimationStill);
    engine::MenuItemSprite* item = createTwoPictureItem(normal, pressed, std::move(callback));
    item->setScale(kButtonScale);
    item->setPosition(place);
    item->setTag(tag);
    return item;
}

// The box's menu, ahead of the popup's own touch handler.
void addMenu(engine::Node* box, std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* menu = engine::Menu::create(items);
    // With the menu at the box's origin, the items' places count from the same corner as the
    // labels' places.
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(PopUpMessageLayer::kMenuTouchPriority);
    box->addChild(menu, kMenuZOrder);
}

}  // namespace

PopUpMessageLayer::~PopUpMessageLayer() = default;

// Returns nullptr only when the backdrop can't be set up, the one step on which init gives up.
PopUpMessageLayer* PopUpMessageLayer::create() {
    auto* layer = new PopUpMessageLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PopUpMessageLayer* PopUpMessageLayer::createForQuit() {
    auto* layer = new PopUpMessageLayer();
    if (!layer->initForQuit()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PopUpMessageLayer::initBackdrop() {
    if (!initWithColor(kBackdrop)) return false;
    // Mode and priority are set first, so both are in place by the time touches are enabled.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool PopUpMessageLayer::init() {
    if (!initBackdrop()) return false;
    // The centre comes from the layer's own box, so initBackdrop must have run before this.
    const engine::Rect area = boundingBox();
    const Point centre(area.getMidX(), area.getMidY());

    // The spinner hangs on the layer and not on the box, so it shows while the box is still
    // hidden. Without its picture the popup goes on without one.
    if (engine::Sprite* spinner = engine::Sprite::create("loader.png")) {
        spinner->setPosition(centre);
        spinner->setScale(scaleX4);
        spinner->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSpinnerStepSeconds, kSpinnerStepDegrees)));
        addChild(spinner, 0, kSpinnerTag);
    }

    engine::Sprite* box = addBox(this, centre, false);
    addLabels(box, "", "", kMessagePlace);
    // The callback holds a plain pointer to the layer, so the item must stay within it, as it does
    // through the menu and the box.
    engine::MenuItemSprite* ok =
        yellowButton(text(kTextOk), kOkTag, kOkPlace, [this](engine::Ref* sender) { messageBoxOk(sender); });
    pictureOf(ok->getNormalImage())->setFontSize(kOkNormalTitleSize);
    pictureOf(ok->getSelectedImage())->setFontSize(kOkPressedTitleSize);
    addMenu(box, {ok});
    return true;
}

bool PopUpMessageLayer::initForQuit() {
    if (!initBackdrop()) return false;
    const engine::Rect area = boundingBox();

    engine::Sprite* box = addBox(this, Point(area.getMidX(), area.getMidY()), true);
    addLabels(box, text(kTextAlert), text(kTextQuitQuestion), kQuitMessagePlace);
    engine::MenuItemSprite* ok = yellowButton(text(kTextOk), kOkTag, kQuitOkPlace, [this](engine::Ref*) { quitApp(); });
    engine::MenuItemSprite* cancel = yellowButton(text(kTextCancel), kCancelTag, kQuitCancelPlace,
                                                  [this](engine::Ref* sender) { messageBoxCancel(sender); });
    const float titleSize = manager()->getDefaultFontSize(kButtonFont);
    // The normal and the pressed picture are separate sprites, so each needs its own size and
    // colour: (131, 36, 1) for the normal title, (99, 125, 11) for the pressed one.
    for (engine::MenuItemSprite* item : {ok, cancel}) {
        ButtonSprite* normal = pictureOf(item->getNormalImage());
        normal->setFontSize(titleSize + kQuitNormalTitleGrowth);
        normal->setTextColor(manager()->getDefaultColor(kButtonFont, kNormalTitle));
        ButtonSprite* pressed = pictureOf(item->getSelectedImage());
        pressed->setFontSize(titleSize + kQuitPressedTitleGrowth);
        pressed->setTextColor(manager()->getDefaultColor(kButtonFont, kPressedTitle));
    }
    addMenu(box, {ok, cancel});
    return true;
}

// A null argument leaves its label as it was, and two nulls change nothing, not even the box's
// visibility. Either text alone is enough to show the box.
void PopUpMessageLayer::setText(engine::String* message, engine::String* title) {
    engine::Node* box = getChildByTag(kBoxTag);
    if (!box) return;
    if (title) {
        if (auto* label = box->getChildByTagAs<engine::Label>(kTitleTag)) label->setString(title->getString());
        box->setVisible(true);
    }
    if (message) {
        if (auto* label = box->getChildByTagAs<engine::Label>(kMessageTag)) label->setString(message->getString());
        box->setVisible(true);
    }
}

void PopUpMessageLayer::messageBoxOk(engine::Ref*) { manager()->hidePopUp(); }

void PopUpMessageLayer::messageBoxCancel(engine::Ref*) { manager()->hidePopUp(); }

void PopUpMessageLayer::quitApp() { engine::Director::sharedDirector()->end(); }

// Claims the touch wherever it lands, in the box or beside it; a tap outside the buttons doesn't
// close the popup.
bool PopUpMessageLayer::onTouchBegan(engine::Touch*) { return true; }

// On the quit form this does the same as Cancel. On the waiting form it works even before setText
// has shown the box.
void PopUpMessageLayer::keyBackClicked() { manager()->hidePopUp(); }

// The comparison with the manager's current popup lets a layer that has already been replaced
// leave without hiding its successor.
void PopUpMessageLayer::onExit() {
    ColourLayer::onExit();
    // Removed with its screen rather than hidden: hide it now, or the flag
    // would stay up (and the next screen's back key dead) and the popup would
    // come back unowned if its screen returned from under a pushed one.
    if (manager()->getPopUpLayer() == this) manager()->hidePopUp();
}
