// The language choice on the extras screen: each language's button in its own
// script and font, the one in use disabled, and a choice that stores the
// language and rebuilds the whole screen in it, on the language tab.

#include "Classes/frontend/LanguageSelectionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/frontend/ExtrasScene.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/store_account/LeaderBoardLayer.h"
#include "Classes/text/LocalizedText.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/NodeQueries.h"
#include "tests/support/RunnerFixture.h"
#include "tools/runner/MenuItemFinder.h"

namespace {

using engine::Point;
using testsupport::enabledTags;
using testsupport::nodesUnder;
using testsupport::runningLayer;

// Stores a language, opens the extras screen in it and compares the labels and menus found with a
// table of the three languages. A choice made there is stored and replaces the running screen, so
// a pointer to the old screen is good only for comparing, and the new one has to be fetched again.
// Expected texts come from each language's own lookup, which does not depend on the language in
// use. The stored language and the languageChanged flag outlast a screen, so the fixture resets
// both after each test.
GameManager* manager() { return GameManager::sharedGameManager(); }

struct Language {
    int code;
    const char* name;
    const char* font;
    // The lookup of this one language, by text id. localizedText() instead follows the language in
    // use.
    engine::String* (*text)(int);
};

// The order matters: tests use a language's code, and the parameters' numbers, as an index here,
// so each entry must stand at the place of its code.
const Language kLanguages[] = {
    {0, "English", "MRSMONSTER.ttf", &localizedTextEnglish},
    {1, "العربية", "arabic.ttf", &localizedTextArabic},
    {2, "日本語", "Japanese.ttf", &localizedTextJapanese},
};

// The texts the screen looks up by id: its title, the tabs and the credits' roles.
const int kScreenTexts[] = {11, 33, 14, 15, 99, 93, 13, 87, 88, 89, 90, 91, 92};

class LanguageChoiceTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        languageChanged = 0;
        run("set initialVideo 1");
    }

    void TearDown() override {
        languageChanged = 0;
        run("set userLanguage 0");
    }

    // The extras screen in the stored language, on its language tab.
    ExtrasScene* openLanguageTab(int language) {
        // Stored before the scene is made, because the screen builds its texts from the language
        // set at that time.
        run("set userLanguage " + std::to_string(language));
        manager()->runSceneID(sceneExtras, false);
        runner_.frames(1);
        ExtrasScene* screen = runningLayer<ExtrasScene>();
        // Chooses the tab directly, without a tap. If the screen was not found, null is returned
        // for the caller's ASSERT to report.
        if (screen) screen->processSelectedButton(ExtrasScene::tabLanguage);
        return screen;
    }

    static engine::MenuItemSprite* button(LanguageSelectionLayer* panel, int code) {
        // Each language's button carries the language's code as its tag.
        return panel->getLanguageMenu()->getChildByTagAs<engine::MenuItemSprite>(code);
    }
};

TEST_F(LanguageChoiceTest, EachLanguageIsNamedInItsOwnScriptAndFontAndTheOneInUseIsDisabled) {
    for (const char* stored : {"0", "1", "2", "7", "-1", ""}) {
        SCOPED_TRACE(std::string("userLanguage \"") + stored + "\"");
        run(std::string("set userLanguage ") + stored);
        manager()->runSceneID(sceneExtras, false);
        runner_.frames(1);
        ExtrasScene* screen = runningLayer<ExtrasScene>();
        ASSERT_NE(screen, nullptr);
        // Taps the tab by its text in the current language, so the way a player gets there is
        // tested as well.
        run("tap-text " + std::string(localizedText(93)->getString()));
        LanguageSelectionLayer* panel = screen->getLanguagePanel();
        ASSERT_NE(panel, nullptr);
        const int current = manager()->getCurrentLanguage();
        std::vector<int> open = {0, 1, 2};
        // Leaves the two languages that can still be chosen: with 1 in use, {0, 2}. The current
        // language must be 0, 1 or 2, because erasing at end() is undefined.
        open.erase(std::find(open.begin(), open.end(), current));
        EXPECT_EQ(enabledTags(panel->getLanguageMenu()), open) << "anything but 1 and 2 is English";
        // The finder passes over disabled items, so null means that a tap on this name would find
        // no button.
        EXPECT_EQ(runner::MenuItemFinder::find(screen, kLanguages[current].name), nullptr) << "cannot be pressed";

        for (const Language& language : kLanguages) {
            engine::MenuItemSprite* item = button(panel, language.code);
            ASSERT_NE(item, nullptr);
            // The buttons go down in steps of a tenth of the window's height: y is 384, 307.2 and
            // 230.4 for codes 0, 1 and 2.
            EXPECT_EQ(item->getPosition(), Point(0.475f * 1024, (0.5f - 0.1f * language.code) * 768));
            EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f * scaleX4);
            // The three images are separate sprites with a title each, so a wrong font in just one
            // state would show only in that state.
            for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
                engine::Label* title = static_cast<ButtonSprite*>(image)->getTitleLabel();
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(title->getString(), language.name);
                EXPECT_EQ(title->getFontName(), language.font);
            }
            auto* disabled = static_cast<ButtonSprite*>(item->getDisabledImage());
            EXPECT_EQ(disabled->getColor(), engine::Color3B(200, 200, 200));
            EXPECT_EQ(disabled->getTitleLabel()->getColor(), engine::Color3B(128, 128, 128));
            EXPECT_EQ(disabled->getTitleLabel()->getFontSize(), manager()->getDefaultFontSize(0) + 12);
        }
    }
}

