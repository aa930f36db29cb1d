#pragma once

// The desktop window on SDL2: a window of a fixed size with an OpenGL ES 2.0
// context, and its input in the engine's terms. The left mouse button is the one
// finger; Escape, Backspace and the keyboard's back key are the back key; losing
// focus, minimising or hiding the window sends the program to the background,
// and getting them back brings it to the foreground. While an edit box has the
// focus (SdlKeyboard has switched SDL's text input on) the keyboard types into it
// instead: text, Backspace, Return, and Escape closing the keyboard as a phone's
// back key does. Neither resizable nor
// high-density: the drawing surface is the size asked for. One window at a time;
// SDL's video, once up, stays on its display until the process ends. Depends on
// SDL2 (and a display); not part of the game library.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// One thing the player did. Locations are surface pixels, origin bottom-left.
struct WindowInput {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,  // the finger was down when the window went to the background
        Back,
        Background,
        Foreground,
        Close,
        // Typing into the focused edit box.
        Text,  // the characters typed, UTF-8
        DeleteBackward,
        Return,
        KeyboardClosed,  // Escape: the keyboard has gone, and the box's focus goes
    };
    explicit WindowInput(Kind kind, Point location = Point(), std::string text = std::string())
        : kind(kind), location(location), text(std::move(text)) {}

    Kind kind;
    Point location;    // the finger's
    std::string text;  // Text's
};

class SdlWindow {
public:
    // Opens the window, its context made current. Null, with the reason, when there
    // is no display or no OpenGL ES 2.0 context.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawing surface, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // What happened since the last call, oldest first. Background and foreground
    // alternate, starting in the foreground; a finger that is down is cancelled
    // before the background.
    std::vector<WindowInput> takeInput();
    // Shows what was drawn.
    void swapBuffers();

private:
    SdlWindow(SDL_Window* window, void* context, int width, int height);
    void translate(const SDL_Event& event, std::vector<WindowInput>* input);
    void translateKey(const SDL_Event& event, std::vector<WindowInput>* input);
    void toBackground(std::vector<WindowInput>* input);
    void toForeground(std::vector<WindowInput>* input);
    Point surfacePoint(int x, int y) const;

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    int width_;
    int height_;
    bool fingerDown_ = false;
    bool background_ = false;
};

}  // namespace engine
