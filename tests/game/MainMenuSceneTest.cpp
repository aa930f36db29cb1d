// The main menu on a launched game: its buttons, music and back key, the user
// bar for a guest and a signed-in player, the requests it sends on opening and
// its handling of the sign-in, sign-up and pending-request replies. The game
// server is a loopback server of the test's own.

#include "Classes/frontend/MainMenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/PopUpMessageLayer.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/DataBody.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MainMenuFixture.h"
#include "tests/support/SceneFactoryOverride.h"
#include "tests/support/TouchInput.h"
#include "tools/runner/MenuItemFinder.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;
using engine::RefPtr;
using testsupport::Lines;

// The reply of a successful request; the tests below give 0 as the code of a failed one.
const char* const kConfirmed = R"({"resp_code":1,"resp_det":"ok"})";
// The order counts here and in the list of uploads, since tests compare the sent paths as whole
// sequences.
const Lines kRefresh = {"user/getUserRank", "user/getUserAchievements", "user/getUserGameData", "user/getUserScore",
                        "user/getUserKillStreak"};
const Lines kUploads = {"user/addUserScore", "user/updCoinsAndCrystals", "user/addUserKillStreak"};

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
// A key that was not stored reads as an empty text, which tests use to show that nothing was
// saved.
std::string stored(const std::string& key) { return store()->getStringForKey(key); }
engine::Scene* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }

// The first list is taken by value, so the shared constants stay as they are.
Lines plus(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct PlayedSound {
    std::string kind, file;
    // Measured on the same clock as the director's total time, from which tests subtract the
    // moment of opening.
    double time;
};

// The main menu's own checks, on the shared launched game with a loopback server.
class MainMenuTest : public testsupport::MainMenuFixture {
protected:
    // How many requests of `path` reached the server.
    long serverCount(const std::string& path) const { return static_cast<long>(received(path).size()); }

    // Empties the recorder as it reads, so each call returns what came since the last one. Tests
    // also call it just to discard the calls made so far.
    static Lines hostCallNames() {
        Lines names;
        for (const HostCall& call : HostCallRecorder::shared().calls()) names.push_back(call.name);
        HostCallRecorder::shared().clear();
        return names;
    }

    // Taking the events empties the engine's list, including the kinds dropped here. A call with
    // its result unused therefore discards what was heard before.
    static std::vector<PlayedSound> sounds() {
        std::vector<PlayedSound> played;
        for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
            if (event.kind == "playEffect" || event.kind == "playMusic" || event.kind == "stopAllEffects") {
                played.push_back({event.kind, event.file, event.time});
            }
        }
        return played;
    }

    static bool played(const std::vector<PlayedSound>& list, const std::string& file) {
        return std::any_of(list.begin(), list.end(), [&](const PlayedSound& sound) { return sound.file == file; });
    }
};

// ---- opening ---------------------------------------------------------------------------

