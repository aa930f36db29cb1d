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

        render(3);  // frames go on
        System.out.println("HostBridgeCheck " + args[0] + ": passed");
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
