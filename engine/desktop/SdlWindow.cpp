/*
 * Opens one window with an OpenGL ES 2.0 context and turns SDL's events into the engine's input.
 * takeInput drains the event queue and passes each event through translate, which appends zero or
 * more inputs in the order they arrived. fingerDown_ and background_ carry over between calls and
 * keep the inputs paired: no move or release without a press, no repeated background or
 * foreground. Keys depend on whether SDL's text input is on, which is checked for each event.
 */
#include "engine/desktop/SdlWindow.h"

#include <SDL.h>

namespace engine {

namespace {

// Set once open has succeeded and cleared by the destructor, so a window can be opened again after
// the last one is gone.
bool windowOpen = false;

// Backspace counts as a back key only while text input is off; otherwise translateKey makes it
// erase.
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error) {
    if (windowOpen) {
        *error = "a window is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The new context is also made current on this thread, which the swap interval below needs.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = std::string("no OpenGL ES 2.0 context: ") + SDL_GetError();
        // Failures undo what this call has started, in reverse order, including the video start
        // that the destructor leaves in place.
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Frames wait for the screen where it can; the window keeps time either way.
    SDL_GL_SetSwapInterval(1);
    // SDL starts with text input on; it is on only while an edit box has the focus.
    SDL_StopTextInput();
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The drawable is measured in pixels and may differ from the requested window size;
    // surfacePoint scales between the two.
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    windowOpen = true;
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, drawableWidth, drawableHeight));
}

SdlWindow::SdlWindow(SDL_Window* window, void* context, int width, int height)
    : window_(window), context_(context), width_(width), height_(height) {}

// SDL's video stays up until the process ends: shutting it down would unload the
// display's GL driver, whose own start-up allocations would then read as leaks.
SdlWindow::~SdlWindow() {
    // The context is detached before it is deleted, and deleted before its window.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    windowOpen = false;
}

void SdlWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

std::vector<WindowInput> SdlWindow::takeInput() {
    std::vector<WindowInput> input;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, &input);
    return input;
}

// Converts SDL's window coordinates, with y down from the top, to surface pixels with y up from
// the bottom. With an 800x600 window and a 1600x1200 surface, (100, 50) becomes (200, 1100).
Point SdlWindow::surfacePoint(int x, int y) const {
    int windowWidth = width_;
    int windowHeight = height_;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // A window reported with no width or height keeps a scale of 1 instead of dividing by zero.
    const float sx = windowWidth > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(height_) / static_cast<float>(windowHeight) : 1.f;
    return Point(static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy);
}

void SdlWindow::toBackground(std::vector<WindowInput>* input) {
    // Minimizing can bring several of the events that lead here; only the first is reported.
    if (background_) return;
    // The touch is cancelled before Background is reported, so it does not stay open while the
    // game is away. The button's later release is then ignored, as fingerDown_ is already false.
    if (fingerDown_) {
        fingerDown_ = false;
        input->emplace_back(WindowInput::Kind::FingerCancel);
    }
    background_ = true;
    input->emplace_back(WindowInput::Kind::Background);
}

void SdlWindow::toForeground(std::vector<WindowInput>* input) {
    // Foreground is reported only after a Background, however many events announce the return.
    if (!background_) return;
    background_ = false;
    input->emplace_back(WindowInput::Kind::Foreground);
}

void SdlWindow::translate(const SDL_Event& event, std::vector<WindowInput>* input) {
    switch (event.type) {
        case SDL_QUIT:  // the window was closed (or the program was interrupted)
            // Only reported here; the window stays open until its owner destroys it.
            input->emplace_back(WindowInput::Kind::Close);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    toBackground(input);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    toForeground(input);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left button plays the part of a single finger. A press is ignored while one is
            // already down or the window is in the background.
            if (event.button.button != SDL_BUTTON_LEFT || fingerDown_ || background_) break;
            fingerDown_ = true;
            input->emplace_back(WindowInput::Kind::FingerDown, surfacePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Plain pointer movement with no button held is no touch.
            if (!fingerDown_) break;
            input->emplace_back(WindowInput::Kind::FingerMove, surfacePoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was ignored or cancelled has nothing to end.
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            fingerDown_ = false;
            input->emplace_back(WindowInput::Kind::FingerUp, surfacePoint(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            translateKey(event, input);
            break;
        case SDL_TEXTINPUT:
            // Text still queued after text input was stopped, for example by an Escape earlier in
            // the same batch, is dropped.
            if (SDL_IsTextInputActive()) input->emplace_back(WindowInput::Kind::Text, Point(), event.text.text);
            break;
        default:
            break;
    }
}

void SdlWindow::translateKey(const SDL_Event& event, std::vector<WindowInput>* input) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (!SDL_IsTextInputActive()) {
        // Key repeats are skipped, so holding Escape goes back one step, not many.
        if (!event.key.repeat && isBackKey(key)) input->emplace_back(WindowInput::Kind::Back);
        return;
    }
    switch (key) {
        case SDLK_BACKSPACE:  // held down, it goes on erasing
            input->emplace_back(WindowInput::Kind::DeleteBackward);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Unlike Backspace, a held Return counts once.
            if (!event.key.repeat) input->emplace_back(WindowInput::Kind::Return);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (event.key.repeat) break;
            // Stopped at once, not when the box reacts: a second Escape in the same batch then
            // finds text input off and is reported as Back. SDL keeps no other record that the
            // keyboard closed, so the box learns of it from KeyboardClosed.
            SDL_StopTextInput();
            input->emplace_back(WindowInput::Kind::KeyboardClosed);
            break;
        default:
            break;
    }
}

}  // namespace engine
