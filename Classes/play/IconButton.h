#pragma once

#include "Classes/services/GameManager.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}

// The yellow button of the pause screen and the game-over panel: the title
// starts near the left end and the icon sits near the right, the other way
// round in Arabic.
struct IconButtonStyle {
    int text;                                   // the title's text id
    ButtonTypes normalColour, pressedColour;    // title colours of class 0 on each picture
    float normalSizeOffset, pressedSizeOffset;  // added to the class-0 title size
    float titleX, titleXArabic;                 // where the title starts
    const char* normalIcon;
    const char* pressedIcon;
};

// A menu item of a normal and a pressed picture, both centred in it.
engine::MenuItemSprite* createIconButton(const IconButtonStyle& style, engine::MenuItem::Callback callback);
