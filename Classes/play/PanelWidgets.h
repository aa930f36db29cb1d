#pragma once

#include "Classes/services/GameManager.h"
#include "Classes/services/LabelFit.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class Label;
class MenuItemSprite;
}  // namespace engine

// Widgets of the two panels of play, the pause screen and the game-over panel.

// The yellow button with a title and an icon: the title starts near the left
// end and the icon sits near the right, the other way round in Arabic.
struct IconButtonStyle {
    int text;                                   // the title's text id
    ButtonTypes normalColour, pressedColour;    // title colours of class 0 on each picture
    float normalSizeOffset, pressedSizeOffset;  // added to the class-0 title size
    float titleX, titleXArabic;                 // where the title starts
    const char* normalIcon;
    const char* pressedIcon;
};

// A menu item of a normal and a pressed picture, both centred in it. A title
// too long for the room before the icon is drawn smaller to fit.
engine::MenuItemSprite* createIconButton(const IconButtonStyle& style, engine::MenuItem::Callback callback);

// The room a caption of a panel may take, as a share of the panel's width: from
// its start to short of the values beside it.
constexpr float kPanelCaptionRoom = 0.42f;
