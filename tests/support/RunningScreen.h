#pragma once

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// The screen of type T that the running scene holds as a child, or null (also
// while a transition runs).
template <typename T>
T* runningScreen() {
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) return screen;
    }
    return nullptr;
}

// Every node of type T under `root` (itself included), in drawing order of the tree.
template <typename T>
std::vector<T*> nodesUnder(engine::Node* root) {
    std::vector<T*> found;
    if (!root) return found;
    if (auto* node = dynamic_cast<T*>(root)) found.push_back(node);
    for (engine::Node* child : root->getChildren()) {
        for (T* node : nodesUnder<T>(child)) found.push_back(node);
    }
    return found;
}

}  // namespace testsupport
