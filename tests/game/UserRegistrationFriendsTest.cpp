// The account popup's signed-in pages: the friends list, the search under its
// box, invitations, and the pending requests with their answers, each against a
// loopback game server with successful, failed and malformed replies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/PopUpMessageLayer.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "tests/support/MainMenuFixture.h"

namespace {

using engine::Color3B;
using testsupport::contains;
using testsupport::jsonReply;
using testsupport::kLate;
using testsupport::Lines;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::textsIn;

// The texts for an empty friends list, a search without results and a reply that cannot be used.
// They have to match what the popup shows, line break included.
const char* const kNoFriends = "No Friends\nSearch Now";
const char* const kNoResult = "No Result Found";
const char* const kConnection = "Please check you internet connection";

// The page's list, if it has one.
engine::ScrollView* findList(engine::Node* page) {
    // Only direct children are searched, and the last match wins. A null page counts as one
    // without children, so the result is null for it too.
    engine::ScrollView* list = nullptr;
    for (engine::Node* child : page ? page->getChildren() : std::vector<engine::Node*>()) {
        if (auto* found = dynamic_cast<engine::ScrollView*>(child)) list = found;
    }
    return list;
}

// The rows of a list, top first: each row's visible texts.
std::vector<Lines> rowsOf(engine::Node* page) {
    std::vector<Lines> rows;
    engine::ScrollView* list = findList(page);
    // A page without a list gives no rows, just as one with an empty list does. Tests that expect
    // no rows accept either.
    if (!list) return rows;
    std::vector<engine::Node*> placed = list->getContainer()->getChildren();
    // The container holds its rows from the bottom up, so they are walked backwards to give the
    // order seen on screen.
    for (auto row = placed.rbegin(); row != placed.rend(); ++row) rows.push_back(textsIn(*row));
    return rows;
}

// A friends reply of these players: {id, name, online, chat}.
struct FriendRow {
    int id;
    // The text is borrowed, so the string it points to has to live until friendsReply has built
    // the reply.
    const char* name;
    int online;
    bool chat;
};

// Builds two arrays that belong together by position: entry i of prof holds the id and name, entry
// i of frds the state of the same player. {11, "Ann", 1, false} becomes [11,"Ann"] and
// [0,0,0,1,false]. Names go in unescaped, so they must hold no quote or backslash.
std::string friendsReply(const std::vector<FriendRow>& friends) {
    std::string prof, frds;
    for (const FriendRow& row : friends) {
        if (!prof.empty()) prof += ",";
        if (!frds.empty()) frds += ",";
        prof += "[" + std::to_string(row.id) + ",\"" + row.name + "\"]";
        frds += "[0,0,0," + std::to_string(row.online) + "," + (row.chat ? "true" : "false") + "]";
    }
    return R"({"resp_code":1,"resp_det":{"prof":[)" + prof + R"(],"frds":[)" + frds + "]}}";
}

// A search result: [id, name, eight fields the game does not read, relation].
std::string searchUser(int id, const char* name, const char* relation) {
    // The id and name take places 0 and 1 and the eight zeros places 2 to 9, which puts the
    // relation at place 10.
    return "[" + std::to_string(id) + ",\"" + name + R"(",0,0,0,0,0,0,0,0,")" + relation + "\"]";
}

// Each test starts signed in on the main menu with the popup still closed. The tests open it
// themselves, so they can script the server's replies first.
class FriendsTest : public testsupport::MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        signIn(31, "Bo");
    }

    // The popup's friends page, its list's reply answered.
    UserRegistrationLayer* openFriends(const ScriptedReply& reply) {
        // Opening the page asks for the list, so the reply has to be in place before the tap.
        server_.reply(kApi + "friends/list_", reply);
        UserRegistrationLayer* popup = openPopup();
        if (!popup) return nullptr;
        run("tap-text Friends");
        answerAll();
        run("wait 0.3");  // the list slides into place
        // Reading the sent paths also clears them. The list's own request is dropped here, so
        // later checks see only what the test itself caused. The record behind received() is not
        // cleared and keeps the whole history.
        sentPaths();
        return popup;
    }

    // The friends page and the search sheet carry their loaders under the same tag, so this serves
    // both. A null node, or one without a loader, gives null.
    engine::Sprite* loaderOn(engine::Node* node) {
        return node ? dynamic_cast<engine::Sprite*>(node->getChildByTag(tagUserLayerSearchLoader)) : nullptr;
    }
};

