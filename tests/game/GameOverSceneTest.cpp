// The game-over panel on a launched game: its tallies and their timings, the
// coins it reveals, its buttons and back key, and the daily-bonus box offered,
// counting down and turning to offered across month and year ends, and granted.
// The panel is shown over a screen of the test's own that records what reaches it.

#include "Classes/play/GameOverScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/LocalTime.h"
#include "tools/runner/MenuItemFinder.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;
using testsupport::hostCalls;
using testsupport::localMoment;
using Texts = std::vector<std::string>;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
std::string stored(const std::string& key) { return store()->getStringForKey(key); }
// The text comes in the language set at the time of the call, so tests that switch languages call
// this after the switch.
std::string text(int id) { return localizedText(id)->getString(); }

// What lies beneath the panel: a layer taking every touch and the back key, and
// a button in the middle of the window.
class Beneath : public engine::Layer {
public:
    static Beneath* make() {
        auto* layer = new Beneath();
        layer->init();
        layer->setTouchEnabled(true);
        // The callback keeps a bare pointer to the layer. The item hangs below that layer in the
        // tree, so the layer is there whenever the item can be tapped.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            engine::Sprite::create("yellowButtonNormal.png"), nullptr, [layer](engine::Ref*) { ++layer->buttonTaps; });
        item->setPosition(Point(512, 700));
        engine::Menu* menu = engine::Menu::create({item});
        // With the menu at the origin the item's position is also its place in the window, which
        // is where a test taps it.
        menu->setPosition(Point(0, 0));
        layer->addChild(menu);
        // The pool takes over the reference from new, and the scene's addChild then keeps the
        // layer alive. The pointer a test holds is good only while that scene lives.
        return static_cast<Beneath*>(layer->autorelease());
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        // Counts touches and not calls, so two fingers arriving in one event add two.
        touchesSeen += static_cast<int>(touches.size());
    }

    int buttonTaps = 0;
    int touchesSeen = 0;
};

// A launched game (guest, 1024 x 768, fixed seed) at noon on 10 March 2025,
// with a game's figures set; show() puts the panel up.
class GameOverTest : public testsupport::LevelFixture {
protected:
    void SetUp() override {
        // The launch comes first, so that the clock and figures set below replace whatever it
        // left. Clearing the recorder last drops the host calls made up to that point.
        LevelFixture::SetUp();
        engine::SystemSeam::fixClock(localMoment(2025, 3, 10, 12, 0, 0));
        totalFriendsSaved = 0;
        totalScore = 0;
        coinsBonusCollected = 0;
        coinBonusGiven = 0;
        shouldGiveCoinsBonusT = 0;
        shouldGiveCoinsBonusFB = 0;
        popUpMenuDisplayed = 0;
        HostCallRecorder::shared().clear();
    }

    void TearDown() override {
        LevelFixture::TearDown();
        // These are globals that outlive the fixture, so they are put back for tests that do not
        // pass through this SetUp.
        coinBonusGiven = 0;
        popUpMenuDisplayed = 0;
    }

    GameOverScene* show() {
        engine::Scene* scene = engine::Scene::create();
        beneath_ = Beneath::make();
        scene->addChild(beneath_);
        engine::Director* director = engine::Director::sharedDirector();
        // The first panel of a test may find no running scene to replace; later calls in the same
        // test replace the scene of the panel before.
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        // One frame lets the new scene take over. The sounds and host calls so far are then thrown
        // away, before the panel is created, so what a test reads afterwards includes what the
        // panel sends while opening.
        runner_->frames(1);
        testsupport::effectsPlayed();
        HostCallRecorder::shared().clear();
        GameOverScene* panel = GameOverScene::create();
        panel->setContentSize(scene->getContentSize());
        // The high z order puts the panel above the layer and button beneath it, which the touch
        // tests depend on.
        scene->addChild(panel, 200000);
        return panel;
    }

    // Runs frames until the next step of the panel has run.
    void step(GameOverScene* panel) {
        // The panel steps every third frame, so four frames are sure to hold a step, with one to
        // spare. If nothing changes the method still returns, and the step limits in the callers'
        // loops end a stalled tally. Once the score tally is done it returns after a single frame.
        const int friends = panel->getFriendsTally();
        const int score = panel->getScoreTally();
        const bool friendsDone = panel->isFriendsTallyDone();
        for (int frame = 0; frame < 4; ++frame) {
            runner_->frames(1);
            if (panel->getFriendsTally() != friends || panel->getScoreTally() != score ||
                panel->isFriendsTallyDone() != friendsDone || panel->isScoreTallyDone()) {
                return;
            }
        }
    }

    // Taps the centre of a menu item.
    void tapItem(engine::Node* item) {
        // The box is taken in world coordinates, so the tap lands on the item however its parents
        // are moved or scaled. The item must not be null; callers that cannot be sure of a share
        // button check it first.
        const engine::Rect box = item->worldBoundingBox();
        runner_->tap(Point(box.getMidX(), box.getMidY()));
    }