TEST_F(MainMenuTest, BuildsTheTitleTheButtonsAndTheUserBar) {
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The buttons pop in when the menu opens; their final places and scales are read once that is
    // over.
    run("wait 1");

    EXPECT_EQ(menu->getChildByTag(tagMenuBackdrop)->getPosition(), Point(512, 384));
    engine::Node* title = menu->getChildByTag(tagMenuTitle);
    engine::Node* logo = menu->getChildByTag(tagMenuLogo);
    EXPECT_EQ(title->getPosition(), logo->getPosition()) << "title and logo meet";
    EXPECT_FLOAT_EQ(title->getPositionX(), 0.55f * 1024);
    // The title ends and the logo begins at the same point, at x = 563.2, because one is anchored
    // at its right edge and the other at its left.
    EXPECT_EQ(title->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(logo->getAnchorPoint(), Point(0, 0.5f));

    engine::Menu* buttons = menu->getMainMenu();
    ASSERT_EQ(buttons, menu->getChildByTag(tagMainMenu));
    EXPECT_EQ(buttons->getZOrder(), 1);
    // The expected heights are fractions of 768: 0.4 for PLAY, 0.25 for POWER UPS and 0.08 for the
    // user bar. STORE and EXTRAS sit right in the bottom corners.
    struct Button {
        const char* text;
        Point position;
        float scale;
    };
    // On a 1024-wide window (currentDevice 2) the buttons settle at their second scale.
    const Button expected[] = {{"PLAY", Point(512, 307.2f), 1.0f},
                               {"POWER UPS", Point(512, 192), 0.8f},
                               {"STORE", Point(1024, 0), 0.8f},
                               {"EXTRAS", Point(0, 0), 0.8f},
                               {"Guest", Point(512, 61.44f), 0.6f}};
    for (const Button& button : expected) {
        engine::MenuItem* item = runner::MenuItemFinder::find(runningScene(), button.text);
        ASSERT_NE(item, nullptr) << button.text;
        EXPECT_EQ(item->getParent(), buttons) << button.text;
        EXPECT_NEAR(item->getPositionX(), button.position.x, 1e-3) << button.text;
        EXPECT_NEAR(item->getPositionY(), button.position.y, 1e-3) << button.text;
        EXPECT_FLOAT_EQ(item->getScaleX(), button.scale) << button.text;
    }
    // The corner buttons' titles lean with their pictures.
    auto* store = static_cast<engine::MenuItemSprite*>(runner::MenuItemFinder::find(runningScene(), "STORE"));
    // One button is checked on its normal picture and the other on its selected one; the tilts are
    // equal and opposite.
    EXPECT_EQ(store->getNormalImage()->getChildByTag(1)->getRotation(), 8);
    auto* extras = static_cast<engine::MenuItemSprite*>(runner::MenuItemFinder::find(runningScene(), "EXTRAS"));
    EXPECT_EQ(extras->getSelectedImage()->getChildByTag(1)->getRotation(), -8);
}

TEST_F(MainMenuTest, AGuestSendsNoRequestAndHearsTheTheme) {
    // A name left in the store must not appear while nobody is signed in.
    store()->setStringForKey("name", "Somebody");
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);

    EXPECT_EQ(sentPaths(), Lines{});
    EXPECT_EQ(menu->getUserNameLabel()->getString(), "Guest");
    EXPECT_EQ(menu->getUserNameLabelSelected()->getString(), "Guest");
    EXPECT_EQ(menu->getChildByTag(tagNotificationBadge), nullptr);
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "maintheme_loop_02.mp3");
    // An empty games-service state counts as not connected.
    EXPECT_EQ(hostCallNames(), (Lines{"cacheAdAtLocation", "cacheAdAtLocation", "connectGoogleApiClient", "logEvent"}));
}

TEST_F(MainMenuTest, ASignedInPlayerRefreshesTheProfileOrUploadsWhatWaits) {
    struct Case {
        const char* shouldSync;
        Lines expected;
    };
    // An empty flag counts as 0. Either way the pending friend requests are asked for last; only
    // what comes before them changes.
    const Case cases[] = {
        {"0", plus(kRefresh, {"friends/pending"})},
        {"", plus(kRefresh, {"friends/pending"})},
        // The achievements go up first, then the counters.
        {"1", plus(plus({"user/addUsersAchievements"}, kUploads), {"friends/pending"})},
    };
    for (const Case& c : cases) {
        signIn(31, "Zed");
        store()->setStringForKey("shouldSync", c.shouldSync);
        // One achievement waits to go up. It is loaded into the manager before the menu opens, so
        // the case that uploads has something to send first.
        store()->setStringForKey("userAcheivementsOnline", R"({"DATA":"TEST","2":"1"})");
        manager()->loadAcheivements();
        // Marks the games service as connected, in contrast to the guest's empty state, so opening
        // must not connect again.
        store()->setStringForKey("gLog", "1");
        MainMenuScene* menu = openMenu();
        ASSERT_NE(menu, nullptr);

        EXPECT_EQ(sentPaths(), c.expected) << "shouldSync \"" << c.shouldSync << "\"";
        EXPECT_EQ(menu->getUserNameLabel()->getString(), "Zed");
        const Lines calls = hostCallNames();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "connectGoogleApiClient"), 0) << "already connected";
        // Settles this round's requests, so that none is still waiting when the next round opens
        // its menu.
        answerAll();
    }
}

