#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Ref;
class Sprite;
}  // namespace engine

// The two power-up slots in the level's top-right corner, one for each power-up
// chosen before play (selectedPU1, selectedPU2). Each slot shows its icon, a ring
// with its coin cost and a radial timer: 100 % is ready; a use drains it from 80 %
// to 0 over the power-up's drain time, then after 1 s it refills to 80 % in 10 s
// (ready again, with a sound) and to 100 % in 3 s more.
//
// The slot used last is drawn big in front. The bar charges nothing and starts no
// effect: every tap it accepts ends in GameLevel::usePowerUp on its parent, which
// does both, or refuses for want of coins.
class PowerUpsLayer : public engine::ColourLayer {
public:
    // Slots are numbered 1 and 2.
    static constexpr int kSlotCount = 2;
    // A slot takes taps only while its timer stands above this.
    static constexpr float kReadyPercentage = 80.f;

    static PowerUpsLayer* create();
    bool init() override;

    // The items' callbacks; the sender is the item, whose tag is the slot's id.
    void puOneButtonClicked(engine::Ref* sender);
    void puTwoButtonClicked(engine::Ref* sender);
    // The refill that follows a slot's drain.
    void fillPU1();
    void fillPU2();
    void puActiveSound(float dt);
    void timeUpWarningSound(float dt);
    // Freezes both timers where they stand (a warning already scheduled still sounds).
    void stopAllTimers();

    engine::MenuItemSprite* getSlotItem(int slot) const;
    engine::Sprite* getSlotRing(int slot) const;
    engine::ProgressTimer* getSlotTimer(int slot) const;
    engine::Menu* getMenu() const { return menu; }
    int getFrontSlot() const { return frontSlot; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    PowerUpsLayer() = default;
    ~PowerUpsLayer() override = default;

private:
    void buildSlot(int slot, int id);
    void slotClicked(int slot, engine::Ref* sender);
    void bringToFront(int slot);
    void fill(int slot);

    engine::MenuItemSprite* puOneItem = nullptr;
    engine::MenuItemSprite* puTwoItem = nullptr;
    engine::Sprite* puOneRing = nullptr;
    engine::Sprite* puTwoRing = nullptr;
    engine::ProgressTimer* puOneTimer = nullptr;
    engine::ProgressTimer* puTwoTimer = nullptr;
    int frontSlot = 1;
    engine::Menu* menu = nullptr;
};