    // The share buttons of the box, or null.
    static engine::Node* bonusShare(GameOverScene* panel, int tag) {
        // Only the first menu in the box is searched. The result is null without a box, and also
        // while the box shows the countdown, which has no share buttons.
        engine::Node* box = panel->getDailyBonusBox();
        if (!box) return nullptr;
        for (engine::Node* child : box->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu->getChildByTag(tag);
        }
        return nullptr;
    }

    // The panel's own "Brag on:" Twitter button.
    static engine::Node* bragShare(GameOverScene* panel) {
        // Looks at the panel's direct children only, so the button with the same tag inside the
        // daily-bonus box is not returned by mistake. Menus without the tag are passed over.
        for (engine::Node* child : panel->getPanel()->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (engine::Node* item = menu ? menu->getChildByTag(GameOverScene::kTwitterButton) : nullptr) return item;
        }
        return nullptr;
    }

    // A grant made at that moment, as a completed post reports it.
    void grantAt(time_t moment) {
        // The clock is set first because the grant stores the current moment. It stays there
        // afterwards, so a test that reads the box at another time must set the clock again.
        engine::SystemSeam::fixClock(moment);
        runner_->setSetting("dailyBonusFB", "1");
        manager()->onShareResult(2000);
        // Cleared so that a panel shown later does not take this earlier grant for one made while
        // it is up.
        coinBonusGiven = 0;
    }

    Beneath* beneath_ = nullptr;
};

// ---- the tallies ------------------------------------------------------------------------

TEST_F(GameOverTest, TalliesCountTheFriendsThenTheScoreInStepsOfATenth) {
    struct Case {
        int friends, score;
    };
    // The pairs cover nothing to count, totals below ten, a total that does not divide by ten, and
    // round ones. Each pass builds a new panel, after the totals have been set.
    for (const Case c : {Case{0, 0}, Case{1, 7}, Case{9, 2499}, Case{25, 3000}}) {
        SCOPED_TRACE(std::to_string(c.friends) + " friends, " + std::to_string(c.score) + " points");
        totalFriendsSaved = c.friends;
        totalScore = c.score;
        GameOverScene* panel = show();
        // The division drops the remainder: 25 friends give steps of at most 2, and 2499 points
        // steps of at most 249. Below ten the tenth is 0, so the limit becomes 2.
        const int friendsMost = c.friends / 10 != 0 ? c.friends / 10 : 2;
        const int scoreMost = c.score / 10 != 0 ? c.score / 10 : 2;

        int friendSteps = 0;
        // The limit of 100 steps keeps a stalled tally from hanging the run; the label check after
        // the loop then fails instead.
        while (!panel->isFriendsTallyDone() && friendSteps < 100) {
            const int before = panel->getFriendsTally();
            step(panel);
            ++friendSteps;
            const int gain = panel->getFriendsTally() - before;
            // A step may gain nothing only if it ends at the total, as with zero friends, where
            // the single step merely marks the tally done. Any step short of the total has to move
            // on by at least one.
            EXPECT_GE(gain, panel->getFriendsTally() == c.friends ? 0 : 1);
            EXPECT_LE(gain, friendsMost);
            EXPECT_EQ(panel->getScoreTally(), 0) << "the score waits for the friends";
            // The step that finishes the friends may already show the score label, so visibility
            // is a failure only while the friends tally is still running.
            EXPECT_FALSE(panel->getScoreLabel()->isVisible() && !panel->isFriendsTallyDone());
        }
        EXPECT_EQ(panel->getFriendsLabel()->getString(), std::to_string(c.friends));
        EXPECT_TRUE(panel->getScoreLabel()->isVisible());
        EXPECT_TRUE(panel->getMultiplierLabel()->isVisible());

        int scoreSteps = 0;
        while (!panel->isScoreTallyDone() && scoreSteps < 100) {
            const int before = panel->getScoreTally();
            step(panel);
            ++scoreSteps;
            EXPECT_LE(panel->getScoreTally() - before, scoreMost);
        }
        EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_EQ(panel->getCoinsLabel()->getString(), "+0");
        if (c.friends == 0) {
            EXPECT_EQ(friendSteps, 1);
        }
        if (c.score == 0) {
            EXPECT_EQ(scoreSteps, 1);
        }
        // A tenth of the total at most each step: ten steps or more for a large total.
        EXPECT_GE(scoreSteps, c.score / scoreMost);
        // With at least one point a step and one step to finish, 7 points take at most 8 steps.
        // The lower bound for 2499 points is 2499 / 249 = 10 steps.
        EXPECT_LE(scoreSteps, c.score + 1);
    }
}

