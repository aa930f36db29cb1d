/*
 * Builds an icon, a ring and a timer for two slots and runs the cycle of tap, drain, pause and
 * refill for each. Both item callbacks meet in slotClicked, which tests the slot's timer and the
 * global play flags, moves the slot to the large place, starts the drain and hands the tap on to
 * the parent level. The drain's own action sequence calls fill when it is over, so the timer's
 * percentage is all the cooldown state a slot has. init must build both slots before the menu that
 * takes their items.
 */
#include "Classes/play/PowerUpsLayer.h"

#include <string>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;

// Where each slot sits while it is in front (slot 1 at set-up) and behind, in
// fractions of the layer, and its scales: the item's on both axes, the ring's and
// the timer's uniform.
struct SlotPlace {
    Point item;
    Point ring;
    float itemScale;
    float ringScale;
    int itemZ, ringZ, timerZ;
};
// The item z orders the two icons inside the menu, while the ring and timer z order children of
// the layer. The menu itself sits at z 0, so the rings and timers are drawn above both icons.
const SlotPlace kFrontPlace{Point(0.932f, 0.92f), Point(0.915f, 0.9f), 0.55f, 1.2f, 1, 4, 5};
const SlotPlace kBackPlace{Point(0.975f, 0.855f), Point(0.96f, 0.835f), 0.4f, 0.9f, 6, 9, 10};

constexpr int kMenuTouchPriority = -10000;
constexpr float kHitAreaFactor = 1.5f;
const engine::Color3B kSelectedTint(128, 128, 128);
const engine::Color3B kCostColour(0, 92, 232);
constexpr float kCostFontSize = 12.f;
const Point kCostPlace(0.35f, 0.5f);

// With a drain of 8 s, a slot is ready again 8 + 1 + 10 = 19 s after the launch and full at 22 s.
constexpr float kRefillPause = 1.f;
constexpr float kRefillSeconds = 10.f;
constexpr float kTopUpSeconds = 3.f;
constexpr float kWarningDelay = 3.5f;
// A slot id of -1 is an empty slot.
constexpr int kEmptySlot = -1;

GameManager* manager() { return GameManager::sharedGameManager(); }

// Exchanges where two nodes stand and how big they are.
void swapPlaces(engine::Node* a, engine::Node* b) {
    // The values of a are saved first because the next lines overwrite them. The z order is not
    // exchanged here; bringToFront sets it.
    const Point at = a->getPosition();
    const float scaleX = a->getScaleX();
    const float scaleY = a->getScaleY();
    a->setPosition(b->getPosition());
    a->setScaleX(b->getScaleX());
    a->setScaleY(b->getScaleY());
    b->setPosition(at);
    b->setScaleX(scaleX);
    b->setScaleY(scaleY);
}

// The deflect shield, the freeze gun, the freeze blast and the chainsaw warn
// 3.5 s after their launch.
bool warnsBeforeItEnds(int id) { return id >= kPowerUpDeflectShield && id <= kPowerUpChainsaw; }

}  // namespace

PowerUpsLayer* PowerUpsLayer::create() { return engine::createAutoreleased<PowerUpsLayer>(); }

bool PowerUpsLayer::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    frontSlot = 1;
    buildSlot(1, selectedPU1);
    buildSlot(2, selectedPU2);

    menu = engine::Menu::create({puOneItem, puTwoItem});
    menu->setPosition(Point(0, 0));
    menu->setHandlerPriority(kMenuTouchPriority);
    addChild(menu, 0);
    menu->reorderChild(puOneItem, kFrontPlace.itemZ);
    menu->reorderChild(puTwoItem, kBackPlace.itemZ);
    return true;
}

