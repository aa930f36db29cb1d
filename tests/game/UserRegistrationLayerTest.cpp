// The account popup over the main menu: its welcome page, terms, sign-up and
// sign-in forms and logout, for a guest; the profile, friends list, search,
// invitations and requests for a signed-in player. Each test's game server is a
// loopback server of its own.

#include "Classes/store_account/UserRegistrationLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/PopUpMessageLayer.h"
#include "Classes/services/RequestLog.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Image.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/MainMenuFixture.h"
#include "tools/runner/MenuItemFinder.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;
using testsupport::contains;
using testsupport::jsonReply;
using testsupport::kLate;
using testsupport::Lines;
using testsupport::pictureBytes;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::textsIn;

// These shorthands look the singletons up on each call and keep no pointer, so a test can call
// them at any point without caring when the object behind them was made.
GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
// The tests compare this with "" to show that nothing was stored under a key, so a key that was
// never written and one holding an empty value look the same here.
std::string stored(const std::string& key) { return store()->getStringForKey(key); }
engine::Scene* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }

// Searches depth first: the node itself, then the whole subtree of each child in order, and
// returns the first match or null. A class derived from T matches too. A null start gives null, so
// a lookup can be passed straight in and the result asserted once.
template <class T>
T* findNode(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findNode<T>(child)) return found;
    }
    return nullptr;
}

using AccountPopupTest = testsupport::MainMenuFixture;

// ---- opening and closing --------------------------------------------------------------------

TEST_F(AccountPopupTest, TheUserBarOpensThePopupOverAGreyMenuAndTheCrossGivesTheMenuBack) {
    // The other tests reach this state through openPopup. Here the steps are taken one by one,
    // because the checks need the moment right after the tap, while the popup is still growing.
    manager()->runSceneID(sceneMainMenu, false);
    run("wait 1");
    menu_ = findNode<MainMenuScene>(runningScene());
    ASSERT_NE(menu_, nullptr);
    // Drops the calls recorded while the menu came up, so that the analytics list read after the
    // tap holds that tap's line alone.
    HostCallRecorder::shared().clear();
    run("tap-text Guest");

    UserRegistrationLayer* popup = menu_->getAccountPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), menu_);
    EXPECT_EQ(popup->getZOrder(), 20000);
    // Has to be read before the half-second wait below: by then the scale has reached 1.0.
    EXPECT_LT(popup->getScaleX(), 0.2f) << "it grows from nothing";
    EXPECT_EQ(analytics(), Lines{"Main Menu: User Options Popup Displayed"});
    run("wait 0.5");
    // A tolerance of 0.101 accepts 0.199 to 0.401. This checks that the music was lowered to about
    // 0.3; after closing, the volume has to be back at exactly 1.0.
    EXPECT_NEAR(engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(), 0.3f, 0.101f) << "the music goes down";
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
    EXPECT_FALSE(menu_->getMainMenu()->isEnabled());
    for (int tag : {tagMenuBackdrop, tagMenuTitle, tagMenuLogo}) {
        EXPECT_EQ(menu_->getChildByTag(tag)->getColor(), engine::Color3B(128, 128, 128)) << tag;
    }
    // The button menu is not among the three tagged children, so its tint is checked on its own.
    EXPECT_EQ(menu_->getMainMenu()->getColor(), engine::Color3B(128, 128, 128));

    // Signed out: the welcome page, its three buttons.
    ASSERT_NE(popup->getWelcomePage(), nullptr);
    // The popup holds either the welcome page or the profile, depending on whether someone is
    // signed in when it is built. The tests use the null one to tell which was chosen.
    EXPECT_EQ(popup->getProfilePage(), nullptr);
    EXPECT_TRUE(canTap("Join Now"));
    EXPECT_TRUE(canTap("emailConnect.png"));
    EXPECT_TRUE(canTap("facebookConnect.png"));
    EXPECT_FALSE(canTap("PLAY")) << "the menu under it is disabled";

    // A touch on the menu around it closes nothing.
    run("tap 40 700");
    EXPECT_EQ(menu_->getAccountPopup(), popup);

    run("tap-text cross.png\nwait 0.1");
    EXPECT_EQ(menu_->getAccountPopup(), nullptr);
    // Looks through the scene tree as well as the menu's pointer: a popup whose pointer was
    // cleared but which stayed in the scene would pass the check above and fail here.
    EXPECT_EQ(findNode<UserRegistrationLayer>(runningScene()), nullptr);
    EXPECT_TRUE(menu_->getMainMenu()->isEnabled());
    EXPECT_FLOAT_EQ(engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(), 1.0f);
    for (int tag : {tagMenuBackdrop, tagMenuTitle, tagMenuLogo}) {
        EXPECT_EQ(menu_->getChildByTag(tag)->getColor(), engine::Color3B(255, 255, 255)) << tag;
    }
    EXPECT_TRUE(canTap("PLAY"));
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Guest");
}

