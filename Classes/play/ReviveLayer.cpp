/*
 * Runs a timed offer: setCrystalPrice fills the bar and starts it, updateProgress cuts it short,
 * and a notification tells the rest of the game how it ended. The bar's percentage is the only
 * clock. Both the action that empties the bar and the 0.05 s update lead to reviveTimeUp, which
 * first stops the update and then checks that the offer is still on show. The button and the bar
 * must exist before setCrystalPrice runs, which init sees to through addStuff.
 */
#include "Classes/play/ReviveLayer.h"

#include <string>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/String.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"

namespace {

using engine::Point;

const char* const reviveWordEnglish = "Revive";
const char* const reviveWordArabic = "\u0625\u062d\u064a\u0627\u0621";
const char* const reviveWordJapanese = "\u5fa9\u6d3b\u3055";

constexpr uint8_t kDimOpacity = 220;
constexpr float kTickSeconds = 0.05f;
// A bar with nothing left still runs for a moment, so it ends on a later step.
constexpr float kShortestRun = 0.01f;
constexpr int kDeathPictures = 5;

// Places on the button, in fractions of its picture: English, then Arabic.
struct ButtonPlace {
    Point english;
    Point arabic;
};
// The Arabic places move the word and the icon to opposite sides: on a button 200 wide the word
// goes from x = 70 to x = 130 and the icon from 164 to 56.
const ButtonPlace kWordPlace{Point(0.35f, 0.5f), Point(0.65f, 0.45f)};
const ButtonPlace kPricePlace{Point(0.65f, 0.5f), Point(0.42f, 0.45f)};
const ButtonPlace kIconPlace{Point(0.82f, 0.5f), Point(0.28f, 0.5f)};
const Point kBarPlace(0.5f, 0.75f);
const Point kButtonPlace(0.5f, 0.25f);   // of the layer
const Point kPicturePlace(0.5f, 0.65f);  // of the window

const engine::Color3B kWordColour(129, 34, 0);
const engine::Color3B kPriceColour(179, 34, 0);
const engine::Color3B kBarTint(200, 20, 0);

GameManager* manager() { return GameManager::sharedGameManager(); }

engine::Dictionary* nilMessage() {
    engine::Dictionary* message = engine::Dictionary::create();
    message->setObject(engine::String::create("nil"), "message");
    return message;
}

}  // namespace

std::string localizedReviveWord() {
    switch (storedInt("userLanguage")) {
        case 1:
            return reviveWordArabic;
        case 2:
            return reviveWordJapanese;
        default:
            return reviveWordEnglish;
    }
}

ReviveLayer* ReviveLayer::create() { return engine::createAutoreleased<ReviveLayer>(); }

bool ReviveLayer::init() {
    if (!ColourLayer::init()) return false;
    addStuff();
    return true;
}

void ReviveLayer::addStuff() {
    crystalPrice = 0;
    GameManager* game = manager();
    addChild(engine::ColourLayer::create(engine::Color4B(0, 0, 0, kDimOpacity)));

    reviveButton = engine::Sprite::createOrEmpty("yellowButtonNormal.png");
    const std::string font = game->getCurrentFont();
    const float bodySize = game->getDefaultFontSize(2);
    reviveWordLabel = engine::Label::create(localizedReviveWord(), font, bodySize - 10);
    reviveWordLabel->setColor(kWordColour);
    reviveButton->addChild(reviveWordLabel);
    priceLabel = engine::Label::create("45", font, bodySize - 7);
    priceLabel->setColor(kPriceColour);
    reviveButton->addChild(priceLabel);
    crystalIcon = engine::Sprite::createOrEmpty("diamond.png");
    crystalIcon->setScale(1.2f);
    reviveButton->addChild(crystalIcon);
    placeButtonTexts();

    reviveBarSprite = engine::Sprite::createOrEmpty("timerBarWhite.png");
    reviveBarSprite->setColor(kBarTint);
    reviveBar = engine::ProgressTimer::create(reviveBarSprite);
    reviveBar->setType(engine::ProgressTimerType::Bar);
    // A midpoint at x = 0 with a change rate of 1 across and 0 upwards makes the bar shrink
    // towards its left end at full height.
    reviveBar->setMidpoint(Point(0, 0));
    reviveBar->setBarChangeRate(Point(1, 0));
    reviveBar->setAnchorPoint(Point(0.5f, 0.5f));
    reviveBar->setScaleX(0.63f);
    reviveBar->setScaleY(0.5f);
    const engine::Size button = reviveButton->getContentSize();
    reviveBar->setPosition(Point(kBarPlace.x * button.width, kBarPlace.y * button.height));
    reviveButton->addChild(reviveBar);

    // The one picture shows for both states.
    reviveItem = engine::MenuItemSprite::create(reviveButton, reviveButton, this, &ReviveLayer::reviveClick);
    const engine::Size layer = boundingBox().size;
    reviveItem->setPosition(Point(kButtonPlace.x * layer.width, kButtonPlace.y * layer.height));
    reviveItem->setScale(scaleX4);
    engine::Menu* menu = engine::Menu::create({reviveItem});
    menu->setPosition(Point(0, 0));
    addChild(menu);
}