// ---- the friends list ---------------------------------------------------------------------------

TEST_F(FriendsTest, TheFriendsPageAsksForTheListWhileItsLoaderTurns) {
    // The reply comes late, which leaves time to see the loader turn before answerAll brings the
    // list in.
    server_.reply(kApi + "friends/list_", jsonReply(friendsReply({}), kLate));
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text Friends");
    EXPECT_EQ(analytics(), Lines{"Friends List Layer"});
    ASSERT_NE(popup->getFriendsPage(), nullptr);
    EXPECT_FALSE(popup->getProfilePage()->isVisible());
    engine::EditBox* search = popup->getEmailBox();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->getPlaceHolder(), "Search Friends");
    EXPECT_EQ(search->getInputFlag(), engine::InputFlag::Sensitive);
    engine::Sprite* loader = loaderOn(popup->getFriendsPage());
    ASSERT_NE(loader, nullptr);
    // Only a change of angle is checked, not its size or direction, so the loader's speed may
    // differ without breaking this.
    const float turned = loader->getRotation();
    run("wait 0.3");
    EXPECT_NE(loader->getRotation(), turned) << "the loader turns";
    answerAll();

    const std::vector<RecordedRequest> asked = received("friends/list_");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, R"({"data":[0,500]})");
    EXPECT_EQ(asked[0].header("uat"), "tok-9");
    EXPECT_EQ(loaderOn(popup->getFriendsPage()), nullptr) << "the reply takes the loader away";
}

TEST_F(FriendsTest, FriendsAreListedFirstOnTopWithTheirMarksAndButtons) {
    UserRegistrationLayer* popup =
        openFriends(jsonReply(friendsReply({{11, "Ann", 1, false}, {12, "Cy", 0, true}, {13, "Dee", 2, false}})));
    ASSERT_NE(popup, nullptr);
    // A friend whose chat flag is false gets the button with the invitation text. Cy's flag is
    // true, so that row shows an icon and its name is the only text.
    const std::vector<Lines> rows = rowsOf(popup->getFriendsPage());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Lines{"Ann", "Invite to \n Harrowdale"}));
    EXPECT_EQ(rows[1], (Lines{"Cy"})) << "a chat icon, no text";
    EXPECT_EQ(rows[2], (Lines{"Dee", "Invite to \n Harrowdale"}));
    EXPECT_FALSE(contains(textsIn(popup->getFriendsPage()), kNoFriends));

    // The marks: green only for element 3 equal to 1; the buttons carry the ids.
    engine::ScrollView* list = findList(popup->getFriendsPage());
    ASSERT_NE(list, nullptr);
    const std::vector<engine::Node*> placed = list->getContainer()->getChildren();
    // The children come bottom row first, so the colours and ids are listed in the reverse of the
    // reply's order. Dee's 2 is there to show that the mark asks for exactly 1 and not for any
    // value above 0.
    const Color3B expected[] = {Color3B(125, 125, 125), Color3B(125, 125, 125), Color3B(0, 255, 0)};  // Dee, Cy, Ann
    const int ids[] = {13, 12, 11};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // In each row the mark is the first child and the menu with the button is the last. A
        // change in the order in which a row is built would break these lookups.
        EXPECT_EQ(placed[i]->getChildren().front()->getColor(), expected[i]) << i;
        auto* menu = dynamic_cast<engine::Menu*>(placed[i]->getChildren().back());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getChildren().front()->getTag(), ids[i]);
    }

    // Both buttons only say it is coming.
    run("tap-text Invite to \\n Harrowdale");
    EXPECT_EQ(title(), "Feature");
    EXPECT_EQ(message(), "Coming soon..");
    EXPECT_EQ(sentPaths(), Lines{}) << "nothing is sent";
}

