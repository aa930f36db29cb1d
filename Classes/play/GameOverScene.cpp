/*
 * Shows the end-of-run screen over a dimmed window: a statistics panel that counts up its results,
 * a daily-bonus box beside it, and buttons to replay, leave or share. Setting up builds the nodes
 * first and then schedules a repeating step, which drives the rest through flags. The friends
 * count runs to its end, then the score, and only then do the coins pop in and the ad request get
 * its delay. The same step keeps the bonus countdown current and swaps the box for the share offer
 * once the time has passed. Button presses and the back key meet in one handler that switches on
 * the item's tag.
 */
#include "Classes/play/GameOverScene.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/play/PanelWidgets.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/DailyShareBonus.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Color3B;
using engine::Point;

constexpr int kLanguageArabic = 1;
constexpr int kLanguageJapanese = 2;

constexpr engine::Color4B kDim(0, 0, 0, 150);
constexpr Color3B kYellow(225, 224, 0);
constexpr Color3B kWhite(255, 255, 255);
constexpr int kDimLayerZOrder = 10000;
constexpr int kFriendsLabelZOrder = 2;

// The panel sits left of centre so that the bonus box beside it fits on the screen.
constexpr float kPanelX = 0.4f;
constexpr float kPanelStretchY = 1.2f;
constexpr float kTitleSize = 60.f;
constexpr float kTitleWidth = 800.f;
// Value labels read a size larger than their captions.
constexpr float kValueGrowth = 10.f;
// Taken off the caption size for the small heading and for the bonus box's texts: 45 becomes 35 on
// device 1, and 40 becomes 30 elsewhere. addWindowMenu uses it negated.
constexpr float kSmallTextDrop = 10.f;

constexpr const char* kBonusOffer = "+100 Coins";
constexpr float kShareScaleX = 0.8f;
constexpr float kShareScaleY = 0.7273f;

constexpr int kTextGameOver = 40;
constexpr int kTextFreeCoins = 105;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }
bool inArabic() { return manager()->getCurrentLanguage() == kLanguageArabic; }
bool inJapanese() { return manager()->getCurrentLanguage() == kLanguageJapanese; }

// The size of the panel's captions.
float captionSize() { return currentDevice == 1 ? 45.f : 40.f; }

// A point at fractions of the node's size.
Point at(const engine::Node* node, float fx, float fy) {
    // Uses the node's own content size, so the result is meant for its direct children. With a
    // content size of 800 by 600, (0.25, 0.5) gives (200, 300). Fractions above 1 are allowed: the
    // bonus box's 1.25 puts its centre a quarter of the panel's width beyond the right edge.
    const engine::Size size = node->getContentSize();
    return Point(fx * size.width, fy * size.height);
}

// A caption of the panel, or its heading: at its start (its right end in
// Arabic) when it is a caption, else at its centre.
struct PanelText {
    // Index for localizedText; the English wording stands beside each row of the table.
    int text;
    Point place, placeArabic;
    bool caption;
    // Points subtracted from captionSize(), so 0 keeps the full caption size.
    float sizeDrop;
    bool yellow;
};

const PanelText kPanelTexts[] = {
    {34, {0.2f, 0.6f}, {0.78f, 0.6f}, true, 0, false},                // "Friends Saved"
    {33, {0.5f, 0.7f}, {0.5f, 0.7f}, false, 0, true},                 // "STATISTICS"
    {41, {0.2f, 0.5f}, {0.78f, 0.5f}, true, 0, false},                // "Multiplier "
    {43, {0.2f, 0.4f}, {0.78f, 0.4f}, true, 0, false},                // "Total Score"
    {44, {0.3f, 0.23f}, {0.3f, 0.23f}, false, kSmallTextDrop, true},  // "Brag on:"
};

// Where each value shows on the panel, and the Arabic place.
struct ValuePlace {
    Point place, placeArabic;
};
constexpr ValuePlace kFriendsValue{{0.72f, 0.6f}, {0.25f, 0.6f}};
constexpr ValuePlace kMultiplierValue{{0.72f, 0.5f}, {0.25f, 0.5f}};
constexpr ValuePlace kScoreValue{{0.72f, 0.4f}, {0.25f, 0.4f}};
// The coins and their icon are created here but stay hidden. revealCoins moves both to the
// revealed places before it starts their pop, so these positions are not the ones the player sees
// them appear at.
constexpr ValuePlace kCoinsValue{{0.72f, 0.42f}, {0.25f, 0.42f}};
constexpr ValuePlace kCoinsRevealed{{0.72f, 0.32f}, {0.25f, 0.32f}};
constexpr ValuePlace kCoinIcon{{0.66f, 0.42f}, {0.4f, 0.45f}};
constexpr Point kCoinIconRevealed(0.8f, 0.315f);
constexpr Point kCoinIconRevealedArabic(0.32f, 0.33f);
constexpr Point kCoinIconRevealedJapanese(0.83f, 0.315f);
constexpr float kCoinIconScale = 1.15f;

