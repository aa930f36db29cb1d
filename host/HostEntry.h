#pragma once

#include <jni.h>

// The library's entries, as the host calls them. The JNI-exported functions
// (host/JniEntry.cpp) forward here; the runner calls these directly.

namespace harrowdale {

constexpr jint kJniVersion = JNI_VERSION_1_4;

// The load hook: hands the Java VM to the engine's JNI support, which keeps it for
// the library's calls into the host, and returns the JNI version the library needs.
// With a VM, typed text comes from the host's own input field (engine::JniKeyboard)
// and the sound goes to the host's players (engine::JniAudioOutput). A null VM (the
// runner has none) is not handed on and leaves the one kept before.
jint onLoad(JavaVM* vm);

// The renderer's initialiser, called whenever a drawing surface has been created.
// When an OpenGL ES context is current it draws with it: the first time the
// director gets an OpenGL ES renderer, and later calls (a surface made again, on
// Android with a new context after the app was in the background) have that
// renderer make its objects again; without a context the game stays headless.
// While the director has no view, it sets the window size to the surface, creates
// the application object (once per process) and runs it, which launches the game;
// once the launch has given the director its view, later calls do nothing more.
void nativeInit(int width, int height);

}  // namespace harrowdale
