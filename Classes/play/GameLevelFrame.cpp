// The level's heartbeat: the per-frame step, the friend countdown, rescues and
// the characters they spawn, the zombie moans, the message bar and the
// achievement banner.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Classes/play/Crystals.h"
#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/SpawnPoint.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Color3B;
using engine::Point;
using engine::SystemSeam;

// Ticks of 0.1 s, so a friend waits ten seconds. The count is handed to the timer bar as a
// percentage, so 100 also means a full bar, and it is the most a rescue can score before the
// multiplier.
constexpr int kFriendTicks = 100;
// Far more tries than a free spot ever needs; a crowded world keeps the last one.
constexpr int kMaxPlacementTries = 1000;
// 180 divided by pi.
constexpr double kDegreesPerRadian = 57.29577951308232;

// The tint that update fades from. The slightly darker green below goes straight onto the sprite
// and lasts until update next writes the running tint over it.
const Color3B kTimerStartTint(0, 255, 0);
const Color3B kTimerSpriteGreen(0, 225, 0);

// The call-for-help voices of texts 37, 38 and 39, by column; "" ends a row.
const char* const kMaleVoices[3][9] = {
    {"saveme_male_02a", "saveme_male_03a", "saveme_male_04a", "saveme_male_05a", "saveme_male_12a", "saveme_male_14a",
     "saveme_male_04a", "saveme_male_05a", "saveme_male_12a"},
    {"saveme_male_01a", "saveme_male_13a", "saveme_male_01a", "saveme_male_13a", "saveme_male_01a", "saveme_male_13a",
     "saveme_male_01a", "", ""},
    {"saveme_male_06a", "saveme_male_07a", "saveme_male_08a", "saveme_male_09a", "saveme_male_10a", "saveme_male_11a",
     "saveme_male_15a", "saveme_male_16a", ""},
};
// The filled columns, 9, 7 and 8, must match the ranges voiceColumn draws from; landing on an
// empty entry would ask for a file named ".mp3". A name listed twice in a row is twice as likely.
const char* const kFemaleVoices[3][9] = {
    {"saveme_female_01a", "saveme_female_03a", "saveme_female_08a", "saveme_female_10a", "saveme_female_13a",
     "saveme_female_14a", "saveme_female_16a", "saveme_female_17a", "saveme_female_20a"},
    {"saveme_female_04a", "saveme_female_05a", "saveme_female_09a", "saveme_female_12a", "saveme_female_18a",
     "saveme_female_19a", "saveme_female_21a", "", ""},
    {"saveme_female_02a", "saveme_female_06a", "saveme_female_07a", "saveme_female_11a", "saveme_female_15a",
     "saveme_female_22a", "saveme_female_23a", "saveme_female_23a", ""},
};

// The column of a call's voice: text 37 by arc4random mod 9, 38 mod 7, 39 by its low three bits.
unsigned int voiceColumn(int row) {
    // Drawn unsigned, so the remainders cannot be negative and are fit to index the tables.
    const uint32_t draw = SystemSeam::arc4random();
    switch (row) {
        case 0:
            return draw % 9;
        case 1:
            return draw % 7;
        default:
            return draw & 7u;
    }
}

// A new friend's or zombie's spawn rule, drawn again while it stands on the player.
constexpr float kPlacementMargin = 20.f;

// Each axis gets its own whole-number draw, within the world and not the window.
Point randomWorldPoint() {
    const int x = spawnCoordinate(worldSizeWidth, worldStartPosX, scaleX, kPlacementMargin);
    const int y = spawnCoordinate(worldSizeHeight, worldStartPosY, scaleY, kPlacementMargin);
    return Point(static_cast<float>(x), static_cast<float>(y));
}

// Null for numbers outside 1 to 50, which showMessageLabel takes as "no badge".
const char* badgeFor(int achievement) {
    if (achievement >= 1 && achievement <= 8) return "friendTotal.png";
    if (achievement >= 9 && achievement <= 14) return "friendSingle.png";
    if (achievement >= 15 && achievement <= 20) return "sliceBadge.png";
    if (achievement >= 21 && achievement <= 26) return "deflectBadge.png";
    if (achievement >= 27 && achievement <= 32) return "burnBadge.png";
    if (achievement >= 33 && achievement <= 38) return "freezeBadge.png";
    if (achievement >= 39 && achievement <= 44) return "laserBadge.png";
    if (achievement >= 45 && achievement <= 50) return "freezeBadge.png";
    return nullptr;
}

}  // namespace

