/*
 * Sets up a friend at a random spot, turned toward the middle of the window, who calls for help
 * until the player touches it. Each update first picks the state, idle during the revive offer and
 * calling otherwise, and then tests the player's box, found two levels up the tree. The first
 * touch marks the friend saved and raises the shared count; the friend does not remove itself
 * here.
 */
#include "Classes/play/Friend.h"

#include "Classes/play/GameLevel.h"
#include "Classes/play/SpawnPoint.h"
#include "Classes/services/GameGlobals.h"
#include "engine/actions/Animation.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kSpawnMargin = 20.f;

// Facing the window's centre from the quarter the friend stands in; the lines
// through the centre belong to the upper and the right quarters.
float rotationTowardCentre(const engine::Point& at, const engine::Size& window) {
    // In a window of 480 by 320 the centre is (240, 160): a friend at (400, 300) gets -45, one at
    // (100, 100) gets 135, and one exactly on the centre counts as upper right and gets -45.
    const bool right = at.x >= window.width / 2;
    const bool upper = at.y >= window.height / 2;
    if (right) return upper ? -45.f : 45.f;
    return upper ? -135.f : 135.f;
}

}  // namespace

Friend::~Friend() = default;

Friend* Friend::create(const std::string& file) {
    auto* buddy = new Friend();
    if (!buddy->initWithFile(file)) {
        delete buddy;
        return nullptr;
    }
    buddy->autorelease();
    return buddy;
}

// Every value other than kFriendMale gets the female picture.
const char* Friend::pictureFor(FriendType gender) {
    return gender == kFriendMale ? "friendCharacter.png" : "friendFemale.png";
}

bool Friend::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;
    callingAnim = engine::Animation::create();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    setScreenSize(window);

    const int x = spawnCoordinate(worldSizeWidth, worldStartPosX, scaleX, kSpawnMargin);
    const int y = spawnCoordinate(worldSizeHeight, worldStartPosY, scaleY, kSpawnMargin);
    setPosition(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    scheduleUpdate();
    // Needs the final position, so it follows setPosition. Friend does not work the angle out
    // again if it is moved later.
    setRotation(rotationTowardCentre(getPosition(), window));

    changeState(kStateCallingForHelp, kDirectionNeutral);
    return true;
}

void Friend::update(float) {
    if (crystalScreenDisplayed == 1) {
        // Nobody is saved while the revive offer is up.
        changeState(kStateIdle, kDirectionNeutral);
        return;
    }
    changeState(kStateCallingForHelp, kDirectionNeutral);

    // The player is the level's child; a friend outside a level has nobody to meet.
    engine::Node* world = getParent();
    engine::Node* level = world ? world->getParent() : nullptr;
    auto* player = level ? level->getChildByTagAs<GameObject>(tagPlayer) : nullptr;
    if (!player) return;

    // Each box as its parent sees it; only the lower-left part of the player counts.
    if (boundingBox().intersectsRect(player->adjustedBoundingBox()) && friendSaved == 0) {
        setfriendStates(kFriendSaved);
        totalFriendsSaved += 1;
        // A copy of the total, to be kept in step with it.
        userFriends = totalFriendsSaved;
        friendSaved = 1;
    }
}

void Friend::changeState(GameObjectStates state, GameObjectDirection direction) {
    // update asks for a state every frame; without this return each call would stop the actions
    // the friend is running.
    if (state == getCharacterState() && direction == getCharacterDirection()) return;
    stopAllActions();
    setCharacterState(state);
    setCharacterDirection(direction);
}

void Friend::setFriendName(engine::Label* label) { friendName = label; }

void Friend::setObstacleLayer(engine::Node* layer) { obstacleLayer = layer; }

void Friend::setCallingAnim(engine::Animation* animation) { callingAnim = animation; }

void Friend::describeState(engine::Dictionary* state) const {
    GameCharacter::describeState(state);
    // States, direction and gender are written as their enum numbers, so reordering those enums
    // changes the output.
    state->setObject(engine::Number::create(getCharacterState()), "state");
    state->setObject(engine::Number::create(getCharacterDirection()), "direction");
    state->setObject(engine::Number::create(friendGender), "friendGender");
    state->setObject(engine::Number::create(getfriendStates()), "friendStates");
}
