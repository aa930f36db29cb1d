#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class AudioEngine;
class Dictionary;
class Node;
class RenderTexture;
class Scene;
class Sprite;
class String;
}  // namespace engine

class PopUpMessageLayer;

// The scene ids that runSceneID takes. Ids 2, 4, 5 and 7 lie inside the range
// but name no scene. Any int converts, so a wrong id can be passed and refused.
enum SceneTypes : int {
    sceneGameLevel = 1,
    sceneMainMenu = 3,
    sceneStore = 6,
    sceneExtras = 8,
    sceneIntermediateMessages = 9,
    sceneStory = 10,
};

// Class of a text: 0 button titles, 1 and 2 the extras screen and the power-up
// panel, 4 to 7 the level's and the tips screen's labels.
using FONTTYPE = int;
// With FONTTYPE 0: 0 the title of a normal picture, 1 of a pressed one.
using ButtonTypes = int;

// The game's one shared service object: scene switching, sound, text styles,
// server requests and their replies, achievements, popups and the host bridge.
// Its members are implemented in one file per concern (GameManager*.cpp).
class GameManager : public engine::Ref {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static GameManager* sharedGameManager();
    virtual bool init();

    // ---- scenes (GameManager.cpp) ------------------------------------------
    void runSceneID(SceneTypes id, bool fade);
    virtual engine::Node* getCurrentSceneOpen();
    virtual void setCurrentSceneOpen(engine::Node* scene);
    SceneTypes getCurrentSceneType() const { return currentSceneType; }
    SceneTypes getPreviousSceneType() const { return previousSceneType; }
    // The screen each id builds; the table lives in GameManagerScenes.cpp.
    // Setting a factory replaces that entry (tests and the runner use it for
    // screens of their own). Only the six scene types have entries: for other
    // ids setting is ignored and getting gives an empty factory.
    static void setSceneFactory(SceneTypes id, SceneFactory factory);
    static SceneFactory getSceneFactory(SceneTypes id);

    // ---- sound (GameManager.cpp) -------------------------------------------
    void playSoundEffect(const char* file);
    void playBackground(const char* file);
    void stopBackground();
    void stopAllEffects();
    void reduceVolumeto(float target);
    void increaseVolumeTo(float target);

    // True when a user is signed in. Every choice between the signed-in and the
    // guest profile of stored data is made by this test, never by the shown name.
    bool userLoggedIN() const;

    // ---- text styles and helpers (GameManagerStyles.cpp) -------------------
    int getCurrentLanguage();
    std::string getCurrentFont();
    float getDefaultFontSize(FONTTYPE type);
    engine::Color3B getDefaultColor(FONTTYPE type, ButtonTypes button);
    void setScaleMain(engine::Node* node, float factor);
    void setScaleMain(engine::Node* node);
    void setScaleBG(engine::Node* node);
    engine::RenderTexture* createStroke(engine::Sprite* sprite, float size, const engine::Color3B& color);
    // The name to show: the stored "name" when signed in, else "Guest".
    engine::String* getCurrentUser();
    engine::String* getAccessToken();
    engine::String* getLastCharacterUsed();

    // ---- server replies (GameManagerServer.cpp) ----------------------------
    void responseRecievedGameData(engine::Ref* object);
    void responseRecievedUserScore(engine::Ref* object);
    void responseRecievedUserAchievments(engine::Ref* object);
    void responseRecievedKillStreak(engine::Ref* object);
    void responseRecievedUserRank(engine::Ref* object);
    void responseRecievedAddScore(engine::Ref* object);
    void responseRecievedAddCoins(engine::Ref* object);
    void responseRecievedAddKillStreak(engine::Ref* object);

    // ---- server requests (GameManagerRequests.cpp) ---------------------------
    // The method of a request; kUnknownMethod is the HTTP client's catch-all. Every
    // request to the game server is a kPost.
    enum POSTTYPES { kPost = 0, kGet = 1, kUnknownMethod = 2 };
    // Sends one request to the game server: URL = serverBaseAddress() +
    // "/harrowdale/index.php/" + path, the body the JSON text of `body` (none when
    // null), the single header line `header` (none when null), tagged with the path,
    // under which the reply is posted. The log gets the URL and the path, never the
    // header or the body. Requests are recorded by RequestLog; no HTTP client sends them yet.
    void callWebApi(const char* path, POSTTYPES type, engine::Dictionary* body, engine::String* header);
    // "uat: " + the stored access token: the header line of every request but "user/signup".
    engine::String* getAccessTokenHeader();