// The buttons of the panel and of the window's corners.
constexpr Point kBragTwitterPlace(0.25f, 0.14f);
constexpr Point kPlayAgainPlace(0.68f, 0.16f);
constexpr float kWindowButtonScale = 0.8f;

// The daily-bonus box, right of the panel.
constexpr Point kBonusBoxPlace(1.25f, 0.5f);
constexpr Point kBonusTitlePlace(0.5f, 0.8f);
constexpr Point kBonusOfferPlace(0.5f, 0.62f);
constexpr Point kBonusCountdownPlace(0.5f, 0.5f);
constexpr Point kBonusTwitterPlace(0.5f, 0.33f);
constexpr Point kBonusFacebookPlace(0.32f, 0.33f);

// A pulse to `peak` and back to 1.
engine::Sequence* pulse(float peak, float up, float down) {
    // Ends at scale 1 whatever scale the node had before, so it suits labels that rest at 1. The
    // callers' pulse(1.4, 0.1, 0.15) lasts a quarter of a second.
    return engine::Sequence::create({engine::ScaleTo::create(up, peak), engine::ScaleTo::create(down, 1.f)});
}

// A share button: its two pictures, centred in the item, at a place on `on`.
engine::MenuItemSprite* shareButton(const char* normal, const char* pressed, int tag, const engine::Node* on,
                                    const Point& place, engine::MenuItem::Callback callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(ButtonSprite::create(normal),
                                                                  ButtonSprite::create(pressed), std::move(callback));
    // Both pictures are adjusted, because the item switches between them while pressed and an
    // unadjusted one would sit elsewhere in the item.
    static_cast<ButtonSprite*>(item->getNormalImage())->adjustButtonPosition();
    static_cast<ButtonSprite*>(item->getSelectedImage())->adjustButtonPosition();
    item->setTag(tag);
    // The position is in the space of `on`, so the menu holding this item must be a child of `on`
    // and stand at (0, 0), as the callers arrange.
    item->setPosition(at(on, place.x, place.y));
    return item;
}

// A share button of the bonus box: at rest, then a swell to 1.2 and back,
// over and over.
void swell(engine::Node* button, float before, float after) {
    // Device 1 returns to the buttons' unequal share scales, the others to 1 on both axes. One
    // round lasts before + 0.35 + 0.15 + after: 2.25 seconds for Twitter's 0.25 and 1.5, and 1.6
    // seconds for Facebook's 0.1 and 1.0, so the two do not swell in step.
    engine::ScaleTo* back = currentDevice == 1 ? engine::ScaleTo::create(0.15f, kShareScaleX, kShareScaleY)
                                               : engine::ScaleTo::create(0.15f, 1.f);
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(before), engine::ScaleTo::create(0.35f, 1.2f), back,
                                  engine::DelayTime::create(after)})));
}

// The coins and their icon pop up out of nothing; `atPeak` runs at the largest.
void popIntoView(engine::Node* node, engine::FiniteTimeAction* atPeak) {
    // The node is shrunk to almost nothing while hidden, and Show comes only after that, so it
    // never flashes at its old size. It turns visible at 0.25 seconds, peaks at 0.35 and rests at
    // 0.6. Show is also what makes nodes created invisible appear at all.
    std::vector<engine::FiniteTimeAction*> steps = {engine::Hide::create(), engine::DelayTime::create(0.15f),
                                                    engine::ScaleTo::create(0.1f, 0.00001f), engine::Show::create(),
                                                    engine::ScaleTo::create(0.1f, 1.4f)};
    // Placed between the growth and the shrink, so it runs at 1.4 rather than when the pop ends.
    // Null simply leaves the step out.
    if (atPeak) steps.push_back(atPeak);
    steps.push_back(engine::ScaleTo::create(0.1f, 0.8f));
    // The pop ends at scale 1, so a scale set earlier, such as the coin icon's 1.15, does not
    // outlast it.
    steps.push_back(engine::ScaleTo::create(0.15f, 1.f));
    node->runAction(engine::Sequence::create(steps));
}