TEST_F(FriendsTest, ALongListOpensOnItsFirstFriend) {
    std::vector<FriendRow> friends;
    std::vector<std::string> names;
    // All names are stored before any pointer to them is taken. Filling both vectors in one loop
    // could move the strings as the first one grows and leave the earlier pointers dangling.
    for (int i = 0; i < 80; ++i) names.push_back("Friend " + std::to_string(i + 1));
    for (int i = 0; i < 80; ++i) friends.push_back({100 + i, names[i].c_str(), 0, true});
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply(friends)));
    ASSERT_NE(popup, nullptr);
    engine::ScrollView* list = findList(popup->getFriendsPage());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rowsOf(popup->getFriendsPage()).front(), Lines{"Friend 1"});
    const engine::Node* first = list->getContainer()->getChildren().back();
    // The list's offset plus the row's own place gives the row's bottom edge within the view. Both
    // this edge and the top one must lie inside, so the first of the 80 friends is wholly visible
    // without scrolling.
    const float bottom = list->getContentOffset().y + first->getPositionY();
    EXPECT_GE(bottom, 0.f);
    EXPECT_LE(bottom + first->getContentSize().height, list->getViewSize().height) << "above the view";
}

TEST_F(FriendsTest, NoFriendsAFailureOrAMalformedListSaySoAndRowsOfTheWrongShapeAreSkipped) {
    ScriptedReply refused = jsonReply("");
    refused.status = 500;
    // The failures cover a refused session, an HTTP error, text that is not JSON, and a prof or
    // frds that is missing or of the wrong type. In the mixed list Ann pairs with the first state.
    // "x" and [3] are skipped, Dee's state is one element short and Eve has no state at all, so
    // one row is left. In the last case the name is a number, so that row goes too.
    const struct {
        ScriptedReply reply;
        std::vector<Lines> rows;
    } cases[] = {
        {jsonReply(friendsReply({})), {}},
        {jsonReply(R"({"resp_code":0,"resp_det":"Session expired"})"), {}},
        {refused, {}},
        {jsonReply("not json"), {}},
        {jsonReply(R"({"resp_code":1,"resp_det":["prof","frds"]})"), {}},
        {jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[1,"Ann"]]}})"), {}},
        {jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[1,"Ann"]],"frds":"none"}})"), {}},
        // Rows of the wrong shape go; the others stay, and unmatched ones wait for their pair.
        {jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[1,"Ann"],"x",[3],[4,"Dee"],[5,"Eve"]],)"
                   R"("frds":[[0,0,0,1,false],[0,0,0,1,false],[0,0,0,1,false],[0,0,0]]}})"),
         {{"Ann", "Invite to \n Harrowdale"}}},
        {jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[1,7]],"frds":[[0,0,0,1,false]]}})"), {}},
    };
    // Each case opens the popup afresh and closes it with its cross at the end, so no page or list
    // is carried over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        UserRegistrationLayer* popup = openFriends(c.reply);
        ASSERT_NE(popup, nullptr);
        engine::ColourLayer* page = popup->getFriendsPage();
        EXPECT_EQ(loaderOn(page), nullptr);
        EXPECT_EQ(rowsOf(page), c.rows);
        // The text for an empty list shows exactly when there are no rows, whether the server had
        // none or the reply failed.
        EXPECT_EQ(contains(textsIn(page), kNoFriends), c.rows.empty());
        // A failed list is reported on the page alone, with no message box over it.
        EXPECT_EQ(popUp(), nullptr);
        run("tap-text cross.png");
    }
}