// The offline counters of a signed-in game are uploaded by the game over at once;
// a menu opened before their replies come must not send them again, and once the
// replies have settled them the next opening refreshes the profile.
TEST_F(MainMenuTest, OpeningWhileTheGameOverUploadsAreInFlightSendsNothingTwice) {
    // The uploads will be confirmed, but only when the replies are let through further down.
    for (const std::string& path : kUploads) server_.reply(kApi + path, {200, kConfirmed, {}, {}});
    signIn(31, "Zed");
    store()->setStringForKey("shouldSync", "0");

    // A game over: 120 points, 2 friends, 3 coins earned, 1 sliced zombie.
    totalScore = 120;
    totalFriendsSaved = 2;
    coinsUsed = 0;
    coinsBonusCollected = 3;
    crystalsUsed = 0;
    crystalBonusCollected = 0;
    userSliced = 1;
    userBurn = userFreeze = userLaserfy = userDeflect = userHeal = 0;
    // Moves this game's figures into the counters that wait for upload. The three requests that
    // follow carry the same figures, as the end of a game would send them.
    ASSERT_TRUE(manager()->addGameToOfflineCounters());
    engine::String* header = manager()->getAccessTokenHeader();
    // The body repeats the game above for player 31: 120 points and 2 friends.
    manager()->callWebApi("user/addUserScore", GameManager::kPost,
                          testsupport::dataBody({"31", "120", "120", "2", "2"}), header);
    manager()->callWebApi("user/updCoinsAndCrystals", GameManager::kPost,
                          testsupport::dataBody({"31", "0", "3", "0", "0"}), header);
    manager()->callWebApi("user/addUserKillStreak", GameManager::kPost,
                          testsupport::dataBody({"31", "1", "0", "0", "0", "0", "0"}), header);
    // Drops the three uploads from the log of sent requests, so the next check sees only what the
    // menu itself sends.
    sentPaths();

    // The panel's menu button, before any reply has come back (replies are
    // handed over only between frames).
    ASSERT_TRUE(manager()->shouldSyncOfflineData());
    // The counters still wait at this point, so the menu would have reason to upload them; the
    // requests already on their way must hold it back.
    manager()->runSceneID(sceneMainMenu, false);
    EXPECT_EQ(sentPaths(), (Lines{"friends/pending"})) << "no upload is sent again while it waits";

    answerAll();
    // Counts arrivals at the server, not entries in the log, so a repeat from any source would
    // show.
    for (const std::string& path : kUploads) EXPECT_EQ(serverCount(path), 1) << path;
    EXPECT_EQ(stored("shouldSync"), "0");
    // The confirmed replies take the uploaded amounts off the counters, so nothing is left to send
    // and the next opening refreshes the profile.
    EXPECT_EQ(storedInt("totalScoreSync"), 0);
    EXPECT_EQ(storedInt("coinsSync"), 0);
    EXPECT_EQ(storedInt("zombiesSlicedSync"), 0);
    sentPaths();

    openMenu();
    EXPECT_EQ(sentPaths(), plus(kRefresh, {"friends/pending"}));
    answerAll();
    // Still one each: the second opening has added no upload.
    for (const std::string& path : kUploads) EXPECT_EQ(serverCount(path), 1) << path;
}

TEST_F(MainMenuTest, LoadsTheLifetimeTotalsOfTheProfileAndZeroesThisGamesCounters) {
    store()->setStringForKey("totalFriendGuest", "12");
    store()->setStringForKey("zombiesBurntGuest", "7");
    // The signed-in player's total differs from the guest's 12, so reading the wrong profile would
    // show.
    store()->setStringForKey("totalFriend", "99");
    // Left over from an earlier game; opening the menu must set these back to 0.
    userFriends = 4;
    userBurn = 3;
    openMenu();
    EXPECT_EQ(userFriendsTotal, 12);
    EXPECT_EQ(userBurnTotal, 7);
    EXPECT_EQ(userFriends, 0);
    EXPECT_EQ(userBurn, 0);

    signIn(5, "Ann");
    store()->setStringForKey("shouldSync", "0");
    openMenu();
    EXPECT_EQ(userFriendsTotal, 99);
    // No burnt total is stored for the player, so it must read 0 and not keep the 7 loaded for the
    // guest.
    EXPECT_EQ(userBurnTotal, 0);
}

// ---- buttons and the back key ----------------------------------------------------------

