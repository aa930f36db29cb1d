/*
 * Plays a hands-free demonstration of dragging: a player character eases along a recorded finger
 * path in a small arena, a hand picture riding on it, while friends and zombies appear at scripted
 * places. Set-up copies the path and spawn tables into the layer's arrays, builds the arena,
 * places the first pair and arms a timer that later turns on the per-frame update. Each update
 * moves the player toward the current path point, advances the path indices and, when friendSaved
 * is 1, swaps the friend and adds the zombie that totalFriendsSaved selects. Once hasEnded() is
 * true the update only holds the actors still.
 */
#include "Classes/frontend/TapTutorialLayer.h"

#include <cmath>
#include <cstddef>

#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;

// The recorded drag, in reference units (1024 x 768) at half size: five points
// at rest, down to the first friend (closest near point 37), on down to the
// second (near 70, the lowest), right and up to the third (near 111; furthest
// right at 115), then back left and up toward the fourth, which the replay stops
// short of.
constexpr float kRecordedDrag[][2] = {
    {485.109528, 320.050659}, {485.109528, 320.050659}, {485.109528, 320.050659}, {485.109528, 320.050659},
    {485.109528, 320.050659}, {486.055420, 320.050659}, {495.109009, 319.037201}, {501.054626, 317.077850},
    {502.416594, 316.274241}, {503.153648, 315.749267}, {504.027435, 315.050934}, {505.393636, 313.937130},
    {507.047050, 312.494740}, {508.908008, 310.765259}, {510.896838, 308.790186}, {512.933869, 306.611017},
    {514.939433, 304.269247}, {516.833857, 301.806375}, {518.537471, 299.263897}, {519.970605, 296.683310},
    {521.053589, 294.106110}, {521.907776, 291.483505}, {522.706960, 288.733432}, {523.450132, 285.847481},
    {524.136283, 282.817243}, {524.764403, 279.634309}, {525.333483, 276.290268}, {525.842512, 272.776712},
    {526.290483, 269.085231}, {526.676384, 265.207416}, {526.999207, 261.134857}, {527.242135, 256.894216},
    {527.412387, 252.440234}, {527.545006, 247.656620}, {527.675034, 242.427081}, {527.837514, 236.635326},
    {528.067488, 230.165063}, {528.400000, 222.900000}, {529.430081, 212.588425}, {531.236512, 199.932504},
    {533.079956, 189.246765}, {534.767507, 181.332339}, {536.571001, 174.060187}, {538.448215, 167.349580},
    {540.356924, 161.119792}, {542.254906, 155.290094}, {544.099936, 149.779760}, {545.849793, 144.508061},
    {547.462251, 139.394271}, {548.895087, 134.357661}, {550.106079, 129.317505}, {551.161676, 124.151268},
    {552.157154, 118.863620}, {553.093530, 113.564638}, {553.971820, 108.364399}, {554.793040, 103.372980},
    {555.558208, 98.700459},  {556.268339, 94.456913},  {556.924449, 90.752419},  {557.527555, 87.697053},
    {558.078674, 85.400894},  {558.558635, 83.639948},  {558.961876, 82.094384},  {559.309827, 80.730522},
    {559.623917, 79.514683},  {559.925573, 78.413187},  {560.236226, 77.392355},  {560.577303, 76.418507},
    {560.970235, 75.457963},  {561.436449, 74.477044},  {561.997375, 73.442070},  {562.753924, 72.215524},
    {563.757965, 70.912319},  {564.957368, 69.877420},  {566.300000, 69.455795},  {567.846721, 69.687506},
    {569.669759, 70.330897},  {571.734034, 71.308354},  {574.004469, 72.542264},  {576.445984, 73.955013},
    {579.023499, 75.468987},  {581.776178, 77.489748},  {584.760641, 80.378148},  {587.967995, 83.989505},
    {591.389349, 88.179140},  {595.015808, 92.802371},  {598.838481, 97.714520},  {602.848474, 102.770904},
    {607.036896, 107.826845}, {611.394852, 112.737661}, {615.913452, 117.358673}, {621.015017, 121.982394},
    {626.969675, 126.922656}, {633.540242, 132.066754}, {640.489533, 137.301984}, {647.580363, 142.515640},
    {654.575548, 147.595017}, {661.237902, 152.427411}, {667.330243, 156.900116}, {672.615383, 160.900429},
    {676.856140, 164.315643}, {680.285681, 167.268104}, {683.342169, 169.979222}, {686.095907, 172.484895},
    {688.617201, 174.821018}, {690.976357, 177.023489}, {693.243678, 179.128202}, {695.489470, 181.171055},
    {697.784037, 183.187944}, {700.197686, 185.214765}, {702.800720, 187.287415}, {705.600000, 189.300000},
    {710.117517, 191.280646}, {715.826568, 193.246777}, {720.722255, 195.164519}, {722.799683, 197.000000},
    {722.799683, 198.644993}, {722.799683, 200.125685}, {722.799683, 201.609824}, {722.799683, 203.265156},
    {722.799683, 205.259430}, {722.000665, 207.815682}, {719.754536, 210.969832}, {716.287684, 214.608957},
    {711.826499, 218.620128}, {706.597368, 222.890421}, {700.826682, 227.306910}, {694.740827, 231.756668},
    {688.566192, 236.126770}, {682.529167, 240.304289}, {676.856140, 244.176300}, {671.340708, 247.808978},
    {665.617544, 251.357154}, {659.674646, 254.840879}, {653.500012, 258.280209}, {647.081642, 261.695198},
    {640.407533, 265.105899}, {633.465686, 268.532366}, {626.244098, 271.994653}, {618.730769, 275.512814},
    {610.913696, 279.106903}, {602.637008, 282.846572}, {593.794158, 286.750284}, {584.447135, 290.761308},
    {574.657929, 294.822913}, {564.488528, 298.878369}, {554.000921, 302.870946}, {543.257097, 306.743913},
    {532.319046, 310.440540}, {521.248755, 313.904096}, {510.108215, 317.077850}, {498.412359, 320.045406},
    {485.816025, 322.924055}, {472.591063, 325.707601}, {459.009320, 328.389846}, {445.342644, 330.964593},
    {431.862883, 333.425646}, {418.841884, 335.766807}, {406.551495, 337.981880}, {395.263564, 340.064667},
    {385.249939, 342.008972}, {376.201619, 343.852377}, {367.606992, 345.633167}, {359.433993, 347.346200},
    {351.650553, 348.986332}, {344.224607, 350.548419}, {337.124086, 352.027319}, {330.316926, 353.417889},
    {323.771057, 354.714984}, {317.454414, 355.913462}, {311.334930, 357.008179}, {305.492927, 358.034903},
    {299.987500, 359.028390}, {294.754738, 359.981981}, {289.730733, 360.889019}, {284.851575, 361.742845},
    {280.053355, 362.536800}, {275.272163, 363.264226}, {270.444090, 363.918464}, {265.505227, 364.492856},
    {260.391663, 364.980743}, {255.080572, 365.340149}, {249.707601, 365.629824}, {244.446548, 365.994202},
    {239.324302, 366.497378}, {234.249327, 367.101693}, {229.217793, 367.798946}, {224.225865, 368.580937},
    {219.269711, 369.439465}, {214.345498, 370.366330}, {209.449392, 371.353331}, {204.577562, 372.392268},
    {199.726174, 373.474941}, {194.891395, 374.593149}, {190.069393, 375.738691}, {185.256333, 376.903368},
    {180.448385, 378.078979}, {175.641714, 379.257323}, {170.832488, 380.430200}, {166.016873, 381.589410},
    {161.191038, 382.726752}, {156.351148, 383.834026}, {151.493372, 384.903032}, {146.613876, 385.925568},
};

