#pragma once

#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Animation;
class Array;
class Dictionary;
class Texture2D;
}  // namespace engine

// The bonus crystal: at most one a game, lying at a random point of the arena
// until the player walks over it (not while the revive offer is up). Then it
// flies into the HUD's crystal icon, hands itself in with
// GameLevel::crystalCollected and leaves the level. The level steps it once per
// frame and may keep it after it has left: once collected it does nothing more.
//
// It expects the level as its parent: the player is the level's child 80, the
// crystal icon the child -2001 of the level's HUD menu (-200).
class Crystals : public GameCharacter {
public:
    static constexpr float kFlightSeconds = 0.25f;

    // Null when the picture cannot be loaded.
    static Crystals* create(const std::string& file);

    // Scheduled, and does nothing: the level drives the crystal.
    void update(float dt) override;
    // Places the crystal, starts its sparkle and reports its appearance.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;
    // The pick-up test: its reduced box in world space against the player's box.
    void updateStateWithDeltaTime(float dt, engine::Array* objects) override;
    virtual engine::Animation* getCrystalAnim() const { return crystalAnim.get(); }
    virtual void setCrystalAnim(engine::Animation* animation);

    // The end of the flight: counted, the icon pulses, and the crystal leaves.
    void hideFromParent(float dt);

    bool isCollected() const { return collected != 0; }

    // Adds "collected" once it is.
    void describeState(engine::Dictionary* state) const override;

protected:
    Crystals() = default;
    ~Crystals() override;

private:
    engine::Node* crystalIcon() const;

    engine::RefPtr<engine::Animation> crystalAnim;
    int collected = 0;
};
