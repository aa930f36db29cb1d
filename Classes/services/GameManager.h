#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class AudioEngine;
class Dictionary;
class HttpClient;
class HttpResponse;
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
    // The observers of the replies, each handed the reply dictionary (or the failure
    // dictionary) of its path. A reply is successful when its "resp_code" is a number
    // whose integer part is 1. A successful reply of the wrong shape (a payload of
    // another type, a short list, a text where a number belongs) is handled as an
    // unsuccessful one, storing nothing. Stored numbers are clamped to the int range
    // and truncated. The five profile replies store the signed-in user's copy, log
    // "RESP RECEIVED with error" when unsuccessful; the three upload replies settle
    // the offline counters (GameManagerSync.cpp).
    void responseRecievedGameData(engine::Ref* object);
    void responseRecievedUserScore(engine::Ref* object);
    void responseRecievedUserAchievments(engine::Ref* object);
    void responseRecievedKillStreak(engine::Ref* object);
    void responseRecievedUserRank(engine::Ref* object);
    void responseRecievedAddScore(engine::Ref* object);
    void responseRecievedAddCoins(engine::Ref* object);
    void responseRecievedAddKillStreak(engine::Ref* object);
    // The five profile requests, in this order: rank, achievements, game data, score and
    // kill counts, each {"data": [zombieUserID as text]} with the access token header.
    void refreshUserProfile();

    // Offline counters (GameManagerSync.cpp): the "...Sync" keys hold what a signed-in
    // user earned in games whose uploads the server has not confirmed, and "syncOwner"
    // the id of that user. A confirmation subtracts from each counter what its request
    // carried (a best-of counter is cleared only while it still holds the value sent); a
    // failure changes nothing. "shouldSync" is "1" while any counter holds a figure.

    // True when "shouldSync" reads 1 and the counters wait for the signed-in user.
    bool shouldSyncOfflineData();
    // While signed in: the event "Sync Data Called", the achievements report, then the
    // upload of the offline counters.
    void syncData();
    // Adds this game's figures (totalScore, totalFriendsSaved, coinsUsed,
    // coinsBonusCollected, crystalsUsed, crystalBonusCollected and the six kill counts)
    // to the counters for the signed-in user, and flushes. False, adding nothing, while
    // they hold figures of another user.
    bool addGameToOfflineCounters();
    // Sends "user/addUserScore", "user/updCoinsAndCrystals" and "user/addUserKillStreak"
    // with what the counters hold, when they are the signed-in user's; a group whose
    // upload still waits for its reply is not sent again.
    void uploadOfflineCounters();
    // The figures of the game just over, while signed in: added to the counters,
    // then what the counters hold is uploaded. While they hold another user's
    // figures, the game is sent on its own and theirs are left alone.
    void uploadFinishedGame();

    // ---- server requests (GameManagerRequests.cpp) ---------------------------
    // The method of a request; kUnknownMethod is the HTTP client's catch-all. Every
    // request to the game server is a kPost.
    enum POSTTYPES { kPost = 0, kGet = 1, kUnknownMethod = 2 };
    // Sends one request to the game server: URL = serverBaseAddress() +
    // "/harrowdale/index.php/" + path, the body the JSON text of `body` (none when
    // null), the single header line `header` (none when null), tagged with the path,
    // under which the reply is posted. The log gets the URL and the path, never the
    // header or the body. Each request is also recorded by RequestLog.
    void callWebApi(const char* path, POSTTYPES type, engine::Dictionary* body, engine::String* header);
    // "uat: " + the stored access token: the header line of every request but "user/signup".
    engine::String* getAccessTokenHeader();
    // The response callback of callWebApi, on the main thread: posts the reply's JSON
    // object under the request's tag; a failed request, an error status or a body that
    // is not a JSON object posts the failure dictionary {"resp_code": 0, "resp_det":
    // text 59} instead, so whoever waits always hears back.
    void httpResponseCallBack(engine::HttpClient* client, engine::HttpResponse* response);

    // The user's picture (GameManagerPicture.cpp): fetches `name` from the picture store
    // (the name percent-encoded as one path segment) and saves it, whatever its format,
    // as the JPEG "userImage.jpg" in the writable folder. A failed download or a body
    // that is not a picture leaves the old file as it was. An empty name fetches nothing.
    void downloadImage(const std::string& name);
    void imageRecieved(engine::HttpClient* client, engine::HttpResponse* response);

private:
    // An upload of offline counters sent and not yet answered: its request (held, so
    // its reply can be told apart), the user and the figures it carried.
    struct PendingUpload {
        engine::RefPtr<engine::Ref> request;
        std::string path;
        int userId;
        std::vector<int> figures;  // the "data" elements after the user id
    };
    // Notes an upload that callWebApi sends; other paths are ignored.
    void noteUploadSent(const std::string& path, engine::Dictionary* body, engine::Ref* request);
    // The reply to an upload of `path` has come; a confirmation subtracts what it carried.
    void settleUpload(const std::string& path, bool confirmed);
    bool isUploadWaiting(const std::string& path) const;

    std::vector<PendingUpload> pendingUploads;
    engine::Ref* answeredRequest = nullptr;  // the request whose reply is being posted

public:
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

protected:
    GameManager() = default;
    ~GameManager() override;

private:
    void preloadSounds();
    void registerReplyObservers();
    static std::map<int, SceneFactory>& sceneTable();
    // A new achievements set with nothing earned: the "DATA" entry alone. Autoreleased.
    static engine::Dictionary* achievementSetWithNothingEarned();
    // Holds the popup as the one shown and adds it over the whole of `parent`.
    void presentPopUp(PopUpMessageLayer* popUp, engine::Node* parent);

    engine::RefPtr<engine::Node> currentSceneOpen;  // held, so it never dangles once the director drops it
    SceneTypes currentSceneType = static_cast<SceneTypes>(0);
    SceneTypes previousSceneType = static_cast<SceneTypes>(0);
    engine::AudioEngine* audioEngine = nullptr;
    engine::Dictionary* acheivementsDic = nullptr;
    PopUpMessageLayer* popUpLayer = nullptr;
};
