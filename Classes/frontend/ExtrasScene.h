#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class ColourLayer;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Touch;
}  // namespace engine

class AchievementsScroll;
class ControllerSelectionScreen;
class LanguageSelectionLayer;
class LeaderBoardLayer;

// Scene 8, reached from the main menu's EXTRAS button. A column of six tabs on
// the right chooses what the middle shows: the statistics board, the
// achievements list, the games service's leaderboard, the control-scheme
// choice, the language choice or the credits roll. The column on the left links
// to the game's Twitter and Facebook pages, replays the opening story and
// switches sound and music; the back button at the top left returns to the menu.
// It opens on the statistics tab, or on the language tab right after a language
// was chosen (the choice rebuilds the whole screen in the new language).
//
// One class over two files:
//   ExtrasScene.cpp         set-up, the tabs and their panels, the switches, the
//                           links, the story replay and the back key
//   ExtrasSceneCredits.cpp  the credits roll: its lines and links, its climb and
//                           its drag
//
// Each panel is built the first time its tab opens, then only hidden and shown.
class ExtrasScene : public engine::Layer {
public:
    // The tags of tabMenu's items; the open tab's item is disabled.
    enum Tab : int {
        tabBack = 0,
        tabAchievements = 1,
        tabLeaderBoard = 2,
        tabAboutUs = 3,
        tabStatistics = 4,
        tabLanguage = 5,
        tabController = 6,
    };
    static constexpr int kTabMenuTag = -9;
    static constexpr int kOptionMenuTag = -20;
    static constexpr int kPanelZOrder = 200000;
    // The credit links' tags: what each opens.
    enum CreditLink : int { creditWebSite = 1, creditFacebook = 2, creditTwitter = 3 };

    static engine::Scene* scene();
    // Null when the set-up fails.
    static ExtrasScene* create();
    bool init() override;

    // ---- tabs ------------------------------------------------------------------
    // Every item of tabMenu: processSelectedButton with the sender's tag.
    void buttonCallback(engine::Ref* sender);
    // 0 goes back to the main menu; 1 to 6 open that tab; other tags do nothing.
    void processSelectedButton(int tag);
    // Disables the tab's item and enables the other tabs (the back button is left alone).
    void changeSelected(int tab);
    // Hides the credits and every panel, then shows the tab's content.
    void adjustDetails(int tab);

    // ---- the left column ---------------------------------------------------------
    // Each switch flips its option, stores it and replaces its own button with
    // one showing the new state.
    void changeSoundAndTexture(engine::Ref* sender);
    void changeMusicAndTexture(engine::Ref* sender);
    // Pushes the story's replay over this screen, which shows again when it pops.
    void showTutorialVideo(engine::Ref* sender);
    void facebookCallback(engine::Ref* sender);
    void twitterCallback(engine::Ref* sender);

    // ---- the credits roll (ExtrasSceneCredits.cpp) -------------------------------
    // A credit link: by its tag the maker's web site, Facebook or Twitter page.
    void creditButton(engine::Ref* sender);
    // Keeps the roll within its bounds, every frame: pinned at -0.9 H from below,
    // and back to -0.8 H once it has climbed past 1.8 H.
    void update(float dt) override;
    // Dragging moves the roll up and down, whatever tab is open.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Nothing while a message popup shows; otherwise forceBack.
    void keyBackClicked() override;
    // Back to the main menu.
    void forceBack();

    // ---- read access for the runner and tests ---------------------------------
    engine::Menu* getTabMenu() const { return tabMenu; }
    engine::Menu* getOptionMenu() const { return optionMenu; }
    AchievementsScroll* getAchievementsPanel() const { return achievementsPanel; }
    LeaderBoardLayer* getLeaderBoardPanel() const { return leaderBoardPanel; }
    LanguageSelectionLayer* getLanguagePanel() const { return languagePanel; }
    ControllerSelectionScreen* getControllerPanel() const { return controllerPanel; }
    engine::ColourLayer* getCreditsLayer() const { return creditsLayer; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    ExtrasScene() = default;
    ~ExtrasScene() override = default;

private:
    // set-up steps (ExtrasScene.cpp)
    void addBackdrop();
    void addTabMenu();
    void addOptionMenu();
    engine::MenuItemSprite* optionButton(const char* normalPicture, const char* pressedPicture,
                                         void (ExtrasScene::*callback)(engine::Ref*));
    // Puts a new switch of these pictures in the place of `sender`; the menu
    // keeps the sender alive until its callback returns.
    void replaceSwitch(engine::Ref* sender, const char* normalPicture, const char* pressedPicture,
                       void (ExtrasScene::*callback)(engine::Ref*), float y);
    // The panel, built on first use, made visible.
    template <typename Panel>
    Panel* showPanel(Panel*& panel);

    // the credits roll (ExtrasSceneCredits.cpp)
    void addCreditsRoll();
    void startCreditsRoll();

    // Fields, in the order of the screen's data model.
    engine::Menu* tabMenu = nullptr;
    AchievementsScroll* achievementsPanel = nullptr;
    LeaderBoardLayer* leaderBoardPanel = nullptr;
    LanguageSelectionLayer* languagePanel = nullptr;
    ControllerSelectionScreen* controllerPanel = nullptr;
    engine::ColourLayer* creditsLayer = nullptr;
    engine::Point lastTouch;
    engine::Menu* optionMenu = nullptr;
};
