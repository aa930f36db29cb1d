/*
 * Drives GameManager through the engine's director, audio engine and notification centre:
 * switching scenes by id, playing sound and stepping its volume, the login flag, and the work of
 * init and the destructor. GameManagerTest empties the scene table and resets the engine; a test
 * then installs screens with giveScreen, switches with runSceneID and moves time by hand with
 * frames. Results are read from the audio events and the captured log. Reading either empties it,
 * so tests read once to discard the lines of their own preparation before the step they check. The
 * last tests build a second manager beside the shared one.
 */
#include "Classes/services/GameManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "tests/support/CapturedLog.h"

namespace {

using Lines = std::vector<std::string>;

// Time moves only in these fixed steps, so durations can be counted in frames: a quarter second is
// 15 of them.
constexpr float kFrame = 1.f / 60;
// The order matters to the fixture: savedFactories_ is filled and read back by position in this
// array.
constexpr SceneTypes kAllScenes[] = {sceneGameLevel, sceneMainMenu, sceneStore, sceneExtras, sceneIntermediateMessages,
                                     sceneStory};

engine::Director* director() { return engine::Director::sharedDirector(); }
engine::AudioEngine* audio() { return engine::AudioEngine::sharedEngine(); }
GameManager* manager() { return GameManager::sharedGameManager(); }

// The shared manager on a fresh director, with test screens of our own in the
// scene table; the table, the options and the log are put back afterwards.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (SceneTypes id : kAllScenes) savedFactories_.push_back(GameManager::getSceneFactory(id));
        // Runs after the whole table has been saved. With no factory left, an id has a scene only
        // if the test supplies a screen for it.
        for (SceneTypes id : kAllScenes) GameManager::setSceneFactory(id, nullptr);
        director()->reset();
        // Makes sure the shared manager exists before the audio reset and the log read below, so
        // that the preloads of a first creation are not counted in a test.
        manager();
        audio()->reset();
        playSoundOption = 1;
        playMusicOption = 1;
        log_.take();  // the set-up's own lines
    }

    void TearDown() override {
        director()->reset();
        audio()->reset();
        // The manager outlives the test, so its pointer to this test's scene is cleared rather
        // than carried into the next one.
        manager()->setCurrentSceneOpen(nullptr);
        for (std::size_t i = 0; i < savedFactories_.size(); ++i) {
            // Takes out the factories giveScreen put in for these ids; they capture this fixture,
            // which is destroyed after TearDown.
            GameManager::setSceneFactory(kAllScenes[i], savedFactories_[i]);
        }
        playSoundOption = 1;
        playMusicOption = 1;
    }

    // Gives the id a screen that notes each scene it builds in built_.
    void giveScreen(SceneTypes id) {
        // The factory runs when the manager builds the scene, not here, so built_[id] stays null
        // until a switch to id has been made. A second switch to the same id overwrites the entry.
        GameManager::setSceneFactory(id, [this, id] {
            engine::Scene* scene = engine::Scene::create();
            built_[id] = scene;
            return scene;
        });
    }

    // Shows a first scene of id, as start-up does.
    engine::Scene* showFirst(SceneTypes id) {
        // Relies on the director having no running scene, as after SetUp: the first scene is then
        // shown at once even though fade is asked for, and the returned scene is already the
        // running one. The logged id is dropped so that tests see just their own switch.
        giveScreen(id);
        manager()->runSceneID(id, true);
        log_.take();
        return built_[id];
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->mainLoop(kFrame);
    }

    static std::vector<float> volumesSet() {
        std::vector<float> volumes;
        // Takes the whole event list, so events of other kinds are lost to later checks in the
        // same test.
        for (const engine::AudioEvent& event : audio()->takeEvents()) {
            if (event.kind == "setMusicVolume") volumes.push_back(event.volume);
        }
        return volumes;
    }

    static std::vector<std::string> kinds(const std::vector<engine::AudioEvent>& events) {
        std::vector<std::string> names;
        for (const engine::AudioEvent& event : events) names.push_back(event.kind);
        return names;
    }

    // A member, so the capture is in force from before SetUp until after TearDown.
    testsupport::CapturedLog log_;
    std::vector<GameManager::SceneFactory> savedFactories_;
    // Indexed by scene id, with room for 0 to 10. The pointers are for comparison and do not keep
    // the scenes alive.
    engine::Scene* built_[11] = {};
};

