// The host's native methods other than the load hook and the initialiser
// (host/JniEntry.cpp), exported under the JNI names of their Java classes.

#include <jni.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/services/JniSupport.h"
#include "host/HostNames.h"
#include "host/HostNatives.h"

using harrowdale::spellsJavaClass;

namespace {

// The fingers of one motion event, as parallel arrays; a finger missing from one
// of them (arrays of unequal length) is left out.
std::vector<harrowdale::HostPointer> pointersOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return {};
    const jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size());
    std::vector<jfloat> y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<harrowdale::HostPointer> pointers(id.size());
    for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] = {id[i], x[i], y[i]};
    return pointers;
}

}  // namespace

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

// static native void nativeBackPressed()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_nativeBackPressed",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_nativeBackPressed(JNIEnv* /*env*/,
                                                                                     jclass /*activity*/) {
    harrowdale::backPressed();
}

// static native void nativeOnPause()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_nativeOnPause",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_nativeOnPause(JNIEnv* /*env*/, jclass /*activity*/) {
    harrowdale::activityPaused();
}

// static native void nativeOnResume()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleActivity_nativeOnResume",
                              harrowdale::kHostActivityClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleActivity_nativeOnResume(JNIEnv* /*env*/,
                                                                                  jclass /*activity*/) {
    harrowdale::activityResumed();
}

// static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesBegan",
                              harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesBegan(JNIEnv* env, jclass /*renderer*/,
                                                                                      jintArray ids, jfloatArray xs,
                                                                                      jfloatArray ys) {
    harrowdale::touchesBegan(pointersOf(env, ids, xs, ys));
}

// static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesMoved",
                              harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesMoved(JNIEnv* env, jclass /*renderer*/,
                                                                                      jintArray ids, jfloatArray xs,
                                                                                      jfloatArray ys) {
    harrowdale::touchesMoved(pointersOf(env, ids, xs, ys));
}

// static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesEnded",
                              harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesEnded(JNIEnv* env, jclass /*renderer*/,
                                                                                      jintArray ids, jfloatArray xs,
                                                                                      jfloatArray ys) {
    harrowdale::touchesEnded(pointersOf(env, ids, xs, ys));
}

// static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys)
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesCancelled",
                              harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeTouchesCancelled(JNIEnv* env,
                                                                                          jclass /*renderer*/,
                                                                                          jintArray ids, jfloatArray xs,
                                                                                          jfloatArray ys) {
    harrowdale::touchesCancelled(pointersOf(env, ids, xs, ys));
}

// static native void nativeRender()
static_assert(spellsJavaClass("Java_com_harrowdale_game_HarrowdaleRenderer_nativeRender", harrowdale::kRendererClass));
JNIEXPORT void JNICALL Java_com_harrowdale_game_HarrowdaleRenderer_nativeRender(JNIEnv* /*env*/, jclass /*renderer*/) {
    harrowdale::renderFrame();
}

}  // extern "C"