// Negative until the bonus opens again.
double secondsSinceBonusOpened() {
    const time_t now = engine::SystemSeam::time(nullptr);
    // One clock reading serves both as the present and as the input for the opening time, so the
    // difference cannot straddle two readings. A result of -90 means the bonus opens in a minute
    // and a half.
    return engine::SystemSeam::difftime(now, dailyBonusOpensAt(now));
}

// "H:M:S" left until the bonus opens, without leading zeros.
std::string countdownText(double sinceOpened) {
    // The sign is turned round to get the time left, and the cast drops the fraction. For -3725.0,
    // left is 3725 and the text is "1:2:5": 3725 / 3600 is 1, the remaining 125 seconds hold 2
    // minutes, and 5 are left over.
    const int left = static_cast<int>(-sinceOpened);
    return engine::String::createWithFormat("%d:%d:%d", left / 3600, (left % 3600) / 60, (left % 3600) % 60)
        ->getString();
}

// One tally step toward total: 1 to a tenth of the total (1 or 2 below ten), never past it.
int tallyStep(int tally, int total) {
    // The fallback of 2 also keeps the modulo below from dividing by zero. A total of 250 gives a
    // step of 25 and so increments of 1 to 25; a total of 19 gives a step of 1, which makes each
    // increment exactly 1; a total of 7 falls back to 1 or 2.
    const int step = total / 10 != 0 ? total / 10 : 2;
    const int increment = static_cast<int>(engine::SystemSeam::lrand48() % step) + 1;
    engine::log("%d", increment);
    // Clamping lets the callers detect the end by comparing with the total. With a total of 0 the
    // first call already returns 0, so that tally finishes in a single step instead of looping.
    return tally + increment > total ? total : tally + increment;
}

}  // namespace

GameOverScene::~GameOverScene() = default;

