/*
 * Plays music and effects through SDL2_mixer's single global mixer. open starts SDL audio, the
 * decoders and the device in that order, and the destructor shuts them down again. Music and
 * effects are loaded on first use or by a preload, then kept in maps by path; failed loads are
 * kept as well. Effects are started on whichever channel is free, and channelEffect_ links the
 * caller's ids to those channels. SDL's audio thread touches the object only through
 * countMixedFrames.
 */
#include "engine/desktop/SdlMixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr int kOutputChannels = 2;  // stereo
constexpr int kChunkFrames = 1024;  // about 23 ms a mix at 44.1 kHz

// True from a successful open until that output is destroyed; it guards the one mixer.
bool outputOpen = false;

// Maps 0..1 to SDL2_mixer's 0..128, so 0.5 gives 64. Volumes must not be negative: SDL2_mixer
// takes a negative value as a query and changes nothing.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

bool readFile(const std::string& path, std::vector<char>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// The readers are closed here, not by SDL2_mixer, which leaves some open when a
// file cannot be decoded.
struct SdlMixerAudioOutput::Track {
    std::vector<char> bytes;  // the stream reads them while it plays
    SDL_RWops* reader = nullptr;
    Mix_Music* music = nullptr;

    ~Track() {
        // The order matters: the music still reads through the reader, and the reader from
        // `bytes`, which is destroyed after this body.
        if (music) Mix_FreeMusic(music);  // halts it first when it plays
        if (reader) SDL_RWclose(reader);
    }
};

struct SdlMixerAudioOutput::Effect {
    Mix_Chunk* chunk = nullptr;

    ~Effect() {
        if (chunk) Mix_FreeChunk(chunk);  // halts the channels that play it
    }
};

std::unique_ptr<SdlMixerAudioOutput> SdlMixerAudioOutput::open(std::string* error) {
    if (outputOpen) {
        *error = "a sound output is open already";
        return nullptr;
    }
    // SDL counts subsystem starts; the device failure below and the destructor each give this one
    // back.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // The decoders the game's files need; WAV needs none.
    const int decoders = MIX_INIT_MP3 | MIX_INIT_OGG;
    // A missing decoder is not fatal, since files in the other formats still play.
    if ((Mix_Init(decoders) & decoders) != decoders) log("sound: some decoders are missing: %s", Mix_GetError());
    // No changes allowed: SDL converts for the device, so the mix always has this format.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        *error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL2_mixer starts with eight channels. The count must match the size of channelEffect_,
    // which is indexed by channel.
    Mix_AllocateChannels(kChannels);
    outputOpen = true;
    // Two channels of two bytes each make a frame of 4 bytes.
    std::unique_ptr<SdlMixerAudioOutput> output(new SdlMixerAudioOutput(kOutputChannels * 2));
    Mix_SetPostMix(&SdlMixerAudioOutput::countMixedFrames, output.get());
    return output;
}

SdlMixerAudioOutput::SdlMixerAudioOutput(int frameBytes) : frameBytes_(frameBytes), channelEffect_(kChannels, 0) {}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    // Unhooked first, so that the audio thread no longer uses this object while it is taken apart.
    Mix_SetPostMix(nullptr, nullptr);
    // Music and chunks must be freed while the mixer is still open.
    freeAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    outputOpen = false;
}

void SdlMixerAudioOutput::countMixedFrames(void* output, unsigned char* /*stream*/, int length) {
    auto* self = static_cast<SdlMixerAudioOutput*>(output);
    // The length is in bytes: 4096 bytes of 4-byte frames count as 1024. The counter is atomic
    // because other threads read it.
    self->framesMixed_ += static_cast<std::uint64_t>(length / self->frameBytes_);
}

std::string SdlMixerAudioOutput::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

// ---- music -----------------------------------------------------------------