TEST_F(AccountPopupTest, TheWelcomePageLeadsToTheTermsAndTheSignInFormAndBack) {
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);

    run("tap-text facebookConnect.png");
    // Reading analytics() also empties it, so each check lists only what was logged since the last
    // read. The line logged on opening is not expected here, so openPopup has to leave the list
    // empty.
    EXPECT_EQ(analytics(), Lines{"User Registration: Facebook button Clicked"});
    EXPECT_TRUE(popup->getWelcomePage()->isVisible()) << "the social button leads nowhere";

    run("tap-text Join Now");
    ASSERT_NE(popup->getTermsPage(), nullptr);
    // The welcome page is hidden while another page shows, not removed. The terms and form pages
    // are made on the way in and gone on the way back, which is why those are checked for null.
    EXPECT_FALSE(popup->getWelcomePage()->isVisible());
    run("tap-text Cancel");
    EXPECT_EQ(popup->getTermsPage(), nullptr);
    EXPECT_TRUE(popup->getWelcomePage()->isVisible());
    EXPECT_EQ(analytics(), Lines{"EULA: Back Clicked"});

    run("tap-text Join Now\ntap-text Accept");
    EXPECT_EQ(popup->getTermsPage(), nullptr);
    ASSERT_NE(popup->getFormPage(), nullptr);
    ASSERT_NE(popup->getDisplayNameBox(), nullptr) << "the sign-up form";
    EXPECT_TRUE(canTap("Register"));
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    // The order counts: accepting the terms is logged first, then the move to the sign-up form.
    EXPECT_EQ(analytics(), (Lines{"EULA: Accept Clicked", "User Registration: Sign Up button Clicked"}));

    run("tap-text Back");
    EXPECT_EQ(popup->getFormPage(), nullptr);
    // The getters have to give null once the form is gone, not the address of a removed box. The
    // next check relies on it to tell the two forms apart.
    EXPECT_EQ(popup->getEmailBox(), nullptr) << "the form's boxes went with it";
    EXPECT_TRUE(popup->getWelcomePage()->isVisible());

    run("tap-text emailConnect.png");
    ASSERT_NE(popup->getFormPage(), nullptr);
    // Both forms share one page getter, so the missing name box is what identifies the sign-in
    // form.
    EXPECT_EQ(popup->getDisplayNameBox(), nullptr) << "the sign-in form has no name";
    EXPECT_TRUE(canTap("Sign In"));
    EXPECT_FALSE(popup->getWelcomePage()->isVisible());
    // The first line comes from the Back tap further up, since the list was not read in between.
    EXPECT_EQ(analytics(),
              (Lines{"User Registration: Back Clicked", "User Registration: Sign In clicked on main popup"}));

    // The boxes as the forms want them.
    engine::EditBox* email = popup->getEmailBox();
    engine::EditBox* password = popup->getPasswordBox();
    EXPECT_EQ(email->getPlaceHolder(), "Email");
    EXPECT_EQ(email->getKeyboardKind(), engine::KeyboardKind::EmailAddress);
    EXPECT_EQ(email->getInputFlag(), engine::InputFlag::Sensitive);
    EXPECT_EQ(password->getInputFlag(), engine::InputFlag::Password);
    EXPECT_EQ(password->getReturnKeyStyle(), engine::ReturnKeyStyle::Done);
    // Positions and sizes are fractions of a 1024 by 768 screen: the box is centred at x 512 and y
    // 522.24, and measures 481.28 by 76.8.
    EXPECT_EQ(email->getPosition(), Point(512, 0.68f * 768));
    EXPECT_EQ(email->getContentSize(), engine::Size(0.47f * 1024, 0.1f * 768));
    EXPECT_EQ(sentPaths(), Lines{}) << "nothing is sent before a form is sent";
}

