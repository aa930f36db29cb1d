// The statistics board: the local statistics of a guest and of a signed-in
// player, read afresh at every showing, its Arabic layout, the way into the
// games service's leaderboard, and who owns its dictionary.

#include "Classes/store_account/LeaderBoardLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/services/UserDefault.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Point;
using engine::RefPtr;

// Expected places are fractions of this 1024 by 768 window: a caption at 0.28 of the width stands
// at x = 286.72, a value at 0.55 of the height at y = 422.4.
constexpr float kW = 1024.f;
constexpr float kH = 768.f;

// A row as shown: the caption, the value and their places.
struct Row {
    std::string caption, value;
    // The height is taken from the value's label; the caption's own height is not kept here.
    float captionX, valueX, y;
};

class LeaderBoardTest : public testsupport::RunnerFixture {
protected:
    // The sign-in flag is a global, so each test starts by setting it back to the guest's 0. The
    // recorder is emptied after the base set-up but before the board is made, so a test sees only
    // the calls of its own board; the first test counts on that when it expects exactly one.
    void SetUp() override {
        RunnerFixture::SetUp();
        loggedIn = 0;
        HostCallRecorder::shared().clear();
        board_ = LeaderBoardLayer::create();
    }

    // The Arabic test stores another language, so it is put back to English along with the guest
    // state.
    void TearDown() override {
        loggedIn = 0;
        run("set userLanguage 0");
    }

    // The labels of the panel: the title first, then the five captions, then the five values.
    std::vector<engine::Label*> labels() const {
        // Keeps the panel's child order, which rows() and the tests index into. Children that are
        // not labels are skipped.
        std::vector<engine::Label*> found;
        for (engine::Node* child : board_->getLocalPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        }
        return found;
    }

    std::vector<Row> rows() const {
        const std::vector<engine::Label*> all = labels();
        std::vector<Row> found;
        // With any other number of labels the pairing below would be wrong or run out of range, so
        // the result is empty. Tests that index the rows check for 11 labels first.
        if (all.size() != 11) return found;
        for (std::size_t i = 1; i <= 5; ++i) {
            engine::Label* caption = all[i];
            // Caption i belongs to value i + 5: label 1 goes with label 6, and label 5 with label
            // 10, the last one.
            engine::Label* value = all[i + 5];
            found.push_back({caption->getString(), value->getString(), caption->getPositionX(), value->getPositionX(),
                             value->getPositionY()});
        }
        return found;
    }

    // An empty list of rows gives an empty list here, so a panel with the wrong number of labels
    // fails the comparison of texts and nothing is indexed.
    static std::vector<std::string> values(const std::vector<Row>& shown) {
        std::vector<std::string> texts;
        for (const Row& row : shown) texts.push_back(row.value);
        return texts;
    }

    RefPtr<LeaderBoardLayer> board_;
};

TEST_F(LeaderBoardTest, AGuestOnAFreshInstallSeesTheFirstRunFigures) {
    board_->populateLocal();
    const std::vector<engine::Label*> all = labels();
    ASSERT_EQ(all.size(), 11u);
    GameManager* gm = GameManager::sharedGameManager();
    const float size = gm->getDefaultFontSize(2);

    engine::Label* title = all[0];
    EXPECT_EQ(title->getString(), "STATISTICS");
    EXPECT_EQ(title->getPosition(), Point(0.475f * kW, 0.7f * kH));
    EXPECT_EQ(title->getFontSize(), size);

    const std::vector<Row> shown = rows();
    // The last two captions end in a space, which is part of the expected text.
    const std::vector<std::string> captions = {
        "Score Multiplier:", "Highest Friends Saved:", "Total Friends Saved:", "Highest Score: ", "Total Score: "};
    const float heights[] = {0.55f, 0.45f, 0.35f, 0.25f, 0.15f};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(shown[i].caption, captions[i]);
        EXPECT_FLOAT_EQ(shown[i].captionX, 0.28f * kW);
        EXPECT_FLOAT_EQ(shown[i].valueX, 0.63f * kW);
        EXPECT_FLOAT_EQ(shown[i].y, heights[i] * kH);
        // With the anchor at 0 the position is the caption's left edge, so a longer text grows to
        // the right, towards its value.
        EXPECT_EQ(all[1 + i]->getAnchorPoint(), Point(0, 0.5f)) << "captions start at 0.28 w";
        EXPECT_EQ(all[1 + i]->getFontSize(), size - 4);
        // Compares the drawn edges, scaling included, so an overlap shows even when both positions
        // are right.
        EXPECT_LT(all[1 + i]->boundingBox().getMaxX(), all[6 + i]->boundingBox().getMinX())
            << "a caption too long for its room is drawn smaller";
        EXPECT_EQ(all[6 + i]->getColor(), engine::Color3B(220, 236, 35));
        EXPECT_EQ(all[6 + i]->getFontSize(), i == 4 ? size : size - 4) << "the total score is larger";
        EXPECT_FLOAT_EQ(all[6 + i]->getScaleX(), scaleX4);
        EXPECT_FLOAT_EQ(all[1 + i]->getScaleX(), scaleX4) << "in English every caption has room at its size";
    }
    // With nothing stored the multiplier reads 1 and the four other figures read 0.
    EXPECT_EQ(values(shown), (std::vector<std::string>{"1", "0", "0", "0", "0"}));
    // Making the board and filling it record one call between them, the analytics event.
    ASSERT_EQ(HostCallRecorder::shared().calls().size(), 1u);
    EXPECT_EQ(std::get<std::string>(HostCallRecorder::shared().calls()[0].arguments.at(0)),
              "LeaderBoard: Local Score, User Score Details Displayed");
}