// Two-phase construction: a layer whose init fails is deleted and null is returned. On success the
// layer is autoreleased, so the caller must attach or retain it to keep it.
GameOverScene* GameOverScene::create() {
    auto* layer = new GameOverScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameOverScene::init() {
    if (!initWithColor(kDim)) return false;
    GameManager* gm = manager();
    // Must come before the bonus box is built, since addDailyBonusBox raises this flag when it
    // shows a countdown and a later reset would freeze the clock.
    countdownActive = 0;
    gm->cacheChartboostAdAndroid();
    backgroundImageCount += 1;
    setKeypadEnabled(true);

    // Stored before the box is built further down, because that call reads the same key to choose
    // between the offer and the countdown.
    if (dailyBonusReopened(engine::SystemSeam::time(nullptr))) {
        engine::UserDefault::sharedUserDefault()->setStringForKey("dailyBonusFB", "1");
        engine::UserDefault::sharedUserDefault()->flush();
    }

    gm->flurryLogEvents("GameOver: GameOver Scene Displayed");
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    const engine::Size win = window();
    engine::ColourLayer* dimLayer = engine::ColourLayer::create(kDim);
    dimLayer->setPosition(Point(0, 0));
    addChild(dimLayer, kDimLayerZOrder);

    panel = engine::Sprite::createOrEmpty("userScreenBG.png");
    panel->setScaleX(scaleX4);
    panel->setScaleY(kPanelStretchY * scaleY4);
    panel->setPosition(Point(kPanelX * win.width, 0.5f * win.height));
    // The panel hangs from the dim layer rather than from the scene, so it is drawn with that
    // layer at its high z-order, above the scene's other children of lower order.
    dimLayer->addChild(panel);
    gm->flurryLogEvents("GameLevel: Pause Button Clicked");

    addPanelTexts();
    addPanelMenu();
    addWindowMenu(dimLayer);

    shouldGiveCoinsBonusFB = 0;
    shouldGiveCoinsBonusT = 0;
    // The offer is white when it was already open on arrival; stepCountdown passes yellow when it
    // opens while the player watches.
    addDailyBonusBox(engine::UserDefault::sharedUserDefault()->getStringForKey("dailyBonusFB") == "1", kWhite);

    friendsTallyDone = 0;
    scoreTallyDone = 0;
    // Scheduled last, because the step uses the panel, the labels and the tally flags without
    // checking that they are set up.
    schedule(&GameOverScene::update, kStepSeconds);
    return true;
}

// ---- set-up ---------------------------------------------------------------------------

void GameOverScene::addPanelTexts() {
    GameManager* gm = manager();
    const bool arabic = inArabic();
    const std::string font = gm->getCurrentFont();
    const float size = captionSize();

    // A missing title picture only leaves out the bar; the heading is added either way.
    if (engine::Sprite* titleBar = engine::Sprite::create("blueTitleBG.png")) {
        titleBar->setAnchorPoint(Point(0.5f, 1.f));
        titleBar->setPosition(at(panel, 0.5f, 0.96f));
        titleBar->setScaleX(1.8f);
        titleBar->setScaleY(1.4f);
        panel->addChild(titleBar);
    }
    engine::Label* title = engine::Label::create(localizedText(kTextGameOver)->getString(), font, kTitleSize,
                                                 engine::Size(kTitleWidth, 0), engine::TextAlignment::Center);
    title->setPosition(arabic ? at(panel, 0.5f, 0.855f) : at(panel, 0.5f, 0.875f));
    title->setColor(kYellow);
    panel->addChild(title);

    for (const PanelText& row : kPanelTexts) {
        engine::Label* label = engine::Label::create(localizedText(row.text)->getString(), font, size - row.sizeDrop);
        if (row.caption) {
            // Captions grow from their starting edge, the left one or, in Arabic, the right one,
            // so their starts line up whatever the length of the translation. Headings keep their
            // default anchor.
            label->setAnchorPoint(arabic ? Point(1.f, 0.5f) : Point(0.f, 0.5f));
            fitToWidth(label, kPanelCaptionRoom * panel->getContentSize().width);
        }
        const Point& place = arabic ? row.placeArabic : row.place;
        label->setPosition(at(panel, place.x, place.y));
        if (row.yellow) label->setColor(kYellow);
        panel->addChild(label);
    }

    // Builds a yellow value label but does not attach it: each caller adds it to the panel, which
    // lets friendsLabel take its own z-order. The size is 55 on device 1 and 50 elsewhere.
    auto value = [&](const std::string& text, const ValuePlace& where, bool visible) {
        engine::Label* label = engine::Label::create(text, font, size + kValueGrowth);
        const Point& place = arabic ? where.placeArabic : where.place;
        label->setPosition(at(panel, place.x, place.y));
        label->setColor(kYellow);
        label->setVisible(visible);
        return label;
    };
    coinIcon = engine::Sprite::createOrEmpty("coin.png");
    coinIcon->setScale(kCoinIconScale);
    const Point& iconPlace = arabic ? kCoinIcon.placeArabic : kCoinIcon.place;
    coinIcon->setPosition(at(panel, iconPlace.x, iconPlace.y));
    coinIcon->setVisible(false);
    panel->addChild(coinIcon);

    coinsLabel = value("0", kCoinsValue, false);
    panel->addChild(coinsLabel);
    // The score and the multiplier stay hidden until the friends tally ends; only the friends
    // count is visible from the start.
    scoreLabel = value("0", kScoreValue, false);
    panel->addChild(scoreLabel);
    multiplierLabel = value(std::to_string(storedInt(profileKey("multiplier"))), kMultiplierValue, false);
    panel->addChild(multiplierLabel);
    multiplierLabel->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.4f), engine::ScaleTo::create(0.1f, 0.8f),
                                  engine::ScaleTo::create(0.15f, 1.f)}));
    friendsLabel = value("0", kFriendsValue, true);
    panel->addChild(friendsLabel, kFriendsLabelZOrder);

    friendsTally = 0;
    scoreTally = 0;
}

