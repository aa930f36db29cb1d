package com.harrowdale.game;

/**
 * Stands in for the game's activity: the static methods the library calls, each of
 * which records its call, and the activity's natives. The natives may be called on any
 * thread (a real host calls them on its UI thread); each only queues its work for the
 * game's next frame.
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

    /**
     * Shows the input field over the game, or brings the shown one up to date: its text, the
     * keyboard (0 any, 1 e-mail address, 2 numeric, 3 phone number, 4 URL, 5 decimal), the input
     * flag (0 password, masked; 1 sensitive, no suggestions; capitals 2 for each word, 3 for each
     * sentence, 4 for every character), the return key (0 default, 1 done, 2 send, 3 search, 4 go)
     * and the maximum length in characters (0 for none). The field answers through
     * onTextInputChanged, onTextInputReturn and onTextInputClosed.
     */
    public static void showTextInput(String text, int keyboard, int inputFlag, int returnKey, int maxLength) {
        // A password is never written down, not even here.
        String shown = inputFlag == 0 ? "*".repeat(text.codePointCount(0, text.length())) : text;
        HostCalls.record("showTextInput", "(Ljava/lang/String;IIII)V", shown, keyboard, inputFlag, returnKey,
                         maxLength);
    }

    public static void hideTextInput() { HostCalls.record("hideTextInput", "()V"); }

    /** The input field's whole text after an edit. */
    public static native void onTextInputChanged(String text);

    /** The return key of the input field. */
    public static native void onTextInputReturn();

    /** The player closed the input field without the return key. */
    public static native void onTextInputClosed();

    /** 1 asks a running level for its pause screen. */
    public static native void changePauseStatus(int value);

    /** The outcome of connectGoogleApiClient. */
    public static native void setGoogleLogInStatus(int value);

    /** The back key, from onBackPressed. */
    public static native void nativeBackPressed();

    /**
     * From onPause: the game stops its frame loop and its sound. The renderer goes on calling
     * nativeRender meanwhile (the frames then cost nothing): the pause reaches the game on the
     * next frame, and so does the resume.
     */
    public static native void nativeOnPause();

    /** From onResume: the frame loop and the sound start again. */
    public static native void nativeOnResume();
}
