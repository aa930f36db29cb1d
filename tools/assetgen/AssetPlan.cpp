/*
 * Turns manifest lines into a flat list of jobs, one per output file. Each line is checked for its
 * kind, its extension, whether it may be a range, and its settings, and is then spread into named
 * jobs. Faults are added to `errors` and the work goes on, so that one run can report many; the
 * plan is returned even then, so a caller must look at `errors` before using it. A second pass
 * checks the particles' textures against the pictures gathered in the first.
 */
#include "tools/assetgen/AssetPlan.h"

#include <map>
#include <set>

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What each kind accepts, also used to word the error messages. A null extension is padding and is
// skipped. A new kind needs a row here and a branch in parseSettings().
const struct {
    const char* kind;
    const char* extensions[2];
    bool numbered;  // may be a range
} kKinds[] = {
    {"picture", {".png", nullptr}, true},
    {"sound", {".wav", ".mp3"}, true},
    {"font", {".ttf", ".otf"}, false},
    {"particle", {".plist", nullptr}, false},
};

std::string kindNames() {
    std::string names;
    for (const auto& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.kind);
    return names;
}

// Parses the arguments for the line's kind.
bool parseSettings(const ManifestLine& line, decltype(AssetJob::settings)& settings, std::string& error) {
    if (line.kind == "picture") {
        PictureSettings s;
        if (!PictureSettings::parse(line.args, s, error)) return false;
        settings = s;
    } else if (line.kind == "sound") {
        SoundSettings s;
        if (!SoundSettings::parse(line.args, s, error)) return false;
        settings = s;
    } else if (line.kind == "font") {
        // The size is tested first, then emptiness, so that args[0][0] is read only when it
        // exists.
        if (line.args.size() != 1 || line.args[0].empty() || line.args[0][0] != '/') {
            error = "a font takes the absolute path of an installed font file";
            return false;
        }
        settings = FontSource{line.args[0]};
    } else {
        // Reached for "particle" only, as build() has already turned away kinds that are not in
        // the table.
        ParticleSettings s;
        if (!ParticleSettings::parse(line.args, s, error)) return false;
        settings = s;
    }
    return true;
}

}  // namespace

AssetPlan AssetPlan::build(const Manifest& manifest, std::vector<std::string>& errors) {
    AssetPlan plan;
    // The line that first claimed each file name, for the message about duplicates.
    std::map<std::string, int> lineOfName;
    std::set<std::string> pictures;
    for (const ManifestLine& line : manifest.lines()) {
        const std::string where = manifest.source() + ":" + std::to_string(line.line) + ": ";
        // Walks the table by pointer; reaching its end means that the kind is unknown.
        const auto* kind = &kKinds[0];
        while (kind != std::end(kKinds) && line.kind != kind->kind) ++kind;
        if (kind == std::end(kKinds)) {
            errors.push_back(where + "unknown kind '" + line.kind + "' (kinds: " + kindNames() + ")");
            continue;
        }
        bool extensionFits = false;
        std::string extensions;
        for (const char* ext : kind->extensions) {
            if (!ext) continue;
            extensionFits = extensionFits || endsWith(line.name, ext);
            extensions += (extensions.empty() ? "" : " or ") + std::string(ext);
        }
        if (!extensionFits) {
            errors.push_back(where + "a " + line.kind + " is a " + extensions + " file, not '" + line.name + "'");
            continue;
        }
        if (line.isRange && !kind->numbered) {
            errors.push_back(where + "a " + line.kind + " cannot be a numbered series");
            continue;
        }
        AssetJob job;
        job.origin = manifest.source() + ":" + std::to_string(line.line);
        std::string error;
        // Parsed once per line: the files of a series share these settings and differ only in name
        // and frame.
        if (!parseSettings(line, job.settings, error)) {
            errors.push_back(where + error);
            continue;
        }
        // A line that is no range runs the loop once, with n = 0.
        const int first = line.isRange ? line.first : 0, last = line.isRange ? line.last : 0;
        for (int n = first; n <= last; ++n) {
            job.name = line.fileName(n);
            // Counts from 0 whatever number the range starts at: for 3 to 6, n = 5 gives index 2
            // of 4.
            job.frame = line.isRange ? FrameMark{n - first, last - first + 1} : FrameMark{};
            // emplace() leaves an existing entry alone, so it->second is still the first line that
            // made the name. Only the repeated file is dropped; the rest of the series goes on.
            const auto [it, fresh] = lineOfName.emplace(job.name, line.line);
            if (!fresh) {
                errors.push_back(where + "'" + job.name + "' is already made on line " + std::to_string(it->second));
                continue;
            }
            if (line.kind == "picture") pictures.insert(job.name);
            plan.jobs_.push_back(job);
        }
    }
    // Runs after all lines are read, so a particle may name a picture that stands further down. A
    // picture whose line was rejected is not in the set, so a particle using it is reported as
    // well.
    for (const AssetJob& job : plan.jobs_) {
        const auto* particle = std::get_if<ParticleSettings>(&job.settings);
        if (particle && !pictures.count(particle->texture)) {
            errors.push_back(job.origin + ": the texture '" + particle->texture + "' is not a picture of the manifest");
        }
    }
    return plan;
}

}  // namespace assetgen