// What the demo spawns once i friends are saved: the friend at entry i, the zombie
// at entry i (at entry 4 when i is 3), and the zombie's steps, larger on windows
// that are not exactly 1024 or 2048 pixels wide (currentDevice 1).
struct SpawnEntry {
    // Positions use the same reference units as the recorded drag and pass through inArena, so the
    // path and the spawns must be changed together: point 37 at (528.4, 222.9) is what brings the
    // player to the friend at (526, 220).
    float friendX, friendY;
    float zombieX, zombieY;
    // The two pairs may differ in direction as well as size: entry 1 has (-8, 8) here and (2, -2)
    // in the other pair.
    int stepX1, stepY1;  // currentDevice 1
    int stepX2, stepY2;  // otherwise
};

constexpr SpawnEntry kSpawns[] = {
    {526, 220, 256, 435, 8, 8, 2, 2},  {568, 79, 205, 293, -8, 8, 2, -2},  {711, 189, 26, 204, 8, 8, 2, -2},
    {104, 410, 660, 359, 8, -8, 2, 2}, {553, 451, 487, 454, -8, 8, -2, 2},
};

constexpr int kZombieEntryAfterThree = 4;
constexpr float kStartSeconds = 0.75f;
// Slightly shorter than kStartSeconds, so the hand is already showing when the player begins to
// move.
constexpr float kHandShowsAfter = 0.7f;
// Negative because the gap is measured as position minus target; dividing by it turns the gap into
// a step toward the target.
constexpr int kEasingDivisor = -7;
// Friend and zombie orders count only inside actorLayer, which itself sits at 0 in the arena. The
// player and the hand are the arena's own children, so they draw above both whatever the values 50
// and 51 are, and the hand stays just above the player.
constexpr int kZActors = 0;
constexpr int kZZombie = 50;
constexpr int kZFriend = 51;
constexpr int kZPlayer = 600;
constexpr int kZHand = 601;