    // ---- message popups (GameManagerPopups.cpp) ----------------------------
    // The kind of a message popup. Callers pass kPopUpMessageBox; every kind gives the same popup.
    enum MessagePopUpTypes { kPopUpMessageBox = 4 };
    // Shows a message box (title, message, OK) on `parent`, over everything it
    // holds, in place of any popup shown; with neither text, the waiting spinner
    // alone. popUpMenuDisplayed is 1 while it shows. Without a parent nothing happens.
    void showPopUp(MessagePopUpTypes type, engine::Node* parent, engine::String* message, engine::String* title);
    // The quit confirmation on the scene now open (getCurrentSceneOpen); nothing without one.
    void showPopUpQuit();
    // Closes the popup shown, if any, and sets popUpMenuDisplayed to 0. A popup
    // that leaves the stage with its screen (removed, replaced, pushed under) is
    // closed this way too.
    void hidePopUp();
    // The popup shown (the manager holds a reference to it), or null.
    PopUpMessageLayer* getPopUpLayer() const { return popUpLayer; }

    // ---- achievements (GameManagerAchievements.cpp) ------------------------
    // Achievements are numbered 1 to 50. The earned set maps each earned number, as
    // decimal text, to "1", beside the fixed entry "DATA" -> "TEST"; it is stored as
    // JSON under "userAcheivementsOnline" while signed in, else "userAcheivements".

    // Loads the stored set of the profile in use; text that is not a JSON object
    // gives the set with nothing earned.
    void loadAcheivements();
    // Marks one achievement earned and posts "showAID" {"aID": id}; an id already
    // earned, or 0, does nothing. The store is not written.
    void setMyAchievments(int id);
    // Earns every achievement whose count has reached its threshold and, when any
    // has, stores the set (even if none is new).
    void checkAcheivements();
    // Reports every earned achievement to the games service and, while signed in,
    // uploads the set to the game server.
    void sendAcheivementsUpdate();
    bool isAchievementEarned(int id) const;
    // The set in memory (null before the first load).
    engine::Dictionary* getAcheivementsDic() const { return acheivementsDic; }

    // ---- host bridge, analytics, daily share bonus (GameManagerHostBridge.cpp)
    // The host's interstitial ad: pre-load it, show it.
    void cacheChartboostAdAndroid();
    void loadChartboostAdAndroid();
    void openUrlAndroid(const std::string& url);
    void sendTweet(const std::string& text);
    void sendFacebook(const std::string& text);
    // Logs "sending log event" and sends the event to the host's analytics.
    void flurryLogEvents(const std::string& event);

    // The effects of the host's native methods, run on the main thread.
    // gamePlayShouldShowPause = value.
    void changePauseStatus(int value);
    // Stores "gLog" = value and flushes the store.
    void setGoogleLogInStatus(int value);
    // Code 2000, a completed Twitter post, earns the daily share bonus: 100 coins to
    // the guest profile, at most once until the bonus opens again a day later (the
    // moment is stored for the game-over panel's countdown). Other codes do nothing.
    void onShareResult(int code);

    // Schedules the per-frame step that runs, on the main thread, the calls the
    // host's native methods queued from its threads (engine::MainThreadQueue). init
    // calls it; calling it again replaces the step, so it may be renewed after the
    // scheduler has been reset.
    void scheduleHostCalls();

protected:
    GameManager() = default;
    ~GameManager() override;

private:
    void preloadSounds();
    void registerReplyObservers();
    static std::map<int, SceneFactory>& sceneTable();

    engine::RefPtr<engine::Node> currentSceneOpen;  // held, so it never dangles once the director drops it
    SceneTypes currentSceneType = static_cast<SceneTypes>(0);
    SceneTypes previousSceneType = static_cast<SceneTypes>(0);
    engine::AudioEngine* audioEngine = nullptr;
    engine::Dictionary* acheivementsDic = nullptr;
    PopUpMessageLayer* popUpLayer = nullptr;
};
