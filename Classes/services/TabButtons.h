#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}  // namespace engine

// The buttons the store and the extras screen share: the tabs of the column on
// the right and the back button at the top left. Both are scaled by the uniform
// scale times tabButtonScale(); the caller places the tabs and adds them all to
// its menu.

// 1.2 on windows exactly 1136, 1334 or 2208 wide (phones whose wider screens
// want larger buttons), else 1.
float tabButtonScale();

// A tab titled `title`: "buttonNormal.png", "buttonPressed.png" while pressed and
// "buttonSelected.png" while disabled, which is while its tab is open. The title
// sits right of centre, as on a hand button; each picture is centred in the item.
engine::MenuItemSprite* createTabButton(const std::string& title, engine::MenuItem::Callback callback);

// The back button, tag 0: "backNormal.png", and "backPressed.png" while pressed
// or disabled, at (0.1 W, 0.945 H). It reacts to touches in an area 1.5 times its
// picture on each axis, with the picture in the middle.
engine::MenuItemSprite* createBackButton(engine::MenuItem::Callback callback);