void PowerUpsLayer::buildSlot(int slot, int id) {
    const engine::Size size = getContentSize();
    auto at = [&size](const Point& fraction) { return Point(fraction.x * size.width, fraction.y * size.height); };
    const SlotPlace& place = slot == 1 ? kFrontPlace : kBackPlace;

    ButtonSprite* normal = ButtonSprite::create(powerUpIconName(id));
    normal->initAnimation(ButtonSprite::kAnimationStill);
    ButtonSprite* selected = ButtonSprite::create(powerUpIconName(id));
    selected->setColor(kSelectedTint);
    auto* item = engine::MenuItemSprite::create(
        normal, selected, this, slot == 1 ? &PowerUpsLayer::puOneButtonClicked : &PowerUpsLayer::puTwoButtonClicked);
    item->setTag(id);
    // A hit area larger than the picture, with the picture in its middle.
    const engine::Size picture = item->getContentSize();
    item->setContentSize(engine::Size(picture.width * kHitAreaFactor, picture.height * kHitAreaFactor));
    normal->adjustButtonPosition();
    selected->adjustButtonPosition();
    item->setPosition(at(place.item));
    item->setScaleX(place.itemScale * scaleX4);
    item->setScaleY(place.itemScale * scaleY4);
    // Only the item is switched off. The ring, cost and timer are built for an empty slot as well,
    // so bringToFront can swap the two slots without testing for null.
    if (id == kEmptySlot) {
        item->setEnabled(false);
        item->setVisible(false);
    }

    engine::Sprite* ring = engine::Sprite::createOrEmpty("yelloCirclePowerBG.png");
    ring->setPosition(at(place.ring));
    ring->setScale(place.ringScale * scaleX4);
    engine::Label* cost = engine::Label::create(std::to_string(powerUpCost(id)), "thonburi", kCostFontSize);
    cost->setColor(kCostColour);
    const engine::Size ringSize = ring->getContentSize();
    // The label is a child of the ring: its place is a fraction of the ring's own size, and it
    // moves and scales with the ring when the slots swap.
    cost->setPosition(Point(kCostPlace.x * ringSize.width, kCostPlace.y * ringSize.height));
    ring->addChild(cost);
    addChild(ring, place.ringZ);

    engine::Sprite* fill = engine::Sprite::createOrEmpty("yellowCirclePower.png");
    engine::ProgressTimer* timer = engine::ProgressTimer::create(fill);
    timer->setType(engine::ProgressTimerType::Radial);
    timer->setAnchorPoint(Point(0.5f, 0.5f));
    timer->setRotation(90);
    timer->setReverseDirection(true);
    timer->setPercentage(100);
    timer->setPosition(at(place.ring));
    timer->setScale(place.ringScale * scaleX4);
    addChild(timer, place.timerZ);

    if (slot == 1) {
        puOneItem = item;
        puOneRing = ring;
        puOneTimer = timer;
    } else {
        puTwoItem = item;
        puTwoRing = ring;
        puTwoTimer = timer;
    }
}

engine::MenuItemSprite* PowerUpsLayer::getSlotItem(int slot) const { return slot == 1 ? puOneItem : puTwoItem; }

engine::Sprite* PowerUpsLayer::getSlotRing(int slot) const { return slot == 1 ? puOneRing : puTwoRing; }

engine::ProgressTimer* PowerUpsLayer::getSlotTimer(int slot) const { return slot == 1 ? puOneTimer : puTwoTimer; }

// ---- taps ---------------------------------------------------------------------------

void PowerUpsLayer::puOneButtonClicked(engine::Ref* sender) { slotClicked(1, sender); }

void PowerUpsLayer::puTwoButtonClicked(engine::Ref* sender) { slotClicked(2, sender); }