// Degrees counter-clockwise from pointing right, between -180 and 180: (0, 1) gives 90, (-1, 0)
// gives 180, (0, -1) gives -90. Two equal points give the zero vector and 0. Callers negate the
// result for setRotation.
float GameLevel::CGPointToDegree(const Point& vector) {
    if (vector.x == 0 && vector.y == 0) return 0.f;
    return static_cast<float>(std::atan2(static_cast<double>(vector.y), static_cast<double>(vector.x)) *
                              kDegreesPerRadian);
}

// ---- the per-frame step -----------------------------------------------------------

void GameLevel::update(float) {
    // With -1 no control has been chosen yet, so the level stands still. Once the choice is made
    // the level is loaded again with it; the update is unscheduled first so that the change of
    // scene is requested once.
    if (selectedController == -1) {
        if (controllerOptionChecked == 1) {
            unscheduleUpdate();
            gameManager->runSceneID(sceneGameLevel, false);
        }
        return;
    }
    // The revive offer freezes all that follows: steering, the tint, rescues and the characters'
    // own steps.
    if (crystalScreenDisplayed == 1) return;

    if (gamePlayShouldShowPause == 1 && !pauseOverlay->isVisible()) {
        pauseCallback(nullptr);
        // pauseCallback returns early while another overlay is open and then leaves the request
        // standing. Clearing it here drops the request instead of repeating it on the next frame.
        gamePlayShouldShowPause = 0;
        return;
    }

    if (selectedController == 1) applyJoystick(joystickHolder, player, 0.f);

    // A beam is dropped once it is well past the right edge: beyond x 576 on a window 480 wide.
    // The tornado below gets more room, up to 720.
    if (engine::Node* beam = worldLayer->getChildByTag(tagLaserBeam)) {
        if (beam->getPositionX() > 1.2f * winSize.width) beam->removeFromParent();
    }
    if (engine::Node* tornado = worldLayer->getChildByTag(tagFreezeTornado)) {
        if (tornado->getPositionX() > 1.5f * winSize.width) tornado->removeFromParent();
    }

    // Green to red in 255 frames, one step a frame.
    if (timerBarColor.r < 255) {
        // Red gains what green loses, so the two add up to 255 throughout. The fade counts frames
        // and not friendTime, so its end does not coincide with the end of the countdown.
        timerBarColor.r += 1;
        timerBarColor.g -= 1;
        engine::log("COLORS::::::::   %d, %d, %d", timerBarColor.r, timerBarColor.g, timerBarColor.b);
    }
    if (timerBarColor.r == 255) {
        timerBarColor.g = 0;
        timerBarColor.b = 0;
    }
    timerBarSprite->setColor(timerBarColor);

    // Comes before the code that uses currentFriend, so the arrow and the turning below already
    // deal with the new friend in the same frame.
    if (friendSaved == 1) rescueFriend();

    // Null when the last friend could not be created; the arrow then keeps its state.
    if (currentFriend) {
        const Point playerAt = player->getPosition();
        const Point friendAt = worldLayer->convertToWorldSpace(currentFriend->getPosition());
        // The friend lives in the world layer, so its place is converted before it is compared
        // with the player and the window's edges.
        friendArrow->setRotation(-CGPointToDegree(friendAt - playerAt));
        const bool onScreen =
            friendAt.x > 0 && friendAt.x < winSize.width && friendAt.y > 0 && friendAt.y < winSize.height;
        // The arrow is a pointer to a friend out of sight: it shows when the friend's position
        // lies on or beyond an edge of the window.
        friendArrow->setVisible(!onScreen);
    }

    // Touch steering. Called every frame even with no finger down, so the player keeps easing
    // toward the last target.
    if (selectedController == 0) setCharacterTo(moveTarget);

    // Time is handed on as 1 per frame, not in seconds, so these steps run at the pace of the
    // frame rate.
    player->updateStateWithDeltaTime(1.0f, nullptr);
    if (bonusCrystal) bonusCrystal->updateStateWithDeltaTime(1.0f, nullptr);

    if (currentFriend) {
        const float angle = CGPointToDegree(currentFriend->getPosition() - player->getPosition());
        if (angle != 0) {
            currentFriend->setRotation(-angle);
            // The outline is a node of its own beside the friend and has to be turned with it.
            if (friendOutline) friendOutline->setRotation(currentFriend->getRotation());
        }
    }
}

