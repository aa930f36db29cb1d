/*
 * Runs the shop screen: two tabs, a list of five packs for each, one detail panel shared by both
 * lists, and the coin and crystal counters. A tab tap goes through changeSelected and
 * processSelectedButton, which swaps the lists and shows the first pack; a tap on a pack goes
 * straight to processClickedButton. That method fills the panel and leaves the pack's id in
 * itemID, which the Buy button reads later. Buying changes the stored counts and posts a
 * notification that the scene itself observes to refresh the counters. The panel's nodes are found
 * again by the tags given while building.
 */
#include "Classes/store_account/StoreScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/LabelFit.h"
#include "Classes/services/SoundPreloads.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/services/TabButtons.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Color3B;
using engine::Point;

constexpr int kLanguageArabic = 1;
constexpr Color3B kYellow(220, 236, 35);
constexpr engine::Color4B kClear(0, 0, 0, 0);
// The same name serves to observe, to stop observing and to post; other code that wants the
// counters refreshed must post exactly this string.
constexpr const char* kUpdateStoreLabel = "updateStoreLabel";
constexpr const char* kClickSound = "button_click_01.mp3";

constexpr float kTitleSize = 34.f;
constexpr float kCoinCounterSize = 36.f;
constexpr float kCrystalCounterSize = 34.f;
constexpr float kCounterIconScale = 1.4f;
constexpr float kCounterPop = 1.4f;
constexpr float kCounterPopSeconds = 0.15f;

// The pack lists: buttons at half size down the left, the hand beside the chosen one.
constexpr int kPacksPerList = 5;
constexpr float kPackX = 0.1f;
constexpr float kPackScale = 0.5f;
constexpr float kHandScale = 0.8f;
constexpr int kHandZOrder = 1000;
constexpr float kHandMoveSeconds = 0.1f;
constexpr Color3B kPackPressed(128, 128, 128);

// The detail panel.
constexpr int kDetailZOrder = 1000;
constexpr float kPackTitleSize = 40.f;
// In the title bar's own coordinates, since the title is the bar's child, unlike kAmountAt and
// kUnitAt, which are shares of the window.
constexpr Point kPackTitleAt(165, 40);
constexpr Point kPackTitleAtArabic(165, 30);
// Between the pack's title and each end of its bar.
constexpr float kPackTitleMargin = 8.f;
constexpr float kAmountSize = 38.f;
constexpr Point kAmountAt(0.42f, 0.253f);
constexpr Point kUnitAt(0.52f, 0.25f);
// The least room between the amount and its unit, as a share of the amount's size.
constexpr float kAmountUnitGap = 0.25f;
constexpr float kDescriptionSize = 30.f;
constexpr float kBuyNormalSize = 40.f;
constexpr float kBuyPressedSize = 38.f;
constexpr Color3B kBuyColour(129, 34, 0);

// Texts.
constexpr int kTextStore = 12;
constexpr int kTextCoins = 18;
constexpr int kTextCrystals = 19;
constexpr int kTextBuy = 56;
constexpr int kTextCoinsUse = 57;
constexpr int kTextCrystalsUse = 58;

// One pack: the text of its size word, its amount, picture and id; the unit is the list's.
struct Pack {
    int sizeText;
    const char* amount;
    const char* image;
    const char* id;
};

// The order is that of the buttons: the button tagged 3 shows the third entry. buyButtonClicked
// chooses the stored count by the id, so the ids must stay inside the ranges below and differ
// between the two tables.
constexpr Pack kCoinPacks[kPacksPerList] = {
    {63, "300", "coin1.png", "6"},  {64, "600", "coin2.png", "7"},   {65, "1000", "coin3.png", "8"},
    {66, "2500", "coin4.png", "9"}, {67, "4500", "coin5.png", "10"},
};
constexpr Pack kCrystalPacks[kPacksPerList] = {
    {63, "20", "crystal1.png", "12"},  {64, "50", "crystal2.png", "13"},  {65, "100", "crystal3.png", "14"},
    {66, "200", "crystal4.png", "15"}, {67, "400", "crystal5.png", "16"},
};
constexpr int kFirstCoinPack = 6, kLastCoinPack = 10;
constexpr int kFirstCrystalPack = 12, kLastCrystalPack = 16;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }
std::string text(int id) { return localizedText(id)->getString(); }

// The key of the amount in a pack of the category.
const char* amountKey(int category) { return category == kStoreCoins ? "coins" : "Crystals"; }

