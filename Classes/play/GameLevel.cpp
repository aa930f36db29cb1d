// The level's set-up and teardown.

#include "Classes/play/GameLevel.h"

#include <sys/time.h>

#include <cstdint>
#include <string>

#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/play/Crystals.h"
#include "Classes/play/Friend.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/play/ReviveLayer.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/String.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Point;
using engine::Size;

// Used for the layer's own priority in initGame and for both registrations in
// registerWithTouchDispatcher. Keep the three on this one constant, or the layer and the
// dispatcher will disagree about the order of the handlers.
constexpr int kTargetedTouchPriority = 1;
constexpr int kMarkerFrames = 6;
constexpr float kMarkerCycle = 0.5f;
constexpr int kStartZombieCapacity = 4;

// The anchor names the point of the picture, in fractions of its size, that lands on position. An
// anchor of (0.5, 0) at the window's top edge, for example, leaves the whole picture above the
// window. The caller adds the sprite to the tree.
engine::Sprite* pictureAt(const char* file, const Point& anchor, const Point& position) {
    engine::Sprite* sprite = engine::Sprite::createOrEmpty(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

engine::Sprite* backgroundAtCentre(GameManager* manager, const Size& win) {
    engine::Sprite* background = pictureAt("gameBG0.png", Point(0.5f, 0.5f), Point(win.width / 2, win.height / 2));
    manager->setScaleBG(background);
    return background;
}

// A menu item showing one picture in all three states (a HUD icon that does nothing).
engine::MenuItemImage* hudIcon(const char* file) { return engine::MenuItemImage::create(file, file, file); }

// "me1.png" .. "me6.png", one cycle per half second, forever.
engine::Action* markerAnimation() {
    engine::Animation* frames = framesOf({{"me%d.png", 1, kMarkerFrames}});
    // The delay is per frame, so the cycle is divided by the frame count: 0.5 / 6 gives about
    // 0.083 s a picture. Changing kMarkerFrames alone keeps the cycle at half a second.
    frames->setDelayPerUnit(kMarkerCycle / kMarkerFrames);
    return engine::RepeatForever::create(engine::Animate::create(frames));
}

}  // namespace

engine::Scene* GameLevel::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameLevel* level = GameLevel::create()) scene->addChild(level);
    return scene;
}

// The usual two-step creation: a level whose init fails is never handed out, so callers have only
// null to test for.
GameLevel* GameLevel::create() {
    auto* level = new GameLevel();
    if (!level->init()) {
        // A plain delete is right here, because the object has not yet been given to the
        // autorelease pool. It also runs the destructor, which undoes any observer registration
        // init got as far as making.
        delete level;
        return nullptr;
    }
    // From here the pool owns the level. A caller that wants to keep it must add it to a parent,
    // as scene() does, or retain it.
    level->autorelease();
    return level;
}

