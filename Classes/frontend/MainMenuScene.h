#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Dictionary;
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Touch;
}  // namespace engine

class PUSelection;
class UserRegistrationLayer;

// Children of the main menu that other screens find by tag (the account popup
// restores the menu and the three title pictures when it closes).
enum MainMenuTags : int {
    tagMenuBackdrop = 29,
    tagMenuTitle = 39,
    tagMenuLogo = 49,
    tagMainMenu = 2014,
    tagNotificationBadge = 292929,
    tagNotificationCount = 293030,
};

// Scene 3, the hub: the title with the animated logo character, the PLAY,
// POWER UPS, STORE and EXTRAS buttons and the user bar with the player's name
// and a badge for pending friend requests. Each opening refreshes a signed-in
// player's profile from the server, or uploads the offline counters, and asks
// for the pending requests; it also runs the ad timer and the zombie moans.
//
// One class over two files:
//   MainMenuScene.cpp         set-up, buttons, touches, the back key and timers
//   MainMenuSceneReplies.cpp  the sign-in, sign-up and pending-request replies,
//                             the badge and the name on the user bar
//
// The power-up panel and the account popup are the menu's two overlays. The
// panel is built once and shown and hidden; it takes no touch of its own, the
// menu hands it the first touch of each set. The user bar opens the account popup.
class MainMenuScene : public engine::Layer {
public:
    static engine::Scene* scene();
    // Null when the set-up fails.
    static MainMenuScene* create();
    bool init() override;

    // ---- buttons (the sender is not used) -----------------------------------
    void playCallback(engine::Ref* sender);
    void storeCallback(engine::Ref* sender);
    void extrasCallback(engine::Ref* sender);
    void pUCallback(engine::Ref* sender);
    void userNameCallback(engine::Ref* sender);
    // Closes the power-up panel and stores the chosen power-ups; also run by
    // every touch that begins off the panel.
    void removeURScreen(engine::Ref* sender);

    // Standard touches: the first touch of each set, for the power-up panel.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A message popup closes first; then the panel; else the quit confirmation.
    void keyBackClicked() override;

    // ---- timers (the elapsed time is not used) --------------------------------
    // The interstitial 10 s after opening, then every 8 s.
    void showAdChartBoost(float dt);
    // Every 10 s, one moan in four.
    void zombieMoanBrainSound(float dt);
    void startSpawnAnimation(float dt);
    void zombieLogoBrainsSound(float dt);

    // ---- replies and the user bar (MainMenuSceneReplies.cpp) ----------------
    void responseRecievedSignIN(engine::Ref* object);
    void responseRecievedSignUp(engine::Ref* object);
    void checkUserPendingNotification(engine::Ref* object);
    // The badge of n pending friend requests; none below 1.
    void updateNotifications(int n);
    // The current name ("Guest" when signed out) on both pictures of the user bar;
    // the account popup calls it as it closes.
    void setUserName();
    // The entries of the last successful "friends/pending" payload (not retained for the caller).
    engine::Dictionary* getnotifDict() const { return notifDict.get(); }

    // ---- read access for the runner and tests ---------------------------------
    engine::Menu* getMainMenu() const { return mainMenu; }
    engine::MenuItemSprite* getUserBarItem() const { return userBarItem; }
    engine::Label* getUserNameLabel() const { return userNameLabel; }
    engine::Label* getUserNameLabelSelected() const { return userNameLabelSelected; }
    PUSelection* getPowerUpPanel() const { return puSelection; }
    // The account popup while it is open, else null.
    UserRegistrationLayer* getAccountPopup() const { return accountPopup; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MainMenuScene() = default;
    ~MainMenuScene() override;

private:
    // The user bar's scale, times the uniform scale, once it has popped in.
    static constexpr float kUserBarScale = 0.6f;

    // set-up steps (MainMenuScene.cpp)
    void refreshProfile();
    void addTitlePictures();
    void addMenu();
    void loadProfileCounters();
    engine::MenuItemSprite* titledButton(const char* normalPicture, const char* pressedPicture, int textId,
                                         float sizeBonus, void (MainMenuScene::*callback)(engine::Ref*));
    engine::MenuItemSprite* userBar();
    void popIn(engine::MenuItemSprite* item, float pause, float firstScale, float secondScale);
    void connectGamesService();
    void addPowerUpPanel();
    // True when the first touch, at *location, meets the power-up panel's box.
    bool touchesPanel(const std::vector<engine::Touch*>& touches, engine::Point* location) const;

    // the user bar (MainMenuSceneReplies.cpp)
    engine::Label* addNameLabel(engine::Node* barPicture, const std::string& name);
    void storeSignedInUser(engine::Ref* row, engine::Dictionary* reply);
    // An unsuccessful sign-in or sign-up: its text in a message titled "User Registration".
    void refuseAccountReply(engine::Ref* reply);
    // After a sign-in or sign-up: an open account popup closes, and the user bar
    // shows the new name whether or not it was open.
    void closeAccountPopup();
    bool isAccountPopupOpen() const;

    engine::MenuItemSprite* userBarItem = nullptr;
    engine::Menu* mainMenu = nullptr;
    PUSelection* puSelection = nullptr;
    engine::Label* userNameLabel = nullptr;
    engine::Label* userNameLabelSelected = nullptr;
    engine::RefPtr<engine::Dictionary> notifDict;
    // Not owned: the popup is a child until it closes itself, and clears this then (setUserName).
    UserRegistrationLayer* accountPopup = nullptr;
    // Observers are removed at teardown only when set-up registered them.
    bool observing = false;
};
