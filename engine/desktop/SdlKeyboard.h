#pragma once

// The desktop window's keyboard for edit boxes: while a box has the focus, SDL's
// text input is on, and the window hands typed text, Backspace, Return and Escape
// to the box (SdlWindow) instead of treating them as keys of the game. The
// request's keyboard kind, flags and return key style change nothing on a
// desktop keyboard; the box itself keeps its length and masks its text. Depends
// on SDL2; not part of the game library.

#include "engine/scene/TextInputDispatcher.h"

namespace engine {

class SdlKeyboard : public Keyboard {
public:
    void show(const KeyboardRequest& request) override;
    void hide() override;
};

}  // namespace engine