// ---- the characters -----------------------------------------------------------

Zombie* GameLevel::makeZombie() {
    // Not yet in the world: the caller places it first and then adds it. Null if the sprite cannot
    // be made.
    Zombie* zombie = Zombie::create("zombie.png");
    if (zombie) gameManager->setScaleMain(zombie, currentDevice == 1 ? 0.5f : 0.45f);
    return zombie;
}

Friend* GameLevel::makeFriend() {
    // One random bit, so both are equally likely. callForHelp reads the gender back later to pick
    // the matching voice.
    const FriendType gender = (SystemSeam::arc4random() & 1u) ? kFriendMale : kFriendFemale;
    Friend* buddy = Friend::create(Friend::pictureFor(gender));
    if (!buddy) return nullptr;
    buddy->setfriendGender(gender);
    buddy->setfriendStates(kFriendNotSaved);
    gameManager->setScaleMain(buddy, currentDevice == 1 ? 0.5f : 0.45f);
    return buddy;
}

void GameLevel::placeClearOfPlayer(Zombie* zombie) {
    if (!zombie || !player) return;
    // The place the zombie came with is tested first and kept if it is clear; new points are drawn
    // only on an overlap.
    for (int tries = 0; tries < kMaxPlacementTries && zombie->boundingBox().intersectsRect(player->boundingBox());
         ++tries) {
        zombie->setPosition(randomWorldPoint());
    }
}

void GameLevel::placeClearOfPlayer(Friend* buddy) {
    if (!buddy || !player) return;
    // The same search, but against the player's adjusted box.
    for (int tries = 0;
         tries < kMaxPlacementTries && buddy->boundingBox().intersectsRect(player->adjustedBoundingBox()); ++tries) {
        buddy->setPosition(randomWorldPoint());
    }
}

// "Friend N" under the current friend; the caller adds it to the world.
void GameLevel::addFriendNameLabel() {
    // The friend being waited for is not in the count yet: after 4 rescues the label reads "Friend
    // 5".
    const std::string name = engine::String::createWithFormat("Friend %d", totalFriendsSaved + 1)->getString();
    friendNameLabel = engine::Label::create(name, gameManager->getCurrentFont(), 20 * scaleX4);
    friendNameLabel->setColor(gameManager->getDefaultColor(4, 0));
    const engine::Rect box = currentFriend ? currentFriend->boundingBox() : engine::Rect();
    // For a friend at y 300 with a box 100 high and scaleY at 1 this gives 300 - 60 + 10 = 250.
    // The friend must have its final place before this is called, as the label does not follow it.
    const float y = (currentFriend ? currentFriend->getPositionY() : 0.f) - 0.6f * box.size.height + 10 * scaleY;
    friendNameLabel->setPosition(Point(box.getMidX(), y));
}

// Rises by `rise` in 1 s while fading out in 1.2 s, on the level's HUD.
void GameLevel::addFloatingText(engine::Label* label, const Point& at, float rise) {
    // Near an edge (the player starts by one) the text moves in, so that it
    // reads whole all the way up.
    const engine::Size box = label->boundingBox().size;
    // The limits allow for the anchor. A centred label of 80 by 20 on a window of 480 by 320 stays
    // between x 40 and 440. With a rise of 100 it starts no higher than 320 - 10 - 100 = 210, so
    // its top edge ends at 320.
    const Point anchor = label->getAnchorPoint();
    const float left = anchor.x * box.width;
    const float right = winSize.width - (1 - anchor.x) * box.width;
    const float bottom = anchor.y * box.height;
    const float top = winSize.height - (1 - anchor.y) * box.height - rise;
    // The left and bottom limits are applied last and win if the text is too large to fit.
    label->setPosition(Point(std::max(left, std::min(at.x, right)), std::max(bottom, std::min(at.y, top))));
    addChild(label, kZHud);
    label->runAction(
        engine::Spawn::create({engine::MoveBy::create(1.0f, Point(0, rise)), engine::FadeOut::create(1.2f)}));
}

