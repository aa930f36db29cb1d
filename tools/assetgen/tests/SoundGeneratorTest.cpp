/*
 * Synthesizes short sounds and checks them by measurement: sample counts, peaks, sign changes per
 * second, and the header fields of the WAV and MP3 bytes. Samples flow from synthesize into toWav
 * or toMp3, and small readers here take the results apart without an audio library. The MP3 tests
 * need a scratch path, and one of them changes PATH for the whole process while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "tools/assetgen/SoundGenerator.h"

namespace assetgen {
namespace {

// Scratch paths of this process, so parallel runs do not meet.
std::string scratchPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))).string();
}

// Reads a little-endian number of up to 4 bytes, starting from the highest: 44 AC 00 00 gives
// 0xAC44 = 44100. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over
// the others.
uint32_t le(const std::string& s, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

SoundSettings tone(float hz, float seconds) {
    SoundSettings s;
    // Equal ends keep the pitch constant; the sweep test moves one of them.
    s.from = s.to = hz;
    s.seconds = seconds;
    return s;
}

// Sign changes per second: twice the pitch of a tone.
double crossingsPerSecond(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a wave that touches zero and rises again adds no crossing. A
        // 440 Hz tone gives about 880 a second. The range must not be empty, as its length is the
        // divisor.
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    return crossings * double(SoundGenerator::kSampleRate) / double(to - from);
}

TEST(SoundGenerator, WavIsMonoSixteenBitPcmOfTheRightLength) {
    const auto samples = SoundGenerator::synthesize(tone(440, 0.5f), 1, 0);
    const std::string wav = SoundGenerator::toWav(samples);
    ASSERT_EQ(samples.size(), 22050u);
    ASSERT_EQ(wav.size(), 44u + 2 * 22050);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 44144 - 8 = 44136.
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 16, 4), 16u);
    EXPECT_EQ(le(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(wav, 24, 4), 44100u);
    // Bytes per second: 44100 samples of 2 bytes.
    EXPECT_EQ(le(wav, 28, 4), 88200u);
    EXPECT_EQ(le(wav, 32, 2), 2u);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // The data size in bytes, 2 * 22050, which happens to equal the sample rate checked above.
    EXPECT_EQ(le(wav, 40, 4), 44100u);
    // Sample 1000 starts at byte 2044; the cast brings back the sign that le() drops.
    EXPECT_EQ(static_cast<int16_t>(le(wav, 44 + 2 * 1000, 2)), samples[1000]);
}

TEST(SoundGenerator, TonesHaveTheirPitchAndFadeInAndOut) {
    const struct {
        SoundSettings settings;
        int semitones;
        double hz;
    } cases[] = {
        {tone(440, 1.f), 0, 440},
        {tone(880, 0.5f), 0, 880},
        {tone(440, 1.f), 12, 880},
        {tone(440, 1.f), 7, 440 * std::pow(2.0, 7 / 12.0)},
    };
    for (const auto& c : cases) {
        const auto s = SoundGenerator::synthesize(c.settings, 1, c.semitones);
        SCOPED_TRACE(c.hz);
        EXPECT_NEAR(crossingsPerSecond(s, 0, s.size()) / 2, c.hz, c.hz * 0.02);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 20000);
        EXPECT_LT(std::abs(int(s.front())), 300) << "no click at the start";
        EXPECT_LT(std::abs(int(s.back())), 300) << "no click at the end";
    }
}

TEST(SoundGenerator, SweepsGlideAndNoiseFollowsItsSeed) {
    SoundSettings sweep = tone(200, 1.f);
    sweep.wave = Waveform::Sweep;
    sweep.to = 800;
    const auto s = SoundGenerator::synthesize(sweep, 1, 0);
    // Compares the first quarter with the last. In a straight glide from 200 to 800 Hz they would
    // average 275 and 725 Hz, so a factor of 2 leaves some margin.
    EXPECT_LT(crossingsPerSecond(s, 0, s.size() / 4), crossingsPerSecond(s, s.size() * 3 / 4, s.size()) / 2);

    SoundSettings noise = tone(440, 0.2f);
    noise.wave = Waveform::Noise;
    EXPECT_EQ(SoundGenerator::synthesize(noise, 7, 0), SoundGenerator::synthesize(noise, 7, 0));
    EXPECT_NE(SoundGenerator::synthesize(noise, 7, 0), SoundGenerator::synthesize(noise, 8, 0));
    // 8820 is the full length, 0.2 s at 44100 Hz. A 440 Hz tone would give only about 880
    // crossings a second.
    EXPECT_GT(crossingsPerSecond(SoundGenerator::synthesize(noise, 7, 0), 0, 8820), 2000.0);
}

// Walks the MPEG frames of a file; the number of frames, or -1 at a broken header.
int countMp3Frames(const std::string& mp3) {
    static const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    int frames = 0;
    std::size_t at = 0;
    while (at + 4 <= mp3.size()) {
        const auto b = [&](int i) { return static_cast<unsigned char>(mp3[at + i]); };
        const bool sync = b(0) == 0xFF && (b(1) & 0xE0) == 0xE0;
        const bool mpeg1Layer3 = ((b(1) >> 3) & 3) == 3 && ((b(1) >> 1) & 3) == 1;
        const int bitrateIndex = b(2) >> 4, rateIndex = (b(2) >> 2) & 3;
        // Bitrate indexes 0 and 15 name no fixed rate, and 15 would also read past the table. Rate
        // index 0 is 44100 Hz, which the length formula relies on.
        if (!sync || !mpeg1Layer3 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex != 0) return -1;
        // Frame length in bytes, rounded down, plus the padding bit: at 128 kbit/s it is 144 *
        // 128000 / 44100 = 417, or 418 when padded.
        at += 144 * kBitrates[bitrateIndex] * 1000 / 44100 + ((b(2) >> 1) & 1);
        ++frames;
    }
    // The frames must end exactly at the end of the file; stray bytes or a cut last frame give -1
    // too.
    return at == mp3.size() ? frames : -1;
}

TEST(SoundGenerator, Mp3IsAChainOfMpegLayerThreeFrames) {
    const std::string scratch = scratchPath("assetgen-test-mp3-");
    const auto samples = SoundGenerator::synthesize(tone(880, 0.15f), 1, 0);
    std::string error;
    const std::string mp3 = SoundGenerator::toMp3(samples, scratch, error);
    ASSERT_TRUE(error.empty()) << error;
    const int frames = countMp3Frames(mp3);
    // 0.15 s is 6615 samples, which takes at least 6 frames of 1152. A broken chain gives -1 and
    // fails here as well.
    EXPECT_GE(frames * 1152, static_cast<int>(samples.size())) << "every sample is in a frame";
    EXPECT_LT(frames, 20);
    EXPECT_EQ(SoundGenerator::toMp3(samples, scratch, error), mp3) << "the encoder is deterministic";
    EXPECT_FALSE(std::filesystem::exists(scratch + ".wav"));
    EXPECT_FALSE(std::filesystem::exists(scratch + ".mp3"));
}

TEST(SoundGenerator, AMissingEncoderPointsAtTheSetupScript) {
    const char* path = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    std::string error;
    const auto samples = SoundGenerator::synthesize(tone(440, 0.1f), 1, 0);
    const std::string mp3 = SoundGenerator::toMp3(samples, scratchPath("assetgen-test-nolame-"), error);
    // Restored before the checks, since later tests in this process share the environment.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(mp3.empty());
    EXPECT_NE(error.find("'lame' is not installed; run scripts/setup.sh"), std::string::npos) << error;
}

}  // namespace
}  // namespace assetgen