GameLevel::~GameLevel() {
    if (!observing) return;
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Sets what both kinds of level need, then branches on the stored control choice. With -1 only the
// choice screen is built and the result is still true, so a level that init accepted may have no
// player, friend, world layer or HUD. With any other value the result is that of initGame.
bool GameLevel::init() {
    if (!Layer::init()) return false;
    overlayOpen = 0;
    selectedController = storedInt("controllerOption");
    winSize = engine::Director::sharedDirector()->getWinSize();
    pauseZombie = 0;
    // A game that ended under a shield, or with the pause screen up, must not
    // leave the next one's player uncatchable or its zombies frozen.
    hiddenFromZombie = 0;
    pauseVisible = 0;
    // Enabled before the branch, so the back key reaches keyBackClicked during the control choice
    // as well as in play.
    setKeypadEnabled(true);

    if (selectedController == -1) {
        initFirstRun();
        return true;
    }
    return initGame();
}

// The first game: the control choice alone, over the background. The step
// restarts the level once a choice is made.
void GameLevel::initFirstRun() {
    controllerOptionChecked = 0;
    gameManager = GameManager::sharedGameManager();
    backgroundSprite = backgroundAtCentre(gameManager, winSize);
    addChild(backgroundSprite, kZBackground);

    controllerScreen = ControllerSelectionScreen::create();
    controllerScreen->setPosition(Point(0, 0));
    controllerScreen->showBgLayer();
    controllerScreen->showHeadingText();
    controllerScreen->setContentSize(getContentSize());
    addChild(controllerScreen, kZOverlays);

    // Only the per-frame step is started. The friend countdown, the achievement check, the moans
    // and the level's own touch handling are left to initGame, since the objects they work on do
    // not exist here.
    scheduleUpdate();
}

void GameLevel::registerWithTouchDispatcher() {
    // The targeted handler only watches (it never claims), so every touch also
    // reaches the standard handlers and, after them, the joystick.
    engine::TouchDispatcher& dispatcher = engine::TouchDispatcher::shared();
    // The last argument asks for claimed touches to be swallowed. It has no effect while
    // onTouchBegan returns false; if that handler began to claim touches, they would stop reaching
    // the standard handlers.
    dispatcher.addTargetedDelegate(this, kTargetedTouchPriority, true);
    dispatcher.addStandardDelegate(this, kTargetedTouchPriority);
}

// Only tapMeter and adStep are fields of the level. The other figures live outside it and outlast
// it, so without this reset a new game would begin with the previous one's score and rescues. It
// has to run before addHud, which prints totalScore and totalFriendsSaved.
void GameLevel::resetGameFigures() {
    totalFriendsSaved = 0;
    totalScore = 0;
    crystalsUsed = 0;
    coinsUsed = 0;
    crystalBonusCollected = 0;
    friendSaved = 0;
    zombiesOnScreen = 0;
    zombiesKilledOfCold = 0;
    gamePlayShouldShowPause = 0;
    gameEndStopKillingPlayer = 0;
    tapMeter = 10.f;
    adStep = 1;
}

// Builds the playable level in order of dependency. The shared figures are reset first; then comes
// the player, whose position the spawn effect, the marker and moveTarget copy; then the first
// zombie and the friend, which go into the world layer once it exists; the HUD and the revive
// offer follow. It returns false as soon as the player, the zombie or the friend cannot be made,
// and create then deletes the half-built level.
bool GameLevel::initGame() {
    gameManager = GameManager::sharedGameManager();
    GameManager* manager = gameManager;
    const float w = winSize.width;
    const float h = winSize.height;

    setTouchPriority(kTargetedTouchPriority);
    setTouchEnabled(true);
    schedule(&GameLevel::checkAchievments, 1.0f);
    resetGameFigures();

    manager->cacheChartboostAdAndroid();
    setAccelerometerEnabled(true);

    manager->stopBackground();
    manager->playBackground("ingame_01.mp3");
    manager->increaseVolumeTo(1.0f);
    manager->flurryLogEvents("GameLevel: Scene Loaded");

    // Seconds x 2000 overflow 32 bits: the seed is formed in 64.
    struct timeval now {};
    engine::SystemSeam::gettimeofday(&now);
    // The microseconds add 0 to 499, so the seed changes every 2 ms within a second: 500,000
    // microseconds add 250.
    engine::SystemSeam::srand48(
        static_cast<long>(static_cast<int64_t>(now.tv_sec) * 2000 + static_cast<int64_t>(now.tv_usec) / 2000));

    activePowerUp = 0;
    loadLifetimeCounters();
    resetGameCounters();

    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &GameLevel::showRevive, "showRevive");
    centre->addObserver(this, &GameLevel::userRevived, "userRevived");
    centre->addObserver(this, &GameLevel::reviveFinished, "userDidNotRevive");
    centre->addObserver(this, &GameLevel::showAID, "showAID");
    // Set right after the registrations and before the first return false below. A level whose
    // characters fail to load is deleted by create, and its destructor must know that there are
    // observers to remove.
    observing = true;

    reviveCrystal = 0;
    crystalScreenDisplayed = 0;
    zombieSpeed = 4.0f;
    // The director is shared between scenes and stays paused until told otherwise. Without this, a
    // level started after a pause would stand still.
    engine::Director::sharedDirector()->resume();

    // The window less twice the scaled start offset, cut to a whole number. With a height of 768,
    // an offset of 50 and a scale of 1, for example, this gives 768 - 100 = 668. The world layer
    // below is created with this size.
    worldSizeHeight = static_cast<int>(h - worldStartPosY * 2 * scaleY);
    worldSizeWidth = static_cast<int>(w - worldStartPosX * 2 * scaleX);
    currentZombieCapacity = kStartZombieCapacity;

    backgroundSprite = backgroundAtCentre(manager, winSize);

    // The characters' pictures are part of the game: without them there is no level.
    player = Player::create(manager->getLastCharacterUsed()->getString());
    if (!player) return false;
    manager->setScaleMain(player, currentDevice == 1 ? 0.4f : 0.36f);
    // The friend looks for the player as child 80 of the world layer's parent, which is this
    // level. The player must therefore stay a direct child of the level with this tag, or rescues
    // are no longer detected.
    addChild(player, kZCharacters, tagPlayer);

    engine::Node* spawnEffect = engine::Node::create();
    spawnEffect->setPosition(player->getPosition());
    // Unlike the characters' pictures, the particles may be missing: the effect node then stays
    // empty and the level goes on.
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particle_texture.plist")) {
        particles->setPosition(Point(0, 0));
        spawnEffect->addChild(particles);
    }
    spawnEffect->setRotation(60);
    spawnEffect->setScale(0.5f * scaleX4);
    addChild(spawnEffect, kZCharacters);

    Zombie* firstZombie = makeZombie();
    if (!firstZombie) return false;
    placeClearOfPlayer(firstZombie);

    engine::Sprite* shieldSprite = engine::Sprite::createOrEmpty("deflectAnim.png");
    manager->setScaleMain(shieldSprite, 0.6f);
    shieldSprite->setVisible(false);

    currentFriend = makeFriend();
    if (!currentFriend) return false;
    placeClearOfPlayer(currentFriend);

    friendNameLabel = nullptr;
    addFriendNameLabel();

    playerMarker = engine::Sprite::createOrEmpty("me1.png");
    playerMarker->runAction(markerAnimation());
    manager->setScaleMain(playerMarker, 1.2f);
    playerMarker->setPosition(player->getPosition());

    // Anchored by its bottom edge at the window's top edge, the bar starts just out of sight above
    // the window.
    topBar = pictureAt("orangeBar.png", Point(0.5f, 0.f), Point(0.5f * w, h));
    manager->setScaleBG(topBar);
    sideBanner = engine::ColourLayer::create(Color4B(0, 0, 0, 0), 0.35f * w, 0.1f * h);
    // A layer ignores its anchor when placed, unless told not to. Without this line the banner's
    // lower left corner would sit at half the window's height, and the banner, 0.1 h tall, would
    // be 0.05 h too high.
    sideBanner->ignoreAnchorPointForPosition(false);
    sideBanner->setAnchorPoint(Point(0.f, 0.5f));
    sideBanner->setPosition(Point(w, 0.5f * h));
    addChild(topBar, kZBanner);
    addChild(sideBanner, kZBanner);

    // A full countdown; addHud sets the timer bar to the matching 100 percent.
    friendTime = 100;
    // The alpha of 0 keeps the layer's own fill unseen. It serves as a container with a size and
    // an origin for the characters.
    worldLayer = engine::ColourLayer::create(Color4B(255, 250, 250, 0), static_cast<float>(worldSizeWidth),
                                             static_cast<float>(worldSizeHeight));
    worldLayer->setPosition(Point(static_cast<float>(worldStartPosX), static_cast<float>(worldStartPosY)));
    worldLayer->setVisible(true);

    // tagFriendName and tagPlayerMarker are the same number, 10023. A lookup by tag stays
    // unambiguous because the name is a child of the world layer and the marker a child of the
    // level, so neither may move to the other's parent.
    worldLayer->addChild(friendNameLabel, kZWorldLabel, tagFriendName);
    addChild(playerMarker, kZMarker, tagPlayerMarker);
    worldLayer->addChild(firstZombie, kZWorldCharacter, tagZombie);
    worldLayer->addChild(currentFriend, kZWorldFriend, tagFriend);
    // Made from the friend's picture, so the friend must exist and be set up first. The outline
    // lies one z-order below the friend (50 against 51), which leaves just its rim showing. It can
    // be null, and the level then plays without it.
    friendOutline = manager->createStroke(currentFriend, kFriendOutlineSize, kFriendOutlineColor);
    if (friendOutline) worldLayer->addChild(friendOutline, kZWorldCharacter, tagFriendOutline);
    // Added late but still drawn first: z-order decides, and the order of adding counts only
    // between children with equal z-orders.
    addChild(backgroundSprite, kZBackground);
    addChild(shieldSprite, kZShield, tagShieldSprite);
    player->setshieldSprite(shieldSprite);
    // With the target on the player's own position there is no distance to ease over, so the
    // player stands still until some input moves the target.
    moveTarget = player->getPosition();
    addChild(worldLayer, kZWorldLayer);

    timerBarSprite = engine::Sprite::createOrEmpty("timerBarWhiteGlow.png");
    timerBar = engine::ProgressTimer::create(timerBarSprite);
    timerBar->setType(engine::ProgressTimerType::Bar);
    // The midpoint at the left edge and a change rate of (1, 0) make the bar shrink in width only,
    // towards the left: at 50 percent the left half is shown at full height.
    timerBar->setMidpoint(Point(0, 0));
    timerBar->setBarChangeRate(Point(1, 0));
    timerBar->setAnchorPoint(Point(0.5f, 0.5f));
    timerBar->setScaleX(0.4f * scaleX4);
    timerBar->setScaleY(scaleY);
    const engine::Rect friendBox = currentFriend->boundingBox();
    timerBar->setPosition(Point(friendBox.getMidX(), friendBox.getMaxY() + 30 * scaleY));
    timerBarSprite->setColor(Color3B(0, 225, 0));
    timerBarColor = Color3B(0, 255, 0);

    // Follows the creation of timerBar, because addHud is what puts it into the tree.
    addHud();

    scheduleUpdate();
    schedule(&GameLevel::timeConsumption, 0.1f);
    reviveLayer = ReviveLayer::create();
    reviveLayer->setPosition(Point(0, 0));
    reviveLayer->setVisible(false);
    reviveLayer->setContentSize(getContentSize());
    // Shares its z-order with the power-up bar that addHud has just added. Being added later, the
    // revive offer is drawn over the bar when it is shown.
    addChild(reviveLayer, kZOverlays);

    // Placed after the last return false, so a level that could not be built is not counted. The
    // key is plain, without profileKey, so the count does not follow the profile as the coins and
    // crystals do.
    storeInt("gamesPlayed", storedInt("gamesPlayed") + 1);
    // Gives 15 to 34: a draw of 47 leaves 7 after the division by 20, and 7 + 15 = 22. The draw is
    // unsigned, so the remainder cannot be negative.
    bonusCrystalStep = static_cast<int>(engine::SystemSeam::arc4random() % 20 + 15);
    if (selectedController == 1) initJoystick();
    schedule(&GameLevel::zombieMoanBrainSounds, 7.0f);
    return true;
}

