/*
 * Reports the running game and the game-over panel as two dump sections. Both start from the
 * director's running scene at every call and look for their node again, so no pointer outlives a
 * scene change. When the node is missing the whole section is null; otherwise small helpers turn
 * its parts into dictionaries. Most figures come from the nodes, but the coins and the daily bonus
 * are read from the stored settings and the coins earned from a global.
 */
#include "tools/runner/PlaySections.h"

#include "Classes/play/GameLevel.h"
#include "Classes/play/GameOverScene.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/play/ReviveLayer.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "tools/runner/Runner.h"

namespace runner {

using engine::Dictionary;
using engine::Number;

namespace {

// Looks at the scene's direct children and returns the first level among them. Null means that
// there is no scene or that it holds no level, as in a menu.
const GameLevel* runningLevel() {
    const engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* level = dynamic_cast<const GameLevel*>(child)) return level;
    }
    return nullptr;
}

engine::Ref* powerUpBar(const PowerUpsLayer* bar) {
    if (!bar) return engine::Null::create();
    engine::Array* slots = engine::Array::create();
    // Slots are numbered from 1 and the last number is included, so entry 0 of the dumped list is
    // slot 1.
    for (int slot = 1; slot <= PowerUpsLayer::kSlotCount; ++slot) {
        const engine::MenuItemSprite* item = bar->getSlotItem(slot);
        const float timer = bar->getSlotTimer(slot)->getPercentage();
        Dictionary* entry = Dictionary::create();
        entry->setObject(Number::create(item->getTag()), "id");
        // The item's tag is the power-up's id, so id and cost follow whatever the slot holds now.
        entry->setObject(Number::create(powerUpCost(item->getTag())), "cost");
        entry->setObject(Number::create(timer), "timer");
        // Both conditions must hold, and the comparison is strict: a timer exactly at
        // kReadyPercentage is not ready yet.
        entry->setObject(engine::Boolean::create(item->isEnabled() && timer > PowerUpsLayer::kReadyPercentage),
                         "ready");
        slots->addObject(entry);
    }
    Dictionary* state = Dictionary::create();
    state->setObject(Number::create(bar->getFrontSlot()), "frontSlot");
    // This is the stored amount for the profile in use, not a figure taken from the bar.
    state->setObject(Number::create(storedInt(profileKey("coins"))), "coins");
    state->setObject(slots, "slots");
    return state;
}

// A null result means that the level has no revive layer; a layer that exists but is hidden gives
// "shown" false with its price and bar still filled in.
engine::Ref* reviveOffer(const ReviveLayer* offer) {
    if (!offer) return engine::Null::create();
    Dictionary* state = Dictionary::create();
    state->setObject(engine::Boolean::create(offer->isVisible()), "shown");
    state->setObject(Number::create(offer->getCrystalPrice()), "price");
    state->setObject(Number::create(offer->getReviveBar()->getPercentage()), "bar");
    return state;
}

engine::Ref* gameOverStored(const GameLevel* level) {
    // The level's figures stay empty until the game is over, so emptiness serves as the test for
    // that.
    if (level->getGameOverFigures().empty()) return engine::Null::create();
    Dictionary* stored = Dictionary::create();
    for (const auto& [key, value] : level->getGameOverFigures()) stored->setObject(Number::create(value), key);
    Dictionary* state = Dictionary::create();
    state->setObject(stored, "keys");
    // Read from the global at the time of the dump; it is not one of the level's kept figures.
    state->setObject(Number::create(coinsBonusCollected), "coinsEarned");
    return state;
}

// The level must be checked first, since gameOverStored uses it without a test. The bar and the
// revive layer may be null, and their helpers handle that.
engine::Ref* playSection() {
    const GameLevel* level = runningLevel();
    if (!level) return engine::Null::create();
    Dictionary* play = Dictionary::create();
    play->setObject(powerUpBar(level->getPowerUpsLayer()), "powerUpBar");
    play->setObject(reviveOffer(level->getReviveLayer()), "reviveOffer");
    play->setObject(gameOverStored(level), "gameOverStored");
    return play;
}

// Searches the whole tree depth first, a node before its children, so the panel may sit at any
// depth. The node passed in must not be null, which is why the caller tests the scene.
const GameOverScene* findGameOver(const engine::Node* node) {
    if (const auto* panel = dynamic_cast<const GameOverScene*>(node)) return panel;
    for (const engine::Node* child : node->getChildren()) {
        if (const GameOverScene* panel = findGameOver(child)) return panel;
    }
    return nullptr;
}

// Gives the counter beside the text of its label, so a dump taken while the count is running shows
// both. The label must exist.
Dictionary* tally(int counted, bool done, const engine::Label* label) {
    Dictionary* entry = Dictionary::create();
    entry->setObject(Number::create(counted), "tally");
    entry->setObject(engine::Boolean::create(done), "done");
    entry->setObject(engine::String::create(label->getString()), "shown");
    return entry;
}

engine::Ref* gameOverSection() {
    const engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    const GameOverScene* panel = scene ? findGameOver(scene) : nullptr;
    if (!panel) return engine::Null::create();

    Dictionary* coins = Dictionary::create();
    coins->setObject(engine::String::create(panel->getCoinsLabel()->getString()), "shown");
    coins->setObject(engine::Boolean::create(panel->getCoinsLabel()->isVisible()), "visible");

    const engine::Sprite* box = panel->getDailyBonusBox();
    const engine::Label* boxText = panel->getDailyBonusText();
    // The order of the tests matters: a missing box is caught before it is asked for its
    // visibility, and a missing or hidden box reads as granted even if a countdown is active. The
    // countdown counts only while the box is visible.
    const char* state = !box || !box->isVisible() ? "granted" : panel->isCountdownActive() ? "countdown" : "offered";
    Dictionary* bonus = Dictionary::create();
    bonus->setObject(engine::String::create(state), "state");
    // The text node may be missing, and then reads as an empty string so that the key stays
    // present.
    bonus->setObject(engine::String::create(boxText ? boxText->getString() : ""), "text");
    bonus->setObject(engine::String::create(engine::UserDefault::sharedUserDefault()->getStringForKey("dailyBonusFB")),
                     "stored");

    Dictionary* section = Dictionary::create();
    section->setObject(tally(panel->getFriendsTally(), panel->isFriendsTallyDone(), panel->getFriendsLabel()),
                       "friends");
    section->setObject(tally(panel->getScoreTally(), panel->isScoreTallyDone(), panel->getScoreLabel()), "score");
    section->setObject(engine::String::create(panel->getMultiplierLabel()->getString()), "multiplier");
    section->setObject(coins, "coins");
    section->setObject(bonus, "dailyBonus");
    return section;
}

}  // namespace

void addPlaySections(Runner& runner) {
    runner.addDumpSection("play", playSection);
    runner.addDumpSection("gameOver", gameOverSection);
}

}  // namespace runner
