/*
 * Forwards each sound command to a static Java method of the host class, chosen by name and JNI
 * signature. The overrides all go through call, which adds the class path and drops the result, so
 * a failed call is not reported to the sound engine.
 */
#include "engine/services/JniAudioOutput.h"

#include "engine/services/JniSupport.h"

namespace engine {

namespace {

// A signature must match the C++ arguments beside it in type and order, because the JNI value
// array carries no types of its own.
constexpr const char* kNone = "()V";
constexpr const char* kPath = "(Ljava/lang/String;)V";
constexpr const char* kVolume = "(F)V";

// The sound engine's ids wrap at 2^32; Java has only signed ints.
int javaId(unsigned id) { return static_cast<int>(id); }

}  // namespace

// Keeps each argument's exact type, since JniSupport picks the JNI conversion by it: a bool must
// arrive as a bool to be sent as Z.
template <typename... Args>
void JniAudioOutput::call(const char* name, const char* signature, const Args&... args) const {
    JniSupport::callStaticVoidMethod(hostClass_.c_str(), name, signature, args...);
}

void JniAudioOutput::preloadMusic(const std::string& path) { call("preloadMusic", kPath, path); }

void JniAudioOutput::releaseMusic(const std::string& path) { call("releaseMusic", kPath, path); }

void JniAudioOutput::playMusic(const std::string& path, bool loop, float volume) {
    call("playMusic", "(Ljava/lang/String;ZF)V", path, loop, volume);
}

void JniAudioOutput::stopMusic() { call("stopMusic", kNone); }

void JniAudioOutput::pauseMusic() { call("pauseMusic", kNone); }

void JniAudioOutput::resumeMusic() { call("resumeMusic", kNone); }

void JniAudioOutput::setMusicVolume(float volume) { call("setMusicVolume", kVolume, volume); }

void JniAudioOutput::preloadEffect(const std::string& path) { call("preloadEffect", kPath, path); }

void JniAudioOutput::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    // The id needs javaId because JniSupport's converter rejects unsigned at compile time. Id
    // 4294967295 reaches Java as -1.
    call("playEffect", "(ILjava/lang/String;ZF)V", javaId(id), path, loop, volume);
}

// The same conversion as in playEffect, so the host sees the same int for the same effect.
void JniAudioOutput::stopEffect(unsigned id) { call("stopEffect", "(I)V", javaId(id)); }

void JniAudioOutput::stopAllEffects() { call("stopAllEffects", kNone); }

void JniAudioOutput::pauseAllEffects() { call("pauseAllEffects", kNone); }

void JniAudioOutput::resumeAllEffects() { call("resumeAllEffects", kNone); }

void JniAudioOutput::setEffectsVolume(float volume) { call("setEffectsVolume", kVolume, volume); }

void JniAudioOutput::reset() { call("reset", kNone); }

}  // namespace engine
