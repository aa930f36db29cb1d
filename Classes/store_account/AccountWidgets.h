#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class ColourLayer;
class Dictionary;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class ScrollView;
class ScrollViewDelegate;
class Sprite;
}  // namespace engine

// Pieces the account popup's pages share: buttons, the loader, request bodies
// and the scrolled lists that stack their rows bottom up.
namespace account {

// A page: a see-through colour layer of that size.
engine::ColourLayer* transparentPage(const engine::Size& size);

// A menu at (0, 0) holding the items.
engine::Menu* buttonMenu(std::initializer_list<engine::MenuItem*> items);

// How a picture button shows that it is held.
enum class HeldLook { Smaller, Darker };

// A picture button: the picture still, centred in the item, and the same
// picture a little smaller or darker while held.
engine::MenuItemSprite* pictureButton(const char* file, HeldLook held, engine::MenuItem::Callback callback);

// A yellow button with its title, tagged, at that item scale.
engine::MenuItemSprite* yellowButton(const char* title, int tag, float scaleX, float scaleY,
                                     engine::MenuItem::Callback callback);

// A text button: the label in the current font, and the same label in the
// pressed colour while it is held.
engine::MenuItemSprite* textButton(const std::string& text, float size, const engine::Color3B& colour,
                                   const engine::Color3B& pressedColour, engine::MenuItem::Callback callback);

// The loader: "loader.png" at `position`, turning 60 degrees every 0.15 s.
engine::Sprite* spinningLoader(const engine::Point& position, float scale);

// {"data": [elements]}.
engine::Dictionary* dataBody(std::initializer_list<engine::Ref*> elements);

// A vertical list: a scroll view over a plain container at `position`, created
// with the view (100, `firstViewHeight`), then given its content and view sizes.
engine::ScrollView* verticalList(const engine::Point& position, float firstViewHeight,
                                 engine::ScrollViewDelegate* delegate, const engine::Size& contentSize,
                                 const engine::Size& viewSize);

// Adds the rows to the container, each placed at (x, y) just above the one
// before (previous y + previous height + gap): rows go in from the last to show
// to the first, so the first ends on top. `gapAfter` gives the space above the
// row it is given. Returns the y of the top row (0 without rows).
float stackBottomUp(engine::Node* container, const std::vector<engine::Node*>& rows, float x,
                    const std::function<float(std::size_t index)>& gapAfter);

// Sizes the list's content to `width` by (top + `extraHeight`), places its
// container at (containerX, -(0.9 top + halfHeight)), or at the top of the
// content where that would be lower, and lets the view clamp it into range,
// animated: the list opens on its top rows.
void fitList(engine::ScrollView* list, float width, float top, float extraHeight, float containerX, float halfHeight);

}  // namespace account