TEST_F(AccountPopupTest, TheTermsOpenOnTheirFirstSectionAndScrollToTheLast) {
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text Join Now\nwait 0.5");
    auto* list = findNode<engine::ScrollView>(popup->getTermsPage());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), engine::ScrollView::Direction::Vertical);

    // Nine sections, the first heading on top.
    std::vector<engine::Label*> texts;
    // Keeps the container's own child order, which the index checks below depend on. A child that
    // is not a label would enter the list as null.
    for (engine::Node* child : list->getContainer()->getChildren())
        texts.push_back(dynamic_cast<engine::Label*>(child));
    // Nine headings and nine bodies.
    ASSERT_EQ(texts.size(), 18u);
    // The children run from the bottom of the text to its top. Index 0 is the last body, 1 the
    // last heading, 16 the first body and 17 the first heading, "Agreement".
    engine::Label* first = texts.back();
    engine::Label* last = texts.front();
    EXPECT_EQ(first->getString(), "Agreement");
    EXPECT_EQ(texts[1]->getString(), "Limitation of Liability");
    for (std::size_t i = 1; i < texts.size(); ++i) {
        // A label's y is its lower edge here, so y plus height is its top. Each label's bottom
        // must lie strictly above the top of the one before it in the list, which rules out both
        // overlap and touching.
        EXPECT_GT(texts[i]->getPositionY(), texts[i - 1]->getPositionY() + texts[i - 1]->getContentSize().height)
            << texts[i]->getString() << " stands above what follows it";
    }
    // A heading sits closer to its body than to the section before.
    const auto gapUnder = [&](std::size_t i) {
        // The space between the bottom of label i and the top of the label below it. It needs i of
        // at least 1, as index 0 has nothing under it. gapUnder(17) is heading to body,
        // gapUnder(16) is body to next heading.
        return texts[i]->getPositionY() - texts[i - 1]->getPositionY() - texts[i - 1]->getContentSize().height;
    };
    EXPECT_LT(gapUnder(17), gapUnder(16)) << "Agreement over its body, then the next section";

    const engine::Rect view = list->viewRectInWorld();
    // True only when the label's full height lies inside the view, give or take half a point for
    // rounding. A label that is partly cut off counts as not shown, which is what the negative
    // checks rely on.
    const auto shows = [&](engine::Label* label) {
        const Point bottom = label->convertToWorldSpace(Point(0, 0));
        const Point top = label->convertToWorldSpace(Point(0, label->getContentSize().height));
        return bottom.y >= view.getMinY() - 0.5f && top.y <= view.getMaxY() + 0.5f;
    };
    EXPECT_TRUE(shows(first)) << "it opens on the first section";
    EXPECT_FALSE(shows(last));

    // A long drag up reaches the end, and no further.
    for (int drag = 0; drag < 8; ++drag) {
        // Each pass moves the finger up by 200, from 300 to 500, so eight passes drag 1600 in all.
        // The wait lets the list come to rest before the next touch. A much longer text would need
        // more passes to bring its last body into view.
        run("down 500 300\nmove 500 400\nmove 500 500\nup 500 500\nwait 1");
    }
    EXPECT_TRUE(shows(last)) << "the last body comes into view";
    EXPECT_FALSE(shows(first));
    // The offset is measured after the last wait, so a list that was pulled past its end must have
    // returned to the limit by now.
    EXPECT_NEAR(list->getContentOffset().y, list->maxContainerOffset().y, 0.5f);
    EXPECT_TRUE(canTap("Accept")) << "dragging the terms leaves the buttons alone";
    EXPECT_NE(popup->getTermsPage(), nullptr);
}

// ---- sign-up and sign-in ------------------------------------------------------------------------

