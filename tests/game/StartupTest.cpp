/*
 * Checks what a launch leaves behind in process-wide state: the Director, the scale globals, the
 * screen class, the fallback fonts, the Java VM pointer, and the profile restored from the store.
 * Most tests build a Runner for a given surface size, boot it and read the globals. Several first
 * put a wrong value in place, so that a launch which skipped a step, or ran when it should not,
 * can be told from a correct one. The restore test boots twice on one data folder, the first time
 * to fill it.
 */
#include "Classes/services/AppDelegate.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/Label.h"
#include "engine/services/JniSupport.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/Runner.h"

// The renderer's native initialiser, as the Java VM finds it.
extern "C" JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

using engine::Director;
using runner::Runner;
using runner::RunnerOptions;

// Builds on the shared quiet options. Two runners given the same dataDir see the same stored
// settings, which the restore test relies on.
RunnerOptions surface(int width, int height, const std::string& dataDir = std::string()) {
    RunnerOptions options = testsupport::quietOptions();
    options.width = width;
    options.height = height;
    options.dataDir = dataDir;
    return options;
}

TEST(StartupTest, ScaleFactorsAndScreenClassFollowTheSurface) {
    // scaleX is width / 1024 and scaleY is height / 768. Below a scaleX of 1 the stepped factor is
    // the smaller of the two: 800x480 gives 0.78125 and 0.625, so 0.625. From 1 upwards it depends
    // on scaleX alone and rises by 0.25 just past each border: up to 1.5 it is 1, up to 1.75 it is
    // 1.25, up to 2 it is 1.5, up to 2.25 it is 1.75, and 2.5 gives 2. The class is 2 for widths
    // 1024 and 2048 and 1 for the other widths here.
    const struct {
        int width, height;
        float scaleX, scaleY, stepped;
        int device;
    } cases[] = {
        {1024, 768, 1.f, 1.f, 1.f, 2},
        {2048, 1536, 2.f, 2.f, 1.5f, 2},
        {2048, 768, 2.f, 1.f, 1.5f, 2},           // the class goes by the width alone
        {800, 480, 0.78125f, 0.625f, 0.625f, 1},  // narrower: the smaller stretch
        {960, 800, 0.9375f, 800 / 768.f, 0.9375f, 1},
        {512, 384, 0.5f, 0.5f, 0.5f, 1},
        {1280, 600, 1.25f, 0.78125f, 1.f, 1},  // scaleX >= 1 never takes the smaller stretch
        {1025, 768, 1025 / 1024.f, 1.f, 1.f, 1},
        // The steps, at and just past each border.
        {1536, 1152, 1.5f, 1.5f, 1.f, 1},
        {1600, 1200, 1.5625f, 1200 / 768.f, 1.25f, 1},
        {1792, 1344, 1.75f, 1.75f, 1.25f, 1},
        {1920, 1080, 1.875f, 1.40625f, 1.5f, 1},
        {2080, 1560, 2.03125f, 2.03125f, 1.75f, 1},
        {2304, 1728, 2.25f, 2.25f, 1.75f, 1},
        {2560, 1600, 2.5f, 1600 / 768.f, 2.f, 1},
    };
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        // Made inside the loop, so each size gets a launch of its own and the previous runner is
        // gone by then.
        Runner run(surface(c.width, c.height));
        ASSERT_TRUE(run.boot()) << run.lastError();
        EXPECT_EQ(Director::sharedDirector()->getWinSize().width, c.width) << size;
        EXPECT_EQ(Director::sharedDirector()->getWinSize().height, c.height) << size;
        // Compared with a small tolerance, since factors such as 800 / 768 have no exact float
        // value.
        EXPECT_FLOAT_EQ(scaleX, c.scaleX) << size;
        EXPECT_FLOAT_EQ(scaleY, c.scaleY) << size;
        EXPECT_FLOAT_EQ(scaleX4, c.stepped) << size;
        // Exact on purpose: both directions must hold the very same factor, not two that are
        // nearly equal.
        EXPECT_EQ(scaleY4, scaleX4) << size;
        EXPECT_EQ(currentDevice, c.device) << size;
    }
}

TEST(StartupTest, LaunchSetsUpTheDirectorWhateverItHeldBefore) {
    Runner run(surface(1024, 768));
    ASSERT_TRUE(run.boot()) << run.lastError();
    Director* director = Director::sharedDirector();
    EXPECT_TRUE(director->hasView());

    // Both settings are moved away from what a launch sets, so the checks below fail if the second
    // launch leaves them alone.
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);
    ASSERT_TRUE(engine::Application::sharedApplication()->applicationDidFinishLaunching());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
}

TEST(StartupTest, ASecondSurfaceWhileTheViewExistsChangesNothing) {
    Runner run(surface(1024, 768));
    ASSERT_TRUE(run.boot()) << run.lastError();
    // Gives the frame counter a value that a restart would lose.
    run.frames(3);
    // Would be recomputed if the launch ran again.
    scaleX = 42.f;

    // Called directly, with null for the environment and the class. A launch for this size would
    // set scaleX to 2 and the window to 2048x1536.
    Java_com_harrowdale_game_HarrowdaleRenderer_nativeInit(nullptr, nullptr, 2048, 1536);
    EXPECT_EQ(Director::sharedDirector()->getWinSize().width, 1024);
    EXPECT_EQ(Director::sharedDirector()->getWinSize().height, 768);
    EXPECT_EQ(scaleX, 42.f);
    EXPECT_EQ(currentDevice, 2);
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 3u);
}

