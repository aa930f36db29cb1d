/*
 * Keeps a log of calls and a picture of what is playing, and forwards the calls to an output.
 * Calls that name a file go through recordWithFile, which resolves the path, detects the format
 * and returns an empty path for a file that is not found; the output is then not asked to load or
 * play it. The playing state follows the calls even so, and a missing track still becomes the
 * current music.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/services/FileUtils.h"
#include "engine/services/NullAudioOutput.h"

namespace engine {

namespace {

// NaN needs its own test because std::clamp would hand it back unchanged.
float clampVolume(float volume) { return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }

// Reads three bytes, so the caller checks the length first. FF FB 90 passes: the 11 sync bits are
// set, version is 3, layer 1, bitrate 9 and rate 0.
bool isMpegFrameHeader(const unsigned char* b) {
    const bool sync = b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
    const unsigned version = (b[1] >> 3) & 3;  // 1 is reserved
    const unsigned layer = (b[1] >> 1) & 3;    // 0 is reserved
    const unsigned bitrate = b[2] >> 4;        // 15 is invalid
    const unsigned rate = (b[2] >> 2) & 3;     // 3 is reserved
    return sync && version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// n is the count of bytes really read, and each test checks it before comparing. RIFF alone is not
// enough, as other kinds of file use that container; the WAVE tag ends at byte 12, which sets the
// header size read in formatOf.
std::string formatOfHeader(const unsigned char* b, std::size_t n) {
    if (n >= 3 && std::memcmp(b, "ID3", 3) == 0) return "mp3";
    if (n >= 3 && isMpegFrameHeader(b)) return "mp3";
    if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0) return "wav";
    if (n >= 4 && std::memcmp(b, "OggS", 4) == 0) return "ogg";
    return "unknown";
}

void addOnce(std::vector<std::string>& list, const std::string& file) {
    if (std::find(list.begin(), list.end(), file) == list.end()) list.push_back(file);
}

}  // namespace

// Never destroyed, like the other shared services, so it outlives whatever uses it at exit.
AudioEngine* AudioEngine::sharedEngine() {
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

// The output must exist before reset() runs, because reset() calls it.
AudioEngine::AudioEngine() : output_(std::make_unique<NullAudioOutput>()) { reset(); }

void AudioEngine::reset() {
    output_->reset();
    timeSource_ = [] { return 0.0; };
    events_.clear();
    droppedEvents_ = 0;
    preloadedMusic_.clear();
    preloadedEffects_.clear();
    formatCache_.clear();
    loopingEffects_.clear();
    currentMusic_.clear();
    musicPaused_ = false;
    musicLoops_ = false;
    effectsPaused_ = false;
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    // Ids start over, so one kept from before a reset may come to name a different effect.
    nextEffectId_ = 1;
}

void AudioEngine::setTimeSource(std::function<double()> source) {
    // record() calls the source without a check, and calling an empty std::function throws, so an
    // empty one is replaced by a clock that reads 0.
    timeSource_ = source ? std::move(source) : [] { return 0.0; };
}

void AudioEngine::setOutput(std::unique_ptr<AudioOutput> output) {
    output_->reset();
    // The new output is not told the current track or volumes here.
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

// Only files found are cached, so a missing one is looked for again on the next call, while a
// known one is not checked again until reset().
std::string AudioEngine::formatOf(const std::string& path, bool* found) {
    const auto cached = formatCache_.find(path);
    if (cached != formatCache_.end()) {
        *found = true;
        return cached->second;
    }
    *found = false;
    if (!FileUtils::sharedFileUtils()->isFileExist(path)) return "missing";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "missing";
    unsigned char header[12] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than the header gives a smaller count; an empty one is found, with format
    // "unknown".
    const std::string format = formatOfHeader(header, static_cast<std::size_t>(in.gcount()));
    *found = true;
    formatCache_.emplace(path, format);
    return format;
}

void AudioEngine::record(const std::string& kind, const std::string& file, float volume) {
    AudioEvent event;
    event.time = timeSource_();
    event.kind = kind;
    event.file = file;
    event.volume = volume;
    // Makes room before adding: with 4096 events held, the next one pushes out the oldest and the
    // dropped count rises by 1.
    if (events_.size() == kRecordedEvents) {
        events_.pop_front();
        ++droppedEvents_;
    }
    events_.push_back(std::move(event));
}

std::string AudioEngine::recordWithFile(const std::string& kind, const std::string& file, float volume) {
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    record(kind, file, volume);
    // record() has just added this event and nothing is added before the return, so the reference
    // stays valid.
    AudioEvent& event = events_.back();
    event.format = formatOf(path, &event.found);
    return event.found ? path : std::string();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    addOnce(preloadedMusic_, file);
    const std::string path = recordWithFile("preloadMusic", file, musicVolume_);
    if (!path.empty()) output_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    currentMusic_ = file;
    musicPaused_ = false;
    musicLoops_ = loop;
    const std::string path = recordWithFile("playMusic", file, musicVolume_);
    // A track that cannot be played still ends the one before.
    if (path.empty()) {
        output_->stopMusic();
    } else {
        output_->playMusic(path, loop, musicVolume_);
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopMusic", currentMusic_, musicVolume_);
    output_->stopMusic();
    if (releaseData) {
        preloadedMusic_.erase(std::remove(preloadedMusic_.begin(), preloadedMusic_.end(), currentMusic_),
                              preloadedMusic_.end());
        if (!currentMusic_.empty()) {
            output_->releaseMusic(FileUtils::sharedFileUtils()->fullPathForFilename(currentMusic_));
        }
    }
    // Cleared last, since the event, the preload list and the release above all need the name.
    currentMusic_.clear();
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseMusic", currentMusic_, musicVolume_);
    output_->pauseMusic();
    // With no track there is nothing to pause, so the flag stays false.
    if (!currentMusic_.empty()) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeMusic", currentMusic_, musicVolume_);
    output_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::preloadEffect(const std::string& file) {
    addOnce(preloadedEffects_, file);
    const std::string path = recordWithFile("preloadEffect", file, effectsVolume_);
    if (!path.empty()) output_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextEffectId_++;
    // After the largest unsigned value the counter wraps to 0, which is skipped. The id is handed
    // out, and a looping effect listed, even when the file is missing.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    if (loop) loopingEffects_.emplace(id, file);
    const std::string path = recordWithFile("playEffect", file, effectsVolume_);
    if (!path.empty()) output_->playEffect(id, path, loop, effectsVolume_);
    return id;
}

// Makes no event. An id that is not in the looping list, such as a one-shot's, still reaches the
// output.
void AudioEngine::stopEffect(unsigned id) {
    loopingEffects_.erase(id);
    output_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects", std::string(), effectsVolume_);
    output_->stopAllEffects();
    // The paused flag is left as it was; only resumeAllEffects() or reset() clears it.
    loopingEffects_.clear();
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects", std::string(), effectsVolume_);
    output_->pauseAllEffects();
    effectsPaused_ = true;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects", std::string(), effectsVolume_);
    output_->resumeAllEffects();
    effectsPaused_ = false;
}

std::vector<unsigned> AudioEngine::loopingEffects() const {
    std::vector<unsigned> ids;
    // The map is ordered by id, so the ids come out ascending.
    for (const auto& effect : loopingEffects_) ids.push_back(effect.first);
    return ids;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored before recording, so the event carries the clamped new volume: 1.5 is logged as 1.
    musicVolume_ = clampVolume(volume);
    record("setMusicVolume", currentMusic_, musicVolume_);
    output_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Unlike the music volume, this change makes no event.
    output_->setEffectsVolume(effectsVolume_);
}

std::vector<AudioEvent> AudioEngine::takeEvents(std::size_t* dropped) {
    std::vector<AudioEvent> events(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    if (dropped) *dropped = droppedEvents_;
    // The count restarts even when the caller passed no pointer for it, so that number is then
    // gone.
    droppedEvents_ = 0;
    return events;
}

}  // namespace engine