TEST_F(LeaderBoardTest, ASignedInPlayerSeesTheirOwnFiguresAsStoredAndEmptyWhereNoneCameYet) {
    // The guest's figures are set to other numbers, so a value read from the wrong profile would
    // show.
    run("set multiplierGuest 9\nset maxScoreGuest 999\nset totalScoreGuest 9999");
    // The odd forms tell a copied text from a parsed number: 045 would come out as 45, and 7.5
    // might lose its fraction.
    run("set multiplier 4\nset maxFriend 12\nset totalFriend 045\nset maxScore 7.5");
    loggedIn = 1;
    board_->populateLocal();
    EXPECT_EQ(values(rows()), (std::vector<std::string>{"4", "12", "045", "7.5", ""}))
        << "the stored texts as they stand; no score reply yet for the total";
}

TEST_F(LeaderBoardTest, EveryShowingReadsTheStoreAfresh) {
    board_->populateLocal();
    // The store changes between two showings of the same board; the three figures not set here
    // keep their first-run values.
    run("set maxScoreGuest 300\nset totalScoreGuest 1200");
    board_->populateLocal();
    EXPECT_EQ(values(rows()), (std::vector<std::string>{"1", "0", "0", "300", "1200"}));
    // Labels added without removing the former ones would make 22.
    EXPECT_EQ(labels().size(), 11u) << "the old labels are gone";
}

TEST_F(LeaderBoardTest, InArabicTheCaptionsEndAtTwoThirdsAndTheValuesStandLeftOfThem) {
    run("set userLanguage 1");
    board_->populateLocal();
    const std::vector<engine::Label*> all = labels();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0]->getString(), localizedTextArabic(33)->getString());
    EXPECT_EQ(all[0]->getFontName(), "arabic.ttf");
    for (const Row& row : rows()) {
        // The sides are swapped from the English layout: captions stand at x = 686.08 and values
        // at 327.68.
        EXPECT_FLOAT_EQ(row.captionX, 0.67f * kW);
        EXPECT_FLOAT_EQ(row.valueX, 0.32f * kW);
    }
    for (std::size_t i = 1; i <= 5; ++i) {
        // An anchor of 1 makes the position the right edge, so a longer caption grows to the left,
        // towards its value.
        EXPECT_EQ(all[i]->getAnchorPoint(), Point(1.f, 0.5f));
        EXPECT_GT(all[i]->boundingBox().getMinX(), all[i + 5]->boundingBox().getMaxX()) << "clear of its value";
    }
    EXPECT_EQ(all[1]->getString(), localizedTextArabic(50)->getString());
}

TEST_F(LeaderBoardTest, TheLeaderBoardHidesTheStatisticsAndOpensTheHostsBoardEachTime) {
    board_->populateLocal();
    // Filling the board records a call of its own, so the recorder is emptied before the clicks.
    HostCallRecorder::shared().clear();
    board_->globalClicked();
    EXPECT_FALSE(board_->getLocalPanel()->isVisible());
    // The second click comes while the panel is already hidden and must still open the host's
    // board.
    board_->globalClicked();
    std::vector<HostCall> opened;
    // Other calls may be recorded around the opening, so only those of this name are counted.
    for (const HostCall& call : HostCallRecorder::shared().calls()) {
        if (call.name == "showLeaderBoard") opened.push_back(call);
    }
    ASSERT_EQ(opened.size(), 2u);
    // In JNI notation, a method that takes one int and returns nothing.
    EXPECT_EQ(opened[0].signature, "(I)V");
    EXPECT_EQ(std::get<int>(opened[0].arguments.at(0)), 1);
    // Filling the panel also brings it back after a click has hidden it.
    board_->populateLocal();
    EXPECT_TRUE(board_->getLocalPanel()->isVisible());
}

// The board holds what it is given, and gives it up once, when replaced or destroyed.
class LeaderBoardOwnershipTest : public testsupport::LeakChecked<testsupport::EngineFixture> {};

TEST_F(LeaderBoardOwnershipTest, TheBoardHoldsItsDictionaryAndGivesItUpOnce) {
    LeaderBoardLayer* board = LeaderBoardLayer::create();
    // The test's own hold keeps the board alive when the pool is drained below; the release near
    // the end matches it.
    board->retain();
    engine::Dictionary* first = board->getScoresDict();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->valueForKey("apiLoaded")->getString(), "0");

    engine::Dictionary* given = engine::Dictionary::create();
    given->setObject(engine::String::create("1"), "apiLoaded");
    // A reference of the test's own, so the count can still be read after the board is gone.
    given->retain();
    board->setScoresDict(given);
    // Draining drops the reference left from creation. What remains is one for the board and one
    // for the test.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(board->getScoresDict(), given) << "still there after the frame";
    EXPECT_EQ(given->referenceCount(), 2u) << "the board's and ours";

    // Setting the same dictionary again must be neutral: a reference too many would read 3, and
    // one too few would read 1.
    board->setScoresDict(board->getScoresDict());  // the same again
    EXPECT_EQ(given->referenceCount(), 2u);
    // This is the board's last reference, so it is destroyed here and its dictionary's count falls
    // from 2 to 1.
    board->release();
    EXPECT_EQ(given->referenceCount(), 1u) << "the board gave up its own";
    given->release();
}

}  // namespace
