package com.harrowdale.game;

/**
 * The renderer's natives. A real host calls nativeInit and nativeRender from its drawing
 * surface's renderer, on the rendering thread, which is the game's main thread: nativeInit
 * when a surface has been created, nativeRender for every frame drawn. It calls the touch
 * natives from the surface's onTouchEvent, on the UI thread; each queues its work for the
 * next frame.
 */
public class HarrowdaleRenderer {
    /** Launches the game on the first surface; later calls do nothing. */
    public static native void nativeInit(int width, int height);

    /** Runs one frame of the game. */
    public static native void nativeRender();

    /*
     * One motion event each: the pointer ids of its fingers and their places in the surface's
     * pixels, origin top-left, as the event gives them (getPointerId, getX, getY). A finger goes
     * down (ACTION_DOWN, ACTION_POINTER_DOWN) and lifts (ACTION_UP, ACTION_POINTER_UP) alone;
     * a move (ACTION_MOVE) names every finger down, a cancel (ACTION_CANCEL) every finger taken
     * away. A finger that is not down is dropped, as is a touch before the first surface.
     */

    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
}