// The resting scale is passed in and not read from the node, so a pulse that starts during another
// still ends at the right size.
void GameLevel::pulseScale(engine::Node* node, float sx, float sy) {
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.15f, 1.2f * sx, 1.2f * sy), engine::ScaleTo::create(0.15f, sx, sy)}));
}

// Swaps the rescued friend for a new one and adds a zombie. The order matters: the points, the
// place and the tint are used before they are reset, and the new characters are placed before
// anything is positioned by them.
void GameLevel::rescueFriend() {
    // Cleared at once so that one rescue is handled once.
    friendSaved = 0;
    const float bodySize = gameManager->getDefaultFontSize(2);
    const std::string points = engine::String::createWithFormat("+%d", friendTime)->getString();
    const Point friendAt = currentFriend ? currentFriend->getPosition() : Point();

    // The same text twice: the white one is 2 points larger and added first, so it forms a rim
    // behind the tinted one.
    engine::Label* white = engine::Label::create(points, gameManager->getCurrentFont(),
                                                 (currentDevice == 1 ? bodySize + 12 : bodySize + 2) * scaleX4);
    white->setColor(Color3B(255, 255, 255));
    addFloatingText(white, friendAt, 100 * scaleY);
    floatingLabel = engine::Label::create(points, gameManager->getCurrentFont(),
                                          (currentDevice == 1 ? bodySize + 10 : bodySize) * scaleX4);
    floatingLabel->setColor(timerBarColor);
    addFloatingText(floatingLabel, friendAt, 100 * scaleY);

    // Removal can end the life of these nodes, so the pointers are cleared straight after. What
    // follows, and update, test them for null.
    if (currentFriend) worldLayer->removeChild(currentFriend);
    if (friendOutline) worldLayer->removeChild(friendOutline);
    currentFriend = nullptr;
    friendOutline = nullptr;

    // The ticks left are the points: 63 left with a multiplier of 3 add 189. This has to come
    // before friendTime is refilled below.
    totalScore += friendTime * scoreMultiplier;

    // One bonus crystal a game at most: a chance at every multiple of its step
    // until one appears.
    if (bonusCrystalStep != -1 && totalFriendsSaved % bonusCrystalStep == 0 && SystemSeam::lrand48() % 1000 > 499) {
        // The mark is set before the crystal is made, so a failed creation uses up the chance too.
        // With a step of 5 the draw comes at 5, 10, 15 rescues and succeeds half the time. The
        // step must not be 0, as it divides.
        bonusCrystalStep = -1;
        bonusCrystal = Crystals::create("crystalAnim1.png");
        if (bonusCrystal) {
            gameManager->setScaleMain(bonusCrystal.get());
            addChild(bonusCrystal.get(), kZCharacters, tagGameLevel);
        }
    }

    // With adStep at 1 the 21st rescue passes the mark, with 2 the 41st. The step moves on whether
    // or not the even draw then brings an ad.
    if (totalFriendsSaved > adStep * 20) {
        adStep += 1;
        if (SystemSeam::lrand48() % 1000 > 499) gameManager->loadChartboostAdAndroid();
    }

    scoreLabel->setString(std::to_string(totalScore));
    pulseScale(scoreLabel, scaleX4, scaleY4);
    gameManager->playSoundEffect(SystemSeam::lrand48() % 2 == 0 ? "friend_saved_01.mp3" : "friend_saved_01a.mp3");

    // Back to a full green bar for the next friend, matching the refill of friendTime below.
    timerBar->stopAllActions();
    timerBar->setPercentage(100);
    timerBarSprite->setColor(kTimerSpriteGreen);
    timerBarColor = kTimerStartTint;
    timerBar->setVisible(true);

    currentFriend = makeFriend();
    placeClearOfPlayer(currentFriend);
    if (currentFriend) currentFriend->setfriendStates(kFriendNotSaved);
    friendTime = kFriendTicks;

    // The old label goes before the new one is added, since both carry the same tag and a later
    // removal could hit the wrong one.
    worldLayer->removeChildByTag(tagFriendName);
    addFriendNameLabel();
    friendsLabel->setString(std::to_string(totalFriendsSaved));

    if (currentFriend) {
        const engine::Rect box = currentFriend->boundingBox();
        // Centred over the new friend, 10 scaled points above its box.
        timerBar->setPosition(Point(box.getMidX(), box.getMaxY() + 10 * scaleY));
    }
    worldLayer->addChild(friendNameLabel, kZWorldLabel, tagFriendName);

    // Every rescue brings one more zombie while the earlier ones stay, so the world fills up as
    // the score grows. The pointer follows the latest one alone.
    newestZombie = makeZombie();
    placeClearOfPlayer(newestZombie);

    if (currentFriend) {
        worldLayer->addChild(currentFriend, kZWorldFriend, tagFriend);
        // Made from the friend as it now stands, so the friend must already be scaled and placed.
        // Without an outline the friend is still playable.
        friendOutline = gameManager->createStroke(currentFriend, kFriendOutlineSize, kFriendOutlineColor);
        if (friendOutline) worldLayer->addChild(friendOutline, kZWorldCharacter, tagFriendOutline);
    }
    if (newestZombie) worldLayer->addChild(newestZombie, kZWorldCharacter, tagZombie);
}

