package com.harrowdale.game;

/** Reports the outcome of a post to the library: 2000 is a completed Twitter post. */
public class ShareResultReceiver {
    public static native void onShareResult(int code);
}
