/*
 * Ties the runner's frames to the desktop window. Both play and playScript let the runner advance,
 * and its frame listener calls back into endFrame, which shows the picture, passes on input and
 * waits. Input therefore reaches the game between frames, on the same call path that runs them.
 */
#include "tools/play/GameWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TextInputDispatcher.h"
#include "tools/runner/Runner.h"

namespace play {

using engine::WindowInput;

GameWindow::GameWindow(runner::Runner& runner, engine::SdlWindow& window)
    : runner_(runner), window_(window), pacer_(runner::Runner::kFramesPerSecond) {
    // The listener captures this, so the object must stay alive and in place while the runner runs
    // frames.
    runner_.setFrameListener([this] { endFrame(); });
}

void GameWindow::play() {
    scripted_ = false;
    while (!runner_.isEnded()) runner_.frames(1);
}

bool GameWindow::playScript(const std::string& script) {
    // Set only while the script runs; endFrame reads it to decide which input gets through.
    scripted_ = true;
    const bool ok = runner_.runScript(script);
    scripted_ = false;
    return ok;
}

void GameWindow::endFrame() {
    // In the background the director draws nothing: the window keeps the last frame.
    if (engine::Director::sharedDirector()->isAnimating()) window_.swapBuffers();
    for (const WindowInput& input : window_.takeInput()) {
        // The player's input is dropped, not kept for later, so it cannot disturb the script.
        // Close still passes, so the window can be shut.
        if (scripted_ && input.kind != WindowInput::Kind::Close) continue;
        apply(input);
    }
    // Comes last so that swapping and input count towards the frame's time: at 60 frames per
    // second, 10 ms of work leaves a wait of about 6.7 ms.
    pacer_.endFrame();
}

// Touches and background changes go through the runner, while the back key and text go straight to
// the engine's dispatchers.
void GameWindow::apply(const WindowInput& input) {
    switch (input.kind) {
        case WindowInput::Kind::FingerDown:
            runner_.fingerDown(input.location);
            break;
        case WindowInput::Kind::FingerMove:
            runner_.fingerMove(input.location);
            break;
        case WindowInput::Kind::FingerUp:
            runner_.fingerUp(input.location);
            break;
        case WindowInput::Kind::FingerCancel:
            runner_.fingerCancel();
            break;
        case WindowInput::Kind::Back:
            engine::KeypadDispatcher::shared().dispatchBackClicked();
            break;
        case WindowInput::Kind::Background:
            runner_.background();
            break;
        case WindowInput::Kind::Foreground:
            runner_.foreground();
            break;
        case WindowInput::Kind::Text:
            engine::TextInputDispatcher::shared().insertText(input.text);
            break;
        case WindowInput::Kind::DeleteBackward:
            engine::TextInputDispatcher::shared().deleteBackward();
            break;
        case WindowInput::Kind::Return:
            engine::TextInputDispatcher::shared().pressReturn();
            break;
        case WindowInput::Kind::KeyboardClosed:
            engine::TextInputDispatcher::shared().keyboardClosed();
            break;
        case WindowInput::Kind::Close:
            // As the game's own quit does.
            engine::Director::sharedDirector()->end();
            break;
    }
}

}  // namespace play