TEST_F(MainMenuTest, EachButtonLeadsToItsScreen) {
    struct Case {
        const char* text;
        SceneTypes scene;
        // Whether the running effects are silenced before anything else is heard.
        bool stopsEffects;
        Lines events;
    };
    const Case cases[] = {
        {"PLAY", sceneIntermediateMessages, false, {"Main Menu: Play Button Clicked"}},
        {"STORE", sceneStore, true, {}},
        {"EXTRAS", sceneExtras, true, {}},
    };
    for (const Case& c : cases) {
        // A stand-in screen, so the switch can be seen.
        const testsupport::SceneFactoryOverride standIn(c.scene, [] { return engine::Scene::create(); });
        openMenu();
        run("wait 1");
        // The opening has sounds and events of its own; both lists are emptied so that only the
        // tap is judged.
        sounds();
        analytics();

        run(std::string("tap-text ") + c.text);
        EXPECT_EQ(manager()->getCurrentSceneType(), c.scene) << c.text;
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(runningScene()), nullptr) << c.text << " fades";
        const std::vector<PlayedSound> heard = sounds();
        ASSERT_FALSE(heard.empty()) << c.text;
        // Looks at the first event only. Where effects are stopped, that has to come before the
        // click sound, or the click would be cut off with them.
        EXPECT_EQ(heard.front().kind == "stopAllEffects", c.stopsEffects) << c.text;
        EXPECT_TRUE(played(heard, "button_click_01.mp3")) << c.text;
        EXPECT_EQ(analytics(), c.events) << c.text;
    }
}

TEST_F(MainMenuTest, ATouchOffTheButtonsStoresThePowerUpsChosen) {
    openMenu();
    run("wait 1");
    analytics();
    // Values other than the usual 1 and 2, so the stored texts can only come from these globals.
    selectedPU1 = 5;
    selectedPU2 = 3;
    // This point lies on none of the buttons.
    run("tap 200 500");
    EXPECT_EQ(stored("selectedPU1"), "5");
    EXPECT_EQ(stored("selectedPU2"), "3");
    EXPECT_EQ(analytics(), (Lines{"Main Menu: PowerUp/User Registration Popup Removed"}));
    // These globals outlive the test, so they are set back for the ones that follow.
    selectedPU1 = 1;
    selectedPU2 = 2;
}

TEST_F(MainMenuTest, BackKeyAsksBeforeQuittingAndClosesAMessageFirst) {
    openMenu();
    run("wait 1\nback");
    ASSERT_NE(popUp(), nullptr);
    EXPECT_EQ(popUpText(PopUpMessageLayer::kMessageTag), "Are you sure you want to quit!");
    EXPECT_EQ(popUpMenuDisplayed, 1);

    run("back");
    EXPECT_EQ(popUp(), nullptr) << "the second press closes the question";
    EXPECT_EQ(popUpMenuDisplayed, 0);
    EXPECT_FALSE(runner_->isEnded());

    // A fresh menu with a plain message open, to tell closing a message from asking the question.
    MainMenuScene* menu = openMenu();
    manager()->showPopUp(GameManager::kPopUpMessageBox, menu, engine::String::create("Hello"), nullptr);
    run("back");
    EXPECT_EQ(popUp(), nullptr) << "a message closes, and no question follows";

    // With no popup left, the key asks again; this comes last because OK ends the game.
    run("back\ntap-text OK");
    EXPECT_TRUE(runner_->isEnded()) << "OK on the question ends the game";
}

// ---- timers ------------------------------------------------------------------------

TEST_F(MainMenuTest, AdsComeTenSecondsAfterOpeningThenEveryEight) {
    openMenu();
    // Discards the ad caching done on opening.
    hostCallNames();
    std::vector<double> shown;
    // Thirty seconds, one frame at a time, so each ad gets the time of its own frame.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        runner_->frames(1);
        for (const std::string& name : hostCallNames()) {
            if (name == "loadAdAtLocation") shown.push_back(engine::Director::sharedDirector()->getTotalTime());
        }
    }
    // Showings fall at 10, 18 and 26 seconds; the next, at 34, lies beyond the 30 seconds run
    // here.
    ASSERT_EQ(shown.size(), 3u);
    // The opening time is worked back from the first showing, so the two checks below measure the
    // gaps of eight seconds between showings.
    const double opened = shown[0] - 10.0;
    EXPECT_NEAR(shown[1] - opened, 18.0, 0.05);
    EXPECT_NEAR(shown[2] - opened, 26.0, 0.05);
}

