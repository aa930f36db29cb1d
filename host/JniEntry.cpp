// The functions the Java VM finds by name: the load hook, and the renderer's native
// initialiser, called when a drawing surface has been created.

#include <jni.h>

#include "host/HostEntry.h"
#include "host/HostNames.h"

using harrowdale::spellsJavaClass;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return harrowdale::onLoad(vm); }

// static native void nativeInit(int width, int height)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeInit", harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeInit(JNIEnv* /*env*/, jclass /*renderer*/,
                                                                              jint width, jint height) {
    harrowdale::nativeInit(width, height);
}

}  // extern "C"