// The counts shown are those of the profile the shown name picks.
bool showsGuestCounts() { return manager()->getCurrentUser()->getString() == "Guest"; }
// Read from the store at each call, so the result follows a change of name or count at once.
int shownCoins() { return storedInt(showsGuestCounts() ? "coinsGuest" : "coins"); }
int shownCrystals() { return storedInt(showsGuestCounts() ? "diamondsGuest" : "diamonds"); }

engine::Label* label(const std::string& shown, const std::string& font, float size) {
    return engine::Label::create(shown, font, size);
}

// The amount and its unit stand centred at their places unless they would
// come closer than the gap there (a long unit, a wide font); then each moves
// out by half of what is missing.
void keepApart(engine::Label* amount, engine::Label* unit) {
    const engine::Size win = window();
    const Point amountAt(kAmountAt.x * win.width, kAmountAt.y * win.height);
    const Point unitAt(kUnitAt.x * win.width, kUnitAt.y * win.height);
    const float amountHalf = 0.5f * amount->getContentSize().width * amount->getScaleX();
    const float unitHalf = 0.5f * unit->getContentSize().width * unit->getScaleX();
    const float gap = kAmountUnitGap * kAmountSize * amount->getScaleX();
    // On a window 1000 wide at scale 1, an amount 80 wide ends at 460 and a unit 160 wide begins
    // at 440. With the gap of 9.5 the shortfall is 29.5, so the centres move from 420 and 520 to
    // 405.25 and 534.75. When there is room to spare the difference is negative, and max makes it
    // 0.
    const float missing = std::max(0.f, (amountAt.x + amountHalf + gap) - (unitAt.x - unitHalf));
    // Both positions start from the constants, not from where the labels stand, so shifts do not
    // add up from pack to pack.
    amount->setPosition(Point(amountAt.x - 0.5f * missing, amountAt.y));
    unit->setPosition(Point(unitAt.x + 0.5f * missing, unitAt.y));
}

}  // namespace

engine::Scene* StoreScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When the store cannot be created, the scene is returned empty.
    if (StoreScene* store = StoreScene::create()) scene->addChild(store);
    return scene;
}

StoreScene* StoreScene::create() { return engine::createAutoreleased<StoreScene>(); }

StoreScene::~StoreScene() {
    // init may stop before registering. Once registered, the scene must be taken out here, or the
    // centre would call it after its end.
    if (observing) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, kUpdateStoreLabel);
}

bool StoreScene::init() {
    if (!Layer::init()) return false;
    GameManager* gm = manager();
    gm->cacheChartboostAdAndroid();
    setKeypadEnabled(true);
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, &StoreScene::updateStoreLabel,
                                                                        kUpdateStoreLabel);
    observing = true;

    const engine::Size win = window();
    engine::Sprite* background = engine::Sprite::createOrEmpty("blueBackground.png");
    background->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    gm->setScaleBG(background);
    addChild(background);
    // Must differ from kStoreCoins: changeSelected returns at once for the category already
    // current, and the call at the end of init would then leave the panel with its placeholders.
    currentCategory = -123;

    addTitle();
    categoryMenu = engine::Menu::create();
    addCategoryButtons();
    // Measures the coin tab's button, so the tab buttons must be in the menu by now.
    addCounters();
    categoryMenu->addChild(createBackButton([this](engine::Ref* sender) { backButtonPressed(sender); }));
    designLayers();

    categoryMenu->setTag(tagStoreCategoryMenu);
    // At the origin, the menu's coordinates are those of the scene; addCounters relies on this
    // when it places the icons by a button's edge.
    categoryMenu->setPosition(Point(0, 0));
    addChild(categoryMenu);
    // Comes last because it needs the tab buttons, both lists, the hand and the panel.
    changeSelected(kStoreCoins);
    return true;
}

void StoreScene::addTitle() {
    const engine::Size win = window();
    GameManager* gm = manager();
    engine::Sprite* bar = engine::Sprite::createOrEmpty("blueTitleBG.png");
    bar->setAnchorPoint(Point(0.5f, 1.f));
    bar->setPosition(Point(0.48f * win.width, win.height));
    gm->setScaleMain(bar);
    addChild(bar);

    engine::Label* title = label(text(kTextStore), gm->getCurrentFont(), kTitleSize);
    // An anchor above the label's top edge leaves a margin of a fifth of its height: a label 50
    // high begins 10 below the window's top.
    title->setAnchorPoint(Point(0.5f, 1.2f));
    title->setPosition(Point(0.475f * win.width, win.height));
    gm->setScaleMain(title);
    title->setColor(kYellow);
    addChild(title);
}