// From each language to the next: the choice is stored and the screen rebuilt in it.
class LanguageChangeTest : public LanguageChoiceTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LanguageChangeTest, RebuildsTheWholeScreenInTheChosenLanguageOnItsTab) {
    const Language& from = kLanguages[GetParam().first];
    const Language& to = kLanguages[GetParam().second];
    ExtrasScene* before = openLanguageTab(from.code);
    ASSERT_NE(before, nullptr);
    // A language's name reads the same whatever language the screen is in, so it can be tapped
    // from any of them. The extra frame lets the new screen take over.
    run(std::string("tap-text ") + to.name + "\nframes 1");

    EXPECT_EQ(testsupport::storedSetting("userLanguage"), std::to_string(to.code));
    ExtrasScene* screen = runningLayer<ExtrasScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen, before) << "a new screen, at once";
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneExtras);
    EXPECT_EQ(languageChanged, 0) << "cleared by the new screen";
    // The open tab is the disabled one, so the tag missing from the list, 5, is the language tab.
    EXPECT_EQ(enabledTags(screen->getTabMenu()), (std::vector<int>{0, 1, 2, 3, 4, 6})) << "on the language tab";
    ASSERT_NE(screen->getLanguagePanel(), nullptr);

    // Every text the screen looks up shows in the new language and its font, none in the old.
    std::set<std::string> expected, old;
    for (int id : kScreenTexts) {
        expected.insert(to.text(id)->getString());
        // A text spelled alike in both languages is not counted as old, or its correct new label
        // would be reported as left over.
        if (from.text(id)->getString() != to.text(id)->getString()) old.insert(from.text(id)->getString());
    }
    std::set<std::string> shown;
    for (engine::Label* label : nodesUnder<engine::Label>(screen)) {
        const std::string& text = label->getString();
        EXPECT_EQ(old.count(text), 0u) << "\"" << text << "\" is still in the old language";
        // Other labels, such as the language names in their own fonts, are not held to the new
        // font.
        if (expected.count(text)) {
            shown.insert(text);
            EXPECT_EQ(label->getFontName(), to.font) << text;
        }
    }
    // Each looked-up text must have appeared at least once, so a label that is missing fails here,
    // not only one in the wrong language.
    EXPECT_EQ(shown, expected);

    // The statistics follow, mirrored in Arabic.
    screen->processSelectedButton(ExtrasScene::tabStatistics);
    std::vector<engine::Label*> board = nodesUnder<engine::Label>(screen->getLeaderBoardPanel());
    // Stops the test before board[1] is read if the panel has a different number of labels.
    ASSERT_EQ(board.size(), 11u);
    EXPECT_EQ(board[1]->getString(), to.text(50)->getString());
    EXPECT_EQ(board[1]->getFontName(), to.font);
    // In Arabic the label is anchored at its right edge so that it runs leftwards; the other two
    // are anchored at the left.
    EXPECT_EQ(board[1]->getAnchorPoint(), to.code == 1 ? Point(1, 0.5f) : Point(0, 0.5f));

    // Leaving and coming back opens the statistics tab.
    run("back\nwait 1");
    ASSERT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    // The main menu's button is found by its text in the new language, so this also shows that the
    // menu was built in it.
    run(std::string("tap-text ") + to.text(80)->getString() + "\nwait 0.5");
    ExtrasScene* again = runningLayer<ExtrasScene>();
    ASSERT_NE(again, nullptr);
    // Now 4, the statistics tab, is the tag missing: the language tab is reopened only right after
    // a change.
    EXPECT_EQ(enabledTags(again->getTabMenu()), (std::vector<int>{0, 1, 2, 3, 5, 6}));
}

// Indexes into the table, as from and to. Each language is left at least once and entered at least
// once.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageChangeTest,
                         ::testing::Values(std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{0, 2}));

}  // namespace
