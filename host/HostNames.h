#pragma once

// Names on the Java side of the bridge, in one place.
namespace harrowdale {

// The game's own Java package, as a JNI class path prefix.
constexpr const char* kJavaPackagePath = "com/harrowdale/game";
// The host's activity class, whose static methods the library calls; its static
// natives are changePauseStatus(int) and setGoogleLogInStatus(int).
constexpr const char* kHostActivityClass = "com/harrowdale/game/HarrowdaleActivity";
// The renderer class. Its static natives, called on the rendering thread (the main
// thread): nativeInit(int, int) when a surface exists, with its size, and
// nativeRender() once a frame, which runs one frame of the game.
constexpr const char* kRendererClass = "com/harrowdale/game/HarrowdaleRenderer";
// The class in the game's package that reports the result of a post, through its
// static native onShareResult(int).
constexpr const char* kShareResultClass = "com/harrowdale/game/ShareResultReceiver";

}  // namespace harrowdale