TEST_F(AccountPopupTest, RegisterChecksTheFieldsInOrderAndSendsNothingUntilTheyPass) {
    struct Case {
        const char* email;
        const char* password;
        const char* name;
        const char* message;
    };
    // The rows fix the order of the checks: email, password present, name present, password
    // length. "12345" with an empty name is wrong twice and must get the name message, so length
    // comes last. The boxes' own placeholder words count as empty: "Password" has eight letters
    // and is still refused as no password. An email needs both "@" and ".", so "ann@example" and
    // "ann.example.com" each fail on one of them.
    const Case cases[] = {
        {"", "secret1", "Ann", "Please enter a valid email address"},
        {"ann@example", "secret1", "Ann", "Please enter a valid email address"},
        {"ann.example.com", "secret1", "Ann", "Please enter a valid email address"},
        {"Email", "secret1", "Ann", "Please enter a valid email address"},
        {"ann@example.com", "", "Ann", "Please enter a valid password"},
        {"ann@example.com", "Password", "Ann", "Please enter a valid password"},
        {"ann@example.com", "secret1", "", "Please enter a valid display name"},
        {"ann@example.com", "12345", "", "Please enter a valid display name"},
        {"ann@example.com", "secret1", "Display Name", "Please enter a valid display name"},
        {"ann@example.com", "abcde", "Ann", "Password must be atleast 6 characters long"},
        {"ann@example.com", "  abc", "Ann", "Password must be atleast 6 characters long"},
    };
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text Join Now\ntap-text Accept");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password + " / " + c.name);
        popup->getEmailBox()->setText(c.email);
        popup->getPasswordBox()->setText(c.password);
        popup->getDisplayNameBox()->setText(c.name);
        // Called only to empty the list. On the first pass it still holds the lines from accepting
        // the terms.
        analytics();
        run("tap-text Register");
        EXPECT_EQ(title(), "User Registration");
        EXPECT_EQ(message(), c.message);
        // The tap is logged even when the fields are refused; only the request is held back.
        EXPECT_EQ(analytics(), Lines{"User Registration: Register Button Clicked"});
        EXPECT_EQ(sentPaths(), Lines{});
        EXPECT_EQ(popup->getEmailBox()->getText(), c.email) << "the boxes keep what was typed";
        run("tap-text OK");
        // The message has to be gone before the next row, or that row could read this one's text.
        EXPECT_EQ(popUp(), nullptr);
    }
    // Both characters in any order, and six plain letters, pass.
    popup->getEmailBox()->setText("ann.smith@example");
    // Exactly six characters, the shortest length that passes; "abcde" above is one short.
    popup->getPasswordBox()->setText("abcdef");
    popup->getDisplayNameBox()->setText("Ann");
    // The last argument delays the reply, so the waiting popup is still up when it is checked.
    // With an instant answer the check could come too late.
    server_.reply(kApi + "user/signup", jsonReply(R"({"resp_code":0,"resp_det":"taken"})", kLate));
    run("tap-text Register");
    EXPECT_EQ(sentPaths(), Lines{"user/signup"});
    EXPECT_TRUE(isWaiting());
}

