/*
 * Drives menus the way a player does: synthetic touches go through the shared TouchDispatcher to a
 * Menu, which looks for the item under the finger, tracks it while the finger moves and activates
 * it on release. The tests cover hit testing, priorities and swallowing, the lifetime of items
 * that remove themselves in their callback, and the look and layout of the item kinds. The
 * fixture's scene puts menus on stage, and probe layers count the touches that a menu lets
 * through. Many tests place the menu at (0, 0), so that an item's position is also its window
 * point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TouchInput.h"

using namespace engine;

namespace {

// A one-by-one layer that claims every touch and counts what reaches it.
class CatchAllLayer : public Layer {
public:
    static CatchAllLayer* make(int priority) {
        auto* layer = new CatchAllLayer();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return static_cast<CatchAllLayer*>(layer->autorelease());
    }
    // Returning true claims the touch, which keeps it from handlers later in the order.
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// An all-at-once layer that counts the touches it is offered.
class StandardLayer : public Layer {
public:
    static StandardLayer* make() {
        auto* layer = new StandardLayer();
        layer->init();
        layer->setTouchEnabled(true);
        return static_cast<StandardLayer*>(layer->autorelease());
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

// Adds button and finger helpers to the scene fixture. There is one finger at a time: begin()
// replaces touch_, and move(), end() and cancel() act on the touch that begin() stored, so begin()
// has to come first.
class MenuTest : public testsupport::SceneFixture {
protected:
    void TearDown() override {
        // Lets go of the touch before the base fixture takes the scene down.
        touch_.reset();
        SceneFixture::TearDown();
    }

    // A 200 x 80 item (the button picture) that counts its activations.
    MenuItemSprite* button(int* activations) {
        // The callback keeps the raw counter pointer, so the counter has to outlive any activation
        // of the item.
        return MenuItemSprite::create(Sprite::create("test_button.png"), Sprite::create("test_button_pressed.png"),
                                      [activations](Ref*) { ++*activations; });
    }
    // A menu at (0, 0) in the scene, so item positions are window points.
    Menu* menuAtOrigin(std::initializer_list<MenuItem*> items) {
        Menu* menu = Menu::create(items);
        menu->setPosition(Point(0, 0));
        scene_->addChild(menu);
        return menu;
    }

    // One finger, kept until the end of the test.
    void begin(const Point& at) { touch_ = testsupport::touchDown(1, at); }
    void move(const Point& to) { testsupport::touchMove(touch_.get(), to); }
    void end() { testsupport::touchUp(touch_.get()); }
    void cancel() { testsupport::touchCancel(touch_.get()); }
    void tap(const Point& at) {
        begin(at);
        end();
    }

    RefPtr<Touch> touch_;
};

TEST_F(MenuTest, MenuCoversTheWindowFromItsCentreAtTheDefaultPriority) {
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->getContentSize(), Size(1024, 768));
    EXPECT_EQ(menu->getPosition(), Point(512, 384));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(menu->getHandlerPriority(), Menu::kDefaultPriority);

    // An item at (0, 0) of a menu left where it is sits in the middle of the screen.
    int hits = 0;
    MenuItemSprite* item = button(&hits);
    menu->addChild(item);
    scene_->addChild(menu);
    EXPECT_TRUE(TouchDispatcher::shared().isTargetedDelegate(menu));
    // Spelling the number out pins the default itself; comparing with the constant alone would
    // pass whatever its value.
    EXPECT_EQ(TouchDispatcher::shared().getPriority(menu), -128);
    // The 200 x 80 button is centred on (512, 384) and reaches 100 sideways and 40 up or down. An
    // offset of (99, -39) is just inside, while 101 to the right is just outside.
    tap(Point(512 + 99, 384 - 39));
    tap(Point(512 + 101, 384));
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, HitTestFollowsTheItemsScaleRotationAndContentSize) {
    // Touches are offsets from the item's centre, where the plain box reaches 100 by 40. At 45
    // degrees, (70, -70) lies 70 * 1.414 = 99 along the long side, so it hits. (0, 90) comes out
    // as about 64 along each of the item's own axes: that is past the 40 of the short side, though
    // still inside the bounding box, which reaches about 99.
    const struct {
        const char* what;
        float scale;
        float rotation;
        Size contentSize;  // zero: the picture's
        Point touch;       // relative to the item's position (300, 200)
        bool hit;
    } cases[] = {
        {"inside near the right edge", 1, 0, Size(), Point(99, 39), true},
        {"just past the right edge", 1, 0, Size(), Point(101, 0), false},
        {"half size, inside", 0.5f, 0, Size(), Point(49, 19), true},
        {"half size, outside the smaller box", 0.5f, 0, Size(), Point(60, 0), false},
        {"turned a quarter, along the long side", 1, 90, Size(), Point(0, 99), true},
        {"turned a quarter, where the unturned box was", 1, 90, Size(), Point(99, 0), false},
        {"turned 45 degrees clockwise, along the long side", 1, 45, Size(), Point(70, -70), true},
        {"turned 45 degrees, inside its bounding box but off the picture", 1, 45, Size(), Point(0, 90), false},
        {"content size doubled, outside the picture", 1, 0, Size(400, 160), Point(190, 70), true},
        {"content size doubled, outside the new area", 1, 0, Size(400, 160), Point(210, 0), false},
        {"scaled to nothing", 0, 0, Size(), Point(0, 0), false},
    };
    for (const auto& c : cases) {
        int hits = 0;
        MenuItemSprite* item = button(&hits);
        item->setPosition(Point(300, 200));
        item->setScale(c.scale);
        item->setRotation(c.rotation);
        // Size() in the table means "leave it alone"; setting it would give the item an empty area
        // and turn the expected hits into misses.
        if (c.contentSize != Size()) item->setContentSize(c.contentSize);
        Menu* menu = menuAtOrigin({item});

        const Point at = Point(300, 200) + c.touch;
        // Asks the menu directly first, then sends a real tap, so the lookup and the whole path
        // through the dispatcher have to agree.
        EXPECT_EQ(menu->itemForTouch(Touch::create(9, at)) == item, c.hit) << c.what;
        tap(at);
        EXPECT_EQ(hits, c.hit ? 1 : 0) << c.what;
        // Each case puts its button at the same point, so an earlier menu left in the scene could
        // claim the next tap.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, HiddenOrDisabledPartsDoNotReactAndLetTheTouchThrough) {
    // Each change switches off one link of the chain from grandparent to item. Any single one must
    // be enough to stop the menu from claiming the touch.
    const struct {
        const char* what;
        std::function<void(Node* grandparent, Node* parent, Menu* menu, MenuItem* item)> change;
    } cases[] = {
        {"hidden grandparent", [](Node* g, Node*, Menu*, MenuItem*) { g->setVisible(false); }},
        {"hidden parent", [](Node*, Node* p, Menu*, MenuItem*) { p->setVisible(false); }},
        {"hidden menu", [](Node*, Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
        {"disabled menu", [](Node*, Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"hidden item", [](Node*, Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
        {"disabled item", [](Node*, Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
    };
    for (const auto& c : cases) {
        // Priority 0 comes after the menu's -128, so this layer sees the tap only if the menu
        // leaves it unclaimed.
        CatchAllLayer* below = CatchAllLayer::make(0);
        scene_->addChild(below);
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        int hits = 0;
        MenuItemSprite* item = button(&hits);
        item->setPosition(Point(300, 200));
        Menu* menu = Menu::create({item});
        menu->setPosition(Point(0, 0));
        parent->addChild(menu);
        grandparent->addChild(parent);
        scene_->addChild(grandparent);

        // The change is made after the whole branch is in the scene, so the menu has to notice it
        // at touch time.
        c.change(grandparent, parent, menu, item);
        tap(Point(300, 200));
        EXPECT_EQ(hits, 0) << c.what;
        EXPECT_EQ(below->began, 1) << c.what;

        grandparent->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedByPriority) {
    int hits = 0;
    MenuItemSprite* item = button(&hits);
    item->setPosition(Point(300, 200));
    Menu* menu = menuAtOrigin({item});
    // Lower numbers are served first: the menu at -128 comes before this layer at 1.
    CatchAllLayer* later = CatchAllLayer::make(1);
    StandardLayer* standard = StandardLayer::make();
    scene_->addChild(later);
    scene_->addChild(standard);

    tap(Point(300, 200));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(later->began, 0);
    // The all-at-once layer is offered nothing either: a claim by the menu hides the touch from
    // both kinds of handler.
    EXPECT_EQ(standard->began, 0);

    tap(Point(900, 700));  // off the item: the menu does not claim it
    EXPECT_EQ(later->began, 1);

    // A modal layer at -10000 takes the touch before the menu...
    CatchAllLayer* modal = CatchAllLayer::make(-10000);
    scene_->addChild(modal);
    tap(Point(300, 200));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(modal->began, 1);

    // ...unless the menu is given a more urgent priority.
    menu->setHandlerPriority(-100000);
    // The order is now menu at -100000, modal at -10000, later layer at 1. The menu was already
    // registered, so the new priority has to take effect on a live handler.
    tap(Point(300, 200));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(modal->began, 1);
}

TEST_F(MenuTest, ItemIsSelectedWhileTheFingerIsOverItAndActivatesOnRelease) {
    int hitsA = 0;
    int hitsB = 0;
    MenuItemSprite* a = button(&hitsA);
    MenuItemSprite* b = button(&hitsB);
    a->setPosition(Point(300, 200));
    b->setPosition(Point(600, 200));
    // Each button is 200 wide, so a covers x from 200 to 400 and b from 500 to 700, and x = 450
    // touches neither.
    menuAtOrigin({a, b});

    begin(Point(300, 200));
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    move(Point(450, 200));  // between the two
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    // Coming back selects the item again: leaving it does not end the tracking, as the menu keeps
    // the touch it claimed.
    move(Point(310, 210));
    EXPECT_TRUE(a->isSelected());
    end();
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(hitsA, 1);

    begin(Point(300, 200));
    move(Point(450, 200));
    end();
    EXPECT_EQ(hitsA, 1);  // released off the item

    begin(Point(300, 200));
    // The release counts for the item under the finger at that moment, not for the one first
    // pressed.
    move(Point(600, 200));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    end();
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(hitsB, 1);

    begin(Point(600, 200));
    // A cancel clears the selection like a release, but must not call the callback, even with the
    // finger still on the item.
    cancel();
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(hitsB, 1);
}

TEST_F(MenuTest, CallbackMayRemoveItsItemOrItsMenu) {
    // Removing the menu from the scene drops the scene's reference: the menu and
    // the item then live only as long as the dispatch holds them.
    int calls = 0;
    // Declared ahead of the callback, which captures it by reference and reads it only during the
    // tap, when it has been set.
    Menu* menu = nullptr;
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create("test_button.png"), nullptr, [&](Ref* sender) {
        ++calls;
        static_cast<Node*>(sender)->removeFromParent();
        menu->removeFromParent();
    });
    item->setPosition(Point(300, 200));
    menu = menuAtOrigin({item});
    // Taken while the menu is alive. After the tap it serves only as a key to ask the dispatcher
    // about, since the menu may be gone.
    const TouchDelegate* handler = menu;
    // Without this drain the pool would still hold the item and the menu, and would hide a
    // dispatch that fails to keep them alive.
    AutoreleasePool::shared().drain();  // only the tree holds them now

    tap(Point(300, 200));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    AutoreleasePool::shared().drain();
    // A second tap on the same spot shows that no stale handler was left behind.
    tap(Point(300, 200));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TouchDispatcher::shared().isTargetedDelegate(handler));
}

TEST_F(MenuTest, ItemThatReplacesItselfInItsCallbackStaysAliveUntilItReturns) {
    // A switch: each press puts a fresh item with the other picture in its place
    // and removes itself with cleanup, then still reads itself.
    bool on = true;
    std::vector<int> tagsSeen;
    // Declared before it is assigned, so that the lambda can hand itself to each replacement.
    MenuItem::Callback flip;
    flip = [&](Ref* sender) {
        auto* self = static_cast<MenuItemSprite*>(sender);
        Node* menu = self->getParent();
        on = !on;
        MenuItemSprite* replacement =
            MenuItemSprite::create(Sprite::create(on ? "test_button.png" : "test_button_pressed.png"), nullptr, flip);
        replacement->setPosition(self->getPosition());
        replacement->setTag(self->getTag() + 1);
        // The replacement joins the menu before the drain below, so the tree holds it when the
        // pool lets go.
        menu->addChild(replacement);
        // self still has to be the menu's child here, as the position and tag were read from it
        // and the menu found through it.
        menu->removeChild(self, true);
        AutoreleasePool::shared().drain();  // nothing but the dispatch holds the sender now
        tagsSeen.push_back(self->getTag());
        EXPECT_EQ(self->getParent(), nullptr);
    };
    MenuItemSprite* first = MenuItemSprite::create(Sprite::create("test_button.png"), nullptr, flip);
    first->setPosition(Point(300, 200));
    first->setTag(1);
    Menu* menu = menuAtOrigin({first});
    AutoreleasePool::shared().drain();

    tap(Point(300, 200));
    AutoreleasePool::shared().drain();
    tap(Point(300, 200));
    // Two presses turn the switch from true to false and back to true. Tags count the generations:
    // items 1 and 2 were pressed, and item 3 is the one left in the menu.
    EXPECT_TRUE(on);
    EXPECT_EQ(tagsSeen, (std::vector<int>{1, 2}));
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_EQ(menu->getChildren().front()->getTag(), 3);
}

TEST_F(MenuTest, ItemRemovedWhileTrackedIsNotActivated) {
    int hits = 0;
    MenuItemSprite* item = button(&hits);
    item->setPosition(Point(300, 200));
    Menu* menu = menuAtOrigin({item});
    begin(Point(300, 200));
    // The finger is still down, so the menu has to forget the tracked item at this point;
    // otherwise the release below would activate an item that is no longer its child.
    menu->removeChild(item, true);
    // The item can still be read because the pool has not been drained since it was created.
    EXPECT_FALSE(item->isSelected());
    end();
    EXPECT_EQ(hits, 0);
}

TEST_F(MenuTest, TintAndFadeOfTheMenuReachTheItemPictures) {
    Sprite* normal = Sprite::create("test_button.png");
    Sprite* pressed = Sprite::create("test_button_pressed.png");
    // A tint of its own on one picture tells multiplying the colours apart from overwriting them.
    pressed->setColor(Color3B(128, 128, 128));
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    Menu* menu = menuAtOrigin({item});

    menu->setColor(Color3B(100, 200, 255));
    menu->setOpacity(128);
    EXPECT_EQ(item->getDisplayedColor(), Color3B(100, 200, 255));
    EXPECT_EQ(normal->getDisplayedColor(), Color3B(100, 200, 255));
    // Each channel is the product over 255: 128 * 100 / 255 = 50, 128 * 200 / 255 = 100 and 128 *
    // 255 / 255 = 128.
    EXPECT_EQ(pressed->getDisplayedColor(), Color3B(50, 100, 128));
    EXPECT_EQ(normal->getDisplayedOpacity(), 128);

    item->setOpacity(128);
    // Opacity multiplies down the tree too: menu 128 and item 128 give 128 * 128 / 255 = 64.
    EXPECT_EQ(pressed->getDisplayedOpacity(), 64);
}

TEST_F(MenuTest, SpriteItemShowsOnePicturePerStateAndAddsEachOnce) {
    // With one sprite in two roles, adding it twice or hiding it as "the other state's picture"
    // would both be wrong.
    Sprite* shared = Sprite::create("test_button.png");
    MenuItemSprite* both = MenuItemSprite::create(shared, shared);
    EXPECT_EQ(both->getChildrenCount(), 1u);
    both->selected();
    EXPECT_TRUE(shared->isVisible());
    both->setEnabled(false);  // no disabled picture: the normal one shows
    EXPECT_TRUE(shared->isVisible());

    Sprite* normal = Sprite::create("test_button.png");
    Sprite* pressed = Sprite::create("test_button_pressed.png");
    Sprite* disabled = Sprite::create("test_icon.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(item->getChildrenCount(), 3u);
    // The item takes its size from the normal picture, not from the largest one.
    EXPECT_EQ(item->getContentSize(), Size(200, 80));
    EXPECT_EQ(normal->getAnchorPoint(), Point(0, 0));
    // Being disabled wins over being selected: the last two rows differ in selection but show the
    // same picture.
    const struct {
        bool enabled;
        bool selected;
        Sprite* shown;
    } states[] = {{true, false, normal}, {true, true, pressed}, {false, false, disabled}, {false, true, disabled}};
    for (const auto& s : states) {
        item->setEnabled(s.enabled);
        // The same item goes through all the rows, so the selection has to be cleared explicitly
        // as well as set.
        s.selected ? item->selected() : item->unselected();
        for (Sprite* picture : {normal, pressed, disabled}) EXPECT_EQ(picture->isVisible(), picture == s.shown);
    }

    // Replacing the normal picture drops the old one unless another state uses it.
    item->setEnabled(true);
    item->unselected();
    // The normal picture now fills two roles, and the former disabled one, used by no state,
    // leaves the tree.
    item->setDisabledImage(normal);
    EXPECT_EQ(disabled->getParent(), nullptr);
    Sprite* icon = Sprite::create("test_sprite.png");
    item->setNormalImage(icon);
    // It lost the normal role but still serves the disabled state, so it stays a child. With the
    // icon and the pressed picture that makes three.
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(item->getContentSize(), Size(64, 64));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(item->getChildrenCount(), 3u);

    // A picture owned elsewhere is refused.
    Node* elsewhere = Node::create();
    Sprite* taken = Sprite::create("test_icon.png");
    elsewhere->addChild(taken);
    // The sprite already has a parent, so the call changes nothing and the earlier pressed picture
    // stays in place.
    item->setSelectedImage(taken);
    EXPECT_EQ(item->getSelectedImage(), pressed);
}

TEST_F(MenuTest, ImageItemLoadsItsPictures) {
    int hits = 0;
    MenuItemImage* item =
        MenuItemImage::create("test_button.png", "test_button_pressed.png", "test_icon.png", [&](Ref*) { ++hits; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(200, 80));
    EXPECT_EQ(static_cast<Sprite*>(item->getDisabledImage())->getTextureName(), "test_icon.png");

    // A picture that cannot be loaded still yields an item, just one with no normal picture and no
    // area to touch.
    MenuItemImage* missing = MenuItemImage::create("no_such_button.png", "");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getNormalImage(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));

    item->setPosition(Point(300, 200));
    menuAtOrigin({item});
    tap(Point(300, 200));
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, LabelItemZoomsGreysAndResizes) {
    Label* label = Label::create("www.example.com", "MRSMONSTER.ttf", 24);
    label->setColor(Color3B(255, 255, 0));
    MenuItemLabel* item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getLabel(), label);
    EXPECT_EQ(label->getParent(), item);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());

    menuAtOrigin({item});  // on the stage, so its actions run
    // Starting at 2 rather than 1 shows that the zoom is relative to the item's own scale: 2 * 1.2
    // = 2.4.
    item->setScale(2.f);
    item->selected();
    // Ten steps of 0.02 s carry the zoom 0.2 s forward, which is enough for it to finish.
    for (int i = 0; i < 10; ++i) ActionManager::shared().update(0.02f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    item->unselected();
    item->activate();
    // No update ran since the zoomed state, so the scale was put back at once and not by an action
    // still under way.
    EXPECT_FLOAT_EQ(item->getScale(), 2.f);
    EXPECT_EQ(item->getActionByTag(MenuItemLabel::kZoomActionTag), nullptr);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    // The yellow set on the label before it was wrapped comes back, so the item has to remember
    // the colour that the grey replaced.
    EXPECT_EQ(label->getColor(), Color3B(255, 255, 0));

    item->setString("a much longer address than before");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // A fresh label with the first text gives the old width to compare with, whatever the font's
    // metrics are.
    EXPECT_GT(item->getContentSize().width,
              Label::create("www.example.com", "MRSMONSTER.ttf", 24)->getContentSize().width);
}

// A game screen with a member callback, as screens hand them to items.
class Screen : public Node {
public:
    // Keeps bare pointers without a reference; the test only compares them.
    void onButton(Ref* sender) { senders.push_back(sender); }
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, MemberCallbacksGetTheItemAsSender) {
    // The screen is never added to the scene, so this reference is what keeps it alive for the
    // callbacks.
    RefPtr<Screen> screen(static_cast<Screen*>((new Screen())->autorelease()));
    MenuItemSprite* item =
        MenuItemSprite::create(Sprite::create("test_button.png"), nullptr, screen.get(), &Screen::onButton);
    MenuItem* plain = MenuItem::create(screen.get(), &Screen::onButton);
    item->activate();
    plain->activate();
    plain->setEnabled(false);
    // A disabled item ignores activate(), so the list below holds two senders and not three.
    plain->activate();
    EXPECT_EQ(screen->senders, (std::vector<Ref*>{item, plain}));
}

TEST_F(MenuTest, AlignmentStacksItemsAroundTheOrigin) {
    MenuItemSprite* wide = MenuItemSprite::create(Sprite::create("test_button.png"), nullptr);    // 200 x 80
    MenuItemSprite* square = MenuItemSprite::create(Sprite::create("test_sprite.png"), nullptr);  // 64 x 64
    MenuItemSprite* small = MenuItemSprite::create(Sprite::create("test_icon.png"), nullptr);     // 32 x 32, scaled 2
    // Layout has to use the scaled size, 32 * 2 = 64; with the bare 32 both totals below would be
    // 32 smaller.
    small->setScale(2.f);
    Menu* menu = Menu::create({wide, square, small});

    // The first item goes on top. From 109 downwards the centres are 109 - 40 = 69, then 69 - 40 -
    // 5 - 32 = -8, then -8 - 32 - 5 - 32 = -77.
    menu->alignItemsVertically();  // total 80 + 64 + 64 + 2 * 5 = 218
    EXPECT_EQ(wide->getPosition(), Point(0, 109 - 40));
    EXPECT_EQ(square->getPosition(), Point(0, 109 - 80 - 5 - 32));
    EXPECT_EQ(small->getPosition(), Point(0, -109 + 32));

    // Runs from left to right starting at -174, with centres at -74, 68 and 142. Each y returns to
    // 0, so nothing of the vertical layout remains.
    menu->alignItemsHorizontallyWithPadding(10);  // total 200 + 64 + 64 + 2 * 10 = 348
    EXPECT_EQ(wide->getPosition(), Point(-174 + 100, 0));
    EXPECT_EQ(square->getPosition(), Point(-174 + 200 + 10 + 32, 0));
    EXPECT_EQ(small->getPosition(), Point(174 - 32, 0));
}

TEST_F(MenuTest, StateShowsEnabledAndSelected) {
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create("test_button.png"), nullptr);
    item->setEnabled(false);
    Dictionary* state = Dictionary::create();
    // Fills the dictionary it is given; the flags are stored as Boolean objects, hence the casts
    // below.
    item->describeState(state);
    EXPECT_EQ(state->valueForKey("class")->getString(), "MenuItemSprite");
    EXPECT_FALSE(dynamicCast<Boolean>(state->objectForKey("enabled"))->getValue());
    EXPECT_FALSE(dynamicCast<Boolean>(state->objectForKey("selected"))->getValue());
    // The pictures are children, so a walk of the tree finds them.
    EXPECT_EQ(item->getChildren().front(), item->getNormalImage());
}

}  // namespace