TEST(StartupTest, LoadHookAsksForJni14AndHandsOnARealVmOnly) {
    // The version number has the major part in its upper half and the minor part in the lower, so
    // 0x00010004 is 1.4. The answer is the same without a VM.
    EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), 0x00010004);
    EXPECT_EQ(engine::JniSupport::getJavaVM(), nullptr);

    // In a copy of this process of its own, so no later call reaches the stand-in VM.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static int standIn = 0;
            JavaVM* vm = reinterpret_cast<JavaVM*>(&standIn);
            const bool versionOk = JNI_OnLoad(vm, nullptr) == JNI_VERSION_1_4;
            JNI_OnLoad(nullptr, nullptr);
            std::exit(versionOk && engine::JniSupport::getJavaVM() == vm ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StartupTest, LaunchLetsLabelsDrawWhatTheirFontLacksFromTheGameFonts) {
    // Set before the launch, so the glyphs below can be found only if the launch puts its own
    // fonts in the list.
    engine::FontMetrics::setFallbackFonts({"default.ttf"});  // the engine's own list
    Runner run(surface(1024, 768));
    ASSERT_TRUE(run.boot()) << run.lastError();
    // The language names, each in its own script, in every language's font.
    for (const char* font : {"MRSMONSTER.ttf", "arabic.ttf", "Japanese.ttf"}) {
        // Three texts in three fonts make nine pairs, so each font also has to draw scripts it may
        // lack itself.
        for (int id : {95, 96, 97}) {
            engine::Label* label = engine::Label::create(localizedText(id)->getString(), font, 34);
            ASSERT_EQ(label->getLaidOutLines().size(), 1u);
            const engine::LabelLine& line = label->getLaidOutLines()[0];
            // Without glyphs the loop after this would pass without checking anything.
            ASSERT_FALSE(line.glyphs.empty());
            // Index 0 is the font's "missing glyph" box, so any other index means that some font
            // in the list could draw the character.
            for (const engine::ShapedGlyph& glyph : line.glyphs) EXPECT_NE(glyph.index, 0u) << font << ", text " << id;
        }
    }
    // Releases the autoreleased labels here instead of leaving them for a later test.
    engine::AutoreleasePool::shared().drain();
}

// What a launch restores from the store: the login, the options, the earned
// achievements and the lifetime totals, all of the profile stored.
TEST(StartupTest, LaunchRestoresTheStoredProfileAndOptions) {
    // Sound and music are opposite within each case and swapped between the two, so mixing them up
    // or falling back to a fixed default fails at least once.
    const struct {
        const char* name;
        bool signedIn;
        const char* soundOption;
        const char* musicOption;
    } cases[] = {
        {"guest", false, "1", "0"},
        {"signed in", true, "0", "1"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the guest does not find the login of another case.
        const testsupport::TempDir dir("startup-test");
        {
            // Lives only in the inner block: the first runner is gone before the second opens the
            // same folder, so the values have to come from the store.
            Runner first(surface(1024, 768, dir.path()));
            ASSERT_TRUE(first.boot()) << first.lastError();
            // The guest case leaves the login keys unwritten instead of storing zeros.
            if (c.signedIn) {
                first.setSetting("loggedIN", "1");
                first.setSetting("uid", "1234");
                first.setSetting("eid", "1234");
            }
            first.setSetting("soundOption", c.soundOption);
            first.setSetting("musicOption", c.musicOption);
            // Both sets are stored in both cases, with achievement 3 in the guest's and 5 in the
            // signed-in user's, so loading the wrong one or both is noticed.
            first.setSetting("userAcheivements", R"({"DATA":"TEST","3":"1"})");
            first.setSetting("userAcheivementsOnline", R"({"DATA":"TEST","5":"1"})");
            // The signed-in totals, and different ones for the guest.
            const char* counters[] = {"totalFriend",  "zombiesSliced",    "zombiesDeflected", "zombiesBurnt",
                                      "zombiesFroze", "zombiesLaserfied", "zombiesHealed"};
            // Each counter gets a number of its own: "zombiesBurnt" has index 3, so it is stored
            // as 103 and its guest twin as 13. Two counters swapped on loading would therefore
            // show.
            for (int i = 0; i < 7; ++i) {
                first.setSetting(counters[i], std::to_string(100 + i));
                first.setSetting(std::string(counters[i]) + "Guest", std::to_string(10 + i));
            }
        }
        Runner second(surface(1024, 768, dir.path()));
        ASSERT_TRUE(second.boot()) << second.lastError();

        EXPECT_EQ(loggedIn, c.signedIn ? 1 : 0) << c.name;
        EXPECT_EQ(zombieUserID, c.signedIn ? 1234 : 0) << c.name;
        EXPECT_EQ(playSoundOption, std::atoi(c.soundOption)) << c.name;
        EXPECT_EQ(playMusicOption, std::atoi(c.musicOption)) << c.name;
        EXPECT_EQ(GameManager::sharedGameManager()->isAchievementEarned(3), !c.signedIn) << c.name;
        EXPECT_EQ(GameManager::sharedGameManager()->isAchievementEarned(5), c.signedIn) << c.name;
        const int base = c.signedIn ? 100 : 10;
        // Has to keep the order of the counters array above, because the loop matches the two by
        // index.
        const int totals[] = {userFriendsTotal, userSlicedTotal,  userDeflectTotal, userBurnTotal,
                              userFreezeTotal,  userLaserfyTotal, userHealTotal};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(totals[i], base + i) << c.name << ", counter " << i;
    }
}

}  // namespace