GameManager* manager() { return GameManager::sharedGameManager(); }

float characterScale() { return currentDevice == 1 ? 0.375f : 0.3375f; }

}  // namespace

TapTutorialLayer* TapTutorialLayer::create() { return engine::createAutoreleased<TapTutorialLayer>(); }

// The order matters: the spawn arrays, actorLayer and totalFriendsSaved must be ready before
// addZombieAndFriend, and the player before the hand, which copies its position. The arrays are
// appended to, so a second call on the same object would double them.
bool TapTutorialLayer::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    crystalScreenDisplayed = 0;
    friendSaved = 0;
    totalFriendsSaved = 0;

    for (const auto& point : kRecordedDrag) {
        pathX.push_back(point[0]);
        pathY.push_back(point[1]);
    }
    for (const SpawnEntry& entry : kSpawns) {
        friendX.push_back(entry.friendX);
        friendY.push_back(entry.friendY);
        zombieX.push_back(entry.zombieX);
        zombieY.push_back(entry.zombieY);
        // The device's steps are picked once here; later code reads one array and need not ask
        // again, except for the matching value given to adjustVideoParameters.
        zombieMoveX.push_back(currentDevice == 1 ? entry.stepX1 : entry.stepX2);
        zombieMoveY.push_back(currentDevice == 1 ? entry.stepY1 : entry.stepY2);
    }
    pathIndexX = 0;
    pathIndexY = 0;
    // Index of the final point, not the count. The update reads the path without a bounds check of
    // its own, so it relies on hasEnded() turning true before an index passes this value.
    lastPathIndex = static_cast<int>(pathX.size()) - 1;

    // The characters bounce off the arena's edges.
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Half the window, as the arena is, less the scaled start offset twice, once per side. With a
    // 1024 wide window, scaleX 1 and an offset of 10 this gives 512 - 20 = 492; fractions are cut
    // off.
    worldSizeWidth = static_cast<int>(0.5f * win.width - 2 * scaleX * worldStartPosX);
    worldSizeHeight = static_cast<int>(0.5f * win.height - 2 * scaleY * worldStartPosY);

    // Half the window on each axis and a quarter in from the left, so it is centred across, with
    // 0.15 of the height below it and 0.35 above. Its alpha of 0 keeps the white from showing.
    arenaLayer = engine::ColourLayer::create(engine::Color4B(255, 255, 255, 0), 0.5f * win.width, 0.5f * win.height);
    arenaLayer->setPosition(Point(0.25f * win.width, 0.15f * win.height));
    // Placed at the arena's origin so that friends and zombies share coordinates with the player.
    // Being a layer of its own, it lets the update pause them through its children without
    // touching the player or the hand.
    actorLayer = engine::ColourLayer::create(engine::Color4B(0, 0, 0, 0), 0.5f * win.width, 0.5f * win.height);
    actorLayer->setPosition(Point(0, 0));
    addChild(arenaLayer);
    arenaLayer->addChild(actorLayer, kZActors);

    GameManager* gm = manager();
    demoPlayer = Player::create(gm->getLastCharacterUsed()->getString());
    // The update and setCharacterTo use demoPlayer without a null check, so set-up fails here
    // before any timer is armed.
    if (!demoPlayer) return false;
    // Nine tenths of the size on the other windows, the same ratio as in characterScale: 0.27 /
    // 0.3 and 0.3375 / 0.375.
    gm->setScaleMain(demoPlayer, currentDevice == 1 ? 0.3f : 0.27f);
    const engine::Size arena = arenaLayer->getContentSize();
    demoPlayer->setPosition(Point(0.5f * arena.width, 0.5f * arena.height));
    arenaLayer->addChild(demoPlayer, kZPlayer, tagPlayer);
    totalFriendsSaved = 0;

    handPointer = engine::Sprite::createOrEmpty("hand12.png");
    // Pins the spot 30% across and 75% up the picture to the player's position, rather than the
    // picture's centre.
    handPointer->setAnchorPoint(Point(0.3f, 0.75f));
    handPointer->setPosition(demoPlayer->getPosition());
    handPointer->setScaleX(0.75f * scaleX4);
    handPointer->setScaleY(0.75f * scaleX4);
    handPointer->setVisible(false);
    handPointer->runAction(
        engine::Sequence::create({engine::DelayTime::create(kHandShowsAfter), engine::Show::create()}));
    arenaLayer->addChild(handPointer, kZHand);

    zombieInsideVideo = 1;
    // The first pair is put in place now, so it is on screen during the wait before the drag
    // begins.
    addZombieAndFriend();
    scheduleOnce(&TapTutorialLayer::startTutorial, kStartSeconds);
    return true;
}

