#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Does nothing for a while: the pause in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    DelayTime() = default;
};

}  // namespace engine
