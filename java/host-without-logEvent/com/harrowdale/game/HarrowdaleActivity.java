package com.harrowdale.game;

/**
 * The activity of an older host, built without "logEvent": the library must skip
 * its analytics calls without a word and go on.
 */
public class HarrowdaleActivity {
    public static void cacheAdAtLocation() { HostCalls.record("cacheAdAtLocation", "()V"); }

    public static void loadAdAtLocation() { HostCalls.record("loadAdAtLocation", "()V"); }

    public static void sendFacebook(String text) { HostCalls.record("sendFacebook", "(Ljava/lang/String;)V", text); }

    public static void openUrl(String url) { HostCalls.record("openUrl", "(Ljava/lang/String;)V", url); }

    public static void sendTweet(String text) { HostCalls.record("sendTweet", "(Ljava/lang/String;)V", text); }

    public static void connectGoogleApiClient() { HostCalls.record("connectGoogleApiClient", "()V"); }

    public static void sendAchievementUpdateGoogle(int achievement) {
        HostCalls.record("sendAchievementUpdateGoogle", "(I)V", achievement);
    }

    public static void sendScoreUpdate(int leaderboard, int value) {
        HostCalls.record("sendScoreUpdate", "(II)V", leaderboard, value);
    }

    public static void showLeaderBoard(int leaderboard) { HostCalls.record("showLeaderBoard", "(I)V", leaderboard); }

    public static void showAchievments() { HostCalls.record("showAchievments", "()V"); }

    public static native void changePauseStatus(int value);

    public static native void setGoogleLogInStatus(int value);
}
