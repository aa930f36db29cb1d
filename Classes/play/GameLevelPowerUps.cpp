// The level's power-ups: the launch from the power-up bar, with its coin charge,
// and the effects it starts (the laser beam, the fire wave and the freeze tornado
// here; the timed ones through activePowerUp, which the player and the zombies act on).

#include <string>

#include "Classes/play/FireBomb.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/String.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr int kNotEnoughCoinsText = 29;

// The beam crosses from the left edge; the tornado from the player. Each loops
// its frames and moves right by a step at a fixed period, forever.
struct SweepLook {
    const char* pattern;
    int firstFrame;
    int lastFrame;
    float loopSeconds;
    float step;  // reference points, at scaleX
    float period;
};
const SweepLook kLaserBeam{"laserGunNew%d.png", 5, 7, 0.25f, 50.f, 0.15f};
const SweepLook kTornado{"tornado%d.png", 1, 7, 0.25f, 20.f, 0.05f};

// A sprite of the picture, at main scale, standing at `at` by `anchor`, looping
// the look's frames and sweeping right from there.
engine::Sprite* sweepingSprite(const SweepLook& look, const char* picture, const Point& anchor, const Point& at) {
    engine::Sprite* sprite = engine::Sprite::createOrEmpty(picture);
    GameManager::sharedGameManager()->setScaleMain(sprite);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    sprite->runAction(
        engine::RepeatForever::create(framesOver({{look.pattern, look.firstFrame, look.lastFrame}}, look.loopSeconds)));
    sprite->runAction(engine::RepeatForever::create(engine::MoveBy::create(look.period, Point(look.step * scaleX, 0))));
    return sprite;
}

}  // namespace

void GameLevel::usePowerUp(engine::Ref* sender) {
    // The bar's menu sits above the pause screen's: a paused game launches nothing.
    if (crystalScreenDisplayed == 1 || pauseVisible == 1) return;
    gameManager->playSoundEffect("button_click_01.mp3");
    const int id = static_cast<engine::Node*>(sender)->getTag();
    gameManager->flurryLogEvents(
        engine::String::createWithFormat("GameLevel: use Power Up Clicked, puID: %d", id)->getString());

    const int cost = powerUpCost(id);
    const std::string coinsKey = profileKey("coins");
    const int coins = storedInt(coinsKey);
    if (coins == 0 || coins - cost < 0) {
        gameManager->playSoundEffect("not_enough_01.mp3");
        const float size = (currentDevice == 1 ? 80.f : 50.f) * scaleX4;
        floatingLabel =
            engine::Label::create(localizedText(kNotEnoughCoinsText)->getString(), gameManager->getCurrentFont(), size);
        floatingLabel->setColor(engine::Color3B(255, 255, 255));
        addFloatingText(floatingLabel, player->getPosition(), 100);
        gameManager->flurryLogEvents("GameLevel: Cannot use powerUp, not enough coins");
        return;
    }
    // One timed power-up at a time, and nothing else while one runs.
    if (activePowerUp != 0) {
        gameManager->flurryLogEvents("GameLevel: cannot use powerUp, another powerUp already in use");
        return;
    }

    gameManager->flurryLogEvents(
        engine::String::createWithFormat("GameLevel: PowerUp Launched, puID: %d", id)->getString());
    storeInt(coinsKey, coins - cost);
    engine::UserDefault::sharedUserDefault()->flush();
    coinsUsed += cost;
    coinsLabel->setString(std::to_string(coins - cost));
    usePowerUpBonus(id);
}

void GameLevel::usePowerUpBonus(int id) {
    const PowerUpKind kind = powerUpKind(id);
    switch (kind) {
        case kKindLaserBlast: {
            engine::Sprite* beam =
                sweepingSprite(kLaserBeam, "laserGunNew1.png", Point(0.5f, 0.5f), Point(0, 0.5f * winSize.height));
            gameManager->playSoundEffect("laser_01.mp3");
            worldLayer->addChild(beam, kZWorldLabel, tagLaserBeam);
            break;
        }
        case kKindFireBlast: {
            gameManager->playSoundEffect("fire_blast_01.mp3");
            if (FireBomb* wave = FireBomb::create()) {
                wave->setPosition(player->getPosition());
                addChild(wave, kZCharacters, tagFireBomb);
            }
            break;
        }
        case kKindFreezeBlast: {
            // The cold rule counts the deaths of this sweep from 0.
            zombiesKilledOfCold = 0;
            engine::Sprite* tornado =
                sweepingSprite(kTornado, "tornado1.png", Point(0.5f, 0.25f), player->getPosition());
            gameManager->playSoundEffect("freeze_tornado_01.mp3");
            worldLayer->addChild(tornado, kZWorldTornado, tagFreezeTornado);
            break;
        }
        case kKindFreezeGun:
            zombiesKilledOfCold = 0;
            activePowerUp = kind;
            break;
        case kKindNone:
            break;
        default:
            activePowerUp = kind;
            break;
    }
}