// A name is drawn smaller rather than run under its row's button.
TEST_F(FriendsTest, ALongNameEndsBeforeItsButton) {
    const std::string longName = "Bartholomew Montgomery-Smythe the Third";
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({{11, longName.c_str(), 1, false}})));
    ASSERT_NE(popup, nullptr);
    // The search returns a player with the same long name, so the friends page and the search
    // sheet can go through the same checks.
    server_.reply(kApi + "search/usersByDispName",
                  jsonReply(R"({"resp_code":1,"resp_det":[)" + searchUser(12, longName.c_str(), "ADD") + "]}"));
    fill(popup->getEmailBox(), "B");
    run("return");
    answerAll();
    for (engine::Node* page :
         {static_cast<engine::Node*>(popup->getFriendsPage()), static_cast<engine::Node*>(popup->getSearchSheet())}) {
        auto* list = findList(page);
        ASSERT_NE(list, nullptr);
        engine::Node* row = list->getContainer()->getChildren().at(0);
        engine::Label* name = nullptr;
        for (engine::Node* child : row->getChildren()) {
            // The label is found by its full text, so a name that had been cut short instead of
            // drawn smaller would not be found at all.
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == longName)
                name = label;
        }
        ASSERT_NE(name, nullptr);
        auto* menu = dynamic_cast<engine::Menu*>(row->getChildren().back());
        ASSERT_NE(menu, nullptr);
        // A scale below 1 shows that the name really was shrunk. The next check alone would also
        // pass for a name short enough to fit.
        EXPECT_LT(name->getScaleX(), 1.f);
        EXPECT_LT(name->boundingBox().getMaxX(), menu->getChildren().front()->boundingBox().getMinX());
    }
}

// ---- the search -------------------------------------------------------------------------------

TEST_F(FriendsTest, TypingSearchesThreeSecondsAfterTheLastChangeUnderOneFreshSheet) {
    server_.reply(kApi + "search/usersByDispName", jsonReply(R"({"resp_code":1,"resp_det":[]})"));
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    fill(popup->getEmailBox(), "M");
    // The reference keeps the first sheet alive after the popup has dropped it. Its parent can
    // then still be read, and its address cannot be taken by the sheet that replaces it, which
    // would spoil the comparison below.
    const engine::RefPtr<engine::ColourLayer> first = popup->getSearchSheet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), popup->getFriendsPage());
    EXPECT_EQ(first->getTag(), tagUserLayerSearchSheet);
    EXPECT_NE(loaderOn(first.get()), nullptr);
    run("wait 1\ntype i\nwait 1\ntype r");
    EXPECT_NE(popup->getSearchSheet(), first.get()) << "each change opens a fresh sheet";
    EXPECT_EQ(first->getParent(), nullptr);
    // Sheets are counted by tag among the page's children, since an old one left behind would not
    // show through getSearchSheet().
    int sheets = 0;
    for (engine::Node* child : popup->getFriendsPage()->getChildren())
        sheets += child->getTag() == tagUserLayerSearchSheet;
    EXPECT_EQ(sheets, 1);

    // The sheet lies right under the box.
    engine::ColourLayer* sheet = popup->getSearchSheet();
    engine::EditBox* box = popup->getEmailBox();
    // The sheet is placed by its bottom edge and the box by its centre. So the sheet's top is its
    // place plus its height, and the box's lower edge is its place less half its height.
    EXPECT_FLOAT_EQ(sheet->getPositionY() + sheet->getContentSize().height,
                    box->getPositionY() - 0.5f * box->boundingBox().size.height);

    // The first letter is now 4.9 s old and the second 3.9 s, so a wait that was not restarted by
    // each change would already have sent something. The further 0.2 s takes the last letter past
    // its three seconds.
    run("wait 2.9");
    EXPECT_EQ(sentPaths(), Lines{}) << "nothing before three seconds of quiet";
    run("wait 0.2");
    EXPECT_EQ(sentPaths(), Lines{"search/usersByDispName"});
    answerAll();
    const std::vector<RecordedRequest> searches = received("search/usersByDispName");
    // Three changes lead to one request, and it holds the whole text as it stands when the wait
    // ends.
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].body, R"({"data":[200,"Mir"]})");
    EXPECT_EQ(searches[0].header("uat"), "tok-9");
    EXPECT_EQ(loaderOn(popup->getSearchSheet()), nullptr);
    EXPECT_TRUE(contains(textsIn(popup->getSearchSheet()), kNoResult));
    EXPECT_TRUE(canTap("crossSearchIcon.png")) << "the cross stays";
}

