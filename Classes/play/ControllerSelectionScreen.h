#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
}  // namespace engine

// The choice of how the player is steered: touch and drag (tag 0) or the
// on-screen joystick (tag 1), stored as "controllerOption". The button of the
// stored choice is disabled and shows its highlighted picture. The level shows
// it on the first game with the dimming and the heading; the extras screen
// shows the buttons alone.
class ControllerSelectionScreen : public engine::ColourLayer {
public:
    static constexpr int kTouchTag = 0;
    static constexpr int kJoystickTag = 1;

    static ControllerSelectionScreen* create();
    // Transparent, over the window.
    bool init() override;

    void showBgLayer();
    void showHeadingText();

    // Both buttons': enables every other choice, disables and stores the chosen
    // one, and raises controllerOptionChecked.
    void selectionButtonCallback(engine::Ref* sender);

    engine::ColourLayer* getBgLayer() const { return bgLayer; }
    engine::Label* getHeadingLabel() const { return headingLabel; }
    engine::Menu* getChoiceMenu() const { return choiceMenu; }

protected:
    ControllerSelectionScreen() = default;
    ~ControllerSelectionScreen() override = default;

private:
    engine::MenuItemSprite* makeChoiceButton(int tag, const char* icon, int storedChoice);
    void addCaption(int textId, const engine::MenuItemSprite* button, float y);

    engine::ColourLayer* bgLayer = nullptr;
    engine::Label* headingLabel = nullptr;
    engine::Menu* choiceMenu = nullptr;
};
