#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: a node the size of the window, its
// position placing its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene() = default;
};

}  // namespace engine
