// What a player sees: screenshots of the control choice and of a level, with
// every character and HUD label showing inside its box.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/services/GameGlobals.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Node;
using engine::Rect;
using testsupport::Picture;

// Searches depth first: the node itself, then its children in list order, so a parent is returned
// before a match below it. The dynamic_cast also accepts types derived from T. The result is
// nullptr when nothing matches, but the starting node must not be null, since its children are
// read without a check.
template <typename T>
T* findFirst(Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (Node* child : node->getChildren()) {
        if (T* found = findFirst<T>(child)) return found;
    }
    return nullptr;
}

// Each test boots its own runner, drives it with script lines, then finds nodes in the running
// scene and judges them by comparing pictures. Those nodes are plain pointers into the live scene,
// so they are looked up after the script has run.
class ScreenshotScenarioTest : public ::testing::Test {
protected:
    // The seed and clock are fixed so that every test starts from the same values. A failed boot
    // is a fatal failure here, and GoogleTest then skips the test body.
    void SetUp() override {
        runner::RunnerOptions options = testsupport::quietOptions();
        options.seed = 20240601;
        options.clock = 1717236000;
        runner_ = std::make_unique<runner::Runner>(options);
        ASSERT_TRUE(runner_->boot()) << runner_->lastError();
    }

    // A failed ASSERT leaves this helper but not the test that called it, which is why the tests
    // go on to assert that the level or screen they need was found.
    void run(const std::string& script) { ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError(); }

    // The script's screenshot, read back.
    Picture screenshot() {
        const std::string path = dir_.file("shot.png");
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failed command the file is still read.
        EXPECT_TRUE(runner_->runLine("screenshot " + path)) << runner_->lastError();
        return Picture::fromFile(path);
    }

    // The node shows: hiding it changes the picture inside its box on the screen.
    ::testing::AssertionResult shows(Node* node, const char* what) {
        // A null node becomes a readable failure, so callers can pass a getter's result straight
        // in.
        if (!node) return ::testing::AssertionFailure() << what << " is missing";
        const Rect box = node->worldBoundingBox();
        const Picture with(runner_->picture());
        // No script line runs between the two pictures, so the node's visibility is what this
        // helper changes from one to the other. The node is left visible afterwards, whatever it
        // was before.
        node->setVisible(false);
        const Picture without(runner_->picture());
        node->setVisible(true);
        const int changed = Picture::differingPixels(with, without, box);
        // A label's ink covers less of its box than a character's picture does.
        const int needed = std::max(4, static_cast<int>(box.size.width * box.size.height / 50.f));
        if (changed >= needed) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << " changes " << changed << " pixels of its box at (" << box.origin.x << ", " << box.origin.y
               << ", " << box.size.width << " x " << box.size.height << "), fewer than " << needed;
    }

    // Gives nullptr when no scene is running or the running scene holds no level.
    GameLevel* level() const {
        engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
        return scene ? findFirst<GameLevel>(scene) : nullptr;
    }

    // Members are destroyed in reverse order, so the runner is gone before its screenshot folder.
    testsupport::TempDir dir_{"screenshot-scenario"};
    std::unique_ptr<runner::Runner> runner_;
};

TEST_F(ScreenshotScenarioTest, TheControlChoiceShowsItsHeadingButtonsAndCaptions) {
    run("scene 1\nwait 0.5\n");
    // The choice screen is looked for inside the level. A missing level also ends as a null
    // choice, which the next line reports.
    ControllerSelectionScreen* choice = level() ? findFirst<ControllerSelectionScreen>(level()) : nullptr;
    ASSERT_TRUE(choice);
    // The size is checked on the file that the screenshot command wrote, while shows() compares
    // pictures taken directly from the runner.
    const Picture picture = screenshot();
    ASSERT_EQ(picture.width(), 1024);
    ASSERT_EQ(picture.height(), 768);

    EXPECT_TRUE(shows(choice->getHeadingLabel(), "the heading"));
    int items = 0;
    for (Node* child : choice->getChoiceMenu()->getChildren()) {
        EXPECT_TRUE(shows(child, "a choice button"));
        ++items;
    }
    // The exact count keeps the loop from passing on an empty menu.
    EXPECT_EQ(items, 2);
    int captions = 0;
    for (Node* child : choice->getChildren()) {
        // The heading is a label of the same parent, so it is left out here to count the captions
        // alone. Children that are not labels fail the cast.
        if (auto* caption = dynamic_cast<engine::Label*>(child); caption && caption != choice->getHeadingLabel()) {
            EXPECT_TRUE(shows(caption, caption->getString().c_str()));
            ++captions;
        }
    }
    EXPECT_EQ(captions, 2);
    // The dimming darkens the whole background.
    EXPECT_TRUE(shows(choice->getBgLayer(), "the dimming"));
}

