#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Array;
}  // namespace engine

// The kind of a game object; every object is of the one kind.
enum GameObjectType : int32_t {
    kObjectTypeNone = 0,
};

// A sprite of the arena: a per-frame state hook and the reduced boxes that hit
// tests use. The arena's characters derive from it through GameCharacter.
class GameObject : public engine::Sprite {
public:
    static GameObject* create();

    // A sprite without a picture that knows the window size. Subclasses set
    // themselves up from a picture file instead (initWithFile).
    bool init() override;

    // Kept for subclasses; nothing in the game sets it.
    bool getReactsToScreenBoundaries() const { return reactsToScreenBoundaries; }
    void setReactsToScreenBoundaries(bool reacts) { reactsToScreenBoundaries = reacts; }
    const engine::Size& getScreenSize() const { return screenSize; }
    void setScreenSize(const engine::Size& size) { screenSize = size; }
    GameObjectType getGameObjectType() const { return gameObjectType; }
    void setGameObjectType(GameObjectType type) { gameObjectType = type; }

    // One step of the object's own behaviour, driven by its owner; does nothing here.
    virtual void updateStateWithDeltaTime(float dt, engine::Array* objects);

    // The bounding box (in the parent's space) cut to 0.35 of its width and 0.45
    // of its height, from the same lower-left corner.
    virtual engine::Rect adjustedBoundingBox() const;
    // The bounding box cut to 0.8 of its width and height, its lower-left corner
    // taken to world space. Without a parent the box is already in world space.
    virtual engine::Rect adjustedBoundingBoxWorldCordinates() const;

protected:
    GameObject() = default;
    ~GameObject() override;

private:
    bool reactsToScreenBoundaries = false;
    engine::Size screenSize;
    GameObjectType gameObjectType = kObjectTypeNone;
};