// ---- the friend countdown and the moans -------------------------------------------

void GameLevel::timeConsumption(float) {
    // While the offer or the pause screen shows, the tick hides the bar and leaves friendTime
    // alone, so no waiting time is lost.
    const bool playing = crystalScreenDisplayed == 0 && !pauseOverlay->isVisible();
    if (!playing) {
        timerBar->setVisible(false);
        return;
    }
    // The end of the wait. The cause "0" makes showRevive treat the death as time up and not as a
    // zombie's kill. It also unschedules this tick, and friendTime is left at 1.
    if (friendTime == 1) {
        engine::Dictionary* death = engine::Dictionary::create();
        death->setObject(engine::String::create("0"), "deathType");
        engine::NotificationCenter::sharedNotificationCenter()->postNotification("showRevive", death);
        return;
    }

    friendTime -= 1;
    // Warnings with three, two and one seconds to go.
    if (friendTime == 30 || friendTime == 20 || friendTime == 10) gameManager->playSoundEffect("timer_01.mp3");
    if (friendTime == 30) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(currentFriend), static_cast<engine::Node*>(friendOutline)}) {
            // Either node may be missing. Both get the same factors and times, so friend and
            // outline swell in step, from 0.9 to 1.15 of the scale they had, until they are
            // removed or their actions stopped.
            if (!node) continue;
            const float sx = node->getScaleX();
            const float sy = node->getScaleY();
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.9f * sx, 0.9f * sy),
                                          engine::ScaleTo::create(0.5f, 1.15f * sx, 1.15f * sy)})));
        }
    }
    // Halfway through, five seconds after the friend appeared.
    if (friendTime == 50) callForHelp();
    timerBar->setPercentage(static_cast<float>(friendTime));
}

void GameLevel::callForHelp() {
    // One row picks both voice and text, so what is heard matches what is read. Row 1 with a draw
    // of 16 gives column 16 mod 7 = 2: a female friend calls with "saveme_female_09a.mp3" over
    // text 38.
    const int row = static_cast<int>(SystemSeam::lrand48() % 3);
    const unsigned int column = voiceColumn(row);
    // Without a friend the female table is used, and the text below starts from the origin, where
    // addFloatingText moves it onto the window.
    const bool male = currentFriend && currentFriend->getfriendGender() == kFriendMale;
    const std::string voice = std::string(male ? kMaleVoices[row][column] : kFemaleVoices[row][column]) + ".mp3";
    gameManager->playSoundEffect(voice.c_str());

    const float bodySize = gameManager->getDefaultFontSize(2);
    floatingLabel = engine::Label::create(localizedText(37 + row)->getString(), gameManager->getCurrentFont(),
                                          (currentDevice == 1 ? bodySize + 10 : bodySize) * scaleX4);
    floatingLabel->setColor(gameManager->getDefaultColor(7, 0));
    addFloatingText(floatingLabel, currentFriend ? currentFriend->getPosition() : Point(), 100);
}

void GameLevel::zombieMoanBrainSounds(float) {
    // Two random bits must both be 0, so a moan is heard on one call in four.
    const bool first = (SystemSeam::arc4random() & 1u) == 0;
    const bool second = (SystemSeam::arc4random() & 1u) == 0;
    if (!first || !second) return;
    // 0 to 7, which becomes the files 01 to 08: a draw of 7 plays "zombie_moans_08.mp3".
    const unsigned int moan = SystemSeam::arc4random() & 7u;
    gameManager->playSoundEffect(engine::String::createWithFormat("zombie_moans_%02u.mp3", moan + 1)->getCString());
}