TEST_F(FriendsTest, TheReturnKeySearchesAtOnceAndAnEmptiedBoxClosesTheSheet) {
    server_.reply(kApi + "search/usersByDispName", jsonReply(R"({"resp_code":1,"resp_det":[]})"));
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    fill(popup->getEmailBox(), "Ann");
    run("return");
    EXPECT_EQ(sentPaths(), Lines{"search/usersByDispName"});
    // Four seconds are longer than the typing delay, so a search still waiting from the typed
    // letters would show up here as a second request.
    run("wait 4");
    EXPECT_EQ(sentPaths(), Lines{}) << "the return key took the pending search";
    answerAll();

    fill(popup->getEmailBox(), "");
    // Three backspaces take away the three letters of "Ann". Emptying the box does not close the
    // sheet at once: that happens when the three seconds are over, and no request is sent for the
    // empty text.
    run("backspace 3");
    EXPECT_NE(popup->getSearchSheet(), nullptr);
    run("wait 3.1");
    EXPECT_EQ(popup->getSearchSheet(), nullptr);
    EXPECT_EQ(sentPaths(), Lines{});
    EXPECT_EQ(popup->getEmailBox()->getText(), "");
}

TEST_F(FriendsTest, SearchResultsOfferInviteOrAcceptAndHideFriendsAndThoseInvited) {
    // The relation decides the row: ADD offers Invite, ACC offers Accept, and FRD and INV leave
    // the player out. An unknown relation such as XYZ, or none at all as for Fay, keeps the name
    // without a button. [46] has no name and "junk" is no array, so both are skipped.
    const std::string users = searchUser(41, "Ann", "ADD") + "," + searchUser(42, "Ben", "FRD") + "," +
                              searchUser(43, "Cy", "ACC") + "," + searchUser(44, "Dee", "INV") + "," +
                              searchUser(45, "Eve", "XYZ") + ",[46],\"junk\"," + R"([47,"Fay"])";
    server_.reply(kApi + "search/usersByDispName", jsonReply(R"({"resp_code":1,"resp_det":[)" + users + "]}"));
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    fill(popup->getEmailBox(), "a");
    run("return");
    answerAll();
    run("wait 0.3");
    engine::ColourLayer* sheet = popup->getSearchSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(rowsOf(sheet), (std::vector<Lines>{{"Ann", "Invite"}, {"Cy", "Accept"}, {"Eve"}, {"Fay"}}));
    EXPECT_FALSE(contains(textsIn(sheet), kNoResult));
    EXPECT_TRUE(canTap("crossSearchIcon.png"));
}