TEST_F(GameOverTest, TallyStepsEveryTwentiethOfASecondWithItsSoundsThenRevealsTheCoins) {
    totalFriendsSaved = 3;
    totalScore = 40;
    coinsBonusCollected = 7;
    // Set before show(), because the multiplier label is expected to read 4 as soon as the panel
    // opens, while it is still hidden.
    runner_->setSetting("multiplierGuest", "4");
    GameOverScene* panel = show();
    EXPECT_EQ(panel->getFriendsLabel()->getString(), "0");
    EXPECT_TRUE(panel->getFriendsLabel()->isVisible());
    EXPECT_FALSE(panel->getScoreLabel()->isVisible());
    EXPECT_FALSE(panel->getMultiplierLabel()->isVisible());
    EXPECT_EQ(panel->getMultiplierLabel()->getString(), "4");
    EXPECT_FALSE(panel->getCoinsLabel()->isVisible());
    EXPECT_FALSE(panel->getCoinIcon()->isVisible());

    // Frame by frame: what each step played, and when.
    struct Step {
        long frame;
        int friends, score;
        Texts sounds;
    };
    std::vector<Step> steps;
    long frame = 0;
    while (!panel->isScoreTallyDone() && frame < 600) {
        const int friends = panel->getFriendsTally();
        const int score = panel->getScoreTally();
        const bool friendsDone = panel->isFriendsTallyDone();
        runner_->frames(1);
        ++frame;
        // Frames in which nothing moved are skipped. The two done flags are part of the test
        // because a step can finish a tally without changing its number.
        if (panel->getFriendsTally() != friends || panel->getScoreTally() != score ||
            panel->isFriendsTallyDone() != friendsDone || panel->isScoreTallyDone()) {
            // Reading the sounds also empties the list, so each entry holds just those played
            // since the step before.
            steps.push_back({frame, panel->getFriendsTally(), panel->getScoreTally(), testsupport::effectsPlayed()});
        }
    }
    // Stops here if too few steps were recorded, since the loops below index into the list without
    // checking its size.
    ASSERT_GE(steps.size(), 4u);
    // Three frames between steps make a twentieth of a second at 60 frames a second.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].frame - steps[i - 1].frame, 3) << "step " << i;

    const Texts loop = {"score_tally_loop_01a.wav"};
    const Texts done = {"final_score_01.mp3"};
    std::size_t i = 0;
    // Walks to the step that reaches 3 friends. Steps before it play the loop sound; the one that
    // reaches the total plays the final sound in its place, with the score still at 0.
    for (; steps[i].friends < 3; ++i) EXPECT_EQ(steps[i].sounds, loop);
    EXPECT_EQ(steps[i].sounds, done) << "the friends' total";
    EXPECT_EQ(steps[i].score, 0);
    for (++i; steps[i].score < 40; ++i) EXPECT_EQ(steps[i].sounds, loop);
    EXPECT_EQ(steps[i].sounds, done) << "the score's total";
    // The step that reaches 40 points must also be the last one recorded, so no extra step follows
    // the total.
    EXPECT_EQ(i, steps.size() - 1);

    // The coins pop up at their place below the score, the icon beside them with its sound.
    const engine::Size size = panel->getPanel()->getContentSize();
    EXPECT_EQ(panel->getCoinsLabel()->getString(), "+7");
    EXPECT_EQ(panel->getCoinsLabel()->getPosition(), Point(0.72f * size.width, 0.32f * size.height));
    EXPECT_EQ(panel->getCoinIcon()->getPosition(), Point(0.8f * size.width, 0.315f * size.height));
    // The two waits bracket the reveal: the coins are still hidden 0.2 s after the last step and
    // visible at 0.3 s. By 0.8 s the pop is over and the label is back at scale 1.
    runner_->wait(0.2);
    EXPECT_FALSE(panel->getCoinsLabel()->isVisible());
    runner_->wait(0.1);
    EXPECT_TRUE(panel->getCoinsLabel()->isVisible());
    EXPECT_TRUE(panel->getCoinIcon()->isVisible());
    runner_->wait(0.5);
    EXPECT_EQ(testsupport::effectsPlayed(), Texts{"coin_bonus_01.mp3"});
    EXPECT_FLOAT_EQ(panel->getCoinsLabel()->getScale(), 1.f);

    // The interstitial 5 s after the reveal, once.
    runner_->wait(4.0);
    // The waits so far add up to 0.2 + 0.1 + 0.5 + 4.0 = 4.8 s, just short of the five seconds;
    // the next one brings them to 5.1 s.
    EXPECT_TRUE(hostCalls("loadAdAtLocation").empty());
    runner_->wait(0.3);
    EXPECT_EQ(hostCalls("loadAdAtLocation").size(), 1u);
    // Six more seconds would be enough for a repeating five-second timer to fire again, so the
    // count staying at 1 shows a single shot.
    runner_->wait(6.0);
    EXPECT_EQ(hostCalls("loadAdAtLocation").size(), 1u);
}

