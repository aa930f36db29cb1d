#pragma once

#include <string>

// The library's calls into the host: static void methods of the host's activity
// class (host/HostNames.h), each looked up by name and JNI signature when called.
// A host without the method is skipped without a word. Without a Java VM (the runner,
// the tests) the calls go to HostCallRecorder instead. Main thread only.
class ChartboostFlurryBridge {
public:
    ChartboostFlurryBridge() = delete;

    // "()V": pre-loads an interstitial ad.
    static void cacheAdAtLocation();
    // "()V": shows the interstitial ad.
    static void loadAdAtLocation();
    // "(Ljava/lang/String;)V": one analytics event.
    static void logEvent(const std::string& event);
    // "(Ljava/lang/String;)V": posts the text on Facebook.
    static void sendFacebook(const std::string& text);
    // "(Ljava/lang/String;)V": opens the link.
    static void openUrl(const std::string& url);
    // "(Ljava/lang/String;)V": posts the text on Twitter; the host reports the
    // outcome through the share result native.
    static void sendTweet(const std::string& text);
    // "()V": signs in to the games service; the host reports the outcome through
    // setGoogleLogInStatus.
    static void connectGoogleApiClient();
    // "(I)V": an earned achievement, 1 to 51.
    static void sendAchievementUpdateGoogle(int achievement);
    // "(II)V": a score for a leaderboard, 1 to 4.
    static void sendScoreUpdate(int leaderboard, int value);
    // "(I)V": opens a leaderboard.
    static void showLeaderBoard(int leaderboard);
    // "()V": opens the games service's achievements screen.
    static void showAchievments();
};
