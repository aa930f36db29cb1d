/*
 * Turns a short text description of a sound into samples, and the samples into WAV or MP3 bytes.
 * Parsed settings go to synthesize, whose 16-bit samples feed either toWav or toMp3; toMp3 calls
 * toWav itself, since lame is given a WAV file to read. No state is kept between calls, so equal
 * settings, seed and semitones give equal samples. Only the MP3 path touches the disk and starts a
 * process.
 */
#include "tools/assetgen/SoundGenerator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Accepts a word only when strtof uses all of it, so an empty word and 440Hz both fail. The range
// test is negated as a whole so that nan, which fails every comparison, is refused too.
bool parseNumber(const std::string& word, float low, float high, float& out) {
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !(v >= low && v <= high)) return false;
    out = v;
    return true;
}

// Lowest byte first whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void putLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(f);
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs a program found on PATH with stdin from /dev/null; its exit status, or -1 with errno-style `spawnError`.
int run(const std::vector<std::string>& argv, int& spawnError) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, and on failure there is no child to wait for.
    spawnError = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child killed by a signal has no exit status and gives -1 while spawnError stays 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A failed parse can leave out partly changed: tone 440 99 sets the wave and both pitches, then
// fails on the length.
bool SoundSettings::parse(const std::vector<std::string>& args, SoundSettings& out, std::string& error) {
    const char* usage = "a sound is 'tone HZ SECONDS', 'sweep FROM_HZ TO_HZ SECONDS' or 'noise SECONDS'";
    const std::string wave = args.empty() ? "" : args[0];
    bool fine = false;
    if (wave == "tone" && args.size() == 3) {
        out.wave = Waveform::Tone;
        fine = parseNumber(args[1], 20.f, 20000.f, out.from) && parseNumber(args[2], 0.01f, 30.f, out.seconds);
        out.to = out.from;
    } else if (wave == "sweep" && args.size() == 4) {
        out.wave = Waveform::Sweep;
        fine = parseNumber(args[1], 20.f, 20000.f, out.from) && parseNumber(args[2], 20.f, 20000.f, out.to) &&
               parseNumber(args[3], 0.01f, 30.f, out.seconds);
    } else if (wave == "noise" && args.size() == 2) {
        out.wave = Waveform::Noise;
        fine = parseNumber(args[1], 0.01f, 30.f, out.seconds);
    }
    if (!fine) error = std::string(usage) + " (20 to 20000 Hz, 0.01 to 30 s)";
    return fine;
}

std::vector<int16_t> SoundGenerator::synthesize(const SoundSettings& settings, uint32_t seed, int semitones) {
    const std::size_t count = static_cast<std::size_t>(std::lround(settings.seconds * kSampleRate));
    // Twelve semitones double the pitch. Noise ignores the shift.
    const double shift = std::pow(2.0, semitones / 12.0);
    const double from = settings.from * shift, to = settings.to * shift;
    // The music and two effects at their peaks still sum below full scale.
    constexpr double kLevel = 0.3;
    const double attack = 0.005 * kSampleRate;
    // The cap of a quarter of the clip matters for short ones: 0.01 s is 441 samples and fades
    // over 110.25 instead of 1323.
    const double release = std::min(0.03 * kSampleRate, count * 0.25);

    std::vector<int16_t> samples(count);
    double phase = 0.0;
    // Xorshift can never leave zero, so a zero seed is replaced by a fixed nonzero one.
    uint32_t state = seed ? seed : 0x9E3779B9u;
    double smoothed = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        double v = 0.0;
        if (settings.wave == Waveform::Noise) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double white = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
            smoothed += 0.35 * (white - smoothed);
            v = smoothed * 1.6;
        } else {
            // The glide is even in pitch, not in Hz: 200 to 800 Hz passes 400 Hz halfway. For a
            // tone the ratio is 1 throughout.
            const double freq = from * std::pow(to / from, t);
            // The phase is summed step by step because the frequency changes; this keeps the wave
            // continuous.
            phase += 2.0 * kPi * freq / kSampleRate;
            v = 0.75 * std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        }
        const double envelope = std::min({1.0, (i + 1) / attack, (count - i) / release});
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(v * envelope * kLevel, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

std::string SoundGenerator::toWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36. One second has 88200 data bytes, so the field holds 88236.
    putLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);               // fmt chunk size
    putLE(out, 1, 2);                // PCM
    putLE(out, 1, 2);                // mono
    putLE(out, kSampleRate, 4);      // frames per second
    putLE(out, kSampleRate * 2, 4);  // bytes per second
    putLE(out, 2, 2);                // bytes per frame
    putLE(out, 16, 2);               // bits per sample
    out += "data";
    putLE(out, dataBytes, 4);
    for (int16_t s : samples) putLE(out, static_cast<uint16_t>(s), 2);
    return out;
}

// Calls running at the same time need different scratch prefixes, since both file names come from
// it alone.
std::string SoundGenerator::toMp3(const std::vector<int16_t>& samples, const std::string& scratch, std::string& error) {
    const std::string wavPath = scratch + ".wav", mp3Path = scratch + ".mp3";
    if (!writeFile(wavPath, toWav(samples))) {
        error = "cannot write " + wavPath;
        return {};
    }
    // Constant bit rate and no info tag: the file is MPEG frames from the first byte.
    int spawnError = 0;
    const int status = run({"lame", "--quiet", "-t", "-m", "m", "--cbr", "-b", "64", wavPath, mp3Path}, spawnError);
    std::string mp3 = status == 0 ? readFile(mp3Path) : std::string();
    // Both files are removed before the outcome is judged, so each result of run gets the same
    // cleanup.
    std::remove(wavPath.c_str());
    std::remove(mp3Path.c_str());
    if (spawnError == ENOENT) {
        error = "the mp3 encoder 'lame' is not installed; run scripts/setup.sh";
    } else if (spawnError != 0) {
        error = std::string("cannot start lame: ") + std::strerror(spawnError);
    } else if (status != 0 || mp3.empty()) {
        error = "lame failed to encode the clip";
        mp3.clear();
    }
    return mp3;
}

}  // namespace assetgen
