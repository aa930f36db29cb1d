#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace testsupport {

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

// The tags of the menu's items that can be pressed, in rising order.
inline std::vector<int> enabledTags(const engine::Node* menu) {
    std::vector<int> tags;
    for (engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item && item->isEnabled()) tags.push_back(item->getTag());
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

}  // namespace testsupport
