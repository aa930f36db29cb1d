#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// What SDL's disk audio driver wrote for the sound output: 16-bit stereo frames,
// frame n being the n-th the output mixed.
class DiskAudio {
public:
    static constexpr int kRate = 44100;
    static constexpr int kAudible = 1000;  // a peak above this is heard

    explicit DiskAudio(const std::string& bytes) : samples_(bytes.size() / sizeof(std::int16_t)) {
        std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(std::int16_t));
    }

    static std::uint64_t frames(double seconds) { return static_cast<std::uint64_t>(seconds * kRate); }
    std::uint64_t length() const { return samples_.size() / 2; }

    // The largest sample size in frames [from, to), as far as the recording goes: 0 is silence.
    int peak(std::uint64_t from, std::uint64_t to) const {
        int peak = 0;
        for (std::uint64_t i = from * 2; i < std::min<std::uint64_t>(to * 2, samples_.size()); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples_[i])));
        }
        return peak;
    }

private:
    std::vector<std::int16_t> samples_;
};

}  // namespace testsupport
