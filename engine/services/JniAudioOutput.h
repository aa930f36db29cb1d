#pragma once

// Sound through the Java host: each call of the sound engine goes to a static
// method of a host class, through JniSupport, on the thread that runs the frames.
// The host plays with the platform's own players (on Android a sound pool for the
// effects and a media player for the music). A host without one of the methods
// skips that call without a word; one without the class is silent. Depends on
// JNI only (jni.h), and on a Java VM handed over by the load hook.
//
// The host class's methods, each static and void:
//
//   preloadMusic(String path)                                   (Ljava/lang/String;)V
//   releaseMusic(String path)                                   (Ljava/lang/String;)V
//   playMusic(String path, boolean loop, float volume)          (Ljava/lang/String;ZF)V
//   stopMusic(), pauseMusic(), resumeMusic()                    ()V
//   setMusicVolume(float volume)                                (F)V
//   preloadEffect(String path)                                  (Ljava/lang/String;)V
//   playEffect(int id, String path, boolean loop, float volume) (ILjava/lang/String;ZF)V
//   stopEffect(int id)                                          (I)V
//   stopAllEffects(), pauseAllEffects(), resumeAllEffects()     ()V
//   setEffectsVolume(float volume)                              (F)V
//   reset()                                                     ()V
//
// Paths are the asset files' full paths, as the engine found them; volumes are
// 0..1. An effect's id is the sound engine's, as a Java int (after 2^31 effects
// it reads negative); the host keeps its own player's handle for it. reset
// silences everything and forgets every preload.

#include <string>
#include <utility>

#include "engine/services/AudioOutput.h"

namespace engine {

class JniAudioOutput : public AudioOutput {
public:
    // `hostClass` is the host class's path, as "com/example/Sound".
    explicit JniAudioOutput(std::string hostClass) : hostClass_(std::move(hostClass)) {}

    void preloadMusic(const std::string& path) override;
    void releaseMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop, float volume) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    void reset() override;

private:
    template <typename... Args>
    void call(const char* name, const char* signature, const Args&... args) const;

    const std::string hostClass_;
};

}  // namespace engine