void PowerUpsLayer::slotClicked(int slot, engine::Ref* sender) {
    // The bar's menu takes touches ahead of the pause screen's: a paused game
    // must not launch anything.
    if (getSlotTimer(slot)->getPercentage() <= kReadyPercentage || activePowerUp != 0 || crystalScreenDisplayed != 0 ||
        pauseVisible == 1) {
        return;
    }
    // Done before the coin test, so a tap the player cannot pay for still brings the slot to the
    // front and still reaches usePowerUp below.
    bringToFront(slot);

    const int id = static_cast<engine::Node*>(sender)->getTag();
    const int coins = storedInt(profileKey("coins"));
    // With 40 coins and a cost of 50 the timer stays as it is and no sound plays. A balance of 0
    // starts no drain even when the cost is 0.
    if (coins != 0 && coins >= powerUpCost(id)) {
        GameManager* sound = manager();
        sound->playSoundEffect("power_up_active_01.mp3");
        engine::ProgressTimer* timer = getSlotTimer(slot);
        // The timer drops straight to 80 and drains from there. As a tap needs more than 80, the
        // slot stays closed through the drain, the pause and the first 10 s of the refill without
        // a separate flag.
        timer->runAction(
            engine::Sequence::create({engine::ProgressFromTo::create(powerUpDrainTime(id), kReadyPercentage, 0),
                                      engine::DelayTime::create(kRefillPause),
                                      slot == 1 ? engine::CallFunc::create(this, &PowerUpsLayer::fillPU1)
                                                : engine::CallFunc::create(this, &PowerUpsLayer::fillPU2)}));
        if (warnsBeforeItEnds(id)) {
            // One warning per slot, so two launches in a row both warn.
            scheduleOnce([this](float dt) { timeUpWarningSound(dt); }, "timeUpWarningSound" + std::to_string(slot),
                         kWarningDelay);
        }
        sound->playSoundEffect(powerUpVoiceCue(id));
    }

    // Comes last because usePowerUp charges the coins: the balance compared above must be the one
    // before the charge. Under a parent that is not a GameLevel the tap ends here with nothing
    // launched.
    if (auto* level = dynamic_cast<GameLevel*>(getParent())) level->usePowerUp(sender);
}

void PowerUpsLayer::bringToFront(int slot) {
    // The swap is a toggle, so running it for a slot already in front would send that slot to the
    // back.
    if (frontSlot == slot) return;
    swapPlaces(puOneItem, puTwoItem);
    swapPlaces(puOneRing, puTwoRing);
    swapPlaces(puOneTimer, puTwoTimer);

    const int back = 3 - slot;
    menu->reorderChild(getSlotItem(slot), kFrontPlace.itemZ);
    menu->reorderChild(getSlotItem(back), kBackPlace.itemZ);
    reorderChild(getSlotRing(slot), kFrontPlace.ringZ);
    reorderChild(getSlotRing(back), kBackPlace.ringZ);
    reorderChild(getSlotTimer(slot), kFrontPlace.timerZ);
    reorderChild(getSlotTimer(back), kBackPlace.timerZ);
    frontSlot = slot;
}

// ---- the refill -----------------------------------------------------------------------

void PowerUpsLayer::fillPU1() { fill(1); }

void PowerUpsLayer::fillPU2() { fill(2); }

void PowerUpsLayer::fill(int slot) {
    // The first 80 points come back at 8 a second, the last 20 at about 6.7. The sound plays as
    // the timer reaches 80, and the next step above that opens the slot to taps.
    getSlotTimer(slot)->runAction(
        engine::Sequence::create({engine::ProgressFromTo::create(kRefillSeconds, 0, kReadyPercentage),
                                  engine::CallFunc::create([this] { puActiveSound(0); }),
                                  engine::ProgressFromTo::create(kTopUpSeconds, kReadyPercentage, 100)}));
}

void PowerUpsLayer::puActiveSound(float) { manager()->playSoundEffect("powerup_ready_01.mp3"); }

void PowerUpsLayer::timeUpWarningSound(float) { manager()->playSoundEffect("power_up_warning_01a.mp3"); }

void PowerUpsLayer::stopAllTimers() {
    // There is nothing to stop before init has built the slots. Stopping also drops the rest of a
    // running sequence, so a slot halted at 40 % in its drain gets no refill from it and stays
    // closed to taps.
    if (!puOneTimer) return;
    puOneTimer->stopAllActions();
    if (puTwoTimer) puTwoTimer->stopAllActions();
}