void StoreScene::addCategoryButtons() {
    const engine::Size win = window();
    const struct {
        StoreCategory category;
        int text;
        Point at;
    } buttons[] = {
        {kStoreCoins, kTextCoins, {0.86f, 0.19f}},
        {kStoreCrystals, kTextCrystals, {0.86f, 0.07f}},
    };
    for (const auto& button : buttons) {
        engine::MenuItemSprite* item =
            createTabButton(text(button.text), [this](engine::Ref* sender) { mainButtonSelectedCallback(sender); });
        // The tag carries the category to the callback and to changeSelected. No category may have
        // the value 0, which marks the back button there.
        item->setTag(button.category);
        item->setPosition(Point(button.at.x * win.width, button.at.y * win.height));
        categoryMenu->addChild(item);
    }
}

// The coin and crystal icons stand at the category buttons' right edge, the
// counters just left of them.
void StoreScene::addCounters() {
    const engine::Size win = window();
    GameManager* gm = manager();
    const float right = categoryMenu->getChildByTag(kStoreCoins)->boundingBox().getMaxX();

    engine::Sprite* coin = engine::Sprite::createOrEmpty("coin.png");
    engine::Sprite* diamond = engine::Sprite::createOrEmpty("diamond.png");
    for (auto [icon, y] : {std::pair{coin, 0.96f}, std::pair{diamond, 0.9f}}) {
        icon->setAnchorPoint(Point(1.f, 0.45f));
        icon->setScale(kCounterIconScale * scaleX4);
        icon->setPosition(Point(right, y * win.height));
        addChild(icon);
    }

    // Taken after scaling and placing, so it is the icon's left edge as drawn; both counters are
    // placed from it.
    const float left = coin->boundingBox().getMinX();
    coinsLabel = label(std::to_string(shownCoins()), gm->getCurrentFont(), kCoinCounterSize);
    crystalsLabel = label(std::to_string(shownCrystals()), gm->getCurrentFont(), kCrystalCounterSize);
    for (auto [counter, y] : {std::pair{coinsLabel, 0.965f}, std::pair{crystalsLabel, 0.905f}}) {
        gm->setScaleMain(counter);
        counter->setColor(kYellow);
        // The 1.2 leaves a fifth of the counter's own width free before the icon: 20 for a counter
        // 100 wide.
        counter->setAnchorPoint(Point(1.2f, 0.55f));
        counter->setPosition(Point(left, y * win.height));
        addChild(counter);
    }
}

void StoreScene::designLayers() {
    manager()->flurryLogEvents("Store Scene: Scene Loaded");
    // The pack arrays must be filled before changeSelected shows the first pack at the end of
    // init.
    setDataArray();

    const engine::Size win = window();
    handSprite = engine::Sprite::createOrEmpty("handSelectSprite.png");
    handSprite->setScaleX(kHandScale * scaleX4);
    handSprite->setScaleY(kHandScale * scaleY4);
    handSprite->setAnchorPoint(Point(0.f, 0.5f));
    addChild(handSprite, kHandZOrder);

    coinsListLayer = packList("coin%d.png", &StoreScene::coinsClicked);
    handSprite->setPosition(Point(0, 0.8f * win.height));
    // Hidden until a category is chosen; processSelectedButton shows it.
    handSprite->setVisible(false);
    addChild(coinsListLayer);
    coinsListLayer->setVisible(false);

    crystalsListLayer = packList("crystal%d.png", &StoreScene::crystalsClicked);
    // Left visible here; the first processSelectedButton call settles which of the two lists
    // shows.
    addChild(crystalsListLayer);

    addDetailPanel();
}