TEST_F(MainMenuTest, TheLogoWakesAtOnceOrSevenSecondsAfterTheStory) {
    const testsupport::SceneFactoryOverride story(sceneStory, [] { return engine::Scene::create(); });
    for (bool afterStory : {false, true}) {
        // The launch's story is showing: go elsewhere first.
        manager()->runSceneID(afterStory ? sceneStory : sceneIntermediateMessages, false);
        // One frame lets the switch happen, so the menu is then opened from the intended scene.
        run("frames 1");
        sounds();
        const double opened = engine::Director::sharedDirector()->getTotalTime();
        openMenu();
        run("wait 10");
        // A sound that is not heard stays at -1, which fails the checks below.
        double groundbreak = -1, brains = -1;
        for (const PlayedSound& sound : sounds()) {
            if (sound.file == "zombie_logo_groundbreak_01.mp3") groundbreak = sound.time - opened;
            if (sound.file == "zombie_logo_01.mp3") brains = sound.time - opened;
        }
        EXPECT_NEAR(groundbreak, afterStory ? 7.0 : 0.0, 0.05) << afterStory;
        // The second sound follows the first by the same 1.55 seconds, so after the story it comes
        // at 8.55.
        EXPECT_NEAR(brains - groundbreak, 1.55, 0.05) << afterStory;
    }
}

TEST_F(MainMenuTest, MoansComeOnTheTenSecondBeatFromTheEightFiles) {
    openMenu();
    sounds();
    const double opened = engine::Director::sharedDirector()->getTotalTime();
    run("wait 400");
    int moans = 0;
    for (const PlayedSound& sound : sounds()) {
        // Tests for a beginning: rfind from position 0 can only match at the very start.
        if (sound.file.rfind("zombie_moans_", 0) != 0) continue;
        ++moans;
        // The number of ten-second beats since opening. A moan at 30.05 seconds gives 3.005,
        // within the allowed 0.01 of a whole beat, which amounts to a tenth of a second.
        const double beat = (sound.time - opened) / 10.0;
        EXPECT_NEAR(beat, std::round(beat), 0.01) << sound.time;
        // The names differ only in two digits, so comparing them as text orders them by number.
        EXPECT_GE(sound.file, "zombie_moans_01.mp3");
        EXPECT_LE(sound.file, "zombie_moans_08.mp3");
    }
    // One beat in four on average: 40 beats.
    EXPECT_GT(moans, 2);
    // About 10 of the 40 beats are expected; the bounds are wide because the moans come by chance.
    EXPECT_LT(moans, 25);
}

// ---- replies -------------------------------------------------------------------------

TEST_F(MainMenuTest, ASignInStoresThePlayerAndRefreshesTheProfile) {
    MainMenuScene* menu = openMenu();
    manager()->showPopUp(GameManager::kPopUpMessageBox, menu, nullptr, nullptr);  // the waiting popup
    // An achievement from before the sign-in, which must not pass to the player who signs in.
    store()->setStringForKey("userAcheivementsOnline", R"({"DATA":"TEST","9":"1"})");
    // The player is the second entry of the details, as id, name and picture, while the token
    // stands beside the details. The id is a number here and is stored as text.
    post("user/signin", R"({"resp_code":1,"resp_det":["x",[4021,"Mira","mira.png"]],"uat":"new-token"})");

    EXPECT_EQ(stored("name"), "Mira");
    EXPECT_EQ(stored("uid"), "4021");
    EXPECT_EQ(stored("eid"), "4021");
    EXPECT_EQ(stored("uat"), "new-token");
    EXPECT_EQ(stored("loggedIN"), "1");
    EXPECT_EQ(stored("syncData"), "0");
    // Only the DATA entry is left; achievement 9 is dropped.
    EXPECT_EQ(stored("userAcheivementsOnline"), R"({"DATA":"TEST"})");
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(zombieUserID, 4021);
    EXPECT_EQ(quillmarkUserID, 4021);
    EXPECT_EQ(popUp(), nullptr) << "the waiting popup goes";

    // The whole entries are taken, not just the paths, because the bodies and the picture's
    // address are checked too.
    std::vector<RequestLog::Entry> sent = RequestLog::shared().takeEntries();
    Lines paths;
    for (const RequestLog::Entry& entry : sent) {
        paths.push_back(entry.tag);
        // Picks out the profile requests; the picture download is in the same log and has no such
        // body.
        if (entry.tag.rfind("user/", 0) == 0) {
            EXPECT_EQ(entry.body, R"({"data":["4021"]})") << entry.tag;
        }
    }
    // The picture is asked for before the profile. Its bare file name is completed to an address
    // under the server's pictures.
    EXPECT_EQ(paths, plus({"imagDownload"}, kRefresh));
    EXPECT_EQ(sent.at(0).url, server_.url("/pictures/mira.png"));
    answerAll();
}