TEST_F(GameOverTest, OpeningSendsItsEventsAndDimsEverythingBeneath) {
    // Read before show(), since opening the panel raises the count by one.
    const int pictures = backgroundImageCount;
    show();
    EXPECT_EQ(backgroundImageCount, pictures + 1);
    EXPECT_EQ(hostCalls("cacheAdAtLocation").size(), 1u);
    // Both events belong to the opening: no pause button is tapped in this test. The comparison is
    // exact, so their order and the absence of others count too.
    EXPECT_EQ(hostCalls("logEvent"), (Texts{"GameOver: GameOver Scene Displayed", "GameLevel: Pause Button Clicked"}));

    // Off the buttons nothing beneath hears a touch, not even its button.
    runner_->tap(Point(512, 700));
    // The first tap hit the place of the button beneath; this one hits the bare layer, so both a
    // menu item and a plain touch listener are covered.
    runner_->tap(Point(40, 400));
    EXPECT_EQ(beneath_->touchesSeen, 0);
    EXPECT_EQ(beneath_->buttonTaps, 0);
}

TEST_F(GameOverTest, ArabicMirrorsThePanelAndJapaneseEnlargesPlayAgain) {
    struct Case {
        // "0" is English, "1" Arabic and "2" Japanese. The positions that follow are fractions of
        // the panel's content size and are multiplied by it in the checks.
        const char* language;
        Point captionAnchor;
        float valueX;
        Point coinIcon;
        float playAgainSize, gamesServiceSize;
    };
    const Case cases[] = {
        {"0", {0, 0.5f}, 0.72f, {0.8f, 0.315f}, 34, 24},
        {"1", {1, 0.5f}, 0.25f, {0.32f, 0.33f}, 34, 24},
        {"2", {0, 0.5f}, 0.72f, {0.83f, 0.315f}, 32, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        runner_->setSetting("userLanguage", c.language);
        GameOverScene* panel = show();
        const engine::Size size = panel->getPanel()->getContentSize();
        const engine::Label* caption = nullptr;
        // The caption is found by its localized text among the panel's direct children, so the
        // language has to be set before both the panel and the text are made.
        for (engine::Node* child : panel->getPanel()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == text(34)) caption = label;
        }
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getAnchorPoint(), c.captionAnchor);
        EXPECT_FLOAT_EQ(panel->getFriendsLabel()->getPositionX(), c.valueX * size.width);

        // With no friends and no points each tally takes one step, 0.1 s together, so 0.2 s is
        // enough to finish both and have the coin icon placed.
        runner_->wait(0.2);
        ASSERT_TRUE(panel->isScoreTallyDone());
        EXPECT_EQ(panel->getCoinIcon()->getPosition(), Point(c.coinIcon.x * size.width, c.coinIcon.y * size.height));

        // A missing button gives -1, which matches no expected size, so the check fails without
        // following a null pointer. The cast relies on these items having a ButtonSprite as their
        // normal image.
        auto titleSize = [&](int id) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(runner::MenuItemFinder::find(panel, text(id)));
            return item ? static_cast<ButtonSprite*>(item->getNormalImage())->getTitleLabel()->getFontSize() : -1.f;
        };
        EXPECT_EQ(titleSize(85), c.playAgainSize);
        EXPECT_EQ(titleSize(15), c.gamesServiceSize);
        // In Japanese the main-menu title is 8 smaller than the play-again title, 32 - 8 = 24; in
        // the other two languages both are 34.
        EXPECT_EQ(titleSize(84), c.playAgainSize - (c.language[0] == '2' ? 8 : 0));
    }
    runner_->setSetting("userLanguage", "0");
}

// Every node under the root, depth first.
std::vector<engine::Node*> descendants(engine::Node* root) {
    // The root itself is left out, and each node comes before the nodes below it. The pointers are
    // bare, so the list must not be used after the tree changes.
    std::vector<engine::Node*> all;
    for (engine::Node* child : root->getChildren()) {
        all.push_back(child);
        for (engine::Node* below : descendants(child)) all.push_back(below);
    }
    return all;
}

// Where a title and an icon, or a caption and a value, overlap on the screen.
std::vector<std::string> overlaps(engine::Node* root, const std::vector<std::string>& captions) {
    std::vector<std::string> found;
    std::vector<engine::Label*> labels;
    for (engine::Node* node : descendants(root)) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) labels.push_back(label);
        auto* button = dynamic_cast<ButtonSprite*>(node);
        if (!button || !button->getTitleLabel()) continue;
        for (engine::Node* child : button->getChildren()) {
            // Any sprite in the button other than its title counts as an icon.
            if (child == button->getTitleLabel() || !dynamic_cast<engine::Sprite*>(child)) continue;
            // World boxes put nodes with different parents into one coordinate space, so they can
            // be compared directly.
            if (button->getTitleLabel()->worldBoundingBox().intersectsRect(child->worldBoundingBox())) {
                found.push_back(button->getTitleLabel()->getString() + " / its icon");
            }
        }
    }
    for (engine::Label* caption : labels) {
        // Captions are recognised by their exact text, so the caller passes them in the language
        // the screen was built in. A text that matches no label is not reported.
        if (std::find(captions.begin(), captions.end(), caption->getString()) == captions.end()) continue;
        // Each caption is held against all the figures in the tree and not just its own, so one
        // that runs into a neighbouring row is found as well.
        for (engine::Label* value : labels) {
            const bool figure = !value->getString().empty() && std::isdigit(value->getString().back());
            if (figure && caption->worldBoundingBox().intersectsRect(value->worldBoundingBox())) {
                found.push_back(caption->getString() + " / " + value->getString());
            }
        }
    }
    return found;
}