// The five pack buttons of a list, from the top: 0.16 of the height apart, then
// 0.2 below the third and fourth.
engine::ColourLayer* StoreScene::packList(const char* picturePattern, void (StoreScene::*callback)(engine::Ref*)) {
    const engine::Size win = window();
    engine::ColourLayer* list = engine::ColourLayer::create(kClear);
    list->setPosition(Point(0, 0));
    engine::Menu* menu = engine::Menu::create();
    float y = 0.8f;
    for (int i = 1; i <= kPacksPerList; ++i) {
        const std::string file = engine::String::createWithFormat(picturePattern, i)->getString();
        // Three sprites of the same picture are needed, since a node can have only one parent.
        ButtonSprite* normal = ButtonSprite::create(file);
        ButtonSprite* selected = ButtonSprite::create(file);
        selected->setColor(kPackPressed);
        ButtonSprite* disabled = ButtonSprite::create(file);
        engine::MenuItemSprite* item = createThreePictureItem(
            normal, selected, disabled, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        // The click handlers subtract 1 from this tag to get the index, and processClickedButton
        // adds 1 to find the button again.
        item->setTag(i);
        item->setScaleX(kPackScale * scaleX4);
        item->setScaleY(kPackScale * scaleY4);
        item->setPosition(Point(kPackX * win.width, y * win.height));
        menu->addChild(item);
        // The heights come out as 0.8, 0.64, 0.48, 0.28 and 0.08 of the window.
        y = static_cast<float>(y - (i == 3 || i == 4 ? 0.2 : 0.16));
    }
    menu->setPosition(Point(0, 0));
    list->addChild(menu, 0, tagStorePackMenu);
    return list;
}

// Placeholders until the first pack is shown, before the panel is first seen.
void StoreScene::addDetailPanel() {
    const engine::Size win = window();
    GameManager* gm = manager();
    const std::string font = gm->getCurrentFont();
    detailLayer = engine::ColourLayer::create(kClear);
    detailLayer->setPosition(Point(0, 0));
    addChild(detailLayer, kDetailZOrder);

    // Places a node of the panel by shares of the window, scales it and tags it;
    // processClickedButton later fetches these nodes by tag.
    const auto place = [&](engine::Node* node, float x, float y, int tag) {
        node->setPosition(Point(x * win.width, y * win.height));
        gm->setScaleMain(node);
        detailLayer->addChild(node, 0, tag);
    };

    engine::Sprite* bar = engine::Sprite::createOrEmpty("orangeBar.png");
    place(bar, 0.48f, 0.8f, tagStoreTitleBar);
    engine::Label* packTitle = label("HELLO HELLO", font, kPackTitleSize);
    packTitle->setPosition(gm->getCurrentLanguage() == kLanguageArabic ? kPackTitleAtArabic : kPackTitleAt);
    bar->addChild(packTitle, 0, tagStorePackTitle);

    place(engine::Sprite::createOrEmpty("coin5.png"), 0.48f, 0.5f, tagStorePackPicture);
    engine::Label* amount = label("1000", font, kAmountSize);
    amount->setColor(kYellow);
    place(amount, kAmountAt.x, kAmountAt.y, tagStoreAmount);
    place(label(text(kTextCoins), font, gm->getDefaultFontSize(2)), kUnitAt.x, kUnitAt.y, tagStoreUnit);
    place(label(text(kTextCoinsUse), font, kDescriptionSize), 0.48f, 0.7f, tagStoreDescription);

    // The Buy title keeps its Latin font in every language.
    const auto buyPicture = [](const char* file, int tag, float size, int textTag) {
        engine::Sprite* picture = engine::Sprite::createOrEmpty(file);
        picture->setTag(tag);
        engine::Label* title = label(text(kTextBuy), kDisplayFont, size);
        title->setColor(kBuyColour);
        const engine::Size box = picture->getContentSize();
        // Measured in the picture's own size, so the title keeps its place when the whole button
        // is scaled.
        title->setPosition(Point(0.5f * box.width, 0.55f * box.height));
        picture->addChild(title, 0, textTag);
        return picture;
    };
    engine::MenuItemSprite* buy = engine::MenuItemSprite::create(
        buyPicture("yellowButtonNormal.png", tagStoreBuyNormal, kBuyNormalSize, tagStoreBuyNormalText),
        buyPicture("yellowButtonPressed.png", tagStoreBuySelected, kBuyPressedSize, tagStoreBuySelectedText),
        [this](engine::Ref* sender) { buyButtonClicked(sender); });
    buy->setPosition(Point(0.48f * win.width, 0.15f * win.height));
    gm->setScaleMain(buy);
    buy->setTag(tagStoreBuyButton);
    engine::Menu* buyMenu = engine::Menu::create({buy});
    buyMenu->setPosition(Point(0, 0));
    detailLayer->addChild(buyMenu, 0, tagStoreBuyMenu);
}

void StoreScene::setCoinsObject(engine::Array* packs) { coinsObject = packs; }

void StoreScene::setCrystalsObject(engine::Array* packs) { crystalsObject = packs; }

void StoreScene::setDataArray() {
    // Taking the table by reference to an array of kPacksPerList lets the compiler turn down a
    // table of another length. Ids and amounts are stored as text too, and parsed where a number
    // is needed.
    const auto packs = [](const Pack(&table)[kPacksPerList], int unitText, int category) {
        engine::Array* list = engine::Array::create();
        for (const Pack& pack : table) {
            engine::Dictionary* entry = engine::Dictionary::create();
            // Size word and unit are joined here, in the language in use at the time, so the
            // stored title does not follow a later change of language.
            entry->setObject(
                engine::String::createWithFormat("%s %s", text(pack.sizeText).c_str(), text(unitText).c_str()),
                "title");
            entry->setObject(engine::String::create(pack.amount), amountKey(category));
            entry->setObject(engine::String::create(pack.image), "image");
            entry->setObject(engine::String::create(pack.id), "myID");
            list->addObject(entry);
        }
        return list;
    };
    setCoinsObject(packs(kCoinPacks, kTextCoins, kStoreCoins));
    setCrystalsObject(packs(kCrystalPacks, kTextCrystals, kStoreCrystals));
}

// ---- selection --------------------------------------------------------------------

void StoreScene::mainButtonSelectedCallback(engine::Ref* sender) {
    manager()->playSoundEffect("powerup_select_01.mp3");
    changeSelected(static_cast<engine::Node*>(sender)->getTag());
}

// The chosen category's button shows its selected picture and cannot be
// pressed; the back button (tag 0) is left alone.
void StoreScene::changeSelected(int category) {
    // Without this, choosing the current category again would jump back to its first pack.
    if (category == currentCategory) return;
    currentCategory = category;
    for (engine::Node* child : categoryMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        // The same statement enables the button chosen before again.
        if (item && item->getTag() != 0) item->setEnabled(item->getTag() != category);
    }
    processSelectedButton(category);
}

void StoreScene::processSelectedButton(int category) {
    // For a category without packs the method ends with the panel hidden, while the lists and the
    // hand stay as they were.
    detailLayer->setVisible(false);
    if (category != kStoreCoins && category != kStoreCrystals) return;
    const bool coins = category == kStoreCoins;
    detailLayer->setVisible(true);
    coinsListLayer->setVisible(coins);
    crystalsListLayer->setVisible(!coins);
    handSprite->setVisible(true);
    manager()->flurryLogEvents(coins ? "Store Scene: Coins Category Clicked"
                                     : "Store Scene: Crystals Category Clicked");
    // Starts at the first pack, so the panel, the hand and itemID move to the new category
    // together.
    processClickedButton(category, 0);
}

void StoreScene::coinsClicked(engine::Ref* sender) {
    manager()->playSoundEffect("powerup_place_01.mp3");
    // Button tags run from 1 to 5, list indexes from 0 to 4.
    processClickedButton(kStoreCoins, static_cast<engine::Node*>(sender)->getTag() - 1);
}

void StoreScene::crystalsClicked(engine::Ref* sender) {
    manager()->playSoundEffect("powerup_place_01.mp3");
    processClickedButton(kStoreCrystals, static_cast<engine::Node*>(sender)->getTag() - 1);
}

void StoreScene::processClickedButton(int category, int index) {
    engine::Array* packs = category == kStoreCoins      ? coinsObject.get()
                           : category == kStoreCrystals ? crystalsObject.get()
                                                        : nullptr;
    // A negative index would turn into a huge one in the cast to std::size_t below.
    if (!packs || index < 0) return;
    auto* pack = engine::dynamicCast<engine::Dictionary>(packs->objectAtIndex(static_cast<std::size_t>(index)));
    if (!pack) return;
    const bool coins = category == kStoreCoins;

    // A title too long for its bar (some languages' longest) is drawn smaller.
    engine::Node* bar = detailLayer->getChildByTag(tagStoreTitleBar);
    auto* title = bar->getChildByTagAs<engine::Label>(tagStorePackTitle);
    title->setString(pack->valueForKey("title")->getString());
    const float titleX = title->getPositionX(), barWidth = bar->getContentSize().width;
    // The title is centred at titleX, so the nearer end of the bar decides. At titleX 165 a bar
    // 320 wide gives min(165, 155) = 155, less 8 is 147, and so a limit of 294.
    fitToWidth(title, 2.f * (std::min(titleX, barWidth - titleX) - kPackTitleMargin));
    detailLayer->getChildByTagAs<engine::Sprite>(tagStorePackPicture)
        ->setTexture(engine::TextureCache::shared().addImage(pack->valueForKey("image")->getString()));
    auto* amount = detailLayer->getChildByTagAs<engine::Label>(tagStoreAmount);
    auto* unit = detailLayer->getChildByTagAs<engine::Label>(tagStoreUnit);
    amount->setString(pack->valueForKey(amountKey(category))->getString());
    unit->setString(text(coins ? kTextCoins : kTextCrystals));
    // Both texts must be set first, since their widths decide the shift.
    keepApart(amount, unit);
    detailLayer->getChildByTagAs<engine::Label>(tagStoreDescription)
        ->setString(text(coins ? kTextCoinsUse : kTextCrystalsUse));
    // The Buy button acts on this id, not on the labels.
    itemID = pack->valueForKey("myID")->intValue();

    // Both lists have their buttons at the same places.
    engine::ColourLayer* list = coins ? coinsListLayer : crystalsListLayer;
    if (engine::Node* button = list->getChildByTag(tagStorePackMenu)->getChildByTag(index + 1)) {
        // Two quick taps would otherwise leave two moves pulling at the hand; the new one starts
        // from wherever the hand is.
        handSprite->stopAllActions();
        handSprite->runAction(engine::MoveTo::create(kHandMoveSeconds, Point(0, button->getPositionY())));
    }
    detailLayer->setVisible(true);
}

// ---- granting and the counters --------------------------------------------------------

engine::Dictionary* StoreScene::packWithId(int id) const {
    // Coins are searched first and the first match wins, so an id must not appear in both lists.
    for (engine::Array* packs : {coinsObject.get(), crystalsObject.get()}) {
        if (!packs) continue;
        for (engine::Ref* object : *packs) {
            auto* pack = engine::dynamicCast<engine::Dictionary>(object);
            if (pack && pack->valueForKey("myID")->intValue() == id) return pack;
        }
    }
    return nullptr;
}

// Always to the guest's counts, whoever is signed in.
void StoreScene::buyButtonClicked(engine::Ref*) {
    engine::Dictionary* pack = packWithId(itemID);
    if (!pack) return;
    // The id's range picks both the stored count and the key of the amount, as a pack holds its
    // amount under its own category's key. Pack 9 adds 2500 to coinsGuest, pack 13 adds 50 to
    // diamondsGuest.
    if (itemID >= kFirstCoinPack && itemID <= kLastCoinPack) {
        addToStoredInt("coinsGuest", pack->valueForKey(amountKey(kStoreCoins))->intValue());
    } else if (itemID >= kFirstCrystalPack && itemID <= kLastCrystalPack) {
        addToStoredInt("diamondsGuest", pack->valueForKey(amountKey(kStoreCrystals))->intValue());
    }
    // Flushed before posting, so the save does not wait on what the observers do.
    engine::UserDefault::sharedUserDefault()->flush();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kUpdateStoreLabel);
}