// The sheet opens over the friends list: a tap on a result must reach the
// result, never the friend's button drawn under it, until the sheet goes.
TEST_F(FriendsTest, AnOpenSheetTakesTheTapsOverTheFriendsUnderIt) {
    // Four results are returned so that there are rows with live buttons over the friends' list,
    // where a tap could reach either layer.
    server_.reply(
        kApi + "search/usersByDispName",
        jsonReply(R"({"resp_code":1,"resp_det":[)" + searchUser(61, "Ann", "ADD") + "," + searchUser(62, "Ben", "ADD") +
                  "," + searchUser(63, "Cy", "ADD") + "," + searchUser(64, "Dee", "ADD") + "]}"));
    server_.reply(kApi + "friends/update", jsonReply(R"({"resp_code":1,"resp_det":"ok"})"));
    UserRegistrationLayer* popup =
        openFriends(jsonReply(friendsReply({{11, "Eve", 1, true}, {12, "Fay", 0, false}, {13, "Gil", 1, true}})));
    ASSERT_NE(popup, nullptr);
    // The centres of the friends' buttons are taken in window coordinates before the sheet opens,
    // so the same spots can be tapped once it lies over them.
    std::vector<engine::Point> friendButtons;
    for (engine::Node* row : findList(popup->getFriendsPage())->getContainer()->getChildren()) {
        for (engine::Node* child : row->getChildren()) {
            if (!dynamic_cast<engine::Menu*>(child)) continue;
            for (engine::Node* item : child->getChildren()) {
                const engine::Rect box = item->worldBoundingBox();
                friendButtons.emplace_back(box.getMidX(), box.getMidY());
            }
        }
    }
    // Eve and Gil have the chat icon and Fay the invitation text, but each has one button to tap.
    ASSERT_EQ(friendButtons.size(), 3u);

    fill(popup->getEmailBox(), "a");
    run("return");
    answerAll();
    run("wait 0.3");
    ASSERT_NE(popup->getSearchSheet(), nullptr);
    const engine::Rect sheet = popup->getSearchSheet()->worldBoundingBox();
    for (const engine::Point& at : friendButtons) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        ASSERT_TRUE(sheet.containsPoint(at)) << "the sheet covers the friend's button";
        run("tap " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
        answerAll();
        // Both kinds of friend button open the box titled "Feature", so this title would mean that
        // the tap went through the sheet. A tap may still land on a result and raise the
        // invitation's own message.
        EXPECT_NE(title(), "Feature") << "the friend under the sheet was tapped";
        // A message box left open would take the next tap, so it is closed before the loop goes
        // on.
        if (popUp()) run("tap-text OK");
    }
    // The taps above may have sent invitations of their own. They are cleared here so that the
    // count below covers only the four that follow.
    sentPaths();
    // An Invite button stays after it is used, so each of the four taps sends one more update,
    // whichever result it meets.
    for (int invited = 0; invited < 4; ++invited) {
        run("tap-text Invite");
        answerAll();
        EXPECT_EQ(title(), "Alert");
        EXPECT_EQ(message(), "Friend Request Sent.");
        run("tap-text OK");
    }
    EXPECT_EQ(sentPaths(), Lines(4, "friends/update"));

    run("tap-text crossSearchIcon.png");
    // With the sheet gone, Fay's button, the only one with this text, must be in reach again.
    EXPECT_TRUE(canTap("Invite to \\n Harrowdale")) << "the list answers again once the sheet is gone";
    run("tap-text Invite to \\n Harrowdale");
    EXPECT_EQ(title(), "Feature");
    run("tap-text OK");
}

TEST_F(FriendsTest, AFailedOrMalformedSearchSaysNoResultAndALateOneFindsNoSheet) {
    ScriptedReply refused = jsonReply("");
    refused.status = 502;
    // A refusal in the reply, an HTTP error, and a result that is an object where an array is
    // expected. All three must end like a search that found nobody.
    const ScriptedReply replies[] = {
        jsonReply(R"({"resp_code":0,"resp_det":"busy"})"),
        refused,
        jsonReply(R"({"resp_code":1,"resp_det":{"users":[]}})"),
    };
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    for (const ScriptedReply& reply : replies) {
        SCOPED_TRACE(reply.body);
        server_.reply(kApi + "search/usersByDispName", reply);
        // The cross at the end of each pass empties the box, so every case starts its text anew
        // and gets a fresh sheet.
        fill(popup->getEmailBox(), "x");
        run("return");
        answerAll();
        ASSERT_NE(popup->getSearchSheet(), nullptr);
        EXPECT_EQ(loaderOn(popup->getSearchSheet()), nullptr);
        EXPECT_TRUE(contains(textsIn(popup->getSearchSheet()), kNoResult));
        EXPECT_TRUE(canTap("crossSearchIcon.png"));
        run("tap-text crossSearchIcon.png");
        EXPECT_EQ(popup->getSearchSheet(), nullptr);
        EXPECT_EQ(popup->getEmailBox()->getText(), "") << "closing empties the box";
    }

    // A reply with no sheet open is dropped.
    post("search/usersByDispName", R"({"resp_code":1,"resp_det":[[1,"Ann",0,0,0,0,0,0,0,0,"ADD"]]})");
    // The reply even holds a valid result, so it is the absence of a sheet, and not an empty
    // answer, that keeps one from appearing.
    EXPECT_EQ(popup->getSearchSheet(), nullptr);
}

