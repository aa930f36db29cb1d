// The achievements list: exactly the earned set of the profile in use, earned
// rows on top, the greyed rest below, its Arabic layout, and the redraw on
// "updateAchievements".

#include "Classes/store_account/AchievementsScroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Point;

// The window size that the expected sizes and positions below are shares of.
constexpr float kW = 1024.f;
constexpr float kH = 768.f;
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kWhite(255, 255, 255);

// A row as the player reads it.
struct Row {
    // Stays 0 when the title matches no known achievement.
    int id;
    // Read from the title's colour on the screen, not from the stored set, so it tests what the
    // list shows.
    bool earned;
    float y;
    engine::GradientLayer* layer;
};

// Achievement n's title.
std::string titleOf(int id) { return localizedText(std::stoi("200" + std::to_string(id)))->getString(); }

// Builds the list on a running game and reads it back from its nodes. The stored set, the language
// and loggedIn have to be in place before showList(), unless the test is about a later update.
class AchievementsScrollTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        loggedIn = 0;
    }

    void TearDown() override {
        // loggedIn is a global and the language a setting, so both go back to the guest and to
        // language 0 for whichever test runs next.
        loggedIn = 0;
        run("set userLanguage 0");
    }

    // A list on the running scene, as the extras screen holds it.
    AchievementsScroll* showList() {
        AchievementsScroll* list = AchievementsScroll::create();
        engine::Director::sharedDirector()->getRunningScene()->addChild(list);
        // Runs one frame so that the list has been through the game loop before its rows are read.
        runner_.frames(1);
        return list;
    }

    // The rows from the top of the list down, each told by its title.
    static std::vector<Row> rowsFromTheTop(AchievementsScroll* list) {
        std::vector<Row> rows;
        for (engine::Node* child : list->getAchievementsContainer()->getChildren()) {
            auto* layer = dynamic_cast<engine::GradientLayer*>(child);
            // Rows are the gradient layers; any other child of the container is passed over.
            if (!layer) continue;
            engine::Label* title = nullptr;
            for (engine::Node* part : layer->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(part)) title = label;
            }
            int id = 0;
            // Finds the id by comparing titles in the language in use. The search goes on to 50,
            // past the 44 listed, so that a row for 45 to 50 would turn up under its own id
            // instead of as 0.
            for (int n = 1; n <= 50 && title; ++n) {
                if (titleOf(n) == title->getString()) id = n;
            }
            // The container holds its rows from the bottom up, so each goes in at the front to
            // give an order from the top down. A row without a title counts as not earned.
            rows.insert(rows.begin(), {id, title && title->getColor() != kGrey, layer->getPositionY(), layer});
        }
        return rows;
    }

    static std::vector<int> ids(const std::vector<Row>& rows) {
        std::vector<int> found;
        for (const Row& row : rows) found.push_back(row.id);
        return found;
    }

    static std::vector<int> earnedIds(const std::vector<Row>& rows) {
        std::vector<int> found;
        for (const Row& row : rows) {
            if (row.earned) found.push_back(row.id);
        }
        return found;
    }

    // Both ends are included: range(1, 44, {3, 12}) gives 42 ids.
    static std::vector<int> range(int from, int to, std::vector<int> skip = {}) {
        std::vector<int> found;
        for (int n = from; n <= to; ++n) {
            if (std::find(skip.begin(), skip.end(), n) == skip.end()) found.push_back(n);
        }
        return found;
    }
};

TEST_F(AchievementsScrollTest, AFreshGuestSeesAllFortyFourGreyedOneOnTop) {
    AchievementsScroll* list = showList();
    const std::vector<Row> rows = rowsFromTheTop(list);
    EXPECT_EQ(ids(rows), range(1, 44));
    EXPECT_TRUE(earnedIds(rows).empty());

    const Row& top = rows.front();
    engine::Sprite* badge = nullptr;
    for (engine::Node* part : top.layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(part)) badge = sprite;
    }
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTextureName(), "friendTotal.png");
    EXPECT_EQ(badge->getColor(), kGrey);
    EXPECT_EQ(badge->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(badge->getPosition(), Point(20 * scaleX4, 20 * scaleY4));
    EXPECT_EQ(top.layer->getContentSize(), engine::Size(0.44f * kW, 100 * scaleY4));
    EXPECT_EQ(rows.back().y, 0.f) << "44 is the first row, at the bottom";
    // rows[43] is the bottom row and rows[42] the one above it. The row height scales with the
    // window, the gap of 10 does not.
    EXPECT_FLOAT_EQ(rows[42].y - rows[43].y, 100 * scaleY4 + 10) << "a row's height and a gap apart";
}