TEST_F(GameManagerTest, IsOneObjectForTheProcess) { EXPECT_EQ(GameManager::sharedGameManager(), manager()); }

TEST_F(GameManagerTest, TheFirstSceneRunsAtOnceWithoutATransitionEvenWithFade) {
    // The scene type lives in the shared manager and carries over from earlier tests, so the
    // starting value is read instead of assumed.
    const SceneTypes before = manager()->getCurrentSceneType();
    giveScreen(sceneStory);
    manager()->runSceneID(sceneStory, true);

    ASSERT_NE(built_[sceneStory], nullptr);
    EXPECT_EQ(director()->getRunningScene(), built_[sceneStory]);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(manager()->getCurrentSceneOpen(), built_[sceneStory]);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneStory);
    EXPECT_EQ(manager()->getPreviousSceneType(), before);
    // The id is logged in hexadecimal: sceneStory is 10 and appears as "a".
    EXPECT_EQ(log_.take(), Lines{"a"});
}

TEST_F(GameManagerTest, ALaterSceneFadesInAQuarterOfASecond) {
    engine::Scene* story = showFirst(sceneStory);
    giveScreen(sceneMainMenu);
    manager()->runSceneID(sceneMainMenu, true);
    engine::Scene* menu = built_[sceneMainMenu];

    EXPECT_EQ(manager()->getPreviousSceneType(), sceneStory);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    EXPECT_EQ(manager()->getCurrentSceneOpen(), menu);
    // The manager already reports the new scene and type while the director still shows the old
    // scene; code that needs the visible scene has to wait for a frame.
    EXPECT_EQ(director()->getRunningScene(), story) << "applied at the frame boundary";

    frames(1);
    // What runs during the fade is a wrapper scene, not the menu itself. The cast gives null if
    // the switch was made without a fade.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), menu);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.25f);
    // The frame that brought in the transition does not count towards its time: 14 more make
    // 14/60, about 0.233 s, which is short of 0.25, and the 15th completes it.
    frames(14);
    EXPECT_EQ(director()->getRunningScene(), fade) << "14 of the 15 frames of a quarter second";
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), menu);
    EXPECT_EQ(log_.take(), Lines{"3"});
}

TEST_F(GameManagerTest, ALaterSceneWithoutFadeReplacesTheOldOneAtTheNextFrame) {
    showFirst(sceneMainMenu);
    giveScreen(sceneGameLevel);
    manager()->runSceneID(sceneGameLevel, false);
    // One frame is enough here, because no transition scene stands between the old scene and the
    // new one.
    frames(1);

    EXPECT_EQ(director()->getRunningScene(), built_[sceneGameLevel]);
    EXPECT_EQ(manager()->getPreviousSceneType(), sceneMainMenu);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneGameLevel);
}

// Each of these leaves the scene shown and the scene type as they were, and
// the previous type equal to the current one.
struct RefusedSwitch {
    // A plain int, since the cases include numbers such as -1 and 11 that name no scene; the test
    // casts it for the call.
    int id;
    Lines log;
};
void PrintTo(const RefusedSwitch& s, std::ostream* out) { *out << "id " << s.id; }

class RefusedSceneTest : public GameManagerTest, public ::testing::WithParamInterface<RefusedSwitch> {};

