#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace runner {

// Finds menu items by the text they show, as a player reads the screen.
//
// An item can be tapped when it and all its ancestors are visible, it is enabled,
// the menu holding it is enabled and some of it lies inside the clips of its
// ancestors (a scroll view's view). Its texts are those of the visible labels
// inside it: a label item's own label, or the title on a button picture. A line
// break in a label reads as the two characters "\n". An item that shows no text
// reads as the file names of the pictures it shows ("cross.png").
class MenuItemFinder {
public:
    struct Item {
        engine::MenuItem* item = nullptr;
        std::vector<std::string> texts;
    };

    // Every item that can be tapped under the root, in drawing order.
    static std::vector<Item> tappableItems(engine::Node* root);
    // The item's world box, cut to the clips of its ancestors (empty when clipped out).
    static engine::Rect visiblePart(const engine::MenuItem* item);
    // The topmost (last drawn) tappable item that shows exactly `text`; null when none does.
    static engine::MenuItem* find(engine::Node* root, const std::string& text);
};

}  // namespace runner
