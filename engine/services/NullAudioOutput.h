#pragma once

// The silent sound output: every call is taken and nothing is heard. The default,
// so tests and the runner need no audio device; what would be heard is
// still in the sound engine's recording. No dependencies.

#include <string>

#include "engine/services/AudioOutput.h"

namespace engine {

class NullAudioOutput : public AudioOutput {
public:
    void preloadMusic(const std::string&) override {}
    void releaseMusic(const std::string&) override {}
    void playMusic(const std::string&, bool, float) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}

    void preloadEffect(const std::string&) override {}
    void playEffect(unsigned, const std::string&, bool, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

    void reset() override {}
};

}  // namespace engine
