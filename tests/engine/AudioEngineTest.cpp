/*
 * Checks the shared AudioEngine through two things it exposes: the events it records, drained with
 * takeEvents, and the calls it passes on to an AudioOutput. One fixture gives each test a
 * temporary asset folder and a freshly reset engine. A second fixture builds on it by attaching an
 * output that writes its calls down as text. Small headers stand in for real audio, and many tests
 * name files that do not exist, since the engine's own state and recording follow the calls either
 * way. Because the engine outlives each test, state left in it must be undone in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/FileUtils.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The first bytes of real files of each kind.
const std::string kId3Header("ID3\x04\x00\x00\x00\x00\x00\x0A", 10);
// These headers hold zero bytes, so each string is built with an explicit length; without it the
// constructor would stop at the first zero and cut the header short.
const std::string kMpegFrame("\xFF\xFB\x90\x64\x00\x00", 6);  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
const std::string kWavHeader("RIFF\x24\x08\x00\x00WAVEfmt ", 16);
const std::string kOggHeader("OggS\x00\x02", 6);

// The fixture object is new for each test, but the two services it points to are shared by the
// whole process. SetUp and TearDown therefore both reset the engine, so neither side of a test
// sees leftover events, volumes or clocks.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path must be read before it is replaced, because TearDown restores it from this
        // copy.
        previousAssets_ = files->getAssetPath();
        files->setAssetPath(assets_.path());
        audio->reset();
    }
    void TearDown() override {
        audio->reset();
        // Members are destroyed after TearDown, so the shared path has stopped pointing into the
        // temporary folder by the time assets_ goes away.
        files->setAssetPath(previousAssets_);
    }

    // A failed ASSERT here returns only from this helper; the test is marked failed but its body
    // carries on.
    void addAsset(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(files->writeFileAtomically(assets_.file(name), bytes));
    }

    FileUtils* files = FileUtils::sharedFileUtils();
    AudioEngine* audio = AudioEngine::sharedEngine();
    testsupport::TempDir assets_{"audio-test"};
    std::string previousAssets_;
};

// Reduces events to their kinds so that a whole sequence can be compared in one expectation.
std::vector<std::string> kinds(const std::vector<AudioEvent>& events) {
    std::vector<std::string> out;
    for (const AudioEvent& e : events) out.push_back(e.kind);
    return out;
}

TEST_F(AudioEngineTest, FormatComesFromTheBytesNotTheName) {
    addAsset("tagged.mp3", kId3Header + std::string(64, '\0'));
    addAsset("bare.mp3", kMpegFrame + std::string(64, '\0'));
    addAsset("click.wav", kWavHeader + std::string(64, '\0'));
    addAsset("loop.ogg", kOggHeader + std::string(64, '\0'));
    addAsset("misnamed.wav", kId3Header);
    addAsset("text.mp3", "not audio at all");
    // The second byte decides: 0xF8 is 1111 1000, whose two layer bits are 00, while the valid
    // frame's 0xFB is 1111 1011 with layer bits 01. A check of the sync bits alone would wrongly
    // accept this file.
    addAsset("badsync.mp3", std::string("\xFF\xF8\x90\x64", 4));  // sync bits, but layer 0 is reserved
    addAsset("empty.mp3", "");
    addAsset("short.mp3", "ID");
    // A directory exists on disk but is not a file, so the table expects the same "missing" result
    // as for an absent name.
    fs::create_directory(assets_.file("folder.mp3"));

    // Two separate answers are checked: found says whether there is a file, format what its bytes
    // look like. An empty or too short file is thus found but "unknown", while "missing" goes with
    // found being false.
    const struct {
        const char* file;
        const char* format;
        bool found;
    } cases[] = {
        {"tagged.mp3", "mp3", true},      {"bare.mp3", "mp3", true},        {"click.wav", "wav", true},
        {"loop.ogg", "ogg", true},        {"misnamed.wav", "mp3", true},    {"text.mp3", "unknown", true},
        {"badsync.mp3", "unknown", true}, {"empty.mp3", "unknown", true},   {"short.mp3", "unknown", true},
        {"absent.mp3", "missing", false}, {"folder.mp3", "missing", false},
    };
    for (const auto& c : cases) {
        audio->playEffect(c.file);
        const std::vector<AudioEvent> events = audio->takeEvents();
        // Taking the events on each pass leaves exactly one per call, and the ASSERT guards the
        // indexing below.
        ASSERT_EQ(events.size(), 1u) << c.file;
        EXPECT_EQ(events[0].file, c.file);
        EXPECT_EQ(events[0].format, c.format) << c.file;
        EXPECT_EQ(events[0].found, c.found) << c.file;
    }
    // An absolute path is looked up as it is.
    audio->preloadEffect(assets_.file("click.wav"));
    EXPECT_EQ(audio->takeEvents().at(0).format, "wav");
}

TEST_F(AudioEngineTest, RecordsEveryCallWithTimeAndVolume) {
    addAsset("theme.mp3", kId3Header);
    addAsset("hit.wav", kWavHeader);
    double now = 0.0;
    // The clock reads the local variable by reference, so assigning to now moves the engine's
    // time. The reference is good only until the body ends; the reset in TearDown drops this
    // source.
    audio->setTimeSource([&] { return now; });

    audio->preloadBackgroundMusic("theme.mp3");
    audio->preloadEffect("hit.wav");
    now = 1.5;
    audio->playBackgroundMusic("theme.mp3", true);
    audio->setBackgroundMusicVolume(0.25f);
    // This call leaves no event of its own, so twelve calls give eleven events. Its effect shows
    // in the volume of the playEffect event that follows.
    audio->setEffectsVolume(0.5f);
    now = 2.0;
    audio->playEffect("hit.wav");
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();

    const std::vector<AudioEvent> events = audio->takeEvents();
    EXPECT_EQ(kinds(events), (std::vector<std::string>{"preloadMusic", "preloadEffect", "playMusic", "setMusicVolume",
                                                       "playEffect", "pauseMusic", "pauseAllEffects", "resumeMusic",
                                                       "resumeAllEffects", "stopAllEffects", "stopMusic"}));
    // The list comparison above does not stop the test on failure, so this one must, before
    // indexes up to 10 are used.
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0].time, 0.0);
    EXPECT_EQ(events[2].time, 1.5);
    EXPECT_EQ(events[4].time, 2.0);
    EXPECT_EQ(events[2].file, "theme.mp3");
    // The track started before the volume was set, so its event carries the default 1, and the
    // later stopMusic carries 0.25. The time and volume values used here are exact in binary,
    // which makes plain equality sound.
    EXPECT_EQ(events[2].volume, 1.f);
    EXPECT_EQ(events[3].volume, 0.25f);
    EXPECT_EQ(events[4].file, "hit.wav");
    EXPECT_EQ(events[4].volume, 0.5f);
    EXPECT_EQ(events[4].format, "wav");
    EXPECT_TRUE(events[4].found);
    EXPECT_EQ(events[5].file, "theme.mp3");  // music events name the track
    EXPECT_EQ(events[10].file, "theme.mp3");
    EXPECT_EQ(events[10].volume, 0.25f);
    EXPECT_TRUE(audio->takeEvents().empty());  // taking clears
}

TEST_F(AudioEngineTest, WithoutAReaderTheRecordingKeepsAWindowOfTheLatestCalls) {
    // A long session nobody reads, as on a phone: only the latest calls stay.
    const std::size_t calls = AudioEngine::kRecordedEvents + 300;
    for (std::size_t i = 0; i < calls; ++i) audio->playEffect("e" + std::to_string(i) + ".wav");
    std::size_t dropped = 0;
    const std::vector<AudioEvent> events = audio->takeEvents(&dropped);
    ASSERT_EQ(events.size(), AudioEngine::kRecordedEvents);
    EXPECT_EQ(dropped, 300u);
    EXPECT_EQ(events.front().file, "e300.wav");
    EXPECT_EQ(events.back().file, "e" + std::to_string(calls - 1) + ".wav");

    // Taking starts the window and its count again.
    audio->playEffect("next.wav");
    // dropped still holds 300 from the first take, so reading 0 afterwards proves that the count
    // is written even when nothing was lost.
    const std::vector<AudioEvent> next = audio->takeEvents(&dropped);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].file, "next.wav");
    EXPECT_EQ(dropped, 0u);
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();  // nothing to pause
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // No such file was added: the playing state follows the request and not whether the track can
    // be found.
    audio->playBackgroundMusic("menu.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A paused track stays current, which tells a pause from a stop, where the name becomes empty.
    EXPECT_EQ(audio->currentMusic(), "menu.mp3");
    audio->playBackgroundMusic("level.mp3", false);  // playing again unpauses
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicLooping());
    EXPECT_EQ(audio->currentMusic(), "level.mp3");
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
    // Stopping forgot the track, so there is nothing left to resume.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PreloadListsKeepOrderWithoutDuplicates) {
    // A repeat keeps its first place: b, a, b gives b, a.
    for (const char* f : {"b.mp3", "a.mp3", "b.mp3"}) audio->preloadBackgroundMusic(f);
    for (const char* f : {"z.mp3", "y.wav", "z.mp3", "x.mp3"}) audio->preloadEffect(f);
    EXPECT_EQ(audio->preloadedMusic(), (std::vector<std::string>{"b.mp3", "a.mp3"}));
    EXPECT_EQ(audio->preloadedEffects(), (std::vector<std::string>{"z.mp3", "y.wav", "x.mp3"}));
    EXPECT_EQ(audio->takeEvents().size(), 7u);  // every call is recorded, repeats too

    audio->playBackgroundMusic("a.mp3", true);
    audio->stopBackgroundMusic(false);
    EXPECT_EQ(audio->preloadedMusic(), (std::vector<std::string>{"b.mp3", "a.mp3"}));
    // The track has to be started again, because the stop above cleared the current music and the
    // release applies to the track that is current.
    audio->playBackgroundMusic("a.mp3", true);
    audio->stopBackgroundMusic(true);  // releases the track's data
    EXPECT_EQ(audio->preloadedMusic(), (std::vector<std::string>{"b.mp3"}));
}

// Out-of-range input is pulled to the nearer end, so -0.5 gives 0 and 2 gives 1. NaN needs a
// defined result because its ordered comparisons are all false; it must become silence.
TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f},
                 {0.f, 0.f},
                 {1.f, 1.f},
                 {-0.5f, 0.f},
                 {2.f, 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f},
                 {std::numeric_limits<float>::infinity(), 1.f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.in);
        audio->setEffectsVolume(c.in);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio->getEffectsVolume(), c.out) << c.in;
        // The last event is the music volume change, as setting the effects volume records none.
        // It must hold the clamped value, not the one passed in.
        EXPECT_EQ(audio->takeEvents().back().volume, c.out) << c.in;
    }
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndLoopsPlayUntilStopped) {
    const unsigned once = audio->playEffect("hit.wav");
    const unsigned loopA = audio->playEffect("saw.mp3", true);
    const unsigned loopB = audio->playEffect("fire.mp3", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, loopA);
    EXPECT_NE(loopA, loopB);
    // Only looping effects are listed, in the order they started; the one-shot id is absent.
    EXPECT_EQ(audio->loopingEffects(), (std::vector<unsigned>{loopA, loopB}));

    audio->stopEffect(loopA);
    audio->stopEffect(12345);  // unknown ids are ignored
    EXPECT_EQ(audio->loopingEffects(), (std::vector<unsigned>{loopB}));
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->effectsPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->effectsPaused());
    audio->stopAllEffects();
    EXPECT_TRUE(audio->loopingEffects().empty());
}

TEST_F(AudioEngineTest, ResetForgetsEverything) {
    audio->setTimeSource([] { return 9.0; });
    audio->preloadEffect("a.wav");
    audio->playBackgroundMusic("m.mp3", true);
    audio->setBackgroundMusicVolume(0.1f);
    audio->playEffect("loop.mp3", true);
    audio->reset();
    // An empty recording also shows that reset does not record itself.
    EXPECT_TRUE(audio->takeEvents().empty());
    EXPECT_TRUE(audio->preloadedEffects().empty());
    EXPECT_TRUE(audio->loopingEffects().empty());
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.f);
    audio->playEffect("a.wav");
    // A time of 0 instead of 9 shows that reset dropped the custom clock as well.
    EXPECT_EQ(audio->takeEvents().at(0).time, 0.0);
}

// An output that writes down what it is asked to play.
class ListeningOutput : public AudioOutput {
public:
    explicit ListeningOutput(std::vector<std::string>* heard, bool* destroyed = nullptr)
        : heard_(heard), destroyed_(destroyed) {}
    ~ListeningOutput() override {
        // The engine owns the output, so this flag is how a test learns when it was destroyed; it
        // is optional and may be null.
        if (destroyed_) *destroyed_ = true;
    }

    void preloadMusic(const std::string& path) override { hear("preloadMusic " + path); }
    void releaseMusic(const std::string& path) override { hear("releaseMusic " + path); }
    void playMusic(const std::string& path, bool loop, float volume) override {
        // The parentheses are needed because ?: binds more loosely than +. std::to_string prints
        // six decimals, hence expected texts such as "1.000000".
        hear("playMusic " + path + (loop ? " loop " : " once ") + std::to_string(volume));
    }
    void stopMusic() override { hear("stopMusic"); }
    void pauseMusic() override { hear("pauseMusic"); }
    void resumeMusic() override { hear("resumeMusic"); }
    void setMusicVolume(float volume) override { hear("setMusicVolume " + std::to_string(volume)); }
    void preloadEffect(const std::string& path) override { hear("preloadEffect " + path); }
    void playEffect(unsigned id, const std::string& path, bool loop, float volume) override {
        hear("playEffect " + std::to_string(id) + " " + path + (loop ? " loop " : " once ") + std::to_string(volume));
    }
    void stopEffect(unsigned id) override { hear("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { hear("stopAllEffects"); }
    void pauseAllEffects() override { hear("pauseAllEffects"); }
    void resumeAllEffects() override { hear("resumeAllEffects"); }
    void setEffectsVolume(float volume) override { hear("setEffectsVolume " + std::to_string(volume)); }
    void reset() override { hear("reset"); }

private:
    void hear(const std::string& call) { heard_->push_back(call); }

    std::vector<std::string>* heard_;
    bool* destroyed_;
};

// Runs the engine with a listening output attached, so tests can compare what was asked of the
// engine with what reached the output.
class AudioOutputTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        audio->setOutput(std::make_unique<ListeningOutput>(&heard));
        // Starts the list empty, so tests see only the calls they cause themselves.
        heard.clear();
    }
    void TearDown() override {
        // Detaching comes first, while heard still exists: the outgoing output is sent a last
        // reset, which appends to that list. Left attached, it would keep a pointer into a
        // destroyed fixture.
        audio->setOutput(nullptr);
        AudioEngineTest::TearDown();
    }

    std::vector<std::string> heard;
};

TEST_F(AudioOutputTest, TheOutputPlaysWhatIsRecordedForFilesThatExist) {
    addAsset("theme.mp3", kId3Header);
    addAsset("hit.wav", kWavHeader);
    // Events keep the name as given, but the output receives the full path, so the expected lines
    // are built from these.
    const std::string theme = assets_.file("theme.mp3");
    const std::string hit = assets_.file("hit.wav");

    audio->preloadBackgroundMusic("theme.mp3");
    audio->preloadBackgroundMusic("absent.mp3");
    audio->preloadEffect("hit.wav");
    audio->preloadEffect("absent.wav");
    audio->playBackgroundMusic("theme.mp3", true);
    // The output gets the clamped value, 1.000000, not 1.5.
    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(0.5f);
    const unsigned once = audio->playEffect("hit.wav");
    const unsigned loop = audio->playEffect("hit.wav", true);
    audio->playEffect("absent.wav");
    audio->stopEffect(loop);
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    // Passing true produces two output calls in this order: stopMusic, then releaseMusic with the
    // path.
    audio->stopBackgroundMusic(true);
    // A track that cannot be played ends the one before all the same.
    audio->playBackgroundMusic("theme.mp3", false);
    audio->playBackgroundMusic("absent.mp3", true);

    // Absent files leave no line of their own here, though they are recorded as events. The last
    // stopMusic comes from asking for absent.mp3 while the theme was playing.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "preloadMusic " + theme,
                         "preloadEffect " + hit,
                         "playMusic " + theme + " loop 1.000000",
                         "setMusicVolume 1.000000",
                         "setEffectsVolume 0.500000",
                         "playEffect " + std::to_string(once) + " " + hit + " once 0.500000",
                         "playEffect " + std::to_string(loop) + " " + hit + " loop 0.500000",
                         "stopEffect " + std::to_string(loop),
                         "pauseMusic",
                         "pauseAllEffects",
                         "resumeMusic",
                         "resumeAllEffects",
                         "stopAllEffects",
                         "stopMusic",
                         "releaseMusic " + theme,
                         "playMusic " + theme + " once 1.000000",
                         "stopMusic",
                     }));
    // The recording is the same as without an output.
    EXPECT_EQ(audio->takeEvents().size(), 17u);
}

TEST_F(AudioOutputTest, ResetSilencesTheOutputAndAnotherOutputReplacesIt) {
    audio->reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"reset"}));
    EXPECT_NE(dynamic_cast<ListeningOutput*>(audio->output()), nullptr);  // reset keeps it

    // Both locals are written to by the next output, so it has to be detached before this body
    // ends; TearDown would run only after they are gone.
    bool destroyed = false;
    std::vector<std::string> heardByNext;
    audio->setOutput(std::make_unique<ListeningOutput>(&heardByNext, &destroyed));
    EXPECT_EQ(heard, (std::vector<std::string>{"reset", "reset"}));  // silenced as it goes
    audio->stopAllEffects();
    EXPECT_EQ(heardByNext, (std::vector<std::string>{"stopAllEffects"}));

    audio->setOutput(nullptr);  // back to silence: the output is destroyed, closing its device
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(heardByNext, (std::vector<std::string>{"stopAllEffects", "reset"}));
    // Even with no output set, output() is not null, and the call below goes through without
    // reaching the destroyed one: its list stays at two entries.
    ASSERT_NE(audio->output(), nullptr);
    audio->stopAllEffects();
    EXPECT_EQ(heardByNext.size(), 2u);
}

}  // namespace