// The button titles, and the captions, drawn smaller than their size to fit.
std::vector<std::string> drawnSmaller(engine::Node* root, const std::vector<std::string>& captions) {
    std::vector<std::string> found;
    for (engine::Node* node : descendants(root)) {
        auto* label = dynamic_cast<engine::Label*>(node);
        // Only the label's own horizontal scale is looked at: below 1 it has been squeezed to fit.
        // Scaling of the parents does not count.
        if (!label || label->getScaleX() >= 1.f) continue;
        auto* button = dynamic_cast<ButtonSprite*>(label->getParent());
        const bool caption = std::find(captions.begin(), captions.end(), label->getString()) != captions.end();
        // Other shrunk labels are ignored: a label is reported only if it is one of the captions
        // or the title of the button it sits in.
        if (caption || (button && button->getTitleLabel() == label)) found.push_back(label->getString());
    }
    return found;
}

TEST_F(GameOverTest, TitlesKeepClearOfTheirIconsAndCaptionsOfTheirValuesInEveryLanguage) {
    for (const char* language : {"0", "1", "2"}) {
        SCOPED_TRACE(language);
        // The language is set before the level opens, so that the level, its pause screen and the
        // panel added later all build their texts in it.
        runner_->setSetting("userLanguage", language);
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        totalFriendsSaved = 25;
        // Six digits make the value label wide, which gives an overlap with its caption a real
        // chance to show.
        totalScore = 123456;
        coinsBonusCollected = 49;
        runner_->tap(Point(100, 752));
        ASSERT_EQ(pauseVisible, 1);
        EXPECT_EQ(overlaps(level->getPauseOverlay(), {text(34), text(35)}), Texts{}) << "the pause screen";
        // The display face is narrow enough for the English texts at their own sizes.
        if (std::string(language) == "0") {
            EXPECT_EQ(drawnSmaller(level->getPauseOverlay(), {text(34), text(35)}), Texts{}) << "the pause screen";
        }
        runner_->back();

        // The panel goes onto the level itself here and not onto the scene of show(), so it is
        // laid out over a real game.
        GameOverScene* panel = GameOverScene::create();
        panel->setContentSize(level->getContentSize());
        level->addChild(panel, GameLevel::kZOverlays);
        // Four seconds hold 80 steps of a twentieth of a second, and the assertion below confirms
        // that both tallies have ended, so the values are measured at full width.
        runner_->wait(4.0);
        ASSERT_TRUE(panel->isScoreTallyDone());
        EXPECT_EQ(overlaps(panel, {text(34), text(41), text(43)}), Texts{}) << "the game-over panel";
        if (std::string(language) == "0") {
            EXPECT_EQ(drawnSmaller(level, {text(34), text(41), text(43)}), Texts{}) << "the game-over panel";
        }
    }
    totalFriendsSaved = 0;
    totalScore = 0;
    coinsBonusCollected = 0;
    runner_->setSetting("userLanguage", "0");
}

// ---- the buttons and the back key ---------------------------------------------------------

