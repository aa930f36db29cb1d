#pragma once

#include <cstdint>

#include "engine/actions/TintTo.h"

namespace engine {

// Shifts the node's colour at the start by signed amounts per channel; the end
// colour is held to 0..255.
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;

protected:
    TintBy() = default;

    int16_t deltaRed_ = 0;
    int16_t deltaGreen_ = 0;
    int16_t deltaBlue_ = 0;
};

}  // namespace engine
