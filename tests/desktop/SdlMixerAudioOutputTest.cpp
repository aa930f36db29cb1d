/*
 * Plays sounds through the SDL mixer output into a raw file on disk, then measures how loud chosen
 * stretches of that file are. A test notes the count of mixed frames, gives a command, waits in
 * playOn() until the mix has moved far enough past that mark, and repeats. recording() ends the
 * run by destroying the output, and the marks then serve as the ranges whose peaks are checked, so
 * commands have to come before it. The last two tests cover files that cannot be decoded and the
 * limit of one open output.
 */
#include "engine/desktop/SdlMixerAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/FileUtils.h"
#include "tests/desktop/DiskAudio.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

using engine::SdlMixerAudioOutput;
using testsupport::DiskAudio;

namespace {

// Each test plays into SDL's disk driver and reads back what was mixed, placing
// moments by the output's own count of mixed frames, so a slow machine moves
// nothing. Margins allow for one mix of latency and the decoder's lead-in.
class SdlMixerAudioOutputTest : public ::testing::Test {
protected:
    // Seconds skipped after a command before its result is measured. In a stretch of 0.2 s this
    // leaves 0.15 s that must be fully silent or audible.
    static constexpr double kMargin = 0.05;

    void SetUp() override {
        // Both variables must be set before open(), since SDL reads them when it starts audio. The
        // last argument lets them replace values already in the environment.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir_.file("mix.raw").c_str(), 1);
        std::string error;
        output_ = SdlMixerAudioOutput::open(&error);
        ASSERT_TRUE(output_) << error;
        EXPECT_EQ(output_->driver(), "disk");
    }

    static std::string asset(const std::string& name) {
        return engine::FileUtils::sharedFileUtils()->fullPathForFilename(name);
    }
    std::uint64_t now() const { return output_->framesMixed(); }
    // Until the mix has gone `seconds` past `from`.
    void playOn(std::uint64_t from, double seconds) const {
        // The limit is in wall-clock time because the mixed-frame count would stand still if the
        // device stopped, and the loop would then not end.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (now() < from + DiskAudio::frames(seconds) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion leaves only this helper: the calling test is marked as failed but
        // carries on.
        ASSERT_GE(now(), from + DiskAudio::frames(seconds)) << "the device stopped mixing";
    }
    // Closes the device and reads what it wrote.
    DiskAudio recording() {
        // The device is closed before the file is read, as the end of the mix might otherwise not
        // be written yet. output_ is null from here on.
        output_.reset();
        return DiskAudio(dir_.read("mix.raw"));
    }
    static std::uint64_t after(std::uint64_t from, double seconds) { return from + DiskAudio::frames(seconds); }

