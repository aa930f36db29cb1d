#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ColourLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

class Friend;
class Player;
class Zombie;

// The self-running demo of touch and drag that the tips screen shows before the
// first game. In an arena of half the window a real player follows a recorded
// drag, eased toward each point in turn, with a hand on it as if a finger drew
// it along; the friend at each fixed spot is saved when the player reaches it,
// and the next friend and one more zombie come at the next spots. Zombies walk
// and bounce as in play but cannot catch the player. At the end of the drag the
// arena stands still until the tap that starts the level.
//
// The tree makes the characters of play work here: the arena takes the level's
// place (the player is its child 80) and the actor layer the world layer's (the
// zombies, 90, and the friend, 100).
class TapTutorialLayer : public engine::ColourLayer {
public:
    // On the tips screen.
    static constexpr int kZOrder = 200000;

    static TapTutorialLayer* create();
    bool init() override;

    // Starts the replay; scheduled once, 0.75 s after set-up.
    void startTutorial(float dt);
    // One step of the replay per frame, the time not used.
    void update(float dt) override;
    // One easing step of the player toward `target`, in arena points.
    void setCharacterTo(const engine::Point& target);
    static float CGPointToDegree(const engine::Point& vector);
    // The next zombie and friend, from the spawn tables' entry for the friends saved
    // so far; nothing once the tables run out.
    void addZombieAndFriend();

    // ---- read access for the runner and tests ---------------------------------
    Player* getDemoPlayer() const { return demoPlayer; }
    Zombie* getDemoZombie() const { return demoZombie; }
    Friend* getDemoFriend() const { return demoFriend; }
    engine::ColourLayer* getArenaLayer() const { return arenaLayer; }
    engine::ColourLayer* getActorLayer() const { return actorLayer; }
    engine::Sprite* getHandPointer() const { return handPointer; }
    int getPathIndex() const { return pathIndexX; }
    bool hasEnded() const { return pathIndexX >= lastPathIndex - kPointsLeftUnused; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    TapTutorialLayer() = default;
    ~TapTutorialLayer() override = default;

private:
    // The drag's last points are never reached.
    static constexpr int kPointsLeftUnused = 19;

    // The point of a table, in reference units at half size, in arena points.
    static engine::Point inArena(float x, float y);

    // Fields, in the order of the demo's data model.
    Player* demoPlayer = nullptr;
    Zombie* demoZombie = nullptr;
    Friend* demoFriend = nullptr;
    engine::ColourLayer* arenaLayer = nullptr;
    engine::ColourLayer* actorLayer = nullptr;
    std::vector<float> pathX, pathY;
    std::vector<float> friendX, friendY;
    std::vector<float> zombieX, zombieY;
    std::vector<int> zombieMoveX, zombieMoveY;
    int pathIndexX = 0;
    int pathIndexY = 0;
    int lastPathIndex = 0;
    engine::Sprite* handPointer = nullptr;
};
