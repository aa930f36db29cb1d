// The host's native methods other than the load hook and the initialiser
// (host/JniEntry.cpp), exported under the JNI names of their Java classes.

#include <jni.h>

#include <string_view>

#include "host/HostNames.h"
#include "host/HostNatives.h"

// The exported names below spell out these classes.
static_assert(std::string_view(harrowdale::kHostActivityClass) == "com/harrowdale/game/HarrowdaleActivity",
              "the activity's natives must be named after kHostActivityClass");
static_assert(std::string_view(harrowdale::kShareResultClass) == "com/harrowdale/game/ShareResultReceiver",
              "the share result native must be named after kShareResultClass");
static_assert(std::string_view(harrowdale::kRendererClass) == "com/harrowdale/game/HarrowdaleRenderer",
              "the renderer's frame native must be named after kRendererClass");

extern "C" {

// static native void changePauseStatus(int value)
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_changePauseStatus(JNIEnv* /*env*/,
                                                                                     jclass /*activity*/, jint value) {
    harrowdale::changePauseStatus(value);
}

// static native void setGoogleLogInStatus(int value)
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_setGoogleLogInStatus(JNIEnv* /*env*/,
                                                                                        jclass /*activity*/,
                                                                                        jint value) {
    harrowdale::setGoogleLogInStatus(value);
}

// static native void onShareResult(int code)
JNIEXPORT void JNICALL Java_com_harrowdale_game_ShareResultReceiver_onShareResult(JNIEnv* /*env*/, jclass /*receiver*/,
                                                                                  jint code) {
    harrowdale::onShareResult(code);
}

// static native void nativeRender()
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeRender(JNIEnv* /*env*/, jclass /*renderer*/) {
    harrowdale::renderFrame();
}

}  // extern "C"
