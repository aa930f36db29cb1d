package com.harrowdale.game;

/**
 * Stands in for the game's activity: the static methods the library calls, each of
 * which records its call, and the activity's two natives.
 */
public class HarrowdaleActivity {
    public static void cacheAdAtLocation() { HostCalls.record("cacheAdAtLocation", "()V"); }

    public static void loadAdAtLocation() { HostCalls.record("loadAdAtLocation", "()V"); }

    public static void logEvent(String event) { HostCalls.record("logEvent", "(Ljava/lang/String;)V", event); }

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

    /** 1 asks a running level for its pause screen. */
    public static native void changePauseStatus(int value);

    /** The outcome of connectGoogleApiClient. */
    public static native void setGoogleLogInStatus(int value);
}