// Turns reference units into arena points; the half is there because the arena is half the window.
// With both scales at 1, (526, 220) becomes (263, 110).
Point TapTutorialLayer::inArena(float x, float y) { return Point(x * scaleX * 0.5f, y * scaleY * 0.5f); }

// Spawns the pair for the current totalFriendsSaved. With five entries, counts 0 to 4 spawn and
// anything else returns without a change. If one of the two cannot be created, the other is still
// added.
void TapTutorialLayer::addZombieAndFriend() {
    const int saved = totalFriendsSaved;
    const int entries = static_cast<int>(friendX.size());
    if (saved < 0 || saved >= entries) return;
    GameManager* gm = manager();

    // At three saved the friend stands at (104, 410) while the zombie starts at (487, 454); at
    // four the zombie uses that same entry again.
    const int j = saved == 3 ? kZombieEntryAfterThree : saved;
    if (Zombie* zombie = Zombie::create("zombie.png")) {
        gm->setScaleMain(zombie, characterScale());
        zombie->setPosition(inArena(zombieX[j], zombieY[j]));
        // The scaled step is cut toward zero to a whole number: 8 at a scale of 1.5 gives 12, and
        // -2 at 1.2 gives -2.
        zombie->setxMov(static_cast<int>(static_cast<float>(zombieMoveX[j]) * scaleX));
        zombie->setyMov(static_cast<int>(static_cast<float>(zombieMoveY[j]) * scaleY));
        // The unscaled size of the steps in kSpawns, which are all 8 or -8 for currentDevice 1 and
        // 2 or -2 otherwise; keep the two in line if the table changes.
        zombie->adjustVideoParameters(currentDevice == 1 ? 8 : 2);
        actorLayer->addChild(zombie, kZZombie, tagZombie);
        demoZombie = zombie;
    }

    // Alternates with the count: 0, 2 and 4 give a female friend, 1 and 3 a male one. The picture
    // and the stored gender both come from this value, so they agree.
    const FriendType gender = saved % 2 == 1 ? kFriendMale : kFriendFemale;
    if (Friend* buddy = Friend::create(Friend::pictureFor(gender))) {
        buddy->setfriendGender(gender);
        gm->setScaleMain(buddy, characterScale());
        buddy->setPosition(inArena(friendX[saved], friendY[saved]));
        actorLayer->addChild(buddy, kZFriend, tagFriend);
        demoFriend = buddy;
    }
    friendSaved = 0;
}

