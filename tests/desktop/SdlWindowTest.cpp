/*
 * Feeds hand-made SDL events to a window and checks the engine input it makes of them: the mouse
 * becomes a finger, some keys become the back key or typing, and window events become moves
 * between background and foreground. A test pushes a whole series first and then takes the input
 * in one go, so both the order and the number of results are checked. Taking the input also
 * empties it, which is why SetUp does so once before any test begins.
 */
#include "engine/desktop/SdlWindow.h"

#include "engine/desktop/SdlKeyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/XvfbDisplay.h"

using engine::Point;
using engine::SdlWindow;
using engine::WindowInput;
using Kind = WindowInput::Kind;

namespace {

// The window on the test process's own display; the events are made up and
// pushed into SDL's queue, as the display would send them.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window is opened, because SDL picks its display when its video part
        // starts.
        setenv("DISPLAY", testsupport::XvfbDisplay::shared().name().c_str(), 1);
        std::string error;
        window_ = SdlWindow::open("test", 320, 240, &error);
        ASSERT_TRUE(window_) << error;
        window_->takeInput();  // what the display sent on opening
    }

    // SDL copies the event into its queue, so passing the address of a local is fine. The result
    // is 1 when queued, 0 when a filter dropped the event and negative on an error.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void button(Uint32 type, Uint8 which, int x, int y) {
        // Zeroed first, so the fields not set below have a known value.
        SDL_Event event = {};
        event.type = type;
        event.button.button = which;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    static void motion(int x, int y) {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }
    static void key(SDL_Keycode sym, bool repeat = false) {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat ? 1 : 0;
        push(event);
    }
    static void windowEvent(SDL_WindowEventID what) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        push(event);
    }

    // Takes the input and keeps only the kinds; locations and text are lost, so a test that needs
    // them calls takeInput() itself.
    std::vector<Kind> kinds() {
        std::vector<Kind> out;
        for (const WindowInput& input : window_->takeInput()) out.push_back(input.kind);
        return out;
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, TheLeftButtonIsOneFingerOnTheSurfaceFromTheBottomLeft) {
    EXPECT_EQ(window_->width(), 320);
    EXPECT_EQ(window_->height(), 240);

    motion(5, 5);  // no finger down: nothing
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50);  // other buttons are not fingers
    motion(30, 40);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 50);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 230);
    motion(60, 60);

    const std::vector<WindowInput> input = window_->takeInput();
    // Seven events leave three inputs. The motions before the press and after the release vanish,
    // and so do both right-button events, which must not lift the finger either.
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0].kind, Kind::FingerDown);
    // SDL counts y from the top and the engine from the bottom: 240 - 20 = 220. In the same way 40
    // becomes 200 and 230 becomes 10, while x stays as it is.
    EXPECT_EQ(input[0].location, Point(10, 220));
    EXPECT_EQ(input[1].kind, Kind::FingerMove);
    EXPECT_EQ(input[1].location, Point(30, 200));
    EXPECT_EQ(input[2].kind, Kind::FingerUp);
    EXPECT_EQ(input[2].location, Point(300, 10));
}

TEST_F(SdlWindowTest, EscapeAndBackspaceAreTheBackKeyAndClosingEndsIt) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true);  // held down: one press
    key(SDLK_a);
    key(SDLK_BACKSPACE);
    key(SDLK_AC_BACK);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    push(quit);
    // Escape, Backspace and the Android back key give one Back each; the repeated Escape and the
    // letter give nothing.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Back, Kind::Back, Kind::Back, Kind::Close}));
}

TEST_F(SdlWindowTest, FocusAndMinimisingAlternateBackgroundAndForeground) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // in the foreground already
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);    // the cancelled finger's
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);  // in the background
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    // Only a change of state is reported: losing the focus and then being minimised is one
    // Background, and being restored and then focused is one Foreground. The finger that is down
    // gets its cancel before the Background, and its later release gives nothing.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::FingerDown, Kind::FingerCancel, Kind::Background, Kind::Foreground,
                                          Kind::Background, Kind::Foreground}));
}

TEST_F(SdlWindowTest, WhileAnEditBoxHasTheFocusTheKeyboardTypesIntoIt) {
    engine::SdlKeyboard keyboard;
    // Once the keyboard is shown, the window turns the same keys into typing instead of Back.
    keyboard.show(engine::KeyboardRequest());
    SDL_Event typed = {};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "h\xC3\xA9", sizeof typed.text.text);  // "hé"
    push(typed);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, true);  // held down: it goes on erasing
    key(SDLK_RETURN);
    // Pressed while typing, so it yields KeyboardClosed and no Back.
    key(SDLK_ESCAPE);  // closes the keyboard, as a phone's back key does
    key(SDLK_BACKSPACE);
    const std::vector<WindowInput> input = window_->takeInput();
    ASSERT_EQ(input.size(), 6u);
    EXPECT_EQ(input[0].kind, Kind::Text);
    EXPECT_EQ(input[0].text, "h\xC3\xA9");
    EXPECT_EQ(input[1].kind, Kind::DeleteBackward);
    EXPECT_EQ(input[2].kind, Kind::DeleteBackward);
    EXPECT_EQ(input[3].kind, Kind::Return);
    EXPECT_EQ(input[4].kind, Kind::KeyboardClosed);
    EXPECT_EQ(input[5].kind, Kind::Back) << "with the keyboard gone, Backspace is the back key again";
    // Escape must have switched off SDL's text input too, not just reported the closing.
    EXPECT_FALSE(SDL_IsTextInputActive());

    keyboard.show(engine::KeyboardRequest());
    keyboard.hide();
    // The event is queued by hand although text input is off, so it is the window itself that has
    // to drop it.
    push(typed);
    EXPECT_TRUE(kinds().empty()) << "no box, no typing";
}

}  // namespace
