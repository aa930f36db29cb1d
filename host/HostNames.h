#pragma once

#include <cstddef>
#include <string_view>

// Names on the Java side of the bridge, in one place.
namespace harrowdale {

// The game's own Java package, as a JNI class path prefix.
constexpr const char* kJavaPackagePath = "com/harrowdale/game";
// The host's activity class, whose static methods the library calls (the game's,
// and the engine's showTextInput and hideTextInput); its static natives are
// changePauseStatus(int), setGoogleLogInStatus(int), the text input's
// onTextInputChanged(String), onTextInputReturn() and onTextInputClosed(), the
// back key's nativeBackPressed() and the life cycle's nativeOnPause() and
// nativeOnResume().
constexpr const char* kHostActivityClass = "com/harrowdale/game/HarrowdaleActivity";
// The renderer class. Its static natives, called on the rendering thread (the main
// thread): nativeInit(int, int) when a surface exists, with its size, and
// nativeRender() once a frame, which runs one frame of the game. Its touch natives,
// called on the UI thread: nativeTouchesBegan, nativeTouchesMoved,
// nativeTouchesEnded and nativeTouchesCancelled, each (int[] ids, float[] xs,
// float[] ys), the pointers of one motion event in window pixels, origin top-left.
constexpr const char* kRendererClass = "com/harrowdale/game/HarrowdaleRenderer";
// The host's sound class, whose static methods play the game's music and effects
// (engine::JniAudioOutput lists them).
constexpr const char* kHostSoundClass = "com/harrowdale/game/HarrowdaleSound";
// The class in the game's package that reports the result of a post, through its
// static native onShareResult(int).
constexpr const char* kShareResultClass = "com/harrowdale/game/ShareResultReceiver";

// True when `exported` is the name the Java VM looks for to find a native method
// of `javaClass`: "Java_", the class path with '_' for '/', '_', the method name.
// Checks at compile time that an exported function is named after its class.
// Names that JNI escapes (with '_' or characters outside ASCII) are not handled.
constexpr bool spellsJavaClass(std::string_view exported, std::string_view javaClass) {
    constexpr std::string_view prefix = "Java_";
    if (exported.substr(0, prefix.size()) != prefix) return false;
    exported.remove_prefix(prefix.size());
    if (exported.size() <= javaClass.size() + 1 || exported[javaClass.size()] != '_') return false;
    for (std::size_t i = 0; i < javaClass.size(); ++i) {
        if (exported[i] != (javaClass[i] == '/' ? '_' : javaClass[i])) return false;
    }
    return true;
}

}  // namespace harrowdale