// The sign-up reply holds the id and name directly in resp_det, followed by the token beside it.
// The id arrives as the number 812 and is stored as the text "812".
TEST_F(AccountPopupTest, ASignUpGoesOutWithoutAHeaderAndTheMenuTakesThePlayerIn) {
    server_.reply(kApi + "user/signup", jsonReply(R"({"resp_code":1,"resp_det":[812,"Ann"],"uat":"tok-812"})", kLate));
    store()->setStringForKey("deviceToken", "push-77");
    // With a token already in the store, the missing header further down proves that the sign-up
    // leaves it out. With an empty store that check would show nothing. The reply's token must
    // also replace this one.
    store()->setStringForKey("uat", "left-by-someone");
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text Join Now\ntap-text Accept");
    fill(popup->getEmailBox(), "ann@example.com");
    fill(popup->getPasswordBox(), "hunter22");
    fill(popup->getDisplayNameBox(), "Ann");
    // One star for each of the eight characters. Only the shown text is masked; the request below
    // carries the real one.
    EXPECT_EQ(popup->getPasswordBox()->getShownText(), "********");
    run("tap-text Register");
    EXPECT_TRUE(isWaiting());
    EXPECT_EQ(popUp()->getParent(), popup) << "the waiting popup covers the form";
    // The reply is still on its way until this returns, so what is stored and what the menu shows
    // can be checked only after it.
    answerAll();

    const std::vector<RecordedRequest> signups = received("user/signup");
    ASSERT_EQ(signups.size(), 1u);
    EXPECT_EQ(signups[0].method, "POST");
    // The fields have no names, only places: email, password, name, push state, platform, device
    // token. Changing the order would change their meaning.
    EXPECT_EQ(signups[0].body, R"({"data":["ann@example.com","hunter22","Ann","pushNotPermitted","IOS","push-77"]})");
    EXPECT_FALSE(signups[0].hasHeader("uat")) << "a sign-up carries no token";

    EXPECT_EQ(stored("name"), "Ann");
    EXPECT_EQ(stored("uid"), "812");
    EXPECT_EQ(stored("uat"), "tok-812");
    EXPECT_EQ(stored("loggedIN"), "1");
    // The sign-in state is kept twice, as the stored text "1" and in this global, and both have to
    // change together.
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(menu_->getAccountPopup(), nullptr) << "the popup closed";
    EXPECT_EQ(findNode<UserRegistrationLayer>(runningScene()), nullptr);
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Ann");
    EXPECT_TRUE(menu_->getMainMenu()->isEnabled());
    ASSERT_NE(popUp(), nullptr);
    // The waiting popup was a child of the account popup. That one is gone by now, so the success
    // message has to hang on the menu.
    EXPECT_EQ(popUp()->getParent(), menu_);
    EXPECT_EQ(message(), "New user created successfully");
    EXPECT_EQ(received("user/getUserRank").size(), 1u) << "the new profile is fetched";
}

TEST_F(AccountPopupTest, ASignInSendsTheTokenLineEvenEmptyAndTheDeviceWords) {
    // Unlike the sign-up reply, the player is nested: the second element of resp_det holds id,
    // name and picture name.
    server_.reply(kApi + "user/signin",
                  jsonReply(R"({"resp_code":1,"resp_det":["x",[4021,"Mira","mira.png"]],"uat":"tok-4021"})", kLate));
    server_.reply("/pictures/mira.png", jsonReply(pictureBytes(16, 16, 200)));
    store()->setStringForKey("deviceID", "dev-1");
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text emailConnect.png");
    fill(popup->getEmailBox(), "mira@example.com");
    // Two characters are enough here: the six-character minimum applies to sign-up only.
    fill(popup->getPasswordBox(), "pw");
    analytics();
    run("tap-text Sign In");
    EXPECT_EQ(analytics(), Lines{"User Registration: Sign In Request Sent"});
    EXPECT_TRUE(isWaiting());
    answerAll();

    const std::vector<RecordedRequest> signins = received("user/signin");
    ASSERT_EQ(signins.size(), 1u);
    // The places differ from the sign-up: the device id comes third, then the platform and the
    // push state, and no device token is sent.
    EXPECT_EQ(signins[0].body, R"({"data":["mira@example.com","pw","dev-1","IOS","pushNotPermitted"]})");
    ASSERT_TRUE(signins[0].hasHeader("uat")) << "the first sign-in has no token, but its line goes out";
    EXPECT_EQ(signins[0].header("uat"), "");

    EXPECT_EQ(stored("name"), "Mira");
    EXPECT_EQ(stored("uat"), "tok-4021");
    EXPECT_EQ(popUp(), nullptr) << "the waiting popup went";
    EXPECT_EQ(menu_->getAccountPopup(), nullptr);
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Mira");
    // The picture is saved as userImage.jpg although the server named it mira.png. One fixed file
    // name serves whatever picture is downloaded.
    EXPECT_TRUE(engine::FileUtils::sharedFileUtils()->isFileExist(
        engine::FileUtils::sharedFileUtils()->getWritablePath() + "userImage.jpg"));

    // The profile's requests carry the new token.
    const std::vector<RecordedRequest> ranks = received("user/getUserRank");
    ASSERT_EQ(ranks.size(), 1u);
    // The token has to be stored before the profile requests are built, or they would go out with
    // the old empty one.
    EXPECT_EQ(ranks[0].header("uat"), "tok-4021");
}