TEST_P(RefusedSceneTest, ChangesNothing) {
    engine::Scene* shown = showFirst(sceneExtras);
    // An id that names no scene stays without one even when given a screen.
    giveScreen(static_cast<SceneTypes>(4));
    // Covers a screen that exists but yields no scene, as opposed to sceneGameLevel, which has no
    // screen at all.
    GameManager::setSceneFactory(sceneStore, [] { return static_cast<engine::Scene*>(nullptr); });

    manager()->runSceneID(static_cast<SceneTypes>(GetParam().id), true);
    // Gives a switch that was wrongly queued time to show itself, since replacements take effect
    // at a frame.
    frames(2);

    EXPECT_EQ(director()->getRunningScene(), shown);
    EXPECT_EQ(manager()->getCurrentSceneOpen(), shown);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneExtras);
    EXPECT_EQ(manager()->getPreviousSceneType(), sceneExtras);
    EXPECT_EQ(log_.take(), GetParam().log);
}

const char kUnknown[] = "Unknown ID, cannot switch scenes";

// The ids 0, 11 and -1 fall outside the accepted range and add the message after their hexadecimal
// id, so 11 reads "b" and -1 reads "ffffffff". The others are within range but yield no scene, and
// these log the id alone.
INSTANTIATE_TEST_SUITE_P(OutOfRangeNamingNoSceneOrUnbuilt, RefusedSceneTest,
                         ::testing::Values(RefusedSwitch{0, {"0", kUnknown}}, RefusedSwitch{11, {"b", kUnknown}},
                                           RefusedSwitch{-1, {"ffffffff", kUnknown}}, RefusedSwitch{2, {"2"}},
                                           RefusedSwitch{4, {"4"}}, RefusedSwitch{5, {"5"}}, RefusedSwitch{7, {"7"}},
                                           RefusedSwitch{sceneStore, {"6"}},        // its screen builds nothing
                                           RefusedSwitch{sceneGameLevel, {"1"}}));  // no screen yet

// ---- sound ----------------------------------------------------------------------

struct SoundOptions {
    int sound;
    int music;
};
void PrintTo(const SoundOptions& o, std::ostream* out) { *out << "sound " << o.sound << ", music " << o.music; }

class SoundOptionTest : public GameManagerTest, public ::testing::WithParamInterface<SoundOptions> {};

TEST_P(SoundOptionTest, EachOptionGatesItsOwnKindOfSound) {
    playSoundOption = GetParam().sound;
    playMusicOption = GetParam().music;
    manager()->playSoundEffect("timer_01.mp3");
    manager()->playBackground("ingame_01.mp3");

    std::vector<std::string> expected;
    // The options are compared with 1 rather than tested for non-zero, so the case {2, 2} expects
    // silence, just like {0, 0}.
    if (GetParam().sound == 1) expected.push_back("playEffect");
    // The volume is set before the track starts, so that a new track does not begin at the level
    // left by the last one.
    if (GetParam().music == 1) expected.insert(expected.end(), {"setMusicVolume", "playMusic"});
    const std::vector<engine::AudioEvent> events = audio()->takeEvents();
    EXPECT_EQ(kinds(events), expected);
    for (const engine::AudioEvent& event : events) {
        if (event.kind == "playEffect") {
            EXPECT_EQ(event.file, "timer_01.mp3");
        } else if (event.kind == "playMusic") {
            EXPECT_EQ(event.file, "ingame_01.mp3");
        }
    }
    EXPECT_TRUE(audio()->loopingEffects().empty()) << "an effect plays once";
    EXPECT_EQ(audio()->isBackgroundMusicLooping(), GetParam().music == 1);

    // Stopping acts whatever the options.
    manager()->stopAllEffects();
    manager()->stopBackground();
    // Both stop events are expected even in the cases where nothing was started.
    EXPECT_EQ(kinds(audio()->takeEvents()), (std::vector<std::string>{"stopAllEffects", "stopMusic"}));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SoundOptionTest,
                         ::testing::Values(SoundOptions{1, 1}, SoundOptions{0, 1}, SoundOptions{1, 0},
                                           SoundOptions{0, 0}, SoundOptions{2, 2}));

