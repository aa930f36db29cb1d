#pragma once

#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Animation;
class Dictionary;
class Label;
class Node;
class Texture2D;
}  // namespace engine

// A friend's gender; it picks the picture and the voice of the calls for help.
enum FriendType : int32_t {
    kFriendFemale = 0,
    kFriendMale = 1,
};

// The person who calls for help. It places itself at a random point, faces the
// centre of the window until the level turns it, and detects its own rescue:
// the first frame on which its box meets the player's reduced box raises
// friendSaved, totalFriendsSaved and userFriends. The level keeps its timer,
// its calls, its outline and its label, and replaces it after a rescue.
//
// It expects to sit in the world layer, with the player as child 80 of the
// world layer's parent.
class Friend : public GameCharacter {
public:
    // Null when the picture cannot be loaded.
    static Friend* create(const std::string& file);
    // "friendCharacter.png" for a male friend, "friendFemale.png" otherwise.
    static const char* pictureFor(FriendType gender);

    // The rescue test, every frame.
    void update(float dt) override;
    // Places the friend, schedules the rescue test and starts the call for help (2, 3).
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;
    // A label of the friend's own; the level keeps the name label and leaves this unset.
    virtual engine::Label* getFriendName() const { return friendName.get(); }
    virtual void setFriendName(engine::Label* label);
    virtual FriendType getfriendGender() const { return friendGender; }
    virtual void setfriendGender(FriendType gender) { friendGender = gender; }
    // Kept for an arena with obstacles; the game has none.
    virtual engine::Node* getObstacleLayer() const { return obstacleLayer.get(); }
    virtual void setObstacleLayer(engine::Node* layer);
    // Made empty at set-up; nothing runs it.
    virtual engine::Animation* getCallingAnim() const { return callingAnim.get(); }
    virtual void setCallingAnim(engine::Animation* animation);

    // A new pair stops every action on the friend (the level's pulse among
    // them) and is stored; the same pair changes nothing.
    void changeState(GameObjectStates state, GameObjectDirection direction);

    // Adds "state", "direction", "friendGender" and "friendStates".
    void describeState(engine::Dictionary* state) const override;

protected:
    Friend() = default;
    ~Friend() override;

private:
    engine::RefPtr<engine::Label> friendName;
    FriendType friendGender = kFriendFemale;
    engine::RefPtr<engine::Node> obstacleLayer;
    engine::RefPtr<engine::Animation> callingAnim;
};
