#include "Classes/play/SpawnPoint.h"

#include <algorithm>

#include "engine/services/SystemSeam.h"

int spawnCoordinate(int worldSize, int worldStart, float scale, float margin) {
    // Before the world metrics exist the range is 0: draw from one value instead.
    const long range = std::max(1, static_cast<int>(static_cast<float>(worldSize) * 0.75f));
    const float sum =
        static_cast<float>(engine::SystemSeam::lrand48() % range) + static_cast<float>(worldStart) + scale * margin;
    return static_cast<int>(sum);
}
