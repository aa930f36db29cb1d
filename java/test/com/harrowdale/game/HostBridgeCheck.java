package com.harrowdale.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Loads the game library into this JVM and drives it as the host does: this thread
 * is the rendering thread (launch and frames), and a second thread calls the
 * natives. Checks what the library calls back. Exits with 1 at the first failed check;
 * an exception that the library left pending surfaces as one thrown by a native.
 *
 * <pre>HostBridgeCheck full | without-logEvent</pre>
 * The argument names the stand-in host on the class path: the full one, or the older
 * one without "logEvent".
 */
public final class HostBridgeCheck {
    private static final String LOG_EVENT = "logEvent (Ljava/lang/String;)V";
    private static final String BRAG = LOG_EVENT + " [\"Brag: Twitter\"]";
    private static final String DAILY_BONUS = LOG_EVENT + " [\"Daily Bonus: Twitter\"]";
    private static final String CACHE_AD = "cacheAdAtLocation ()V []";
    private static final String SHOW_AD = "loadAdAtLocation ()V []";
    private static final int FRAMES_PER_SECOND = 60;

    // The main menu's Play button, on a 1024 x 768 surface, in the host's pixels (origin
    // top-left): above the quit question's two buttons, which show in front of it.
    private static final float PLAY_X = 512;
    private static final float PLAY_Y = 768 - 330;
    // A finger resting where the menu has no button.
    private static final float REST_X = 20;
    private static final float REST_Y = 20;