// Creates and scales the label but does not add it to the tree; addHud does that at the end for
// all its labels. The anchor decides which way a number grows as it gains digits: with x at 1 it
// grows to the left, with x at 0 to the right.
engine::Label* GameLevel::addHudLabel(const std::string& text, float fontSize, const Color3B& color,
                                      const Point& anchor, const Point& position) {
    engine::Label* label = engine::Label::create(text, gameManager->getCurrentFont(), fontSize);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    gameManager->setScaleMain(label);
    return label;
}

void GameLevel::addHud() {
    GameManager* manager = gameManager;
    const float w = winSize.width;
    const float h = winSize.height;
    // The friends and score counters sit 5 units lower when scaleX4 is above 1: with scaleY at 1,
    // 640 instead of 645. The multiplier keeps 645 in both cases.
    const float countersY = (scaleX4 > 1 ? 640 : 645) * scaleY;
    const float bodySize = manager->getDefaultFontSize(2);
    const std::string coins = std::to_string(storedInt(profileKey("coins")));
    const std::string crystals = std::to_string(storedInt(profileKey("diamonds")));

    // The friends count and the score share the line countersY. The anchor's y of 1 hangs the
    // count below the line, and the score's 0 stands it on the line, so they do not overlap.
    friendsLabel = addHudLabel(std::to_string(totalFriendsSaved), 30, manager->getDefaultColor(4, 0), Point(1, 1),
                               Point(264 * scaleX4, countersY));
    scoreLabel = addHudLabel(std::to_string(totalScore), bodySize, manager->getDefaultColor(4, 0), Point(1, 0),
                             Point(265 * scaleX4, countersY));
    // Coins end at 0.45 of the width and crystals start at 0.55, so both numbers grow away from
    // the two icons that meet at the centre.
    coinsLabel =
        addHudLabel(coins, bodySize, manager->getDefaultColor(6, 0), Point(1, 0.1f), Point(0.45f * w, 0.95f * h));
    crystalsLabel =
        addHudLabel(crystals, bodySize, manager->getDefaultColor(6, 0), Point(0, 0.1f), Point(0.55f * w, 0.95f * h));

    engine::MenuItemImage* coinIcon = hudIcon("coin.png");
    coinIcon->setAnchorPoint(Point(1, 1));
    coinIcon->setPosition(Point(0.5f * w, h));
    manager->setScaleMain(coinIcon, 1.5f);
    engine::MenuItemImage* crystalIcon = hudIcon("diamond.png");
    crystalIcon->setAnchorPoint(Point(0, 1));
    crystalIcon->setPosition(Point(0.5f * w, h));
    manager->setScaleMain(crystalIcon, 1.5f);
    crystalIcon->setTag(tagHudCrystalIcon);

    // An anchor above 1 lies outside the picture, so the bar's top edge ends up 3 percent of its
    // height below the window's top: 3 units for a bar drawn 100 high.
    engine::Sprite* scoreBar = pictureAt("scoreBar.png", Point(0, 1.03f), Point(0, h));
    manager->setScaleMain(scoreBar, 1.6f);

    pauseItem = engine::MenuItemImage::create("pauseNormal.png", "pausePressed.png", this, &GameLevel::pauseCallback);
    pauseItem->setAnchorPoint(Point(0.5f, 0.5f));
    pauseItem->setPosition(Point(100 * scaleX4, 752 * scaleY));
    manager->setScaleMain(pauseItem, 1.5f);
    // A larger touch area than the picture.
    const Size pauseSize = pauseItem->getContentSize();
    pauseItem->setContentSize(Size(pauseSize.width * 2, pauseSize.height * 2));

    powerUpsLayer = PowerUpsLayer::create();
    powerUpsLayer->setPosition(Point(0, 0));
    powerUpsLayer->setContentSize(getContentSize());
    addChild(powerUpsLayer, kZOverlays);
    setTag(tagGameLevel);
    hudMenu = engine::Menu::create({pauseItem, coinIcon, crystalIcon});
    // A menu starts out at the centre of the window. Its items are placed in window coordinates,
    // so without this they would all be shifted by half a window.
    hudMenu->setPosition(Point(0, 0));
    addChild(hudMenu, kZHud, tagHudMenu);

    scoreMultiplier = storedInt(profileKey("multiplier"));
    engine::Label* multiplierSign =
        addHudLabel("x", bodySize, manager->getDefaultColor(5, 0), Point(0, 0), Point(30 * scaleX4, 645 * scaleY));
    // The number is drawn 10 larger than the "x" before it, except in language 2, where both have
    // the body size.
    const float multiplierSize = manager->getCurrentLanguage() == 2 ? bodySize : bodySize + 10;
    multiplierLabel = addHudLabel(std::to_string(scoreMultiplier), multiplierSize, manager->getDefaultColor(5, 0),
                                  Point(0, 0), Point(47 * scaleX4, 645 * scaleY));

    addChild(scoreBar, kZHud);
    addChild(friendsLabel, kZHud);
    addChild(scoreLabel, kZHud);
    addChild(coinsLabel, kZHud);
    addChild(crystalsLabel, kZHud);
    addChild(multiplierSign, kZHud);
    addChild(multiplierLabel, kZHud);

    timerBar->setPercentage(100);
    addChild(timerBar, kZTimerBar);

    friendArrow = pictureAt("arrow.png", Point(0.5f, 0.5f), Point(0.9f * w, 0.1f * h));
    friendArrow->setScaleX(0.5f * scaleX4);
    friendArrow->setScaleY(0.5f * scaleY);
    friendArrow->setVisible(false);
    addChild(friendArrow, kZHud);

    // Black at an alpha of 150 out of 255, about 59 percent. Its z-order covers the HUD and the
    // joystick but stays below the overlays. It is built hidden, so pausing only has to show it.
    pauseOverlay = engine::ColourLayer::create(Color4B(0, 0, 0, 150), w, h);
    pauseOverlay->setPosition(Point(0, 0));
    pauseOverlay->setVisible(false);
    addChild(pauseOverlay, kZPauseOverlay);
}