TEST_F(GameManagerTest, PlayingMusicGoesOnUntilStoppedThenTheNewTrackStartsAtFullVolume) {
    manager()->playBackground("maintheme_loop_02.mp3");
    // Any level below full would do; it lets the last check tell a reset to 1.0 from a volume that
    // was left alone.
    audio()->setBackgroundMusicVolume(0.4f);
    audio()->takeEvents();

    // While a track plays, the call has no effect at all, not even a volume change. To change
    // tracks, stopBackground has to come first.
    manager()->playBackground("ingame_01.mp3");
    EXPECT_TRUE(audio()->takeEvents().empty());
    EXPECT_EQ(audio()->currentMusic(), "maintheme_loop_02.mp3");

    manager()->stopBackground();
    manager()->playBackground("ingame_01.mp3");
    EXPECT_EQ(audio()->currentMusic(), "ingame_01.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

struct VolumeStep {
    float start;
    bool up;
    float target;
    // The start value itself is the first one set, unless it already lies past the target, when
    // nothing is set. Going up from 0.3 to 1.0 ends at 0.9, because repeated float additions of
    // 0.1 bring the next step to about 1.0000001, just beyond the target.
    std::vector<float> set;
};
void PrintTo(const VolumeStep& v, std::ostream* out) {
    *out << (v.up ? "up" : "down") << " from " << v.start << " to " << v.target;
}

class VolumeStepTest : public GameManagerTest, public ::testing::WithParamInterface<VolumeStep> {};

TEST_P(VolumeStepTest, SetsEveryStepInOneCall) {
    const VolumeStep& step = GetParam();
    audio()->setBackgroundMusicVolume(step.start);
    // Drops the event of setting the start volume, which would otherwise be counted as a step.
    audio()->takeEvents();
    if (step.up) {
        manager()->increaseVolumeTo(step.target);
    } else {
        manager()->reduceVolumeto(step.target);
    }
    const std::vector<float> set = volumesSet();
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(set.size(), step.set.size());
    for (std::size_t i = 0; i < set.size(); ++i) EXPECT_NEAR(set[i], step.set[i], 1e-6f) << "step " << i;
}

// The float steps drift a little below the tenths, so going down from 1.0 the
// eighth step, 0.29999992, is already below 0.3.
INSTANTIATE_TEST_SUITE_P(DownAndUp, VolumeStepTest,
                         ::testing::Values(VolumeStep{1.0f, false, 0.3f, {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f}},
                                           VolumeStep{0.5f, false, 0.5f, {0.5f}}, VolumeStep{0.2f, false, 0.5f, {}},
                                           VolumeStep{0.0f, true, 0.5f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
                                           VolumeStep{0.3f, true, 1.0f, {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
                                           VolumeStep{0.8f, true, 0.2f, {}}));

TEST_F(GameManagerTest, SignedInOnlyWhenTheLoginFlagIsOne) {
    // Saved by hand because this fixture's TearDown does not restore loggedIn. The EXPECT in the
    // loop does not leave the test on failure, so the value is still put back.
    const int saved = loggedIn;
    for (const auto& [flag, expected] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        loggedIn = flag;
        EXPECT_EQ(manager()->userLoggedIN(), expected) << "loggedIn " << flag;
    }
    loggedIn = saved;
}

// ---- a manager of its own: what init and the destructor do ----------------------

class FreshManager : public GameManager {
public:
    // Lets a test create a manager with new and end its life with release, while the shared one
    // stays in place.
    FreshManager() = default;
};

// The notification names that init subscribes to. A reply added to or removed from init has to be
// changed here too.
const char* const kReplyPaths[] = {"user/getUserGameData",     "user/getUserScore",     "user/getUserAchievements",
                                   "user/getUserKillStreak",   "user/getUserRank",      "user/addUserScore",
                                   "user/updCoinsAndCrystals", "user/addUserKillStreak"};

TEST_F(GameManagerTest, InitPreloadsTheFourTracksAndEveryEffectInOrder) {
    // Both lists are compared as whole vectors, so order and duplicates count: a file added to
    // init needs an entry here at the same position.
    const std::vector<std::string> music = {"maintheme_loop_02.mp3", "ingame_01.mp3", "gameover_01.mp3",
                                            "openingStory.mp3"};
    const std::vector<std::string> effects = {
        "typewriter.mp3",
        "logo_01.mp3",
        "powerup_place_01.mp3",
        "powerup_select_01.mp3",
        "continue_01.mp3",
        "user_spawns_01.mp3",
        "friend_saved_01.mp3",
        "friend_saved_01a.mp3",
        "zombie_spawns_01.mp3",
        "zombie_spawns_02.mp3",
        "zombie_spawns_03.mp3",
        "zombie_spawns_04.mp3",
        "timer_01.mp3",
        "show_revive_01b.mp3",
        "revive_01.mp3",
        "revive_01a.mp3",
        "score_tally_loop_01a.wav",
        "final_score_01.mp3",
        "coin_bonus_01.mp3",
        "not_enough_01.mp3",
        "power_up_active_01.mp3",
        "powerup_ready_01.mp3",
        "power_up_warning_01a.mp3",
        "zombie_freeze_01.mp3",
        "zombie_freeze_02.mp3",
        "ice_slide_01a.mp3",
        "ice_slide_02a.mp3",
        "freeze_tornado_01.mp3",
        "fire_freeze_gun_01.mp3",
        "maintheme_stinger_01.mp3",
        "zombie_logo_groundbreak_01.mp3",
        "achievement_unlocked_01.mp3",
        "chainsaw_attack_01.mp3",
        "chainsaw_loop_01.mp3",
        "fire_blast_01.mp3",
        "fire_gun_01.mp3",
        "ice_crack_01.mp3",
        "ice_crack_2.mp3",
        "pickup_crystal_01.mp3",
        "powerup_place_chainsaw_01.mp3",
        "powerup_place_firegun_01.mp3",
        "powerup_place_firewave_01.mp3",
        "powerup_place_freezegun_01.mp3",
        "powerup_place_freezetornado_01.mp3",
        "powerup_place_laser_01.mp3",
        "powerup_place_shield_01.mp3",
        "zombie_logo_01.mp3",
        "burn_01b.mp3",
        "burnthemall_01b.mp3",
        "freeze_01b.mp3",
        "freezethemall_01b.mp3",
        "laserify_01b.mp3",
        "saveme_female_01a.mp3",
        "saveme_female_02a.mp3",
        "saveme_female_03a.mp3",
        "saveme_female_04a.mp3",
        "saveme_female_05a.mp3",
        "saveme_female_06a.mp3",
        "saveme_female_07a.mp3",
        "saveme_female_08a.mp3",
        "saveme_female_09a.mp3",
        "saveme_female_10a.mp3",
        "saveme_female_11a.mp3",
        "saveme_female_12a.mp3",
        "saveme_female_13a.mp3",
        "saveme_female_14a.mp3",
        "saveme_female_15a.mp3",
        "saveme_female_16a.mp3",
        "saveme_female_17a.mp3",
        "saveme_female_18a.mp3",
        "saveme_female_19a.mp3",
        "saveme_female_20a.mp3",
        "saveme_female_21a.mp3",
        "saveme_female_22a.mp3",
        "saveme_female_23a.mp3",
        "saveme_male_01a.mp3",
        "saveme_male_02a.mp3",
        "saveme_male_03a.mp3",
        "saveme_male_04a.mp3",
        "saveme_male_05a.mp3",
        "saveme_male_06a.mp3",
        "saveme_male_07a.mp3",
        "saveme_male_08a.mp3",
        "saveme_male_09a.mp3",
        "saveme_male_10a.mp3",
        "saveme_male_11a.mp3",
        "saveme_male_12a.mp3",
        "saveme_male_13a.mp3",
        "saveme_male_14a.mp3",
        "saveme_male_15a.mp3",
        "saveme_male_16a.mp3",
        "shield_01b.mp3",
        "zombie_brains_01.mp3",
        "zombie_brains_02.mp3",
        "zombie_brains_03.mp3",
        "zombie_brains_04.mp3",
        "zombie_moans_01.mp3",
        "zombie_moans_02.mp3",
        "zombie_moans_03.mp3",
        "zombie_moans_04.mp3",
        "zombie_moans_05.mp3",
        "zombie_moans_06.mp3",
        "zombie_moans_07.mp3",
        "zombie_moans_08.mp3",
        "zombie_freeze_death_01.mp3",
        "zombie_freeze_death_02.mp3",
        "zombie_freeze_death_03.mp3",
        "zombie_freeze_death_04.mp3",
        "zombie_freeze_death_05.mp3",
        "zombie_freeze_death_06.mp3",
        "player_death_01.mp3",
        "player_death_02.mp3",
        "slicethem_01b.mp3",
        "zombie_death_01.mp3",
        "zombie_death_02.mp3",
        "zombie_death_03.mp3",
        "zombie_death_04.mp3",
        "zombie_death_05.mp3",
        "zombie_death_06.mp3",
        "zombie_death_07.mp3",
        "zombie_death_08.mp3",
        "zombie_death_09.mp3",
        "zombie_sliced_01.mp3",
        "zombie_sliced_02.mp3",
        "zombie_sliced_03.mp3",
        "coins_added_01.mp3",
        "crystals_added_01.mp3",
    };
    auto* fresh = new FreshManager();
    // init is called by hand because new alone preloads nothing. SetUp has reset the audio engine,
    // so the lists checked next hold this manager's files and not those of the shared one.
    ASSERT_TRUE(fresh->init());

    EXPECT_EQ(audio()->preloadedMusic(), music);
    EXPECT_EQ(audio()->preloadedEffects(), effects);
    // Every file is in the asset folder, in the format its name says.
    for (const engine::AudioEvent& event : audio()->takeEvents()) {
        EXPECT_TRUE(event.found) << event.file;
        // Takes what follows the last dot, so "score_tally_loop_01a.wav" must be found in the
        // "wav" format and the other files as "mp3".
        const std::string extension = event.file.substr(event.file.rfind('.') + 1);
        EXPECT_EQ(event.format, extension) << event.file;
    }
    // Gives up the reference that came with new, which ends the object and its subscriptions.
    fresh->release();
}

TEST_F(GameManagerTest, ObservesTheEightRepliesFromInitUntilItGoes) {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    auto* fresh = new FreshManager();
    fresh->init();
    for (const char* path : kReplyPaths) EXPECT_TRUE(centre->hasObserver(fresh, path)) << path;
    // Related paths that init leaves alone; they show that the subscription is to exact names and
    // not to everything under "user/".
    for (const char* path : {"user/signin", "user/signout", "user/addUsersAchievements", "friends/list_"}) {
        EXPECT_FALSE(centre->hasObserver(fresh, path)) << path;
    }
    // The handlers take any reply, or none, without a word.
    for (const char* path : kReplyPaths) centre->postNotification(path, nullptr);

    fresh->release();
    // From here fresh may serve only as an address to look up by, since the object behind it is
    // gone. An observer left behind would have the centre call into a destroyed manager.
    for (const char* path : kReplyPaths) EXPECT_FALSE(centre->hasObserver(fresh, path)) << path;
    EXPECT_TRUE(centre->hasObserver(manager(), "user/getUserGameData")) << "the shared manager keeps its own";
}

}  // namespace