    private HostBridgeCheck() {}

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 1 || !(args[0].equals("full") || args[0].equals("without-logEvent"))) {
            System.err.println("usage: HostBridgeCheck full | without-logEvent");
            System.exit(2);
        }
        final boolean hasLogEvent = args[0].equals("full");

        System.loadLibrary("harrowdale");
        HarrowdaleRenderer.nativeInit(1024, 768);
        HarrowdaleRenderer.nativeInit(1024, 768);  // a surface made again changes nothing
        render(3);
        HostCalls.take();  // the launch's own calls

        fromHostThread(() -> {
            HarrowdaleActivity.setGoogleLogInStatus(1);
            HarrowdaleActivity.changePauseStatus(1);
            ShareResultReceiver.onShareResult(1);
            ShareResultReceiver.onShareResult(2000);
            ShareResultReceiver.onShareResult(2000);
        });
        check(HostCalls.take().isEmpty(), "the host's natives wait for the next frame");
        render(1);
        // Code 1 earns nothing; the first 2000 brags and grants, the second only brags.
        expect(twitterCalls(HostCalls.take()), hasLogEvent ? List.of(BRAG, DAILY_BONUS, BRAG) : List.of(),
               "the share results' events");

        // Both posts reach the host although the first call throws.
        HostCalls.failing = "logEvent";
        fromHostThread(() -> {
            ShareResultReceiver.onShareResult(2000);
            ShareResultReceiver.onShareResult(2000);
        });
        render(1);
        HostCalls.failing = null;
        expect(twitterCalls(HostCalls.take()), hasLogEvent ? List.of(BRAG, BRAG) : List.of(),
               "the events after a host method threw");

        // No edit box has the focus: the text input's natives are heard and change nothing.
        fromHostThread(() -> {
            HarrowdaleActivity.onTextInputChanged("caf\u00e9 \ud83d\ude00");
            HarrowdaleActivity.onTextInputReturn();
            HarrowdaleActivity.onTextInputClosed();
        });
        render(1);
        check(!HostCalls.take().stream().anyMatch(call -> call.contains("TextInput")),
              "text input without a focused box asks nothing of the host");

        checkTheMainMenu(hasLogEvent);

        render(3);  // frames go on
        System.out.println("HostBridgeCheck " + args[0] + ": passed");
    }

    // After the story of a first launch: the life cycle, the back key and a tap, each
    // through the natives from the host's thread, and the sound they make.
    private static void checkTheMainMenu(boolean hasLogEvent) throws InterruptedException {
        boolean menuOpen = false;
        for (int frame = 0; frame < 40 * FRAMES_PER_SECOND && !menuOpen; ++frame) {
            render(1);
            menuOpen = HostCalls.take().contains(CACHE_AD);
        }
        check(menuOpen, "the main menu opens after the story");
        render(FRAMES_PER_SECOND);  // its buttons pop in
        HostCalls.take();
        check(HarrowdaleSound.take().stream().anyMatch(
                  call -> call.matches("playMusic \\[\".*/openingStory\\.mp3\", true, 1\\.0\\]")),
              "the story's music reaches the host's player, looping, at full volume");

        // The menu's first ad is due 10 s after it opened: not while in the background.
        fromHostThread(HarrowdaleActivity::nativeOnPause);
        check(HarrowdaleSound.take().isEmpty(), "the pause waits for the next frame");
        render(1);
        expect(HarrowdaleSound.take(), List.of("pauseMusic []", "pauseAllEffects []"),
               "the background's sound calls");
        render(12 * FRAMES_PER_SECOND);
        check(HostCalls.take().isEmpty() && HarrowdaleSound.take().isEmpty(),
              "in the background the frame loop stands still");
        fromHostThread(HarrowdaleActivity::nativeOnResume);
        render(1);
        expect(HarrowdaleSound.take(), List.of("resumeMusic []", "resumeAllEffects []"),
               "the foreground's sound calls");
        render(10 * FRAMES_PER_SECOND);
        check(HostCalls.take().contains(SHOW_AD), "back in the foreground the frames go on");

        // The back key asks whether to quit; the question takes the tap that follows.
        fromHostThread(HarrowdaleActivity::nativeBackPressed);
        render(2);
        HarrowdaleSound.take();
        tapPlay();
        render(2);
        check(!HarrowdaleSound.take().stream().anyMatch(HostBridgeCheck::isClick),
              "the quit question the back key opened takes the tap");
        // A second press closes the question; now the tap reaches the button.
        fromHostThread(HarrowdaleActivity::nativeBackPressed);
        render(2);
        tapPlay();
        render(2);
        check(HarrowdaleSound.take().stream().filter(HostBridgeCheck::isClick).count() == 1,
              "a tap on Play clicks, once, at full volume");
        check(!hasLogEvent || HostCalls.take().contains(LOG_EVENT + " [\"Main Menu: Play Button Clicked\"]"),
              "a tap on Play leaves the menu");
    }

    // One finger rests on the screen while another taps Play, as Android reports them.
    private static void tapPlay() throws InterruptedException {
        fromHostThread(() -> {
            HarrowdaleRenderer.nativeTouchesBegan(new int[] {5}, new float[] {REST_X}, new float[] {REST_Y});
            HarrowdaleRenderer.nativeTouchesBegan(new int[] {3}, new float[] {PLAY_X}, new float[] {PLAY_Y});
            HarrowdaleRenderer.nativeTouchesMoved(new int[] {5, 3}, new float[] {REST_X, PLAY_X},
                                                  new float[] {REST_Y, PLAY_Y});
            HarrowdaleRenderer.nativeTouchesEnded(new int[] {3}, new float[] {PLAY_X}, new float[] {PLAY_Y});
            HarrowdaleRenderer.nativeTouchesEnded(new int[] {5}, new float[] {REST_X}, new float[] {REST_Y});
        });
    }

    private static boolean isClick(String call) {
        return call.matches("playEffect \\[\\d+, \".*/button_click_01\\.mp3\", false, 1\\.0\\]");
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) HarrowdaleRenderer.nativeRender();
    }

    private static void fromHostThread(Runnable natives) throws InterruptedException {
        final Throwable[] failure = new Throwable[1];
        Thread host = new Thread(natives, "host");
        host.setUncaughtExceptionHandler((thread, error) -> failure[0] = error);
        host.start();
        host.join();
        if (failure[0] != null) fail("a native called on the host's thread threw " + failure[0]);
    }

    // Other screens may send events of their own meanwhile; these checks read the posts'.
    private static List<String> twitterCalls(List<String> calls) {
        List<String> found = new ArrayList<>();
        for (String call : calls) {
            if (call.startsWith(LOG_EVENT) && call.contains("Twitter")) found.add(call);
        }
        return found;
    }

    private static void expect(List<String> actual, List<String> expected, String what) {
        check(actual.equals(expected), what + ": expected " + expected + ", got " + actual);
    }

    private static void check(boolean condition, String what) {
        if (!condition) fail(what);
    }

    private static void fail(String message) {
        System.err.println("HostBridgeCheck: FAILED: " + message);
        System.exit(1);
    }
}
