#pragma once

#include <array>
#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}  // namespace engine

// The power-up panel of the main menu: the seven power-ups with their names and
// costs on the left, the primary and secondary slots on the right. Dragging an
// icon onto a slot chooses it (selectedPU1, selectedPU2); dropping the power-up
// of the other slot swaps the two, so both slots never hold the same one. Each
// opening plays a demonstration: a hand drags a random power-up onto a random
// slot, and that choice is really made.
//
// The main menu builds one panel, keeps it hidden at scale 0.01, opens and
// closes it and hands it every touch through updateDragSprite: the panel claims
// no touch itself. It stores the choice when the panel closes.
class PUSelection : public GameCharacter {
public:
    static constexpr const char* kPicture = "bg_powerup1.png";
    static constexpr int kPrimarySlotTag = 9;
    static constexpr int kSecondarySlotTag = 10;
    // Phases of updateDragSprite.
    static constexpr int kPickUp = 0;
    static constexpr int kFollow = 1;
    static constexpr int kDrop = 2;
    static constexpr float kTutorialTick = 0.02f;

    // The panel on its picture, laid out. A picture that cannot be loaded leaves
    // the layout on an empty box; the creator never returns null.
    static PUSelection* create();

    // Lays the panel out once, as soon as its picture is set.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;

    // A touch of the main menu's, at `point` in window coordinates; every call
    // first stops a running demonstration.
    void updateDragSprite(const engine::Point& point, int phase);
    // true starts the demonstration, false stops it while its hand shows.
    void showTutorial(bool start);
    // The demonstration's step, every kTutorialTick while it runs.
    void tutorialFunction(float dt);
    // The same lower-left corner with 90 % of the width and height.
    static engine::Rect myAdjustedBoundingBox(const engine::Rect& box);

    // ---- read access for the runner and tests ---------------------------------
    engine::Sprite* getPowerUpIcon(int id) const;
    engine::Sprite* getPrimarySlot() const { return primarySlot; }
    engine::Sprite* getSecondarySlot() const { return secondarySlot; }
    engine::Sprite* getDragSprite() const { return dragSprite; }
    engine::Sprite* getTutorialHand() const { return tutorialHand; }
    int getDraggedId() const { return draggedId; }
    int getPrimaryId() const { return primaryId; }
    int getSecondaryId() const { return secondaryId; }
    int getTutorialId() const { return tutorialId; }
    int getTutorialSlotTag() const { return tutorialSlotTag; }

protected:
    PUSelection() = default;
    ~PUSelection() override;

private:
    void buildPanel();
    void addPowerUpRows();
    void addSlots();
    void addTexts();
    // The drop of power-up `id` with the drag sprite's box `box`; the player's
    // drop sounds and logs as such, the demonstration's is silent.
    void dropPowerUp(int id, const engine::Rect& box, bool byTutorial);
    // Makes `slot` show power-up `id` (and `slotId` hold it); the other slot gets
    // this slot's former power-up when it already held `id`.
    void placeInSlot(int id, bool primary, bool byTutorial);
    engine::Point fraction(float x, float y) const;

    // Fields, in the order of the panel's data model.
    std::array<engine::Sprite*, 7> powerUpIcons{};
    engine::Sprite* primarySlot = nullptr;
    engine::Sprite* secondarySlot = nullptr;
    engine::Sprite* dragSprite = nullptr;
    int draggedId = 0;
    int primaryId = 0;
    int secondaryId = 0;
    engine::Sprite* tutorialHand = nullptr;
    int tutorialId = 0;
    int tutorialSlotTag = 0;
    bool built = false;
};

// The icon picture of a power-up id, "" outside 1..8.
std::string powerUpImageName(int id);
