#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float time) override;

protected:
    Show() = default;
};

}  // namespace engine
