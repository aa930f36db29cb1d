#pragma once

namespace engine {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic
};

// The game's application object: the engine calls its hooks when launching has
// finished and when the application goes to the background and comes back.
// The newest application object alive is the shared one.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null while no application object exists.
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches: 0 when applicationDidFinishLaunching succeeds, 1 when it fails.
    int run();
    // How many launches (calls of run) this process has seen; any thread. Work a
    // host thread queues can carry the count, to drop it when it belongs to no
    // launch or to an earlier one.
    static unsigned launchCount();

    // The device's language; English until the host (or the runner) says otherwise.
    LanguageType getCurrentLanguage() const;
    static void setCurrentLanguage(LanguageType language);
};

}  // namespace engine
