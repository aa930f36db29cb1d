// The host's native methods other than the load hook and the initialiser
// (host/JniEntry.cpp), exported under the JNI names of their Java classes.

#include <jni.h>

#include "engine/services/JniSupport.h"
#include "host/HostNames.h"
#include "host/HostNatives.h"

using harrowdale::spellsJavaClass;

extern "C" {

// static native void changePauseStatus(int value)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_changePauseStatus",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_changePauseStatus(JNIEnv* /*env*/,
                                                                                     jclass /*activity*/, jint value) {
    harrowdale::changePauseStatus(value);
}

// static native void setGoogleLogInStatus(int value)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_setGoogleLogInStatus",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_setGoogleLogInStatus(JNIEnv* /*env*/,
                                                                                        jclass /*activity*/,
                                                                                        jint value) {
    harrowdale::setGoogleLogInStatus(value);
}

// static native void onShareResult(int code)
static_assert(spellsJavaClass("Java_com_harrowdale_game_ShareResultReceiver_onShareResult",
                              harrowdale::kShareResultClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_ShareResultReceiver_onShareResult(JNIEnv* /*env*/, jclass /*receiver*/,
                                                                                  jint code) {
    harrowdale::onShareResult(code);
}

// static native void onTextInputChanged(String text)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_onTextInputChanged",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_onTextInputChanged(JNIEnv* env, jclass /*activity*/,
                                                                                      jstring text) {
    harrowdale::onTextInputChanged(engine::JniSupport::toUtf8(env, text));
}

// static native void onTextInputReturn()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_onTextInputReturn",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_onTextInputReturn(JNIEnv* /*env*/,
                                                                                     jclass /*activity*/) {
    harrowdale::onTextInputReturn();
}

// static native void onTextInputClosed()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_onTextInputClosed",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_onTextInputClosed(JNIEnv* /*env*/,
                                                                                     jclass /*activity*/) {
    harrowdale::onTextInputClosed();
}

// static native void nativeRender()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeRender", harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeRender(JNIEnv* /*env*/, jclass /*renderer*/) {
    harrowdale::renderFrame();
}

}  // extern "C"