TEST_F(AccountPopupTest, AFailedSignInSaysWhyAndLeavesTheFormOpenWithNothingStored) {
    struct Case {
        ScriptedReply reply;
        const char* message;
    };
    ScriptedReply html = jsonReply("<html>Bad gateway</html>");
    ScriptedReply down = jsonReply("");
    down.status = 503;
    // Only a refusal whose resp_det is plain text is shown in the server's words. An object there,
    // a page that is not JSON, a 503, or a success in the wrong shape gives the general message.
    // The fourth row has an id and a name but no picture, and that is enough to be refused.
    const Case cases[] = {
        {jsonReply(R"({"resp_code":0,"resp_det":"Wrong password"})"), "Wrong password"},
        {jsonReply(R"({"resp_code":0,"resp_det":{"why":"no"}})"), "Please check you internet connection"},
        {jsonReply(R"({"resp_code":1,"resp_det":"Welcome back","uat":"t"})"), "Please check you internet connection"},
        {jsonReply(R"({"resp_code":1,"resp_det":["x",[4021,"Mira"]],"uat":"t"})"),
         "Please check you internet connection"},
        {html, "Please check you internet connection"},
        {down, "Please check you internet connection"},
    };
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text emailConnect.png");
    fill(popup->getEmailBox(), "mira@example.com");
    fill(popup->getPasswordBox(), "wrong");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        // Scripts a new answer for the same path before each tap. The form is not filled again, as
        // it keeps its text after a failure.
        server_.reply(kApi + "user/signin", c.reply);
        run("tap-text Sign In");
        answerAll();
        EXPECT_EQ(title(), "User Registration");
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(stored("loggedIN"), "");
        // Two rows carry a token beside a resp_code of 1. It must not be stored before the rest of
        // the reply has been found complete.
        EXPECT_EQ(stored("uat"), "");
        EXPECT_EQ(stored("name"), "");
        EXPECT_EQ(loggedIn, 0);
        EXPECT_EQ(menu_->getAccountPopup(), popup) << "the form stays open under the message";
        EXPECT_NE(popup->getFormPage(), nullptr);
        run("tap-text OK");
    }
    EXPECT_EQ(received("user/getUserRank").size(), 0u) << "no profile is fetched";
}

// Nothing the player typed as a password is kept, logged or dumped.
TEST_F(AccountPopupTest, APasswordReachesTheServerAndNoWhereElse) {
    server_.reply(kApi + "user/signin",
                  jsonReply(R"({"resp_code":1,"resp_det":["x",[5,"Pat","p.png"]],"uat":"tok-5"})"));
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    runner_->dump();
    run("tap-text emailConnect.png");
    fill(popup->getEmailBox(), "pat@example.com");
    // An unusual string, so finding it in a dump or in the store can only mean that this password
    // got there.
    fill(popup->getPasswordBox(), "Zq8-secret-Zq8");
    run("tap-text Sign In");
    // One dump is taken before the replies are worked through and one after, so both the request
    // and its outcome are covered.
    const std::string beforeReply = runner_->dumpJson();
    answerAll();
    const std::string afterReply = runner_->dumpJson();

    ASSERT_EQ(received("user/signin").size(), 1u);
    // Without this the test would also pass if the password had never been sent.
    EXPECT_NE(received("user/signin")[0].body.find("Zq8-secret-Zq8"), std::string::npos);
    EXPECT_NE(beforeReply.find("pat@example.com"), std::string::npos) << "the dump does show the request";
    for (const std::string& dump : {beforeReply, afterReply}) {
        EXPECT_EQ(dump.find("Zq8-secret-Zq8"), std::string::npos) << dump;
    }
    // Goes through every stored entry instead of a list of known keys, and looks inside the
    // values, so a key added later is covered too.
    for (const auto& [key, value] : store()->allEntries()) {
        EXPECT_EQ(value.find("Zq8-secret-Zq8"), std::string::npos) << key;
    }
}

// ---- the profile and logout ------------------------------------------------------------------