void StoreScene::updateStoreLabel(engine::Ref*) {
    manager()->hidePopUp();
    // The notification does not say which count changed, so both are compared with the store.
    refreshCounter(coinsLabel, shownCoins(), kCoinsAddedSound);
    refreshCounter(crystalsLabel, shownCrystals(), kCrystalsAddedSound);
}

void StoreScene::refreshCounter(engine::Label* counter, int count, const char* sound) {
    // The label's own text serves as the record of the last count shown; when it already matches,
    // there is neither sound nor movement.
    if (engine::parseInt(counter->getString()) == count) return;
    counter->setString(std::to_string(count));
    // Grows the label for 0.15 seconds and brings it back in another 0.15. ScaleTo aims at
    // absolute scales, so the pop ends at scaleX4 and scaleY4 whatever scale it began from.
    counter->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kCounterPopSeconds, kCounterPop * scaleX4),
        engine::ScaleTo::create(kCounterPopSeconds, scaleX4, scaleY4),
    }));
    manager()->playSoundEffect(sound);
}

// ---- leaving ------------------------------------------------------------------------

void StoreScene::backButtonPressed(engine::Ref*) {
    GameManager* gm = manager();
    gm->playSoundEffect(kClickSound);
    gm->flurryLogEvents("Store Scene: Back Pressed");
    gm->runSceneID(sceneMainMenu, true);
}

void StoreScene::keyBackClicked() {
    // The back key is ignored while popUpMenuDisplayed is 1, so it does not leave the store from
    // under a pop-up.
    if (popUpMenuDisplayed == 1) return;
    GameManager* gm = manager();
    gm->runSceneID(sceneMainMenu, true);
    gm->playSoundEffect(kClickSound);
}