TEST_F(MainMenuTest, ASignUpLeavesItsMessageOnTheMenu) {
    MainMenuScene* menu = openMenu();
    // Unlike a sign-in, the details hold the id and name directly and no picture, so no download
    // is sent.
    post("user/signup", R"({"resp_code":1,"resp_det":[77,"Neo"],"uat":"t2"})");
    EXPECT_EQ(stored("name"), "Neo");
    EXPECT_EQ(stored("uid"), "77");
    EXPECT_EQ(zombieUserID, 77);
    EXPECT_EQ(sentPaths(), kRefresh);
    ASSERT_NE(popUp(), nullptr);
    EXPECT_EQ(popUp()->getParent(), menu);
    EXPECT_EQ(popUpText(PopUpMessageLayer::kTitleTag), "User Registration");
    EXPECT_EQ(popUpText(PopUpMessageLayer::kMessageTag), "New user created successfully");
    // Two seconds pass without a touch, to show that no timer takes the message away.
    run("wait 2");
    EXPECT_NE(popUp(), nullptr) << "it stays until the player closes it";
    answerAll();
}

TEST_F(MainMenuTest, AnUnsuccessfulSignInOrSignUpStoresNothingAndSaysWhy) {
    struct Case {
        const char* path;
        const char* reply;
        const char* message;
    };
    // The last three replies report success but lack the name, lack the token, or give an object
    // in place of a list. Each must be refused as a whole: even a usable id is not stored, and the
    // player reads the connection message.
    const Case cases[] = {
        {"user/signin", R"({"resp_code":0,"resp_det":"Wrong password"})", "Wrong password"},
        {"user/signup", R"({"resp_code":0,"resp_det":"Name taken"})", "Name taken"},
        {"user/signin", R"({"resp_code":0,"resp_det":"Please check you internet connection"})",
         "Please check you internet connection"},
        // Successful, but of the wrong shape.
        {"user/signin", R"({"resp_code":1,"resp_det":["x",[4021]],"uat":"t"})", "Please check you internet connection"},
        {"user/signin", R"({"resp_code":1,"resp_det":["x",[4021,"Mira","m.png"]]})",
         "Please check you internet connection"},
        {"user/signup", R"({"resp_code":1,"resp_det":{"id":5},"uat":"t"})", "Please check you internet connection"},
    };
    for (const Case& c : cases) {
        openMenu();
        post(c.path, c.reply);
        EXPECT_EQ(stored("loggedIN"), "") << c.reply;
        EXPECT_EQ(stored("uid"), "") << c.reply;
        EXPECT_EQ(loggedIn, 0) << c.reply;
        // No profile refresh may follow a failed sign-in.
        EXPECT_EQ(sentPaths(), Lines{}) << c.reply;
        EXPECT_EQ(popUpText(PopUpMessageLayer::kTitleTag), "User Registration") << c.reply;
        EXPECT_EQ(popUpText(PopUpMessageLayer::kMessageTag), c.message) << c.reply;
        // Closes this case's popup, so the next case reads its own texts.
        manager()->hidePopUp();
    }
}

// The reply may come while the bar still pops in: the badge goes where the bar will rest.
TEST_F(MainMenuTest, ABadgeThatComesEarlySitsAtTheCornerOfTheBarAtRest) {
    MainMenuScene* menu = openMenu();
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[[1]]}})");
    // Read before any frame has run, while the bar has not reached its full size.
    const Point early = menu->getChildByTag(tagNotificationBadge)->getPosition();
    run("wait 1");
    const engine::Rect bar = menu->getUserBarItem()->boundingBox();
    // The badge lies 3% of the bar's size inside its top right corner. That is the same point as
    // 0.47 of the size from the bar's centre, the form used in the next test.
    EXPECT_NEAR(early.x, bar.getMaxX() - 0.03f * bar.size.width, 0.01f);
    EXPECT_NEAR(early.y, bar.getMaxY() - 0.03f * bar.size.height, 0.01f);
}

