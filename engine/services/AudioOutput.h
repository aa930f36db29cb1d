#pragma once

#include <string>

namespace engine {

// Where the sound engine's calls are heard. The sound engine records every call and
// keeps the playing state (AudioEngine); an output only turns the calls into sound.
//
// Backends, each in its own file pair, chosen where the program starts:
//   NullAudioOutput      silent, the default (tests, the runner)
//   JniAudioOutput       the Java host's players, in the library a Java VM loads
//   SdlMixerAudioOutput  SDL2_mixer, for the desktop window (engine/desktop/)
//
// A backend provides every function below. The sound engine calls them only for
// files that exist, by full path, and gives volumes already clamped to 0..1.
// Effects carry the sound engine's ids. Main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Background music: one track at a time. Playing a track replaces the one
    // before; a preloaded track is kept until it is released.
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void releaseMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects: several at once. A preloaded effect is kept for the run; one played
    // without a preload is loaded then and kept too.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float volume) = 0;
    // An effect that has ended, or an unknown id, is no error.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Also applies to the effects that are playing.
    virtual void setEffectsVolume(float volume) = 0;

    // Silence, and every preload forgotten: the sound engine's reset.
    virtual void reset() = 0;
};

}  // namespace engine