TEST_F(AchievementsScrollTest, EarnedOnesComeFirstByRisingIdAndTheRestFollowGreyed) {
    // The keys are out of order and "12" sorts before "3" as text, so the expected 3, 12 needs a
    // comparison by number. 47 and 99 lie outside the list, and "DATA" is no id.
    run(R"(set userAcheivements {"DATA":"TEST","12":"1","3":"0","47":"1","99":"1"})");
    const std::vector<Row> rows = rowsFromTheTop(showList());
    std::vector<int> expected = {3, 12};
    // The two earned ids and the 42 others make up the 44 rows, with none shown twice.
    for (int n : range(1, 44, {3, 12})) expected.push_back(n);
    EXPECT_EQ(ids(rows), expected) << "45 to 50 are not listed; a key with the value \"0\" counts as earned";
    EXPECT_EQ(earnedIds(rows), (std::vector<int>{3, 12}));
    EXPECT_EQ(rows.size(), 44u);
}

TEST_F(AchievementsScrollTest, TheListIsThatOfTheProfileInUse) {
    // The two sets share no id, so a list read from the wrong profile cannot pass.
    run(R"(set userAcheivements {"DATA":"TEST","1":"1","2":"1"})");
    run(R"(set userAcheivementsOnline {"DATA":"TEST","40":"1"})");
    EXPECT_EQ(earnedIds(rowsFromTheTop(showList())), (std::vector<int>{1, 2})) << "the guest";
    // The flag changes before the second list is created; that new list is the one read.
    loggedIn = 1;
    EXPECT_EQ(earnedIds(rowsFromTheTop(showList())), (std::vector<int>{40})) << "the signed-in player";
}

TEST_F(AchievementsScrollTest, AnUnreadableSetEarnsNothing) {
    // An empty text, plain words, valid JSON that is no object, and an object cut short. The list
    // must still show its 44 greyed rows for each.
    for (const char* stored : {"", "not json", "[1,2,3]", "{\"DATA\":"}) {
        SCOPED_TRACE(stored);
        run(std::string("set userAcheivements ") + stored);
        const std::vector<Row> rows = rowsFromTheTop(showList());
        EXPECT_EQ(rows.size(), 44u);
        EXPECT_TRUE(earnedIds(rows).empty());
    }
}

TEST_F(AchievementsScrollTest, TheListOpensAtItsTopAndTitlesTheRowsInTheirLanguage) {
    // Being the one earned id, 44 moves from the bottom to the top row, so the title checked below
    // also proves the order.
    run(R"(set userAcheivements {"DATA":"TEST","44":"1"})");
    AchievementsScroll* list = showList();
    engine::ScrollView* view = list->getAchievementsView();
    EXPECT_EQ(view->getPosition(), Point(0.25f * kW, 50));
    EXPECT_EQ(view->getViewSize(), engine::Size(0.44f * kW, 0.8f * kH));
    // Lets the list run for half a second before its offset is read.
    run("wait 0.5");
    const std::vector<Row> rows = rowsFromTheTop(list);
    const float top = rows.front().y;
    // The row's position counts within the container and the offset moves the container within the
    // view. Their sum is the row's bottom edge in the view, and the height added to it gives the
    // top edge.
    const float topEdge = view->getContentOffset().y + top + rows.front().layer->getContentSize().height;
    // Without the row's height this is 0.65 * 768 = 499.2, where the top row's bottom edge lies in
    // a view 614.4 high.
    EXPECT_NEAR(topEdge, 0.8f * kH - 0.15f * kH + 100 * scaleY4, 1.f) << "the first rows in view";
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 20.f);

    engine::Label* title = nullptr;
    for (engine::Node* part : rows.front().layer->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(part)) title = label;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Laserfy 1000+ Zombies");
    EXPECT_EQ(title->getColor(), kWhite) << "earned: the default colour";
    EXPECT_EQ(title->getPosition(), Point(250 * scaleX, 45 * scaleY));
    EXPECT_EQ(title->getFontSize(), 32 * scaleX4);
    EXPECT_EQ(title->getDimensions().width, 0.3f * kW);
}

