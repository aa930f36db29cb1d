#pragma once

#include <string>

#include "engine/scene/ColourLayer.h"

namespace engine {
class Label;
class MenuItemSprite;
class ProgressTimer;
class Ref;
class Sprite;
}  // namespace engine

// The revive offer after a death: a death picture, and a button with the revive
// word, the price in crystals and a bar that empties in 5 s. The button posts
// "userRevived"; the bar running out posts "userDidNotRevive" (once). Each tap
// elsewhere shortens the bar. The layer decides nothing about crystals: the
// level checks and charges them, and hides the layer after a paid revive.
//
// The level builds it once, hidden, and shows it for each death after
// setCrystalPrice, with crystalScreenDisplayed at 1.
class ReviveLayer : public engine::ColourLayer {
public:
    static constexpr int kRevivePictureTag = 1234;
    static constexpr float kOfferSeconds = 5.f;

    static ReviveLayer* create();
    bool init() override;
    // Builds the dim, the button with its word, price, icon and bar, and its menu.
    void addStuff();

    // Starts an offer at `price` crystals: a new death picture, the bar full and
    // running down over 5 s.
    void setCrystalPrice(int price);
    // Shortens the running bar by `taken` percentage points.
    void updateProgress(float taken);
    // The button's callback.
    void reviveClick(engine::Ref* sender);
    // The end of the bar: posts "userDidNotRevive" while the offer is shown.
    void reviveTimeUp(engine::Ref* sender);
    // Every 0.05 s while an offer runs: ends it once the bar is empty.
    void update(float dt) override;

    int getCrystalPrice() const { return crystalPrice; }
    engine::ProgressTimer* getReviveBar() const { return reviveBar; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getReviveWordLabel() const { return reviveWordLabel; }
    engine::Sprite* getRevivePicture() const { return revivePicture; }
    engine::Sprite* getReviveButton() const { return reviveButton; }
    engine::Sprite* getCrystalIcon() const { return crystalIcon; }
    engine::MenuItemSprite* getReviveItem() const { return reviveItem; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    ReviveLayer() = default;
    ~ReviveLayer() override = default;

private:
    // The word, the price and the icon on the button, mirrored in Arabic.
    void placeButtonTexts();
    // Runs the bar from `from` to 0 over its share of 5 s, then ends the offer.
    void runBar(float from);

    int crystalPrice = 0;
    engine::ProgressTimer* reviveBar = nullptr;
    engine::Sprite* reviveBarSprite = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* revivePicture = nullptr;
    engine::Sprite* reviveButton = nullptr;
    engine::Sprite* crystalIcon = nullptr;
    engine::Label* reviveWordLabel = nullptr;
    engine::MenuItemSprite* reviveItem = nullptr;
};

// "Revive" in the stored language: its own words, not from the text tables.
std::string localizedReviveWord();