SdlMixerAudioOutput::Track* SdlMixerAudioOutput::music(const std::string& path) {
    auto known = tracks_.find(path);
    if (known == tracks_.end()) {
        auto track = std::make_unique<Track>();
        if (!readFile(path, &track->bytes)) {
            log("sound: cannot read %s", path.c_str());
        } else if ((track->reader = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size())))) {
            // The 0 leaves the reader with the Track, which has to keep it open as long as the
            // music streams from it.
            track->music = Mix_LoadMUS_RW(track->reader, 0);
            if (!track->music) log("sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
        }
        // A failed track is stored too, so later calls neither read the file nor log again until
        // releaseMusic or a reset drops the entry. Moving the pointer leaves the Track, and the
        // bytes its reader points to, in place.
        known = tracks_.emplace(path, std::move(track)).first;
    }
    return known->second->music ? known->second.get() : nullptr;
}

void SdlMixerAudioOutput::preloadMusic(const std::string& path) { music(path); }

// Erasing destroys the Track, so music that is playing from it stops.
void SdlMixerAudioOutput::releaseMusic(const std::string& path) { tracks_.erase(path); }

void SdlMixerAudioOutput::playMusic(const std::string& path, bool loop, float volume) {
    // Halted before the lookup, so the old music ends even when the new file cannot be played.
    Mix_HaltMusic();
    Track* track = music(path);
    if (!track) return;
    Mix_VolumeMusic(mixerVolume(volume));
    // -1 repeats without end; 0 plays it once through.
    if (Mix_PlayMusic(track->music, loop ? -1 : 0) != 0) {
        log("sound: cannot play %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioOutput::stopMusic() { Mix_HaltMusic(); }

void SdlMixerAudioOutput::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioOutput::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudioOutput::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

// ---- effects ---------------------------------------------------------------

SdlMixerAudioOutput::Effect* SdlMixerAudioOutput::effect(const std::string& path) {
    auto known = effects_.find(path);
    if (known == effects_.end()) {
        auto effect = std::make_unique<Effect>();
        if (SDL_RWops* reader = SDL_RWFromFile(path.c_str(), "rb")) {
            effect->chunk = Mix_LoadWAV_RW(reader, 0);
            // Closed at once, unlike a track's reader, because the chunk is fully decoded by now.
            SDL_RWclose(reader);
        }
        if (!effect->chunk) log("sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
        // As with music, a failure is remembered and logged only once.
        known = effects_.emplace(path, std::move(effect)).first;
    }
    return known->second->chunk ? known->second.get() : nullptr;
}

void SdlMixerAudioOutput::preloadEffect(const std::string& path) { effect(path); }

void SdlMixerAudioOutput::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    Effect* sound = effect(path);
    if (!sound) return;
    // The first -1 asks for any free channel, the second repeats the sound without end.
    const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel is busy
    // A channel keeps the volume of its previous effect, so it is set for every play.
    Mix_Volume(channel, mixerVolume(volume));
    // Overwrites the id of the finished effect, which stopEffect then no longer finds on this
    // channel.
    channelEffect_[static_cast<std::size_t>(channel)] = id;
}

// An id may still stand on a channel whose effect has ended; halting an idle channel does nothing.
void SdlMixerAudioOutput::stopEffect(unsigned id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel that has moved on to another effect keeps playing it.
        if (channelEffect_[static_cast<std::size_t>(channel)] == id) Mix_HaltChannel(channel);
    }
}

void SdlMixerAudioOutput::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlMixerAudioOutput::pauseAllEffects() { Mix_Pause(-1); }

void SdlMixerAudioOutput::resumeAllEffects() { Mix_Resume(-1); }

// Reaches every channel now, but each later playEffect sets its own volume again.
void SdlMixerAudioOutput::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

// ---- reset -----------------------------------------------------------------

void SdlMixerAudioOutput::freeAll() {
    // Everything is silenced before the data it plays from is freed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    tracks_.clear();
    effects_.clear();
    channelEffect_.assign(kChannels, 0);
}

void SdlMixerAudioOutput::reset() {
    freeAll();
    // Undoes pauses and volume changes as well, so that they do not carry over to what plays next.
    Mix_ResumeMusic();
    Mix_Resume(-1);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_Volume(-1, MIX_MAX_VOLUME);
}

}  // namespace engine