// ---- the message bar and the achievement banner -------------------------------------

void GameLevel::showMessageLabel(int type, const std::string&, int value) {
    // Both bars are first emptied and put back at their resting places, whatever the type. Callers
    // use type 1 for just that, and type 2 goes on to show an achievement's banner.
    const float w = winSize.width;
    const float h = winSize.height;
    topBar->removeAllChildren();
    topBar->stopAllActions();
    topBar->setPosition(Point(0.5f * w, h));
    sideBanner->removeAllChildren();
    // Stopped before it is moved, or a slide still running would carry the banner off again.
    sideBanner->stopAllActions();
    sideBanner->setPosition(Point(w, 0.5f * h));
    if (type != 2) return;

    const bool arabic = gameManager->getCurrentLanguage() == 1;
    const engine::Size banner = sideBanner->getContentSize();
    // The number is appended to "200", not added to it: achievement 7 gives text 2007 and 12 gives
    // 20012.
    const int textId = engine::parseInt(engine::String::createWithFormat("200%d", value)->getString());
    bannerText = engine::Label::create(localizedText(textId)->getString(), gameManager->getCurrentFont(),
                                       (gameManager->getDefaultFontSize(2) - 10) * scaleX);
    bannerText->setColor(Color3B(255, 255, 0));
    // Arabic text ends at 75 percent of the banner, with the badge to its right at 85. Other
    // languages start at 25 percent, with the badge at 15.
    bannerText->setAnchorPoint(arabic ? Point(1, 0.5f) : Point(0, 0.5f));
    bannerText->setPosition(Point((arabic ? 0.75f : 0.25f) * banner.width, 0.5f * banner.height));
    sideBanner->addChild(bannerText);

    // Numbers past the badge table still get their text, without a badge.
    if (const char* badgeFile = badgeFor(value)) {
        if (engine::Sprite* badge = engine::Sprite::create(badgeFile)) {
            gameManager->setScaleMain(badge, 0.4f);
            badge->setPosition(Point((arabic ? 0.85f : 0.15f) * banner.width, 0.5f * banner.height));
            sideBanner->addChild(badge);
        }
    }
    // In from the right edge, a slow drift, then out to the left, 1.75 s in all. On a window 480
    // wide x runs 480, 240, 168, -480. The next call brings the banner back to the right edge.
    sideBanner->runAction(engine::Sequence::create({engine::MoveTo::create(0.25f, Point(0.5f * w, 0.5f * h)),
                                                    engine::MoveTo::create(1.25f, Point(0.35f * w, 0.5f * h)),
                                                    engine::MoveTo::create(0.25f, Point(-w, 0.5f * h))}));
}

void GameLevel::showAID(engine::Ref* object) {
    auto* payload = engine::dynamicCast<engine::Dictionary>(object);
    // A payload that is missing or of another type counts as achievement 0, which has no badge.
    const int achievement = payload ? payload->valueForKey("aID")->intValue() : 0;
    gameManager->flurryLogEvents("GameLevel: Achievements Banner Displayed");
    gameManager->playSoundEffect("achievement_unlocked_01.mp3");
    showMessageLabel(2, "", achievement);

    // Each achievement raises what later rescues are worth. It is stored for the profile and
    // flushed right away, so it does not depend on the game reaching its end.
    scoreMultiplier += 1;
    storeInt(profileKey("multiplier"), scoreMultiplier);
    engine::UserDefault::sharedUserDefault()->flush();
    multiplierLabel->setString(std::to_string(scoreMultiplier));
    pulseScale(multiplierLabel, scaleX4, scaleY4);
}

void GameLevel::checkAchievments(float) { gameManager->checkAcheivements(); }

void GameLevel::crystalCollected() {
    // One more than stored: the label may lag behind a store or a reply since.
    const std::string key = profileKey("diamonds");
    // userRevived spends from this same stored number, so a crystal collected here counts toward
    // the next revive.
    const int crystals = storedInt(key) + 1;
    crystalBonusCollected += 1;
    gameManager->flurryLogEvents("GameLevel: Bonus Crystal Clicked");
    // Flushed at game over.
    storeInt(key, crystals);
    crystalsLabel->setString(std::to_string(crystals));
}
