/*
 * Switches SDL's text input on and off, the state SdlWindow checks when it translates keys.
 */
#include "engine/desktop/SdlKeyboard.h"

#include <SDL.h>

namespace engine {

void SdlKeyboard::show(const KeyboardRequest& /*request*/) {
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlKeyboard::hide() { SDL_StopTextInput(); }

}  // namespace engine
