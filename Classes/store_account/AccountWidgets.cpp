/*
 * Factories for the account popup's widgets, plus the two steps that lay out a scrolled list. A
 * list is made by verticalList, its rows are placed in a container by stackBottomUp, and fitList
 * then sizes the content and sets the opening position. The row positions must be known before
 * fitList, whose `top` decides both the content height and where the list opens.
 */
#include "Classes/store_account/AccountWidgets.h"

#include <algorithm>
#include <utility>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

namespace account {

namespace {

constexpr float kPressedPictureScale = 0.95f;
// As a tint this multiplies each colour channel by 125/255, about half.
constexpr engine::Color3B kHeldDarker(125, 125, 125);
constexpr float kYellowTitleSize = 30.f;
constexpr float kYellowPressedTitleSize = 28.f;
constexpr engine::Color3B kYellowTitle(131, 36, 1);
constexpr engine::Color3B kYellowPressedTitle(99, 125, 11);

constexpr float kLoaderStepSeconds = 0.15f;
constexpr float kLoaderStepDegrees = 60.f;
// Only the width the scroll view is created with; verticalList replaces it through setViewSize.
constexpr float kFirstViewWidth = 100.f;
constexpr float kContainerDrop = 0.9f;

}  // namespace

engine::ColourLayer* transparentPage(const engine::Size& size) {
    return engine::ColourLayer::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
}

engine::Menu* buttonMenu(std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Point(0, 0));
    // Items keep the positions they already have, which count from the window's corner when the
    // menu's parent sits there, since the menu is at (0, 0).
    for (engine::MenuItem* item : items) menu->addChild(item);
    return menu;
}

engine::MenuItemSprite* pictureButton(const char* file, HeldLook held, engine::MenuItem::Callback callback) {
    ButtonSprite* normal = ButtonSprite::create(file);
    // A second sprite of the same file, so that the held look changes this one and leaves the
    // normal picture as it is.
    ButtonSprite* pressed = ButtonSprite::create(file);
    if (held == HeldLook::Smaller) {
        pressed->setScale(kPressedPictureScale);
    } else {
        pressed->setColor(kHeldDarker);
    }
    normal->initAnimation(ButtonSprite::kAnimationStill);
    return createTwoPictureItem(normal, pressed, std::move(callback));
}

engine::MenuItemSprite* yellowButton(const char* title, int tag, float scaleX, float scaleY,
                                     engine::MenuItem::Callback callback) {
    ButtonSprite* normal =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonNormal.png", title, ButtonSprite::kRoleNormal);
    ButtonSprite* pressed =
        ButtonSprite::createWithBackgroundAndTitle("yellowButtonPressed.png", title, ButtonSprite::kRolePressed);
    normal->initAnimation(ButtonSprite::kAnimationStill);
    normal->setFontSize(kYellowTitleSize);
    normal->setTextColor(kYellowTitle);
    pressed->setFontSize(kYellowPressedTitleSize);
    pressed->setTextColor(kYellowPressedTitle);
    engine::MenuItemSprite* item = createTwoPictureItem(normal, pressed, std::move(callback));
    item->setTag(tag);
    // The scale goes on the item, not on the pictures, so it applies to the normal and the pressed
    // look alike. The smaller pressed title comes from its font size, 28 against 30.
    item->setScaleX(scaleX);
    item->setScaleY(scaleY);
    return item;
}

engine::MenuItemSprite* textButton(const std::string& text, float size, const engine::Color3B& colour,
                                   const engine::Color3B& pressedColour, engine::MenuItem::Callback callback) {
    // The font is read once, when the button is built, and both labels share it so that only the
    // colour differs.
    const std::string font = GameManager::sharedGameManager()->getCurrentFont();
    engine::Label* normal = engine::Label::create(text, font, size);
    normal->setColor(colour);
    engine::Label* pressed = engine::Label::create(text, font, size);
    pressed->setColor(pressedColour);
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

engine::Sprite* spinningLoader(const engine::Point& position, float scale) {
    engine::Sprite* loader = engine::Sprite::createOrEmpty("loader.png");
    loader->setPosition(position);
    loader->setScale(scale);
    // Six steps of 60 degrees make a full turn in 0.9 s, and the repeat never ends by itself.
    loader->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLoaderStepSeconds, kLoaderStepDegrees)));
    return loader;
}

engine::Dictionary* dataBody(std::initializer_list<engine::Ref*> elements) {
    engine::Array* data = engine::Array::create();
    // The order of the elements is kept; the server request depends on position, as the array has
    // no names.
    for (engine::Ref* element : elements) data->addObject(element);
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    return body;
}

engine::ScrollView* verticalList(const engine::Point& position, float firstViewHeight,
                                 engine::ScrollViewDelegate* delegate, const engine::Size& contentSize,
                                 const engine::Size& viewSize) {
    engine::ScrollView* list =
        engine::ScrollView::create(engine::Size(kFirstViewWidth, firstViewHeight), engine::Layer::create());
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setPosition(position);
    list->setTouchEnabled(true);
    list->setDelegate(delegate);
    list->setContentSize(contentSize);
    list->setViewSize(viewSize);
    return list;
}

// Works upwards from y = 0, carrying the last row's y, height and gap. With heights 40 and 60 and
// a gap of 10, the first row is at 0 and the second at 0 + 40 + 10 = 50, which is returned.
float stackBottomUp(engine::Node* container, const std::vector<engine::Node*>& rows, float x,
                    const std::function<float(std::size_t index)>& gapAfter) {
    float previousY = 0.f;
    float previousHeight = 0.f;
    float gap = 0.f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows[i];
        row->setPosition(engine::Point(x, previousY + previousHeight + gap));
        container->addChild(row);
        previousY = row->getPositionY();
        previousHeight = row->getContentSize().height;
        // Used only by the next row, so the gap asked for after the last row has no effect, yet
        // `gapAfter` must accept that index too.
        gap = gapAfter(i);
    }
    // This is the top row's own y, not its upper edge: a caller that needs the full height has to
    // add that row's height.
    return previousY;
}

void fitList(engine::ScrollView* list, float width, float top, float extraHeight, float containerX, float halfHeight) {
    // The size is set before minContainerOffset is read, so that the limit belongs to the new
    // content and not to the old one.
    list->setContentSize(engine::Size(width, top + extraHeight));
    // A long list would start below its top rows: never lower than the top.
    const float y = std::min(-(kContainerDrop * top + halfHeight), list->minContainerOffset().y);
    // With top 500 and halfHeight 100 the first choice is -(450 + 100) = -550. A minimum offset of
    // -700 wins over it and shows the top rows; with a minimum of -300, -550 stays and the clamp
    // below has to bring the list back into range.
    list->getContainer()->setPosition(engine::Point(containerX, y));
    list->clampContainer(true);
}

}  // namespace account