TEST_F(GameOverTest, ShareButtonsPostTheShareText) {
    struct Case {
        int friends;
        const char* share;
    };
    // Three counts cover the wording: one friend reads "a friend", while zero takes the plural
    // form like two.
    const Case cases[] = {
        {0, "I saved 0 friends and scored 1200"},
        {1, "I saved a friend and scored 1200"},
        {2, "I saved 2 friends and scored 1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        totalFriendsSaved = c.friends;
        totalScore = 1200;
        // Puts the box into its offered state; without it there might be no share buttons in the
        // box to tap.
        runner_->setSetting("dailyBonusFB", "1");
        GameOverScene* panel = show();
        EXPECT_EQ(GameOverScene::shareText(), c.share);

        tapItem(bragShare(panel));
        tapItem(bonusShare(panel, GameOverScene::kTwitterButton));
        tapItem(bonusShare(panel, GameOverScene::kFacebookButton));
        // Two tweets are expected because the panel's own button and the one in the box post the
        // same text; Facebook is tapped only in the box.
        EXPECT_EQ(hostCalls("sendTweet"), (Texts{c.share, c.share}));
        EXPECT_EQ(hostCalls("sendFacebook"), Texts{c.share});
        // The tallies may play sounds of their own meanwhile, so only the clicks are counted, one
        // for each tap.
        EXPECT_EQ(testsupport::countOf(testsupport::effectsPlayed(), "button_click_01.mp3"), 3);
    }
}

TEST_F(GameOverTest, MainMenuAndPlayAgainLeaveWithTheMusicAndEffectsStopped) {
    runner_->setSetting("controllerOption", "0");
    struct Case {
        std::string button;
        const char* event;
        SceneTypes scene;
    };
    const Case cases[] = {
        {text(84), "GameOver: Main Menu Button Displayed", sceneMainMenu},
        {text(85), "GameOver: Replay Button Clicked", sceneGameLevel},
        {"back", "GameOver: Main Menu Button Displayed", sceneMainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameOverScene* panel = show();
        manager()->stopBackground();
        manager()->playBackground("gameover_01.mp3");
        // Throws away the events of the stop and start just above, so the first one read later
        // comes from leaving the panel.
        engine::AudioEngine::sharedEngine()->takeEvents();
        // Leaving replaces the scene that owns the panel. This reference keeps the panel alive,
        // because its tallies are still read after the change.
        const engine::RefPtr<GameOverScene> held(panel);

        if (c.button == "back") {
            runner_->back();
        } else {
            runner_->tapText(c.button);
        }
        Texts kinds;
        for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
            kinds.push_back(event.kind + (event.file.empty() ? "" : " " + event.file));
        }
        ASSERT_GE(kinds.size(), 3u);
        EXPECT_EQ(kinds[0], "stopMusic gameover_01.mp3");
        EXPECT_EQ(kinds[1], "stopAllEffects");
        // The first two events are the stops, so the click comes after them and is not cut off by
        // stopAllEffects.
        EXPECT_EQ(testsupport::countOf(kinds, "playEffect button_click_01.mp3"), 1);
        EXPECT_EQ(testsupport::countOf(hostCalls("logEvent"), c.event), 1);
        EXPECT_EQ(manager()->getCurrentSceneType(), c.scene);

        // The tallies stop with the panel's step.
        const int friends = panel->getFriendsTally();
        const bool done = panel->isFriendsTallyDone();
        // Raising the total gives a tally that is still running something to count. Half a second
        // holds ten steps, so an unchanged number shows that the stepping has stopped.
        totalFriendsSaved = 50;
        runner_->wait(0.5);
        EXPECT_EQ(panel->getFriendsTally(), friends);
        EXPECT_EQ(panel->isFriendsTallyDone(), done);
        totalFriendsSaved = 0;
    }
}

TEST_F(GameOverTest, ADoubleTapOnPlayAgainStartsOneGame) {
    runner_->setSetting("controllerOption", "0");
    show();
    runner_->tapText(text(85));
    // The second may find nothing to tap: the screen is fading out.
    runner_->runLine("tap-text " + text(85));
    // Gives the fade and the loading time to finish, so that a second game, if one were started,
    // would show up in the counts below.
    runner_->wait(1.0);
    EXPECT_EQ(testsupport::countOf(hostCalls("logEvent"), "GameOver: Replay Button Clicked"), 1);
    EXPECT_EQ(testsupport::countOf(hostCalls("logEvent"), "GameLevel: Scene Loaded"), 1);
}

TEST_F(GameOverTest, TheGamesServiceButtonOpensTheAchievementsAndStays) {
    GameOverScene* panel = show();
    runner_->tapText(text(15));
    EXPECT_EQ(hostCalls("showAchievments"), Texts{""});
    EXPECT_TRUE(hostCalls("showLeaderBoard").empty());
    EXPECT_EQ(testsupport::effectsPlayed(), Texts{"button_click_01.mp3"});
    // show() adds the panel directly to the scene, so a parent that is still the running scene
    // means that no scene change took place.
    EXPECT_EQ(panel->getParent(), engine::Director::sharedDirector()->getRunningScene());
}

TEST_F(GameOverTest, TheBackKeyDoesNothingWhileAMessagePopupIsUp) {
    GameOverScene* panel = show();
    manager()->showPopUp(GameManager::kPopUpMessageBox, panel->getParent(), engine::String::create("message"),
                         engine::String::create("title"));
    // Drops the events of the panel's opening, so an empty log after the key press means the panel
    // did not react to it.
    HostCallRecorder::shared().clear();
    runner_->back();
    EXPECT_TRUE(hostCalls("logEvent").empty());
    EXPECT_EQ(panel->getParent(), engine::Director::sharedDirector()->getRunningScene());
    EXPECT_EQ(popUpMenuDisplayed, 0) << "the popup took the key";

    // With the popup gone the same key reaches the panel, which shows that the popup held it back
    // only while it was up.
    runner_->back();
    EXPECT_EQ(testsupport::countOf(hostCalls("logEvent"), "GameOver: Main Menu Button Displayed"), 1);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
}

// ---- the daily bonus ----------------------------------------------------------------------

TEST_F(GameOverTest, TheBonusBoxReadsTheStoredGrantInItsYear) {
    struct Case {
        const char* name;
        time_t grant;  // 0: none
        bool keepYear;
        time_t read;
        const char* state;  // "offered" or the countdown's text
    };
    // The countdown runs to 24 hours after the grant and its parts are not padded: granted at
    // 14:05:09 and read at 15:00:00, 54 min 51 s have passed, which leaves 23:5:9. The second late
    // in "a day later" matters, as the offer needs the moment to have passed.
    const Case cases[] = {
        {"never granted", 0, true, localMoment(2025, 3, 10, 12, 0, 0), "offered"},
        {"the same day", localMoment(2025, 3, 10, 14, 5, 9), true, localMoment(2025, 3, 10, 15, 0, 0), "23:5:9"},
        {"a day later", localMoment(2025, 3, 10, 14, 5, 9), true, localMoment(2025, 3, 11, 14, 5, 10), "offered"},
        {"on a month's last day", localMoment(2025, 3, 31, 20, 0, 0), true, localMoment(2025, 3, 31, 23, 0, 0),
         "21:0:0"},
        {"on 31 December", localMoment(2025, 12, 31, 14, 0, 0), true, localMoment(2025, 12, 31, 15, 0, 0), "23:0:0"},
        {"on 31 December of a leap year", localMoment(2024, 12, 31, 8, 0, 0), true, localMoment(2024, 12, 31, 9, 30, 0),
         "22:30:0"},
        {"late in December, read in January", localMoment(2024, 12, 20, 10, 0, 0), true,
         localMoment(2025, 1, 5, 9, 0, 0), "offered"},
        {"before the year was stored", localMoment(2025, 3, 10, 14, 5, 9), false, localMoment(2025, 3, 10, 15, 0, 0),
         "23:5:9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the moment stored by the case before, so that "never granted" and the case
        // without a year start from nothing.
        for (const char* key : {"lastYear", "yearDay", "lastMon", "lastDate", "lastHour", "lastMin", "lastSec"}) {
            store()->setStringForKey(key, "");
        }
        if (c.grant) grantAt(c.grant);
        // Has to follow grantAt(), which would write the year again.
        if (!c.keepYear) store()->setStringForKey("lastYear", "");
        // The stored state says not offered although there is no grant to count from; the panel is
        // expected to turn it to "1" itself.
        if (!c.grant) store()->setStringForKey("dailyBonusFB", "0");
        // grantAt() left the clock at the grant, so the moment of reading is set after it and
        // before the panel opens.
        engine::SystemSeam::fixClock(c.read);

        GameOverScene* panel = show();
        const bool offered = std::string(c.state) == "offered";
        EXPECT_EQ(stored("dailyBonusFB"), offered ? "1" : "0");
        EXPECT_EQ(panel->isCountdownActive(), !offered);
        EXPECT_EQ(panel->getDailyBonusText()->getString(), offered ? "+100 Coins" : c.state);
        EXPECT_EQ(bonusShare(panel, GameOverScene::kTwitterButton) != nullptr, offered);
        EXPECT_EQ(bonusShare(panel, GameOverScene::kFacebookButton) != nullptr, offered);
    }
}

TEST_F(GameOverTest, TheCountdownRunsOnAndTurnsToTheOfferOnceTheMomentPasses) {
    struct Case {
        const char* name;
        time_t grant, opens;
    };
    // Granted a second before midnight: the countdown runs across the end of the
    // month or the year, and the offer opens a day after the grant.
    const Case cases[] = {
        {"a month end", localMoment(2025, 4, 30, 23, 59, 59), localMoment(2025, 5, 1, 23, 59, 59)},
        {"the year end", localMoment(2025, 12, 31, 23, 59, 59), localMoment(2026, 1, 1, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grantAt(c.grant);
        GameOverScene* panel = show();
        step(panel);
        EXPECT_EQ(panel->getDailyBonusText()->getString(), "24:0:0");
        // fixClock() sets the time but does not freeze it: the clock runs on with the frames, so
        // two seconds take the text from 24:0:0 to 23:59:58.
        runner_->wait(2.0);
        EXPECT_EQ(panel->getDailyBonusText()->getString(), "23:59:58") << "past midnight";
        EXPECT_TRUE(panel->isCountdownActive());

        engine::SystemSeam::fixClock(c.opens - 1);
        // One step of the panel is enough to refresh the text after the clock has jumped, and too
        // short to use up the remaining second.
        runner_->wait(0.05);
        EXPECT_EQ(panel->getDailyBonusText()->getString(), "0:0:1");
        runner_->wait(1.0);
        EXPECT_EQ(panel->getDailyBonusText()->getString(), "0:0:0") << "at the moment itself";
        // At exactly 24 hours the bonus is still held back; the offer comes with the first step
        // that sees a later second.
        EXPECT_EQ(stored("dailyBonusFB"), "0");
        runner_->wait(1.0);
        EXPECT_FALSE(panel->isCountdownActive());
        EXPECT_EQ(stored("dailyBonusFB"), "1");
        // Fetched only now, since the box is rebuilt when it turns to the offer and a label taken
        // earlier could be gone.
        engine::Label* offer = panel->getDailyBonusText();
        EXPECT_EQ(offer->getString(), "+100 Coins");
        EXPECT_EQ(offer->getColor(), engine::Color3B(225, 224, 0));
        ASSERT_NE(bonusShare(panel, GameOverScene::kTwitterButton), nullptr);

        // The offer can be taken.
        tapItem(bonusShare(panel, GameOverScene::kTwitterButton));
        EXPECT_EQ(hostCalls("sendTweet").size(), 1u);
    }
}

TEST_F(GameOverTest, AGrantHidesTheBoxShownAndCentresThePanel) {
    for (const bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "the box the countdown rebuilt" : "the box offered from the start");
        if (rebuilt) {
            // The panel opens with one second left, so the countdown runs out during the wait
            // below and the box that is tapped is the rebuilt one.
            grantAt(localMoment(2025, 3, 10, 11, 59, 59));
            engine::SystemSeam::fixClock(localMoment(2025, 3, 11, 11, 59, 58));
        } else {
            runner_->setSetting("dailyBonusFB", "1");
            store()->setStringForKey("lastMon", "");
        }
        runner_->setSetting("coinsGuest", "50");
        GameOverScene* panel = show();
        runner_->wait(3.0);
        ASSERT_FALSE(panel->isCountdownActive());
        // While the box is shown the panel stands left of the middle, at 409.6 of 1024, to leave
        // room beside it; the grant moves it to 512.
        EXPECT_EQ(panel->getPanel()->getPositionX(), 0.4f * 1024);

        tapItem(bonusShare(panel, GameOverScene::kTwitterButton));
        // Tapping the share button only sends the post. The result arrives separately, so the
        // runner's command delivers it here.
        ASSERT_TRUE(runner_->runLine("native onShareResult 2000")) << runner_->lastError();
        // Two steps' time for the panel to notice coinBonusGiven, hide the box and set the flag
        // back to 0, which is checked below.
        runner_->wait(0.1);

        EXPECT_EQ(stored("coinsGuest"), "150");
        EXPECT_EQ(coinBonusGiven, 0);
        for (engine::Node* child : panel->getPanel()->getChildren()) {
            // The hidden box may stay among the children, so it is its visibility that is checked
            // and not its absence.
            if (child->getTag() == tagDailyBonusBox) {
                EXPECT_FALSE(child->isVisible());
            }
        }
        EXPECT_EQ(panel->getPanel()->getPosition(), Point(512, 384));
        // Only the panel's own share is left to tap.
        Texts shares;
        for (const auto& item : runner::MenuItemFinder::tappableItems(panel)) {
            if (item.item->getTag() == GameOverScene::kTwitterButton ||
                item.item->getTag() == GameOverScene::kFacebookButton) {
                shares.push_back(std::to_string(item.item->getTag()));
            }
        }
        // 6 is the tag of the panel's own Twitter button. The share buttons in the hidden box must
        // not be listed as tappable.
        EXPECT_EQ(shares, Texts{"6"});
    }
}

TEST_F(GameOverTest, TheDumpShowsTheFiguresAndTheBonus) {
    totalFriendsSaved = 2;
    totalScore = 5;
    coinsBonusCollected = 1;
    grantAt(localMoment(2025, 3, 10, 11, 0, 0));
    // An hour after the grant 23 hours are left, and the second waited below brings the text to
    // 22:59:59. The same second is long enough for both small tallies and the coins to finish.
    engine::SystemSeam::fixClock(localMoment(2025, 3, 10, 12, 0, 0));
    show();
    runner_->wait(1.0);
    // The sections read below are borrowed from this dictionary, so it is held until the last
    // check.
    engine::RefPtr<engine::Dictionary> dump(runner_->dump());
    auto* section = dynamic_cast<engine::Dictionary*>(dump->objectForKey("gameOver"));
    ASSERT_NE(section, nullptr);
    auto* friends = dynamic_cast<engine::Dictionary*>(section->objectForKey("friends"));
    auto* score = dynamic_cast<engine::Dictionary*>(section->objectForKey("score"));
    auto* coins = dynamic_cast<engine::Dictionary*>(section->objectForKey("coins"));
    auto* bonus = dynamic_cast<engine::Dictionary*>(section->objectForKey("dailyBonus"));
    ASSERT_TRUE(friends && score && coins && bonus);
    EXPECT_EQ(friends->valueForKey("shown")->getString(), "2");
    EXPECT_EQ(score->valueForKey("shown")->getString(), "5");
    EXPECT_EQ(coins->valueForKey("shown")->getString(), "+1");
    EXPECT_EQ(bonus->valueForKey("state")->getString(), "countdown");
    EXPECT_EQ(bonus->valueForKey("text")->getString(), "22:59:59");
    EXPECT_EQ(bonus->valueForKey("stored")->getString(), "0");
}

}  // namespace
