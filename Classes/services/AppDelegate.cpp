#include "Classes/services/AppDelegate.h"

#include "Classes/services/FirstRunDefaults.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontMetrics.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"

namespace {

// Every screen's layout is designed for this size, in pixels.
constexpr float kReferenceWidth = 1024.f;
constexpr float kReferenceHeight = 768.f;

// The uniform scale of sprites, buttons and fonts: on a surface narrower than the
// reference the smaller stretch, else a step of the horizontal stretch.
float steppedScale(float stretchX, float stretchY) {
    if (stretchX < 1.f) return stretchY > stretchX ? stretchX : stretchY;
    if (stretchX > 2.25f) return 2.f;
    if (stretchX > 2.f) return 1.75f;
    if (stretchX > 1.75f) return 1.5f;
    if (stretchX > 1.5f) return 1.25f;
    return 1.f;
}

void setScaleFactors(const engine::Size& windowInPixels) {
    scaleX = windowInPixels.width / kReferenceWidth;
    scaleY = windowInPixels.height / kReferenceHeight;
    scaleX4 = steppedScale(scaleX, scaleY);
    scaleY4 = scaleX4;
}

void storeIfEmpty(const char* key, const char* value) {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    if (store->getStringForKey(key).empty()) store->setStringForKey(key, value);
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    // A character a label's font lacks (the language names in the Latin font, say)
    // comes from the first of these that has it.
    engine::FontMetrics::setFallbackFonts({kPlainFont, kArabicFont, kJapaneseFont});

    engine::Director* director = engine::Director::sharedDirector();
    director->setViewCreated(true);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    setScaleFactors(director->getWinSizeInPixels());
    storeIfEmpty("totalCoins", "100");
    storeIfEmpty("tutorial", "1");
    // A surface exactly 1024 or 2048 pixels wide.
    currentDevice = (scaleX == 1.f || scaleX == 2.f) ? 2 : 1;

    // The manager's first use: it preloads the sounds, and the story scene is built
    // before any stored setting has its first-run default.
    GameManager* manager = GameManager::sharedGameManager();
    manager->runSceneID(sceneStory, true);

    userInformationUserDefaualts();
    engine::UserDefault::sharedUserDefault()->flush();

    playSoundOption = storedInt("soundOption");
    playMusicOption = storedInt("musicOption");
    manager->loadAcheivements();
    // The totals of the profile in use: a signed-in player's own, not the guest's.
    loadLifetimeCounters();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::sharedDirector()->stopAnimation();
    // Whatever the sound options say.
    engine::AudioEngine* audio = engine::AudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    GameManager::sharedGameManager()->hidePopUp();
    gamePlayShouldShowPause = 1;
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::sharedDirector()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::sharedEngine();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