TEST_F(ScreenshotScenarioTest, ALevelShowsItsCharactersAndHudInsideTheirBoxes) {
    // Touch and drag, then a few seconds of play.
    run("scene 1\nwait 0.5\ntap 486 476\nwait 3\n");
    GameLevel* game = level();
    ASSERT_TRUE(game && game->getPlayer());

    EXPECT_TRUE(shows(game->getPlayer(), "the player"));
    EXPECT_TRUE(shows(game->getCurrentFriend(), "the friend"));
    EXPECT_TRUE(shows(game->getFriendOutline(), "the friend's outline"));
    int zombies = 0;
    for (Node* child : game->getWorldLayer()->getChildren()) {
        // A hidden zombie must be skipped: hiding it again would change no pixels, and shows()
        // would fail.
        if (child->getTag() != tagZombie || !child->isVisible()) continue;
        EXPECT_TRUE(shows(child, "a zombie"));
        ++zombies;
    }
    // How many zombies are out is left open, but one is needed for the loop to have tested
    // something.
    EXPECT_GE(zombies, 1);

    const struct {
        engine::Label* label;
        const char* what;
    } hud[] = {
        {game->getFriendsLabel(), "the friends saved"}, {game->getScoreLabel(), "the score"},
        {game->getMultiplierLabel(), "the multiplier"}, {game->getCoinsLabel(), "the coins"},
        {game->getCrystalsLabel(), "the crystals"},     {game->getFriendNameLabel(), "the friend's name"},
    };
    for (const auto& item : hud) EXPECT_TRUE(shows(item.label, item.what));
}

TEST_F(ScreenshotScenarioTest, ThePauseButtonShowsWithTheScoreBarBesideItNotOverIt) {
    run("scene 1\nwait 0.5\ntap 486 476\nwait 1\n");
    GameLevel* game = level();
    ASSERT_TRUE(game);
    // The score bar is drawn after the HUD menu, at the same depth.
    engine::Sprite* scoreBar = nullptr;
    // The bar is recognised by its texture name among the level's direct children; if several
    // matched, the last would be used.
    for (Node* child : game->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTextureName() == "scoreBar.png") scoreBar = sprite;
    }
    ASSERT_TRUE(scoreBar);
    Node* pause = nullptr;
    for (Node* item : game->getChildByTag(tagHudMenu)->getChildren()) {
        // Menu items of other kinds, or with a normal image that is not a sprite, give null and
        // are passed over. What is kept is the button's image, not the button, so the box compared
        // below is that of the picture.
        auto* button = dynamic_cast<engine::MenuItemSprite*>(item);
        auto* picture = button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
        if (picture && picture->getTextureName() == "pauseNormal.png") pause = picture;
    }
    ASSERT_TRUE(pause);

    EXPECT_TRUE(shows(pause, "the pause button"));
    const Picture with(runner_->picture());
    scoreBar->setVisible(false);
    const Picture without(runner_->picture());
    scoreBar->setVisible(true);
    // Hiding the bar must not alter a single pixel in the pause picture's box. The last check
    // shows that the bar is really drawn, without which zero changes would prove nothing.
    EXPECT_EQ(Picture::differingPixels(with, without, pause->worldBoundingBox()), 0) << "the score bar covers it";
    EXPECT_TRUE(shows(scoreBar, "the score bar"));
}

// The mean brightness (0 to 255) of the pixels on the ring that a power-up
// slot's timer covers: from 0.36 to 0.46 of its box from the centre.
double ringBrightness(const Picture& picture, const Rect& box) {
    // The width scales both directions, so the box is taken to be square. With a side of 100, the
    // ring lies 36 to 46 pixels from the centre.
    const float side = box.size.width;
    const float midX = box.getMidX();
    const float midY = box.getMidY();
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            // Adding 0.5 measures from the middle of the pixel, not from its corner.
            const float r = std::hypot(x + 0.5f - midX, y + 0.5f - midY) / side;
            if (r < 0.36f || r > 0.46f) continue;
            const engine::Color4B pixel = picture.at(x, y);
            // The three weights add up to 1, so a white pixel counts as 255.
            sum += 0.299 * pixel.r + 0.587 * pixel.g + 0.114 * pixel.b;
            ++count;
        }
    }
    // A box too small to have a pixel on the ring gives 0 instead of a division by zero.
    return count ? sum / count : 0;
}

TEST_F(ScreenshotScenarioTest, ASpentPowerUpSlotLooksEmptyUntilItRefills) {
    // The laser drains its slot in 1 s, then the slot rests empty for 1 s.
    const int chosen = selectedPU1;
    // The choice must be set before the script builds the level. It is put back right after, even
    // if the script failed, so that later tests find the old value.
    selectedPU1 = 7;
    run("set coinsGuest 500\nset controllerOption 0\nscene 1\nwait 0.5\n");
    selectedPU1 = chosen;
    GameLevel* game = level();
    ASSERT_TRUE(game && game->getPowerUpsLayer());
    engine::ProgressTimer* timer = game->getPowerUpsLayer()->getSlotTimer(1);
    const Rect ring = timer->worldBoundingBox();
    // Taken before the tap, as the full ring to compare with.
    const Picture ready(runner_->picture());

    // The item's position is used directly as the point to tap, with fractions cut off: 486.7
    // becomes 486.
    const engine::Point item = game->getPowerUpsLayer()->getSlotItem(1)->getPosition();
    run("tap " + std::to_string(static_cast<int>(item.x)) + " " + std::to_string(static_cast<int>(item.y)) +
        "\nwait 1.5\n");
    // The wait of 1.5 s ends halfway through the empty second: 1 s of draining, then 0.5 s of
    // rest.
    ASSERT_EQ(timer->getPercentage(), 0.f);
    // The same ring is measured in both pictures. If it averaged 200 when ready, it must now be
    // below 170.
    const Picture spent(runner_->picture());
    // The ring shows what is left: when nothing is, it is plainly darker.
    EXPECT_LT(ringBrightness(spent, ring), 0.85 * ringBrightness(ready, ring));
}

}  // namespace
