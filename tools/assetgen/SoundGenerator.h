#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Waveform {
    Tone,   // a note with a soft overtone
    Sweep,  // a note gliding from one pitch to another
    Noise,  // a hiss, the same for the same name
};

struct SoundSettings {
    Waveform wave = Waveform::Tone;
    float from = 440.f;  // Hz
    float to = 440.f;    // Hz
    float seconds = 0.2f;

    // Reads "tone HZ SECONDS", "sweep FROM_HZ TO_HZ SECONDS" or "noise SECONDS".
    static bool parse(const std::vector<std::string>& args, SoundSettings& out, std::string& error);
};

// Short mono clips at 44.1 kHz: WAV as 16-bit PCM, MP3 encoded by Debian's `lame`.
class SoundGenerator {
public:
    static constexpr int kSampleRate = 44100;

    // The clip's samples. `seed` varies the noise; `semitones` raises the pitch (numbered series climb).
    static std::vector<int16_t> synthesize(const SoundSettings& settings, uint32_t seed, int semitones);
    static std::string toWav(const std::vector<int16_t>& samples);
    // Encodes through `lame` using `scratch` (a file path prefix) for its input and output.
    // Empty, with `error` set, when lame is missing or fails.
    static std::string toMp3(const std::vector<int16_t>& samples, const std::string& scratch, std::string& error);
};

}  // namespace assetgen