void GameOverScene::addPanelMenu() {
    // The click handlers capture the scene itself, so the menu items must not outlive it; they
    // belong to its own node tree.
    auto click = [this](engine::Ref* sender) { gameOverButtonClick(sender); };

    engine::MenuItemSprite* brag = shareButton("pauseTwitterNormal.png", "pauseTwitterPressed.png", kTwitterButton,
                                               panel, kBragTwitterPlace, click);

    const IconButtonStyle playAgain{85,
                                    0,
                                    1,
                                    inJapanese() ? 8.f : 0.f,
                                    inJapanese() ? 8.f : 0.f,
                                    0.15f,
                                    0.85f,
                                    "playIconNormal.png",
                                    "playIconPressed.png"};
    engine::MenuItemSprite* replay = createIconButton(playAgain, click);
    // The pulse is started on the normal picture alone, while the scales below are set on the
    // whole item, so the two do not overwrite each other.
    static_cast<ButtonSprite*>(replay->getNormalImage())->initAnimation(ButtonSprite::kAnimationPulse);
    replay->setTag(kPlayAgainButton);
    replay->setPosition(at(panel, kPlayAgainPlace.x, kPlayAgainPlace.y));
    replay->setScaleX(kShareScaleX);
    replay->setScaleY(kShareScaleY);

    engine::Menu* menu = engine::Menu::create({brag, replay});
    // The items were placed in the panel's coordinates, so the menu has to sit at the panel's
    // origin.
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(kMenuTouchPriority);
    panel->addChild(menu);
}

void GameOverScene::addWindowMenu(engine::Node* dimLayer) {
    auto click = [this](engine::Ref* sender) { gameOverButtonClick(sender); };
    const engine::Size win = window();

    const IconButtonStyle mainMenu{84, 0, 1, 0, 0, 0.1f, 0.9f, "mainMenuIconNormal.png", "mainMenuIconPressed.png"};
    engine::MenuItemSprite* toMenu = createIconButton(mainMenu, click);
    toMenu->setTag(kMainMenuButton);
    toMenu->setAnchorPoint(Point(0, 0));
    toMenu->setPosition(Point(0, 0));

    const float serviceSize = inJapanese() ? 0.f : -kSmallTextDrop;
    const IconButtonStyle gamesService{
        15, 0, 1, serviceSize, serviceSize, 0.15f, 0.85f, "iconGoogle.png", "iconGoogleSelected.png"};
    engine::MenuItemSprite* service = createIconButton(gamesService, click);
    service->setTag(kGamesServiceButton);
    // Anchored by its bottom right corner, as the main-menu button is by its bottom left, so both
    // stay flush with the window's corners when they are scaled below.
    service->setAnchorPoint(Point(1, 0));
    service->setPosition(Point(win.width, 0));

    for (engine::MenuItemSprite* item : {toMenu, service}) manager()->setScaleMain(item, kWindowButtonScale);
    engine::Menu* menu = engine::Menu::create({toMenu, service});
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(kMenuTouchPriority);
    // Attached to the dim layer and not to the panel, whose stretch and later move to the centre
    // would carry the corner buttons along.
    dimLayer->addChild(menu);
}

// Builds the box afresh each time and leaves countdownActive matching what it shows: 1 with the
// countdown, 0 with the offer. stepCountdown relies on that, because both texts carry the same tag
// and a flag left at 1 would let it write the time over the offer.
void GameOverScene::addDailyBonusBox(bool offered, const Color3B& offerColour) {
    // The old box goes first, so that the lookup by tag finds only the new one.
    if (engine::Node* old = panel->getChildByTag(tagDailyBonusBox)) old->removeFromParent();
    const float size = captionSize() - kSmallTextDrop;

    engine::Sprite* box = engine::Sprite::createOrEmpty("bluBgButtonController.png");
    box->setAnchorPoint(Point(0.5f, 0.5f));
    box->setPosition(at(panel, kBonusBoxPlace.x, kBonusBoxPlace.y));
    panel->addChild(box, 0, tagDailyBonusBox);

    engine::Label* title =
        engine::Label::create(localizedText(kTextFreeCoins)->getString(), manager()->getCurrentFont(), size);
    title->setPosition(at(box, kBonusTitlePlace.x, kBonusTitlePlace.y));
    title->setColor(kYellow);
    box->addChild(title, 0, tagDailyBonusBox);

    if (!offered) {
        // Shows the time left from the start, not only from the first step.
        engine::Label* countdown = engine::Label::create(countdownText(secondsSinceBonusOpened()), kDisplayFont, size);
        countdown->setPosition(at(box, kBonusCountdownPlace.x, kBonusCountdownPlace.y));
        countdown->setColor(kWhite);
        box->addChild(countdown, 0, tagDailyBonusText);
        countdownActive = 1;
        // Returns before the share buttons are made, so a box that is still counting down has
        // none.
        return;
    }

    engine::Label* offer = engine::Label::create(kBonusOffer, kDisplayFont, size);
    offer->setPosition(at(box, kBonusOfferPlace.x, kBonusOfferPlace.y));
    offer->setColor(offerColour);
    offer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.35f, 1.2f), engine::ScaleTo::create(0.35f, 0.8f)})));
    box->addChild(offer, 0, tagDailyBonusText);

    auto click = [this](engine::Ref* sender) { gameOverButtonClick(sender); };
    auto share = [&](const char* normal, const char* pressed, int tag, const Point& place) {
        // This Twitter button carries the same tag as the panel's brag button, so pressButton
        // treats the two alike.
        engine::MenuItemSprite* item = shareButton(normal, pressed, tag, box, place, click);
        item->setScaleX(kShareScaleX);
        item->setScaleY(kShareScaleY);
        return item;
    };
    engine::MenuItemSprite* twitter =
        share("pauseTwitterNormal.png", "pauseTwitterPressed.png", kTwitterButton, kBonusTwitterPlace);
    swell(twitter, 0.25f, 1.5f);
    engine::MenuItemSprite* facebook =
        share("pauseFBNormal.png", "pauseFBPressed.png", kFacebookButton, kBonusFacebookPlace);
    swell(facebook, 0.1f, 1.0f);

    engine::Menu* menu = engine::Menu::create({twitter, facebook});
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(kMenuTouchPriority);
    box->addChild(menu);
    countdownActive = 0;
}

