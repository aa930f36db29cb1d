#pragma once

#include <string>

#include "engine/desktop/SdlWindow.h"
#include "tools/play/FramePacer.h"

namespace runner {
class Runner;
}

namespace play {

// The game in the desktop window: the runner drives the library, and after each
// frame the window shows it, hands the player's input to the game and waits for
// the frame's time to be up (60 frames per second of real time).
class GameWindow {
public:
    // The runner is booted; both outlive this.
    GameWindow(runner::Runner& runner, engine::SdlWindow& window);

    // Until the game ends itself or the window is closed.
    void play();
    // The script plays instead of the player: meanwhile the window takes no input
    // but being closed. As Runner::runScript: false at the first failed line.
    bool playScript(const std::string& script);

private:
    void endFrame();
    void apply(const engine::WindowInput& input);

    runner::Runner& runner_;
    engine::SdlWindow& window_;
    FramePacer pacer_;
    bool scripted_ = false;
};

}  // namespace play