TEST_F(MainMenuTest, PendingRequestsShowTheirCountOnTheUserBar) {
    MainMenuScene* menu = openMenu();
    // The bar is at rest before the reply, so its box can be read directly below.
    run("wait 1");
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[[1],[2],[3]],"names":["a","b","c"]}})");
    auto* badge = dynamic_cast<engine::Sprite*>(menu->getChildByTag(tagNotificationBadge));
    auto* count = dynamic_cast<engine::Label*>(menu->getChildByTag(tagNotificationCount));
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(count, nullptr);
    // The count is the length of the prof list; the names are only kept.
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(pendingNotifcations, 3);
    EXPECT_EQ(badge->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(badge->getZOrder(), 1000);
    // One above the badge, so the number is drawn over the red and not hidden by it.
    EXPECT_EQ(count->getZOrder(), 1001);
    const engine::Rect bar = menu->getUserBarItem()->boundingBox();
    const Point corner = menu->getUserBarItem()->getPosition() + Point(0.47f * bar.size.width, 0.47f * bar.size.height);
    EXPECT_EQ(badge->getPosition(), corner);
    EXPECT_EQ(count->getPosition(), corner);
    EXPECT_EQ(engine::JsonConverter::jsonFromObject(menu->getnotifDict()),
              R"({"prof":[[1],[2],[3]],"names":["a","b","c"]})");

    // Failures and payloads without the list change nothing.
    post("friends/pending", R"({"resp_code":0,"resp_det":"Please check you internet connection"})");
    // Successful but without the prof list, so the count of 3 and the badge both stay.
    post("friends/pending", R"({"resp_code":1,"resp_det":{"names":[]}})");
    EXPECT_EQ(pendingNotifcations, 3);
    EXPECT_NE(menu->getChildByTag(tagNotificationBadge), nullptr);

    // An empty list, unlike a missing one, is an answer: no requests are left, so badge and number
    // are removed.
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[]}})");
    EXPECT_EQ(menu->getChildByTag(tagNotificationBadge), nullptr);
    EXPECT_EQ(menu->getChildByTag(tagNotificationCount), nullptr);
    EXPECT_EQ(pendingNotifcations, 0);
    // The reply is merged into what is held: prof is replaced, while names stays from the first
    // reply.
    EXPECT_EQ(engine::JsonConverter::jsonFromObject(menu->getnotifDict()), R"({"prof":[],"names":["a","b","c"]})")
        << "entries this reply lacks stay";
}

TEST_F(MainMenuTest, ALongNameShrinksToThreeQuartersOfTheBar) {
    signIn(8, "Bo");
    store()->setStringForKey("shouldSync", "0");
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    engine::Label* name = menu->getUserNameLabel();
    const float barWidth = name->getParent()->getContentSize().width;
    // This size is the upper limit; only a name wider than three quarters of the bar is drawn
    // smaller.
    EXPECT_EQ(name->getFontSize(), 50) << "a short name keeps its size";
    EXPECT_LT(name->getContentSize().width, 0.75f * barWidth);
    // With the bar's centre at (260, 45), the label stands at (273, 49.5).
    EXPECT_EQ(name->getPosition(), Point(1.05f * 260, 1.1f * 45)) << "right of and above the bar's centre";

    store()->setStringForKey("name", "Bartholomew Montgomery-Smythe the Third");
    // The name is read from the store again, so a change shows without opening the menu anew.
    menu->setUserName();
    // Both labels must be fitted, or the name would change its size while the bar is pressed.
    for (engine::Label* label : {menu->getUserNameLabel(), menu->getUserNameLabelSelected()}) {
        EXPECT_EQ(label->getString(), "Bartholomew Montgomery-Smythe the Third");
        EXPECT_LT(label->getFontSize(), 50);
        // The fitted width may lie between 0.69 and 0.81 of the bar's width.
        EXPECT_NEAR(label->getContentSize().width, 0.75f * barWidth, 0.06f * barWidth);
    }

    // Puts a badge up first, so its absence after the sign-out shows that it was removed.
    post("friends/pending", R"({"resp_code":1,"resp_det":{"prof":[[1]]}})");
    signOut();
    menu->setUserName();
    EXPECT_EQ(menu->getUserNameLabel()->getString(), "Guest");
    EXPECT_EQ(menu->getChildByTag(tagNotificationBadge), nullptr) << "a guest has no requests";
    answerAll();
}

}  // namespace