// The cross empties the box while a search is still due: when its time comes, the
// search finds the box empty and no sheet to close, and does nothing.
TEST_F(FriendsTest, ASearchDueAfterTheSheetWasClosedSendsNothing) {
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    // Typing opens the sheet and starts the three-second wait; no return key follows, so the
    // search is still due when the cross is tapped.
    fill(popup->getEmailBox(), "Ann");
    run("tap-text crossSearchIcon.png");
    EXPECT_EQ(popup->getSearchSheet(), nullptr);
    EXPECT_EQ(popup->getEmailBox()->getText(), "");
    // The sheet is already gone, so this direct call runs into the case where there is nothing to
    // close.
    popup->closeSearchSheet(nullptr);
    EXPECT_EQ(popup->getEmailBox()->getText(), "") << "closing no sheet does nothing";
    // This lasts beyond the three seconds, so the pending search does come due within it. The
    // friends page must still be there afterwards.
    run("wait 3.5");
    EXPECT_EQ(popup->getSearchSheet(), nullptr);
    EXPECT_EQ(sentPaths(), Lines{});
    EXPECT_NE(popup->getFriendsPage(), nullptr);
}

// ---- invitations ----------------------------------------------------------------------------------

TEST_F(FriendsTest, AnInvitationIsSentAndItsReplySaysWhetherItWent) {
    server_.reply(kApi + "search/usersByDispName",
                  jsonReply(R"({"resp_code":1,"resp_det":[)" + searchUser(77, "Gus", "ADD") + "]}"));
    // Code 1 gives the fixed success text, and a refusal shows the server's own text when it has
    // one. The connection text stands in for everything else: a refusal without detail, a code
    // sent as a string with an object for detail, and a reply that is not JSON.
    const struct {
        const char* reply;
        const char* message;
    } cases[] = {
        {R"({"resp_code":1,"resp_det":"ok"})", "Friend Request Sent."},
        {R"({"resp_code":0,"resp_det":"Already invited"})", "Already invited"},
        {R"({"resp_code":0})", kConnection},
        {R"({"resp_code":"1","resp_det":{"id":77}})", kConnection},
        {"<html>", kConnection},
    };
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    fill(popup->getEmailBox(), "Gus");
    run("return");
    answerAll();
    run("wait 0.3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server_.reply(kApi + "friends/update", jsonReply(c.reply));
        // received() keeps every update since the launch, so each case compares with the count
        // before its tap.
        const std::size_t before = received("friends/update").size();
        run("tap-text Invite");
        answerAll();
        const std::vector<RecordedRequest> updates = received("friends/update");
        ASSERT_EQ(updates.size(), before + 1);
        // An invitation sends the player's id with "S". The answers to a request, checked further
        // down, go to the same path with "A" or "R".
        EXPECT_EQ(updates.back().body, R"({"data":[77,"S"]})");
        EXPECT_EQ(updates.back().header("uat"), "tok-9");
        EXPECT_EQ(title(), "Alert");
        EXPECT_EQ(message(), c.message);
        // The message belongs to the account popup and not to the menu behind it.
        EXPECT_EQ(popUp()->getParent(), popup);
        run("tap-text OK");
    }
    EXPECT_EQ(received("friends/pending").size(), 1u) << "the menu's own: an invitation answers no request";
}

// ---- the requests page ------------------------------------------------------------------------------

