#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float time) override;

protected:
    Hide() = default;
};

}  // namespace engine
