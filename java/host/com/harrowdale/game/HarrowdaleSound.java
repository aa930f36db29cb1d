package com.harrowdale.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's sound player: the static methods the library calls for its music
 * and effects, each of which records its call. A real host plays the effects with a sound pool
 * and the music with a media player. Paths are the asset files' full paths, volumes 0 to 1;
 * an effect's id is the library's, to stop it by later.
 */
public final class HarrowdaleSound {
    private static final List<String> calls = new ArrayList<>();

    private HarrowdaleSound() {}

    public static void preloadMusic(String path) { record("preloadMusic", path); }

    public static void releaseMusic(String path) { record("releaseMusic", path); }

    /** Replaces the track that plays, if any. */
    public static void playMusic(String path, boolean loop, float volume) { record("playMusic", path, loop, volume); }

    public static void stopMusic() { record("stopMusic"); }

    public static void pauseMusic() { record("pauseMusic"); }

    public static void resumeMusic() { record("resumeMusic"); }

    public static void setMusicVolume(float volume) { record("setMusicVolume", volume); }

    public static void preloadEffect(String path) { record("preloadEffect", path); }

    public static void playEffect(int id, String path, boolean loop, float volume) {
        record("playEffect", id, path, loop, volume);
    }

    public static void stopEffect(int id) { record("stopEffect", id); }

    public static void stopAllEffects() { record("stopAllEffects"); }

    public static void pauseAllEffects() { record("pauseAllEffects"); }

    public static void resumeAllEffects() { record("resumeAllEffects"); }

    /** Also applies to the effects that are playing. */
    public static void setEffectsVolume(float volume) { record("setEffectsVolume", volume); }

    /** Silence, and every preload forgotten. */
    public static void reset() { record("reset"); }

    /** Keeps the call as {@code name [arguments]}, texts quoted. */
    private static synchronized void record(String name, Object... arguments) {
        StringBuilder call = new StringBuilder(name).append(" [");
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) call.append(", ");
            Object argument = arguments[i];
            call.append(argument instanceof String ? "\"" + argument + "\"" : String.valueOf(argument));
        }
        calls.add(call.append(']').toString());
    }

    /** The calls made since the last take, oldest first. */
    static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
