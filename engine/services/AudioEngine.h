#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/AudioOutput.h"

namespace engine {

// One call made to the sound engine, as the recording backend keeps it.
struct AudioEvent {
    double time = 0.0;   // game time from the time source
    std::string kind;    // "playEffect", "playMusic", "pauseMusic", ...
    std::string file;    // as the caller named it; music events carry the current track
    float volume = 1.f;  // the music or effects volume in force (the new one for "setMusicVolume")
    std::string format;  // preload and play events: "mp3", "wav", "ogg", "unknown", or "missing"
    bool found = false;  // preload and play events: the file exists in the asset folder
};

// Background music and sound effects. Every call is recorded as an AudioEvent (the
// last kRecordedEvents of them: without a reader, on a phone or in the desktop
// window, the recording is a window, not the whole session) and the playing state
// is kept as a player would; the output (silent unless the
// program starts with another) plays what is recorded, for the files that exist.
// A file's format is read from its first bytes, not its name, once per file.
// Main thread only.
class AudioEngine {
public:
    static AudioEngine* sharedEngine();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // releaseData also forgets the track's preload.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // False while paused or stopped.
    bool isBackgroundMusicPlaying() const { return !currentMusic_.empty() && !musicPaused_; }
    // The track that is playing or paused; "" when stopped.
    std::string currentMusic() const { return currentMusic_; }
    bool isBackgroundMusicLooping() const { return !currentMusic_.empty() && musicLoops_; }

    void preloadEffect(const std::string& file);
    // Returns the new effect's id (never 0).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // The ids of looping effects not stopped yet (one-shot effects have no length
    // here, so they are not tracked past their start).
    std::vector<unsigned> loopingEffects() const;
    bool effectsPaused() const { return effectsPaused_; }

    // Volumes are clamped to 0..1; NaN counts as 0.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    static constexpr std::size_t kRecordedEvents = 4096;
    // Returns the recorded events, oldest first, and clears them; `dropped`, when
    // given, gets how many older ones the window let go since the last take.
    std::vector<AudioEvent> takeEvents(std::size_t* dropped = nullptr);
    // In preload order, each file once.
    std::vector<std::string> preloadedMusic() const { return preloadedMusic_; }
    std::vector<std::string> preloadedEffects() const { return preloadedEffects_; }

    // Stamps the events; the director sets it to game time. Until then events read 0.
    void setTimeSource(std::function<double()> source);
    // Back to the state of a fresh engine, for tests; the output stays, silenced.
    void reset();

    // Where the calls are heard; null puts the silent output back. Set where the
    // program starts, before the first sound. The output that goes is silenced and
    // destroyed here, which also closes its device.
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

private:
    AudioEngine();

    void record(const std::string& kind, const std::string& file, float volume);
    // Records a call that names a file; returns the file's full path when it exists, else "".
    std::string recordWithFile(const std::string& kind, const std::string& file, float volume);
    std::string formatOf(const std::string& path, bool* found);

    std::unique_ptr<AudioOutput> output_;
    std::function<double()> timeSource_;
    std::deque<AudioEvent> events_;
    std::size_t droppedEvents_ = 0;
    std::vector<std::string> preloadedMusic_;
    std::vector<std::string> preloadedEffects_;
    std::unordered_map<std::string, std::string> formatCache_;  // full path -> format, for files found
    std::map<unsigned, std::string> loopingEffects_;            // id -> file
    std::string currentMusic_;
    bool musicPaused_ = false;
    bool musicLoops_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