    // Declared before output_ and so destroyed after it: the directory is still there while the
    // device closes its file in it.
    testsupport::TempDir dir_{"mixer-test"};
    std::unique_ptr<SdlMixerAudioOutput> output_;
};

TEST_F(SdlMixerAudioOutputTest, AnEffectIsHeardOnceAndALoopUntilItIsStopped) {
    const std::string beep = asset("test_effect.mp3");  // 0.15 s
    const std::string hum = asset("test_loop.wav");     // 0.5 s
    output_->preloadEffect(beep);

    const std::uint64_t once = now();
    output_->playEffect(1, beep, false, 1.f);
    playOn(once, 0.5);
    const std::uint64_t loop = now();
    output_->playEffect(2, hum, true, 1.f);
    // Longer than the 0.5 s of the sound, so the stretch from 0.55 s to 0.8 s checked below can
    // only come from a second pass.
    playOn(loop, 0.8);
    const std::uint64_t stop = now();
    output_->stopEffect(2);
    output_->stopEffect(1);  // over already
    // An id that was not played; stopping it must do no harm.
    output_->stopEffect(99);
    playOn(stop, 0.2);

    const DiskAudio mix = recording();
    EXPECT_GT(mix.peak(once, after(once, 0.15)), DiskAudio::kAudible);
    // The beep lasts 0.15 s. From 0.3 s up to the start of the loop the mix must hold exact zeros,
    // so a second play would show.
    EXPECT_EQ(mix.peak(after(once, 0.3), loop), 0);
    EXPECT_GT(mix.peak(after(loop, 0.55), after(loop, 0.8)), DiskAudio::kAudible);  // past its end: looped
    EXPECT_EQ(mix.peak(after(stop, kMargin), after(stop, 0.2)), 0);
}

TEST_F(SdlMixerAudioOutputTest, EffectsVolumeReachesPlayingEffectsAndPauseHoldsThem) {
    const std::string hum = asset("test_loop.wav");
    const std::uint64_t silent = now();
    // Started at volume 0 and not started again, so whatever is heard later comes from changing
    // the volume of an effect already playing.
    output_->playEffect(1, hum, true, 0.f);
    playOn(silent, 0.2);
    const std::uint64_t half = now();
    output_->setEffectsVolume(0.5f);
    playOn(half, 0.2);
    const std::uint64_t full = now();
    output_->setEffectsVolume(1.f);
    playOn(full, 0.2);
    const std::uint64_t paused = now();
    output_->pauseAllEffects();
    playOn(paused, 0.2);
    const std::uint64_t resumed = now();
    output_->resumeAllEffects();
    playOn(resumed, 0.2);
    const std::uint64_t stopped = now();
    output_->stopAllEffects();
    playOn(stopped, 0.2);

    const DiskAudio mix = recording();
    EXPECT_EQ(mix.peak(silent, half), 0);
    const int halfPeak = mix.peak(after(half, kMargin), full);
    const int fullPeak = mix.peak(after(full, kMargin), paused);
    EXPECT_GT(fullPeak, DiskAudio::kAudible);
    // Half the volume must give half the peak, within a tenth: for a full peak of 10000, twice the
    // half peak may lie between 9000 and 11000.
    EXPECT_NEAR(halfPeak * 2, fullPeak, fullPeak / 10);
    EXPECT_EQ(mix.peak(after(paused, kMargin), resumed), 0);
    // The same loudness as before the pause shows that resuming keeps the volume.
    EXPECT_NEAR(mix.peak(after(resumed, kMargin), stopped), fullPeak, fullPeak / 10);
    EXPECT_EQ(mix.peak(after(stopped, kMargin), after(stopped, 0.2)), 0);
}

TEST_F(SdlMixerAudioOutputTest, MusicLoopsPausesResumesAndStops) {
    const std::string hum = asset("test_loop.wav");
    const std::string beep = asset("test_effect.mp3");
    output_->preloadMusic(hum);

    const std::uint64_t looping = now();
    output_->playMusic(hum, true, 1.f);
    playOn(looping, 0.8);
    const std::uint64_t paused = now();
    output_->pauseMusic();
    playOn(paused, 0.2);
    const std::uint64_t resumed = now();
    output_->resumeMusic();
    playOn(resumed, 0.2);
    const std::uint64_t stopped = now();
    output_->stopMusic();
    playOn(stopped, 0.2);
    const std::uint64_t once = now();
    output_->playMusic(beep, false, 1.f);  // an mp3, decoded from memory
    playOn(once, 0.5);
    const std::uint64_t released = now();
    output_->playMusic(hum, true, 1.f);
    // Released with no wait after the start, so at most a short piece may be heard, and the margin
    // in the last check covers it.
    output_->releaseMusic(hum);  // stops it
    playOn(released, 0.2);

    const DiskAudio mix = recording();
    EXPECT_GT(mix.peak(after(looping, 0.55), after(looping, 0.8)), DiskAudio::kAudible);
    EXPECT_EQ(mix.peak(after(paused, kMargin), resumed), 0);
    EXPECT_GT(mix.peak(after(resumed, kMargin), stopped), DiskAudio::kAudible);
    EXPECT_EQ(mix.peak(after(stopped, kMargin), once), 0);
    // The stretch is longer than the 0.15 s sound to allow for a late start; by 0.35 s it must be
    // over.
    EXPECT_GT(mix.peak(once, after(once, 0.25)), DiskAudio::kAudible);
    EXPECT_EQ(mix.peak(after(once, 0.35), released), 0);
    EXPECT_EQ(mix.peak(after(released, kMargin), after(released, 0.2)), 0);
}

TEST_F(SdlMixerAudioOutputTest, AFileThatCannotBeDecodedIsLoggedOnceAndStaysSilent) {
    testsupport::CapturedLog log;
    const std::string effect = dir_.write("broken.mp3", "not a sound");
    const std::string music = dir_.write("broken.wav", "RIFF but no more");
    const std::uint64_t start = now();
    // The second round asks for the same two files again. Two log lines in all, not four, show
    // that a failure is reported once per file, the effect's first.
    for (int i = 0; i < 2; ++i) {
        output_->playEffect(static_cast<unsigned>(i + 1), effect, false, 1.f);
        output_->playMusic(music, true, 1.f);
    }
    playOn(start, 0.2);

    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(effect), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(music), std::string::npos) << lines[1];
    EXPECT_EQ(recording().peak(start, after(start, 0.2)), 0);
}

TEST_F(SdlMixerAudioOutputTest, OneOutputAtATimeAndNoneWithoutADevice) {
    std::string error;
    // SetUp still holds an open output, so this attempt must fail and say why.
    EXPECT_FALSE(SdlMixerAudioOutput::open(&error));
    EXPECT_NE(error.find("open already"), std::string::npos) << error;
    // With the first output gone, the next refusal can only be due to the driver's name.
    output_.reset();

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Emptied so that the text checked below comes from this attempt and not from the one before.
    error.clear();
    EXPECT_FALSE(SdlMixerAudioOutput::open(&error));
    EXPECT_FALSE(error.empty());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // A failed attempt must not block a later one. The output returned here is destroyed at the
    // end of the statement.
    EXPECT_TRUE(SdlMixerAudioOutput::open(&error)) << error;
}

}  // namespace