void TapTutorialLayer::startTutorial(float) { scheduleUpdate(); }

// Moves first and advances afterwards, so point 0 is used on the first frame. The end is tested
// before the path is read.
void TapTutorialLayer::update(float) {
    if (hasEnded()) {
        // The arena stands still until the tap.
        totalFriendsSaved = 0;
        // Reaches only friends and zombies. The player and the hand stop because the return skips
        // setCharacterTo.
        for (engine::Node* actor : actorLayer->getChildren()) actor->pauseSchedulerAndActions();
        return;
    }
    setCharacterTo(inArena(pathX[pathIndexX], pathY[pathIndexY]));
    if (currentDevice == 1) {
        // Whole points of the drag per frame: as many as twice the stretch, or none below half.
        pathIndexX = static_cast<int>(static_cast<float>(pathIndexX) + 2 * scaleX);
        // Uses scaleX as well, because both indices must name the same recorded point; a different
        // factor would pair one point's x with another's y.
        pathIndexY = static_cast<int>(static_cast<float>(pathIndexY) + 2 * scaleX);
    } else {
        pathIndexX += 1;
        pathIndexY += 1;
    }
    // totalFriendsSaved must already be raised when this flag is seen, since it selects the next
    // entry; otherwise the same friend and zombie would be spawned again.
    if (friendSaved == 1) {
        friendSaved = 0;
        if (demoFriend) demoFriend->removeFromParentAndCleanup(true);
        // Cleared before the spawn, so a friend that fails to be created leaves null here and not
        // a pointer to the removed one.
        demoFriend = nullptr;
        addZombieAndFriend();
    }
}

// A seventh of the whole-point gap per frame: within 7 points on an axis the player stops on it.
void TapTutorialLayer::setCharacterTo(const Point& target) {
    const Point at = demoPlayer->getPosition();
    const float angle = CGPointToDegree(target - at);
    // An angle of exactly 0 keeps the last rotation.
    if (angle != 0) demoPlayer->setRotation(-angle);
    // Idle needs the two points to compare equal. A player resting a few points short of the
    // target, where the step is already 0, still gets the active state.
    demoPlayer->changeState(target == at ? kStateIdle : kStateActive, kDirectionCaught);
    // From x 256 toward 242.55 the gap 13.45 is cut to 13, and 13 / -7 gives -1, so the next x is
    // 255. Both the cut and the integer division round toward zero, so the player cannot
    // overshoot; a gap of 6.9 gives no step.
    const int dx = static_cast<int>(at.x - target.x);
    const int dy = static_cast<int>(at.y - target.y);
    demoPlayer->setPosition(
        Point(at.x + static_cast<float>(dx / kEasingDivisor), at.y + static_cast<float>(dy / kEasingDivisor)));
    // Read after the move, so the hand sits exactly on the player and shares its lag behind the
    // recorded path.
    handPointer->setPosition(demoPlayer->getPosition());
}

// Forwards to the level's own conversion, so the demo's player turns by the same formula.
float TapTutorialLayer::CGPointToDegree(const Point& vector) { return GameLevel::CGPointToDegree(vector); }
