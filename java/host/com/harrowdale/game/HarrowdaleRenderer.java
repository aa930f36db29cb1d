package com.harrowdale.game;

/**
 * The renderer's natives. A real host calls them from its drawing surface's renderer,
 * on the rendering thread, which is the game's main thread: nativeInit when a surface
 * has been created, nativeRender for every frame drawn.
 */
public class HarrowdaleRenderer {
    /** Launches the game on the first surface; later calls do nothing. */
    public static native void nativeInit(int width, int height);

    /** Runs one frame of the game. */
    public static native void nativeRender();
}
