/*
 * Walks a scene's node tree for the menu items a player could tap, and picks one by its text.
 * visit does the walk in drawing order and fills a flat list, which tappableItems returns and find
 * searches from the back. Nothing is kept between calls, and the item pointers are borrowed from
 * the tree.
 */
#include "tools/runner/MenuItemFinder.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace runner {

namespace {

// A script command is a single line and cannot hold a real line break, so a two-line label is
// matched by its written form.
std::string shownText(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\n') {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

// A hidden node ends the descent, so a visible label below it is left out too.
void collectTexts(const engine::Node* node, std::vector<std::string>& texts) {
    if (!node->isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(shownText(label->getString()));
    for (const engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

// The file names of the visible pictures an item shows (a picture-only button).
void collectPictures(const engine::Node* node, std::vector<std::string>& names) {
    // Looks at direct children alone, unlike collectTexts, which goes all the way down.
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const auto* picture = dynamic_cast<const engine::Sprite*>(child);
        if (picture && !picture->getTextureName().empty()) names.push_back(picture->getTextureName());
    }
}

// Children are kept sorted by z-order; a node draws after its negative-z children.
void visit(engine::Node* node, const engine::Menu* menu, std::vector<MenuItemFinder::Item>& items) {
    if (!node->isVisible()) return;
    // The parameter is a copy, so a nested menu takes over for its own subtree without affecting
    // siblings.
    if (auto* asMenu = dynamic_cast<const engine::Menu*>(node)) menu = asMenu;
    const std::vector<engine::Node*>& children = node->getChildren();
    std::size_t i = 0;
    // With children at z -1, 0 and 2, the first is visited here, then the node itself, then the
    // other two, because i carries on into the last loop.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(children[i], menu, items);
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (item && menu && menu->isEnabled() && item->isEnabled() && !MenuItemFinder::visiblePart(item).isEmpty()) {
        MenuItemFinder::Item found;
        found.item = item;
        for (const engine::Node* child : children) collectTexts(child, found.texts);
        if (found.texts.empty()) collectPictures(node, found.texts);
        items.push_back(std::move(found));
    }
    for (; i < children.size(); ++i) visit(children[i], menu, items);
}

}  // namespace

engine::Rect MenuItemFinder::visiblePart(const engine::MenuItem* item) {
    return item->visiblePart(item->worldBoundingBox());
}

std::vector<MenuItemFinder::Item> MenuItemFinder::tappableItems(engine::Node* root) {
    std::vector<Item> items;
    if (root) visit(root, nullptr, items);
    return items;
}

engine::MenuItem* MenuItemFinder::find(engine::Node* root, const std::string& text) {
    const std::vector<Item> items = tappableItems(root);
    // What is drawn last lies on top, so of two items with the same text the reverse search
    // returns the upper one.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (std::find(it->texts.begin(), it->texts.end(), text) != it->texts.end()) return it->item;
    }
    return nullptr;
}

}  // namespace runner
