/*
 * Turns a list of jobs into files on several threads. run() checks the label font and the output
 * folder first; then the threads draw job indexes from one shared counter, and each makes its
 * files' bytes with a Worker of its own before the folder writes them. Results go into vectors
 * with one slot per job, which are read only after the threads are joined. The folder's finish()
 * comes last, and only when no job failed.
 */
#include "tools/assetgen/AssetGenerator.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/assetgen/AssetFolder.h"
#include "tools/assetgen/Shape.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The label on a picture: its file name without folder and extension.
std::string labelOf(const std::string& name) {
    std::string stem = fs::path(name).stem().string();
    return stem.empty() ? name : stem;
}

// A private scratch folder for the mp3 encoder, removed with the object.
class ScratchDir {
public:
    // Does not throw when the folder cannot be made: the path stays empty, and only a job that
    // needs the mp3 encoder fails for it.
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "assetgen-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The tools of one worker thread.
class Worker {
public:
    Worker(const GenerateOptions& options, const std::string& scratch)
        : pictures_(options.labelFont), scratch_(scratch) {}

    // Picks the generator by the type held in the job's settings and returns the file's bytes, or
    // "" with `error` set. Success is judged by `error` alone, so it must be empty on entry.
    std::string make(const AssetJob& job, std::size_t index, std::string& error) {
        std::string data;
        if (const auto* picture = std::get_if<PictureSettings>(&job.settings)) {
            data = pictures_.renderPng(*picture, labelOf(job.name), job.frame);
            if (data.empty()) error = "cannot encode the picture";
        } else if (const auto* sound = std::get_if<SoundSettings>(&job.settings)) {
            // A numbered series climbs a semitone per step, so its clips tell apart by ear.
            // The clip's noise is seeded from its name, so every file sounds its own and the same every build.
            const auto samples = SoundGenerator::synthesize(*sound, hashText(job.name), job.frame.index);
            // Wav is built in memory; any other sound name goes to the mp3 encoder, as the plan
            // lets only .wav and .mp3 through.
            if (endsWith(job.name, ".wav")) {
                data = SoundGenerator::toWav(samples);
            } else if (scratch_.empty()) {
                error = "cannot make a scratch folder for the mp3 encoder";
            } else {
                // The job's index makes the scratch path unique, since the workers share one
                // scratch folder.
                data = SoundGenerator::toMp3(samples, scratch_ + "/" + std::to_string(index), error);
            }
        } else if (const auto* font = std::get_if<FontSource>(&job.settings)) {
            std::ifstream in(font->source, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            data = bytes.str();
            // A failed open shows in the stream's state, an empty file only in the empty data.
            if (!in || data.empty()) {
                error =
                    "the font file " + font->source + " is missing; run scripts/setup.sh to install the font packages";
            }
        } else {
            data = ParticleGenerator::toPlist(std::get<ParticleSettings>(job.settings));
        }
        return error.empty() ? data : std::string();
    }

private:
    PictureGenerator pictures_;
    std::string scratch_;
};

}  // namespace

GenerateReport AssetGenerator::run(const std::vector<AssetJob>& jobs, const GenerateOptions& options) {
    GenerateReport report;
    const bool anyPicture = std::any_of(jobs.begin(), jobs.end(), [](const AssetJob& j) {
        return std::holds_alternative<PictureSettings>(j.settings);
    });
    // Tested once up front, so a missing font gives one error rather than one per picture; a plan
    // without pictures does not need the font at all.
    if (anyPicture && !TextRenderer(options.labelFont).ok()) {
        report.errors.push_back("the label font " + options.labelFont +
                                " cannot be opened; run scripts/setup.sh to install the font packages");
        return report;
    }
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (ec) {
        report.errors.push_back("cannot make the folder " + options.outDir + ": " + ec.message());
        return report;
    }

    const AssetFolder folder(options.outDir);
    const ScratchDir scratch;
    // Starts as Failed because a job whose bytes cannot be made never reaches write(); it then
    // counts neither as written nor as unchanged.
    std::vector<AssetFolder::Outcome> outcomes(jobs.size(), AssetFolder::Outcome::Failed);
    // Sized before the threads start and never resized, so each thread can fill the slots of its
    // own jobs without a lock.
    std::vector<std::string> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Made inside the thread, so no two threads share a picture generator.
        Worker worker(options, scratch.path());
        // The atomic increment hands each index to one thread only. The counter runs past the end,
        // once for each thread that finds no work left.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const std::string data = worker.make(jobs[i], i, errors[i]);
            if (errors[i].empty()) outcomes[i] = folder.write(jobs[i].name, data, errors[i]);
        }
    };
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1.
    const unsigned wanted = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than jobs: 8 wanted for 3 jobs gives 3. An empty plan still counts 1, and
    // that worker finds nothing to do.
    const std::size_t count = std::min<std::size_t>(wanted, std::max<std::size_t>(jobs.size(), 1));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a share of the work itself, in the call below.
    for (std::size_t t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    std::vector<std::string> names;
    // Going by index keeps the errors and names in job order, whichever thread finished first.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        names.push_back(jobs[i].name);
        if (!errors[i].empty()) {
            report.errors.push_back(jobs[i].origin + ": " + jobs[i].name + ": " + errors[i]);
        }
        if (outcomes[i] == AssetFolder::Outcome::Written) ++report.written;
        if (outcomes[i] == AssetFolder::Outcome::Unchanged) ++report.unchanged;
    }
    // After a failure nothing is removed and the old listing stays, though files already written
    // remain in place.
    if (!report.ok()) return report;
    std::string error;
    // `names` holds the unchanged files too; one left out here would be deleted if the last
    // listing had it.
    const int removed = folder.finish(names, error);
    if (removed < 0) {
        report.errors.push_back(error);
    } else {
        report.removed = static_cast<std::size_t>(removed);
    }
    return report;
}

}  // namespace assetgen
