#pragma once

// The sound output on SDL2_mixer, for the desktop window. Music plays from a copy
// of its file kept in memory; effects are decoded once into memory and mixed on
// kChannels channels, so an effect that finds none free is not heard. It plays what
// SDL2_mixer decodes (WAV, MP3, Ogg); a file it cannot decode is logged once and
// stays silent. The device is SDL's choice (SDL_AUDIODRIVER picks the driver; the
// disk driver writes the mix to a file). One instance at a time, as SDL2_mixer has
// one mixer. Depends on SDL2 and SDL2_mixer; not part of the game library.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioOutput.h"

namespace engine {

class SdlMixerAudioOutput : public AudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 32;

    // Opens the audio device: 44.1 kHz, 16-bit stereo. Null, with the reason, when
    // there is no device or an output is open already.
    static std::unique_ptr<SdlMixerAudioOutput> open(std::string* error);
    // Closes the device (the disk driver's file is complete then).
    ~SdlMixerAudioOutput() override;
    SdlMixerAudioOutput(const SdlMixerAudioOutput&) = delete;
    SdlMixerAudioOutput& operator=(const SdlMixerAudioOutput&) = delete;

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

    // SDL's name for the audio driver in use ("pulseaudio", "alsa", "disk", ...).
    std::string driver() const;
    // Frames (one 16-bit sample per channel) mixed since the device opened, read from
    // any thread. The disk driver writes exactly these, frameBytes() each, so a frame
    // count taken at some moment is where that moment's sound starts in its file.
    std::uint64_t framesMixed() const { return framesMixed_.load(); }
    int frameBytes() const { return frameBytes_; }

private:
    struct Track;   // a music file's bytes and the stream that decodes them
    struct Effect;  // a decoded effect

    explicit SdlMixerAudioOutput(int frameBytes);
    // On SDL's audio thread, after each mix.
    static void countMixedFrames(void* output, unsigned char* stream, int length);

    // Loaded once; null when the file cannot be played (logged the first time).
    Track* music(const std::string& path);
    Effect* effect(const std::string& path);
    void freeAll();

    int frameBytes_;
    std::atomic<std::uint64_t> framesMixed_{0};
    std::map<std::string, std::unique_ptr<Track>> tracks_;
    std::map<std::string, std::unique_ptr<Effect>> effects_;
    std::vector<unsigned> channelEffect_;  // the id last played on each channel
};

}  // namespace engine
