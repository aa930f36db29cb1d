#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
class ColourLayer;
class Dictionary;
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

// The category of packs the store shows; also the tag of its button.
enum StoreCategory : int {
    kStoreCoins = 1,
    kStoreCrystals = 2,
};

// Nodes found by tag: the category menu on the store, the pack menu (tag 1) in
// each list, and the detail panel's children.
enum StoreTags : int {
    tagStoreCategoryMenu = -9,
    tagStorePackMenu = 1,
    tagStoreTitleBar = 1,
    tagStorePackTitle = 11,  // on the title bar
    tagStorePackPicture = 2,
    tagStoreAmount = 3,
    tagStoreUnit = 4,
    tagStoreBuyMenu = 5,
    tagStoreDescription = 7,
    tagStoreBuyButton = 51,
    tagStoreBuyNormal = 51111,
    tagStoreBuyNormalText = 5111,
    tagStoreBuySelected = 51112,
    tagStoreBuySelectedText = 5121,
};

// Scene 6: five coin packs and five crystal packs. The chosen category's list
// stands on the left with a hand at the chosen pack, its detail in the middle
// with a Buy button, the category buttons at the lower right and the player's
// coins and crystals at the top right.
//
// Buy grants the pack at once, always to the guest's counts ("coinsGuest",
// "diamondsGuest"), as the daily share bonus does. The counters show the counts
// of the profile that the shown name picks: a player named "Guest" sees the
// guest's. They follow "updateStoreLabel", posted by a grant and by the signed-in
// player's game data from the server, and pop when their figure changes.
class StoreScene : public engine::Layer {
public:
    static engine::Scene* scene();
    // Null when the set-up fails.
    static StoreScene* create();
    bool init() override;

    // The packs, each a dictionary of texts: "title", the amount ("coins" or
    // "Crystals"), "image" and "myID". The store holds the arrays it is given.
    virtual engine::Array* getCoinsObject() const { return coinsObject.get(); }
    virtual void setCoinsObject(engine::Array* packs);
    virtual engine::Array* getCrystalsObject() const { return crystalsObject.get(); }
    virtual void setCrystalsObject(engine::Array* packs);

    // The hand, the two pack lists and the detail panel.
    void designLayers();
    // The ten packs, titled in the stored language.
    void setDataArray();

    // Shows category c (a StoreCategory) with its first pack; the category now
    // shown changes nothing.
    void changeSelected(int category);
    void processSelectedButton(int category);
    // Shows the pack at `index` of the category's list in the detail panel.
    void processClickedButton(int category, int index);

    // ---- menu callbacks (the sender's tag tells which) ---------------------------
    void mainButtonSelectedCallback(engine::Ref* sender);
    void coinsClicked(engine::Ref* sender);
    void crystalsClicked(engine::Ref* sender);
    void buyButtonClicked(engine::Ref* sender);
    void backButtonPressed(engine::Ref* sender);

    // The observer of "updateStoreLabel"; the object is not used.
    void updateStoreLabel(engine::Ref* object);
    // To the main menu, unless a message popup takes the key.
    void keyBackClicked() override;

    // ---- read access for the runner and tests ---------------------------------
    int getCurrentCategory() const { return currentCategory; }
    engine::ColourLayer* getCoinsListLayer() const { return coinsListLayer; }
    engine::ColourLayer* getCrystalsListLayer() const { return crystalsListLayer; }
    engine::ColourLayer* getDetailLayer() const { return detailLayer; }
    engine::Sprite* getHandSprite() const { return handSprite; }
    engine::Menu* getCategoryMenu() const { return categoryMenu; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getCrystalsLabel() const { return crystalsLabel; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    StoreScene() = default;
    ~StoreScene() override;

private:
    void addTitle();
    void addCategoryButtons();
    void addCounters();
    engine::ColourLayer* packList(const char* picturePattern, void (StoreScene::*callback)(engine::Ref*));
    void addDetailPanel();
    engine::Dictionary* packWithId(int id) const;
    // The counter's figure, when it differs from the one shown: shown, with a pop and `sound`.
    void refreshCounter(engine::Label* label, int count, const char* sound);

    // Fields, in the order of the store's data model.
    engine::ColourLayer* coinsListLayer = nullptr;
    engine::ColourLayer* crystalsListLayer = nullptr;
    engine::ColourLayer* detailLayer = nullptr;
    engine::Sprite* handSprite = nullptr;
    int currentCategory = -123;  // none yet, so that the first selection is never ignored
    engine::Menu* categoryMenu = nullptr;
    engine::RefPtr<engine::Array> coinsObject;
    engine::RefPtr<engine::Array> crystalsObject;
    engine::Label* coinsLabel = nullptr;
    engine::Label* crystalsLabel = nullptr;
    bool observing = false;
};
