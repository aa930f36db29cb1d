#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// Blends the node's opacity from its opacity at the start to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;

    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

}  // namespace engine