// Reads plain fields and no nodes, so it also works on a first-run level, where most node pointers
// are null.
void GameLevel::describeState(engine::Dictionary* state) const {
    Layer::describeState(state);
    // Each figure goes out as a double, which holds the level's int and float values exactly.
    auto number = [state](double value, const char* key) { state->setObject(engine::Number::create(value), key); };
    number(friendTime, "friendTime");
    number(scoreMultiplier, "scoreMultiplier");
    number(bonusCrystalStep, "bonusCrystalStep");
    number(adStep, "adStep");
    number(deathCause, "deathCause");
    number(tapMeter, "tapMeter");
    number(overlayOpen, "overlayOpen");
    number(fingerDown, "fingerDown");
    // Pairs and colours are stored as arrays without names, so a reader depends on the order: x, y
    // here and r, g, b for the tint.
    engine::Array* target = engine::Array::create();
    target->addObject(engine::Number::create(moveTarget.x));
    target->addObject(engine::Number::create(moveTarget.y));
    state->setObject(target, "moveTarget");
    engine::Array* tint = engine::Array::create();
    tint->addObject(engine::Number::create(timerBarColor.r));
    tint->addObject(engine::Number::create(timerBarColor.g));
    tint->addObject(engine::Number::create(timerBarColor.b));
    state->setObject(tint, "timerBarColor");
}
