#pragma once

#include "engine/scene/Application.h"

// The game's application object: the engine calls its hooks when launching has
// finished and when the application goes to the background and comes back.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