TEST_F(AccountPopupTest, TheProfileShowsThePictureNameAndRankAndRequestsOnlyWhenSomeWait) {
    // Signing in has to come before the popup opens, because the choice between profile and
    // welcome page is made when it is built.
    signIn(31, "Bo");
    store()->setStringForKey("zombieRank", "117");
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    engine::ColourLayer* profile = popup->getProfilePage();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getParent(), popup->getPopupBackground());
    EXPECT_EQ(popup->getWelcomePage(), nullptr);

    const Lines texts = textsIn(profile);
    EXPECT_TRUE(contains(texts, "Bo"));
    EXPECT_TRUE(contains(texts, "World Rank :"));
    EXPECT_TRUE(contains(texts, "117"));
    EXPECT_TRUE(canTap("Logout"));
    EXPECT_TRUE(canTap("Friends"));
    EXPECT_FALSE(canTap("Notifications")) << "no request waited when it was built";

    // No picture downloaded yet: the placeholder, 120 wide.
    auto* picture = dynamic_cast<engine::Sprite*>(profile->getChildByTag(tagUserLayerProfilePicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->getTexture(), nullptr);
    // boundingBox includes the sprite's scale, while getContentSize gives the picture's own size.
    // The width is therefore 120 whatever the file measures.
    EXPECT_NEAR(picture->boundingBox().size.width, 120.f, 0.01f);

    // A request that arrives while it shows adds nothing; the next opening shows the button.
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[[9,"Cy"]]}})");
    // The button is decided when the profile is built, so the open page stays as it is although a
    // request from "Cy" has now been received.
    EXPECT_FALSE(canTap("Notifications"));
    run("tap-text cross.png");
    // The bar shows the player's name now, so the popup is reopened by tapping "Bo" instead of
    // "Guest".
    run("tap-text Bo\nwait 0.5");
    EXPECT_TRUE(canTap("Notifications"));
}

TEST_F(AccountPopupTest, ANewPictureReplacesTheOneShownBefore) {
    signIn(31, "Bo");
    server_.reply("/pictures/first.png", jsonReply(pictureBytes(16, 16, 10)));
    server_.reply("/pictures/second.png", jsonReply(pictureBytes(40, 20, 250)));
    manager()->downloadImage("first.png");
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(popup->getProfilePage()->getChildByTag(tagUserLayerProfilePicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), engine::Size(16, 16));
    run("tap-text cross.png");

    // Both pictures end up under the same file name, so a texture kept by path would still show
    // the first. Their different sizes, 16 by 16 and 40 by 20, tell which one is on screen.
    manager()->downloadImage("second.png");
    answerAll();
    run("tap-text Bo\nwait 0.5");
    // Fetched again from the menu: the earlier popup and its sprite went with the close, and the
    // old pointers must not be used.
    picture = dynamic_cast<engine::Sprite*>(
        menu_->getAccountPopup()->getProfilePage()->getChildByTag(tagUserLayerProfilePicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), engine::Size(40, 20)) << "not the cached first picture";
    // The 40 wide picture is scaled by 3 and the 16 wide one by 7.5; both end up 120 wide.
    EXPECT_NEAR(picture->boundingBox().size.width, 120.f, 0.01f);
}

TEST_F(AccountPopupTest, LogoutWaitsASecondUnderTheSpinnerThenTheBarReadsGuest) {
    signIn(31, "Bo");
    store()->setStringForKey("deviceID", "dev-1");
    store()->setStringForKey("deviceToken", "push-1");
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text Logout");
    EXPECT_EQ(analytics(), Lines{"User Logged Out"});
    EXPECT_TRUE(isWaiting());
    // The login flag is cleared at once. Only the closing of the popup waits for the second to
    // pass.
    EXPECT_EQ(stored("loggedIN"), "");
    EXPECT_EQ(loggedIn, 0);
    // The waits of 0.9 and 0.2 add up to 1.1, so the two checks fall on either side of the
    // one-second delay.
    run("wait 0.9");
    EXPECT_EQ(menu_->getAccountPopup(), popup) << "still open under the spinner";
    run("wait 0.2");
    EXPECT_EQ(menu_->getAccountPopup(), nullptr);
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(popUpMenuDisplayed, 0);
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Guest");
    EXPECT_TRUE(menu_->getMainMenu()->isEnabled());
    answerAll();

    const std::vector<RecordedRequest> signouts = received("user/signout");
    ASSERT_EQ(signouts.size(), 1u);
    EXPECT_EQ(signouts[0].body, R"({"data":["dev-1","IOS","push-1"]})");
    // The sign-out still carries the account's token, which stays in the store after the logout.
    EXPECT_EQ(signouts[0].header("uat"), "tok-9");
    // Only the login flag goes; the account's keys stay for the next sign-in.
    EXPECT_EQ(stored("uat"), "tok-9");
    EXPECT_EQ(stored("name"), "Bo");
}