TEST_F(FriendsTest, RequestsAreListedAndAnsweredAndTheBadgeGoesDown) {
    server_.reply(kApi + "friends/pending",
                  jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[51,"Hal %s %n"],[52,"Ivy"],["x"]]}})"));
    server_.reply(kApi + "friends/update", jsonReply(R"({"resp_code":1,"resp_det":"ok"})"));
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The count takes every entry of the reply, the malformed ["x"] included, while the page lists
    // just the two rows it can read.
    ASSERT_EQ(pendingNotifcations, 3);
    run("tap-text Notifications\nwait 0.3");
    EXPECT_EQ(analytics(), Lines{"Notifactions Layer"});
    ASSERT_NE(popup->getRequestsPage(), nullptr);
    EXPECT_FALSE(popup->getProfilePage()->isVisible());
    EXPECT_EQ(rowsOf(popup->getRequestsPage()),
              (std::vector<Lines>{{"Hal %s %n sent you a friend request.", "Accept", "Reject"},
                                  {"Ivy sent you a friend request.", "Accept", "Reject"}}))
        << "a name is shown as it is, never as a format; a row of the wrong shape is skipped";

    // The badge goes down at once, then follows the server's new list.
    server_.reply(kApi + "friends/pending", jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[52,"Ivy"]]}})", kLate));
    run("tap-text Reject");  // the topmost: Hal's
    // The late reply has not arrived yet, so this 2 is the popup's own step down from 3. Once the
    // answers are in, the count is taken from the new list, which holds Ivy alone, and becomes 1.
    EXPECT_EQ(pendingNotifcations, 2);
    answerAll();
    std::vector<RecordedRequest> updates = received("friends/update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].body, R"({"data":[51,"R"]})");
    EXPECT_EQ(updates[0].header("uat"), "tok-9");
    EXPECT_EQ(pendingNotifcations, 1) << "the server's count";
    // An answer to a request shows the same success text as an invitation does, since both are
    // judged by the reply to friends/update.
    EXPECT_EQ(message(), "Friend Request Sent.");
    run("tap-text OK");
    EXPECT_EQ(rowsOf(popup->getRequestsPage()).size(), 2u) << "the page is not rebuilt";

    // Its buttons stay, and answer again.
    server_.reply(kApi + "friends/pending", jsonReply(R"({"resp_code":1,"resp_det":{"prof":[]}})"));
    run("tap-text Accept");
    // The count goes from 1 to 0 before the server's empty list is brought in, and the badge
    // leaves the menu with it.
    EXPECT_EQ(pendingNotifcations, 0);
    EXPECT_EQ(menu_->getChildByTag(tagNotificationBadge), nullptr) << "no badge below one";
    answerAll();
    updates = received("friends/update");
    ASSERT_EQ(updates.size(), 2u);
    // The page was not rebuilt after the rejection, so the topmost row is still Hal's and the
    // second answer carries the same id, 51.
    EXPECT_EQ(updates[1].body, R"({"data":[51,"A"]})");
    // The menu's opening asked once, each answer once more.
    const std::vector<RecordedRequest> pending = received("friends/pending");
    ASSERT_EQ(pending.size(), 3u);
    for (const RecordedRequest& request : pending) EXPECT_EQ(request.body, R"({"data":[""]})");
}

TEST_F(FriendsTest, ARequestsPageWithNothingPendingStaysEmpty) {
    // The menu first holds one request, so the badge and the popup start from a list that is not
    // empty. The page is built from the list as it stands when Notifications is tapped, so the
    // later, empty one counts.
    server_.reply(kApi + "friends/pending", jsonReply(R"({"resp_code":1,"resp_det":{"prof":[[51,"Hal"]]}})"));
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The menu's list was replaced meanwhile by one without requests.
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[]}})");
    run("tap-text Notifications");
    ASSERT_NE(popup->getRequestsPage(), nullptr);
    // No text for an empty page is expected here, unlike on the friends page; only the absence of
    // rows is checked.
    EXPECT_EQ(rowsOf(popup->getRequestsPage()), std::vector<Lines>{});
}

// ---- closing ----------------------------------------------------------------------------------------

TEST_F(FriendsTest, AfterClosingThePopupHearsNoMoreReplies) {
    UserRegistrationLayer* popup = openFriends(jsonReply(friendsReply({})));
    ASSERT_NE(popup, nullptr);
    // The text starts a search that is still waiting when the popup closes, so both replies and a
    // timer are left to arrive afterwards.
    fill(popup->getEmailBox(), "An");
    // This is the popup's own cross; the search sheet has another, crossSearchIcon.png. From here
    // on the popup pointer must not be used, and the checks go through the menu.
    run("tap-text cross.png");
    EXPECT_EQ(menu_->getAccountPopup(), nullptr);
    post("friends/list_", friendsReply({{1, "Ann", 1, false}}));
    post("search/usersByDispName", R"({"resp_code":1,"resp_det":[]})");
    post("friends/update", R"({"resp_code":1})");
    // While the popup is open, a reply to friends/update raises a message box, so one showing here
    // would mean that the closed popup still listens.
    EXPECT_EQ(popUp(), nullptr);
    run("wait 3.5");
    EXPECT_EQ(sentPaths(), Lines{}) << "the pending search went with the popup";
}

}  // namespace