engine::Sprite* GameOverScene::getDailyBonusBox() const {
    // Looked up by tag each time instead of kept as a pointer, because stepCountdown replaces the
    // box while the scene runs. The result is null when there is no panel or no box.
    return panel ? panel->getChildByTagAs<engine::Sprite>(tagDailyBonusBox) : nullptr;
}

engine::Label* GameOverScene::getDailyBonusText() const {
    engine::Sprite* box = getDailyBonusBox();
    return box ? box->getChildByTagAs<engine::Label>(tagDailyBonusText) : nullptr;
}

// ---- the step -------------------------------------------------------------------------

void GameOverScene::update(float) {
    if (countdownActive == 1) stepCountdown();

    if (coinBonusGiven == 1) {
        // Cleared at once so that the bonus is handled a single time; otherwise each step would
        // hide the box and move the panel again.
        coinBonusGiven = 0;
        // The box shown now, also one the countdown rebuilt.
        if (engine::Sprite* box = getDailyBonusBox()) box->setVisible(false);
        const engine::Size win = window();
        // With the box hidden, the panel no longer needs to leave room for it and moves from 0.4
        // of the window's width to the middle.
        panel->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    }

    // The else keeps the tallies in sequence: the score's first step comes one update after the
    // friends tally has finished.
    if (friendsTallyDone == 0) {
        stepFriendsTally();
    } else if (scoreTallyDone == 0) {
        stepScoreTally();
    }
}

void GameOverScene::stepCountdown() {
    const double sinceOpened = secondsSinceBonusOpened();
    if (engine::Label* countdown = getDailyBonusText()) countdown->setString(countdownText(sinceOpened));
    // The offer needs a time strictly past the opening. At exactly 0 the label reads "0:0:0" and
    // the box waits for a later step.
    if (sinceOpened <= 0) return;
    engine::UserDefault::sharedUserDefault()->setStringForKey("dailyBonusFB", "1");
    // Rebuilding the box also lowers countdownActive, so this step does not run again after the
    // switch.
    addDailyBonusBox(true, kYellow);
}

void GameOverScene::stepFriendsTally() {
    // The new value is compared with the total straight away, so the final number and its effects
    // come in the same step that reaches it.
    friendsTally = tallyStep(friendsTally, totalFriendsSaved);
    if (friendsTally < totalFriendsSaved) {
        friendsLabel->setString(std::to_string(friendsTally));
        manager()->playSoundEffect("score_tally_loop_01a.wav");
        return;
    }
    friendsLabel->setString(std::to_string(totalFriendsSaved));
    friendsTallyDone = 1;
    // Silences the tally sounds still playing. It has to come before the final sound, which it
    // would otherwise cut off.
    manager()->stopAllEffects();
    friendsLabel->runAction(pulse(1.4f, 0.1f, 0.15f));
    multiplierLabel->setVisible(true);
    scoreLabel->setVisible(true);
    manager()->playSoundEffect("final_score_01.mp3");
}