// The profile in memory follows the sign-in state: the account's achievements
// and totals after a sign-in, the guest's again after a logout.
TEST_F(AccountPopupTest, SigningInAndOutSwitchesTheAchievementsAndTotalsInPlay) {
    // The keys follow two patterns. For achievements the plain key is the guest's and the
    // account's ends in "Online"; for the totals the plain key is the account's and the guest's
    // ends in "Guest". Each set maps an achievement number to "1", so the guest holds number 3.
    store()->setStringForKey("userAcheivements", R"({"DATA":"TEST","3":"1"})");
    store()->setStringForKey("totalFriendGuest", "40");
    store()->setStringForKey("totalFriend", "7");  // enough for achievement 1
    store()->setStringForKey("zombiesSlicedGuest", "12");
    store()->setStringForKey("zombiesSliced", "2");
    // Has to follow the stores above, as it brings the set into memory. Nobody is signed in, so it
    // takes the guest's.
    manager()->loadAcheivements();
    server_.reply(kApi + "user/signin",
                  jsonReply(R"({"resp_code":1,"resp_det":["x",[4021,"Mira","m.png"]],"uat":"tok-4021"})"));

    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(manager()->isAchievementEarned(3));
    EXPECT_EQ(userFriendsTotal, 40);
    run("tap-text emailConnect.png");
    fill(popup->getEmailBox(), "mira@example.com");
    fill(popup->getPasswordBox(), "pw");
    run("tap-text Sign In");
    answerAll();
    ASSERT_EQ(loggedIn, 1);
    EXPECT_FALSE(manager()->isAchievementEarned(3)) << "the guest's set is not the account's";
    EXPECT_EQ(userFriendsTotal, 7);
    EXPECT_EQ(userSlicedTotal, 2);
    // The account's 7 friends earn achievement 1, and the set is written out. Had the guest's set
    // stayed in memory, "3" would be saved into the account here.
    manager()->checkAcheivements();
    EXPECT_EQ(stored("userAcheivementsOnline"), R"({"DATA":"TEST","1":"1"})") << "nothing of the guest's reaches it";

    // The 1.1 seconds outlast the logout's one-second delay, so the popup has closed before the
    // checks.
    run("tap-text Mira\nwait 0.5\ntap-text Logout\nwait 1.1");
    ASSERT_EQ(loggedIn, 0);
    EXPECT_TRUE(manager()->isAchievementEarned(3));
    EXPECT_EQ(userFriendsTotal, 40);
    EXPECT_EQ(userSlicedTotal, 12);
}

// A reply the player did not wait for still puts the new name on the bar.
TEST_F(AccountPopupTest, ASignInThatArrivesAfterThePopupClosedStillNamesThePlayer) {
    // The delay of 300 milliseconds leaves time to close the popup while the request is still out.
    server_.reply(kApi + "user/signin",
                  jsonReply(R"({"resp_code":1,"resp_det":["x",[4021,"Mira","m.png"]],"uat":"tok-4021"})",
                            std::chrono::milliseconds(300)));
    UserRegistrationLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    run("tap-text emailConnect.png");
    fill(popup->getEmailBox(), "mira@example.com");
    fill(popup->getPasswordBox(), "pw");
    run("tap-text Sign In");
    // The player gives up waiting: the popup goes, the spinner with it.
    popup->closeButtonCallback(nullptr);
    // The popup is off the menu from here on, so the local pointer to it must not be used again.
    EXPECT_EQ(menu_->getAccountPopup(), nullptr);
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Guest");
    // The reply now arrives with no form or spinner to report to. Signing in and renaming the bar
    // must therefore work without the popup.
    answerAll();
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(menu_->getUserNameLabel()->getString(), "Mira");
    // The bar has one label for its normal look and one for its pressed look, and both need the
    // new name.
    EXPECT_EQ(menu_->getUserNameLabelSelected()->getString(), "Mira");
    EXPECT_TRUE(menu_->getMainMenu()->isEnabled());
}

}  // namespace
