/*
 * Publishes the game's own state as dump sections and gives scripts one command that changes the
 * scene. addGameSections registers plain functions that read the globals, the game manager and the
 * audio engine afresh whenever they are called, so they keep nothing between dumps. Notifications
 * need a memory instead: a listener in the notification centre appends posts to a list shared with
 * the section's reader, and reading takes the list away. It must run before the game launches, or
 * the posts of the launch go unrecorded.
 */
#include "tools/runner/GameSections.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "tools/runner/DumpHelpers.h"
#include "tools/runner/HostBridgeSections.h"
#include "tools/runner/PlaySections.h"
#include "tools/runner/RequestSections.h"
#include "tools/runner/Runner.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/ScriptParser.h"
#include "tools/runner/StateDump.h"

namespace runner {

using engine::Dictionary;
using engine::Number;
using engine::String;

namespace {

// Holds the variable's address and not its value, so the table can be built once and still yield
// the current figure at each dump. The globals are ints and floats, hence the two pointer types.
struct NamedGlobal {
    const char* name;
    std::variant<const int*, const float*> value;
};

// The name is spelt from the variable itself, so the two cannot drift apart.
#define GLOBAL(variable) \
    { #variable, &variable }

// Every global of GameGlobals.h, in its order.
const NamedGlobal kGlobals[] = {
    GLOBAL(scaleX),
    GLOBAL(scaleY),
    GLOBAL(scaleX4),
    GLOBAL(scaleY4),
    GLOBAL(currentDevice),

    GLOBAL(playSoundOption),
    GLOBAL(playMusicOption),
    GLOBAL(selectedPU1),
    GLOBAL(selectedPU2),
    GLOBAL(selectedController),
    GLOBAL(controllerOptionChecked),
    GLOBAL(showTutorialVideo),
    GLOBAL(languageChanged),
    GLOBAL(loggedIn),
    GLOBAL(zombieUserID),
    GLOBAL(quillmarkUserID),
    GLOBAL(pendingNotifcations),

    GLOBAL(userFriends),
    GLOBAL(userSliced),
    GLOBAL(userDeflect),
    GLOBAL(userBurn),
    GLOBAL(userFreeze),
    GLOBAL(userLaserfy),
    GLOBAL(userHeal),

    GLOBAL(userFriendsTotal),
    GLOBAL(userSlicedTotal),
    GLOBAL(userDeflectTotal),
    GLOBAL(userBurnTotal),
    GLOBAL(userFreezeTotal),
    GLOBAL(userLaserfyTotal),
    GLOBAL(userHealTotal),

    GLOBAL(totalScore),
    GLOBAL(totalFriendsSaved),
    GLOBAL(friendSaved),
    GLOBAL(coinsUsed),
    GLOBAL(crystalsUsed),
    GLOBAL(coinsBonusCollected),
    GLOBAL(crystalBonusCollected),
    GLOBAL(reviveCrystal),
    GLOBAL(backgroundImageCount),

    GLOBAL(crystalScreenDisplayed),
    GLOBAL(pauseZombie),
    GLOBAL(pauseVisible),
    GLOBAL(gamePlayShouldShowPause),
    GLOBAL(gameEndStopKillingPlayer),
    GLOBAL(killedByZombie),
    GLOBAL(hiddenFromZombie),
    GLOBAL(playerBlinking),
    GLOBAL(activePowerUp),
    GLOBAL(zombiesOnScreen),
    GLOBAL(zombiesKilledOfCold),
    GLOBAL(currentZombieCapacity),
    GLOBAL(zombieInsideVideo),
    GLOBAL(zombieSpeed),
    GLOBAL(worldStartPosX),
    GLOBAL(worldStartPosY),
    GLOBAL(worldSizeWidth),
    GLOBAL(worldSizeHeight),

    GLOBAL(popUpMenuDisplayed),
    GLOBAL(itemID),
    GLOBAL(coinBonusGiven),
    GLOBAL(shouldGiveCoinsBonusT),
    GLOBAL(shouldGiveCoinsBonusFB),
};

#undef GLOBAL

// Both kinds go out as a double, which holds a 32-bit int or a float exactly, so no figure is
// rounded on its way into the dump.
engine::Ref* globalsSection() {
    Dictionary* globals = Dictionary::create();
    for (const NamedGlobal& global : kGlobals) {
        // The generic lambda is compiled once for const int* and once for const float*; a new type
        // of global needs another alternative in the variant, not another branch here.
        const double value = std::visit([](auto* variable) { return static_cast<double>(*variable); }, global.value);
        globals->setObject(Number::create(value), global.name);
    }
    return globals;
}

engine::Ref* sceneTypeSection() {
    const GameManager* manager = GameManager::sharedGameManager();
    Dictionary* types = Dictionary::create();
    types->setObject(Number::create(manager->getCurrentSceneType()), "current");
    types->setObject(Number::create(manager->getPreviousSceneType()), "previous");
    return types;
}

// A snapshot of what the audio engine reports. The music's three values are nested in a dictionary
// of their own, apart from the preload lists and the effects' pause flag.
engine::Ref* audioSection() {
    const engine::AudioEngine* audio = engine::AudioEngine::sharedEngine();
    Dictionary* music = Dictionary::create();
    music->setObject(String::create(audio->currentMusic()), "track");
    music->setObject(engine::Boolean::create(audio->isBackgroundMusicPlaying()), "playing");
    music->setObject(Number::create(audio->getBackgroundMusicVolume()), "volume");

    Dictionary* state = Dictionary::create();
    state->setObject(textList(audio->preloadedMusic()), "preloadedMusic");
    state->setObject(textList(audio->preloadedEffects()), "preloadedEffects");
    state->setObject(music, "music");
    state->setObject(engine::Boolean::create(audio->effectsPaused()), "effectsPaused");
    return state;
}

// One recorded post, waiting for the next dump. The payload is null when the post carried no
// object.
struct Post {
    std::string name;
    // Copied at the post: the poster may change the object afterwards.
    engine::RefPtr<engine::Ref> payload;
};

// The recording lives as long as the runner's section: once the runner has gone,
// the listener left in the notification centre records nothing.
void addNotificationsSection(Runner& runner) {
    // After this function returns, the section's reader holds the strong reference and the
    // listener a weak one. A strong one in the listener would keep the list growing after the
    // runner is destroyed.
    auto posts = std::make_shared<std::vector<Post>>();
    engine::NotificationCenter::sharedNotificationCenter()->setPostListener(
        [recording = std::weak_ptr<std::vector<Post>>(posts)](const std::string& name, engine::Ref* object) {
            // Fails once the section, and the list with it, has been destroyed; the post is then
            // ignored.
            if (auto list = recording.lock()) {
                list->push_back({name, engine::RefPtr<engine::Ref>(object ? StateDump::boundedCopy(object) : nullptr)});
            }
        });
    // The exchange hands over the recorded posts and leaves an empty list, so a post shows in one
    // dump. Three posts followed by two dumps give three entries, then none.
    addCollectedSection(
        runner, "notifications", [posts] { return std::exchange(*posts, {}); },
        [](const Post& post) {
            Dictionary* entry = Dictionary::create();
            entry->setObject(String::create(post.name), "name");
            // An explicit null keeps the "object" key present in entries without a payload.
            entry->setObject(post.payload ? post.payload.get() : engine::Null::create(), "object");
            return entry;
        });
}

// A whole number in the int range; any of them may be passed on, named scene or not.
int sceneIdArgument(const std::string& argument) {
    const double id = ScriptParser::number(ScriptParser::expectWords(argument, 1, "ID")[0], "ID");
    // The range is checked before the cast, because converting a double outside the int range is
    // undefined. 3 passes and 3.5 fails, as its floor is 3; NaN fails because it differs even from
    // itself, and infinity fails the range test.
    if (id != std::floor(id) || id < INT_MIN || id > INT_MAX) throw ScriptError("ID must be a whole number");
    return static_cast<int>(id);
}

}  // namespace

void addGameSections(Runner& runner) {
    runner.registerCommand("scene", [](const std::string& argument) {
        GameManager::sharedGameManager()->runSceneID(static_cast<SceneTypes>(sceneIdArgument(argument)), false);
    });
    runner.addDumpSection("sceneType", sceneTypeSection);
    runner.addDumpSection("globals", globalsSection);
    runner.addDumpSection("audio", audioSection);
    addNotificationsSection(runner);
    addRequestSections(runner);
    addHostBridgeSections(runner);
    addPlaySections(runner);
}

}  // namespace runner
