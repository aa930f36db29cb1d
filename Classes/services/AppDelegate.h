#pragma once

#include "engine/scene/Application.h"

// The game's application object, made once by the renderer's native initialiser.
// The engine calls its hooks when launching has finished and when the application
// goes to the background and comes back.
class AppDelegate : public engine::Application {
public:
    // Sets up the director, the scale factors and the screen class, starts the
    // story scene, writes the first-run defaults and restores the options, the
    // earned achievements and the lifetime counters. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and every sound, and asks a running level to open its
    // pause screen when it comes back.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, the music and the effects.
    void applicationWillEnterForeground() override;
};