void GameOverScene::stepScoreTally() {
    scoreTally = tallyStep(scoreTally, totalScore);
    if (scoreTally < totalScore) {
        manager()->playSoundEffect("score_tally_loop_01a.wav");
        scoreLabel->setString(std::to_string(scoreTally));
        return;
    }
    manager()->stopAllEffects();
    manager()->playSoundEffect("final_score_01.mp3");
    scoreLabel->setString(std::to_string(totalScore));
    scoreTallyDone = 1;
    scoreLabel->runAction(pulse(1.4f, 0.1f, 0.15f));
    // Reached once, since scoreTallyDone keeps update from entering this method again.
    revealCoins();
}

void GameOverScene::revealCoins() {
    const bool arabic = inArabic();
    // The text and the places are set while both nodes are still hidden; the pops below then
    // reveal them together.
    coinsLabel->setString("+" + std::to_string(coinsBonusCollected));
    const Point& labelPlace = arabic ? kCoinsRevealed.placeArabic : kCoinsRevealed.place;
    coinsLabel->setPosition(at(panel, labelPlace.x, labelPlace.y));
    const Point& iconPlace = arabic         ? kCoinIconRevealedArabic
                             : inJapanese() ? kCoinIconRevealedJapanese
                                            : kCoinIconRevealed;
    coinIcon->setPosition(at(panel, iconPlace.x, iconPlace.y));
    scheduleOnce(&GameOverScene::showChartBoostAd, kAdDelay);
    popIntoView(coinsLabel, nullptr);
    // Only the icon carries the sound. Both pops share the same timing, so a callback on each
    // would play it twice at once.
    popIntoView(coinIcon, engine::CallFunc::create([this] { playCoinBonusSound(0); }));
}

void GameOverScene::playCoinBonusSound(float) { manager()->playSoundEffect("coin_bonus_01.mp3"); }

void GameOverScene::showChartBoostAd(float) {
    unschedule(&GameOverScene::showChartBoostAd);
    manager()->loadChartboostAdAndroid();
}

// ---- buttons, keys and touches ----------------------------------------------------------

std::string GameOverScene::shareText() {
    if (totalFriendsSaved == 1) {
        return engine::String::createWithFormat("I saved a friend and scored %d", totalScore)->getString();
    }
    return engine::String::createWithFormat("I saved %d friends and scored %d", totalFriendsSaved, totalScore)
        ->getString();
}

void GameOverScene::gameOverButtonClick(engine::Ref* sender) {
    pressButton(static_cast<engine::Node*>(sender)->getTag());
}

void GameOverScene::pressButton(int tag) {
    GameManager* gm = manager();
    // Runs for each tag, so the background is stopped by the share and achievements buttons too,
    // not just by those that leave the scene.
    gm->stopBackground();
    switch (tag) {
        case kMainMenuButton:
            // The step is stopped before the effects are, so that a tally still running cannot
            // start another sound on the way out.
            unschedule(&GameOverScene::update);
            gm->stopAllEffects();
            gm->flurryLogEvents("GameOver: Main Menu Button Displayed");
            gm->runSceneID(sceneMainMenu, true);
            break;
        case kPlayAgainButton:
            unschedule(&GameOverScene::update);
            gm->stopAllEffects();
            gm->flurryLogEvents("GameOver: Replay Button Clicked");
            gm->runSceneID(sceneGameLevel, true);
            break;
        case kGamesServiceButton:
            // The games service's achievements, whatever the title says.
            ChartboostFlurryBridge::showAchievments();
            break;
        case kTwitterButton:
            gm->sendTweet(shareText());
            break;
        case kFacebookButton:
            gm->sendFacebook(shareText());
            break;
        default:
            break;
    }
    // Played after the switch, because the stopAllEffects in the leaving cases would silence a
    // click started earlier.
    gm->playSoundEffect("button_click_01.mp3");
}

void GameOverScene::keyBackClicked() {
    engine::log("YES! BACK KEY PRESSED");
    // An open pop-up blocks the back key here; otherwise the key acts exactly like the main-menu
    // button, sound and log entry included.
    if (popUpMenuDisplayed == 1) return;
    pressButton(kMainMenuButton);
}

void GameOverScene::registerWithTouchDispatcher() {
    engine::TouchDispatcher& dispatcher = engine::TouchDispatcher::shared();
    dispatcher.addTargetedDelegate(this, kTouchPriority, true);
    dispatcher.addStandardDelegate(this, kTouchPriority);
}

// Claims each touch that reaches the layer. The menus therefore have to be served ahead of it,
// which is why they set a handler priority of their own.
bool GameOverScene::onTouchBegan(engine::Touch*) { return true; }