// The first row's badge and title show when the list opens, on small and wide
// phones alike (on a wide one the rows are twice as tall and the list long
// enough to open below its top).
TEST(AchievementsScrollWindows, TheListOpensOnItsFirstRowOnEveryWindow) {
    const struct {
        int width, height;
    } windows[] = {{1024, 768}, {1136, 640}, {1920, 1080}, {2208, 1242}, {2400, 1080}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        // Each window size needs a runner of its own, booted at that size, which is why this test
        // does without the fixture.
        runner::RunnerOptions options = testsupport::quietOptions();
        options.width = window.width;
        options.height = window.height;
        runner::Runner runner(options);
        ASSERT_TRUE(runner.boot()) << runner.lastError();
        loggedIn = 0;
        ASSERT_TRUE(runner.runScript(R"(set userAcheivements {"DATA":"TEST","3":"1","12":"1"})"));
        AchievementsScroll* list = AchievementsScroll::create();
        engine::Director::sharedDirector()->getRunningScene()->addChild(list);
        ASSERT_TRUE(runner.runScript("wait 0.5")) << runner.lastError();

        const std::vector<engine::Node*> rows = list->getAchievementsContainer()->getChildren();
        ASSERT_EQ(rows.size(), 44u);
        engine::ScrollView* view = list->getAchievementsView();
        // Children run from the bottom up, so the last one is the top row, here that of id 3.
        const engine::Node* first = rows.back();
        const float rowBottom = view->getContentOffset().y + first->getPositionY();
        for (const engine::Node* part : first->getChildren()) {
            // The box is in the row's own coordinates; adding rowBottom turns it into a height
            // within the view, from 0 to the view's height.
            const engine::Rect box = part->boundingBox();
            EXPECT_GE(rowBottom + box.getMinY(), 0.f);
            EXPECT_LE(rowBottom + box.getMaxY(), view->getViewSize().height) << "above the view";
        }
        // Takes the list out of the scene while this pass's runner still exists.
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(AchievementsScrollTest, InArabicTheBadgeMovesToTheRightEndAndTheTitleLeft) {
    run("set userLanguage 1");
    // The rows are told apart by their Arabic titles here, as titleOf() looks them up in the
    // language now set.
    const std::vector<Row> rows = rowsFromTheTop(showList());
    EXPECT_EQ(ids(rows), range(1, 44)) << "the order stays";
    for (engine::Node* part : rows.front().layer->getChildren()) {
        if (auto* badge = dynamic_cast<engine::Sprite*>(part)) {
            // Anchored by its right corner, the badge ends 30 scaled units short of the row's
            // right end; in the other layout it starts 20 from the left.
            EXPECT_EQ(badge->getAnchorPoint(), Point(1, 0));
            EXPECT_EQ(badge->getPosition(), Point(0.44f * kW - 30 * scaleX4, 20 * scaleY4));
        }
        if (auto* title = dynamic_cast<engine::Label*>(part)) {
            EXPECT_EQ(title->getPosition(), Point(0.44f * kW - 260 * scaleX, 45 * scaleY));
            EXPECT_EQ(title->getFontName(), "arabic.ttf");
            EXPECT_EQ(title->getString(), localizedTextArabic(2001)->getString());
        }
    }
}

TEST_F(AchievementsScrollTest, AnUpdateWhileHiddenRedrawsTheList) {
    AchievementsScroll* list = showList();
    list->setVisible(false);
    run(R"(set userAcheivements {"DATA":"TEST","9":"1"})");
    // The stored set changes first and the notification follows, so the redraw finds id 9 in the
    // store.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("updateAchievements");
    list->setVisible(true);
    EXPECT_EQ(earnedIds(rowsFromTheTop(list)), (std::vector<int>{9}));
}

TEST_F(AchievementsScrollTest, AGoneListHearsNoMoreUpdates) {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    engine::RefPtr<AchievementsScroll> list = AchievementsScroll::create();
    // Kept as a bare address to ask the centre about; it is not followed once the list is gone.
    const engine::Ref* const key = list.get();
    EXPECT_TRUE(centre->hasObserver(list.get(), "updateAchievements"));
    list.reset();
    // create() leaves a reference with the autorelease pool, so the list goes away when the pool
    // drains, not at the reset above.
    engine::AutoreleasePool::shared().drain();
    EXPECT_FALSE(centre->hasObserver(const_cast<engine::Ref*>(key), "updateAchievements"));
    // A callback still registered here would run on a destroyed list.
    centre->postNotification("updateAchievements");
}

}  // namespace