void ReviveLayer::placeButtonTexts() {
    // The places follow the manager's current language, while the word itself comes from the
    // stored setting read in localizedReviveWord. Both take 1 for Arabic.
    const bool arabic = manager()->getCurrentLanguage() == 1;
    const engine::Size button = reviveButton->getContentSize();
    auto place = [&](engine::Node* node, const ButtonPlace& where) {
        const Point& fraction = arabic ? where.arabic : where.english;
        node->setPosition(Point(fraction.x * button.width, fraction.y * button.height));
    };
    place(reviveWordLabel, kWordPlace);
    place(priceLabel, kPricePlace);
    place(crystalIcon, kIconPlace);
}

void ReviveLayer::setCrystalPrice(int price) {
    // Without this, each death would leave its picture on the layer under the next one. On the
    // first offer there is no child with the tag yet.
    removeChildByTag(kRevivePictureTag);
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // The remainder, 0 to 4, plus 1 picks goScreen1.png to goScreen5.png: a draw of 7 gives 3.
    const int number = static_cast<int>(engine::SystemSeam::arc4random() % kDeathPictures + 1);
    revivePicture =
        engine::Sprite::createOrEmpty(engine::String::createWithFormat("goScreen%d.png", number)->getCString());
    revivePicture->setPosition(Point(kPicturePlace.x * window.width, kPicturePlace.y * window.height));
    revivePicture->setAnchorPoint(Point(0.5f, 0.5f));
    // Starts as a speck and pops up, to 1.3 times its final size in 0.1 s and back to that size in
    // 0.15 s.
    revivePicture->setScale(0.01f);
    revivePicture->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f * scaleX4), engine::ScaleTo::create(0.15f, scaleX4)}));
    addChild(revivePicture, 0, kRevivePictureTag);

    // Read again for each offer, so a language changed since the layer was built shows in the word
    // and in the places.
    reviveWordLabel->setString(localizedReviveWord());
    placeButtonTexts();
    crystalIcon->setVisible(true);
    crystalPrice = price;
    priceLabel->setString(std::to_string(price));
    priceLabel->setVisible(true);
    manager()->flurryLogEvents("Revive Button: Button Diplayed, Timer Started");

    // Full at once: the first 0.05 s step must not see the last offer's empty bar.
    reviveBar->setPercentage(100);
    runBar(100);
    schedule(&ReviveLayer::update, kTickSeconds);
}

// With the bar at 60 % and 10 taken, it restarts at 50 % with 2.5 s to go. The speed stays at 20
// points a second.
void ReviveLayer::updateProgress(float taken) { runBar(reviveBar->getPercentage() - taken); }

void ReviveLayer::runBar(float from) {
    // The old run has to go first: it would keep writing its own percentage to the bar, and its
    // callback would end the offer by the old timing.
    reviveBar->stopAllActions();
    float seconds = from / 100.f * kOfferSeconds;
    // Taking 10 points from a bar at 5 % gives -5 points and -0.25 s, which becomes 0.01 s here.
    if (seconds <= 0) seconds = kShortestRun;
    reviveBar->runAction(engine::Sequence::create({engine::ProgressFromTo::create(seconds, from, 0),
                                                   engine::CallFunc::create([this] { reviveTimeUp(nullptr); })}));
}

void ReviveLayer::update(float) {
    if (reviveBar->getPercentage() <= 0) reviveTimeUp(nullptr);
}

void ReviveLayer::reviveClick(engine::Ref*) {
    engine::log("<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<     REVIVE");
    // The bar is left running. If the offer is still on show when it empties, because no revive
    // was granted, reviveTimeUp ends it as not revived.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("userRevived", nilMessage());
    manager()->flurryLogEvents("Revive Button: User Revived, Crystal Value:");
}

void ReviveLayer::reviveTimeUp(engine::Ref*) {
    // Comes before the test below, so the update stops in either case and cannot report the same
    // empty bar again.
    unscheduleAllSelectors();
    // After a paid revive the bar runs out unseen: nothing to end then.
    if (!isVisible() || crystalScreenDisplayed == 0) return;
    engine::log("<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<     NO REVIVE");
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("userDidNotRevive", nilMessage());
    manager()->flurryLogEvents("Revive Button: User Didn't Revive, GameOver");
}
