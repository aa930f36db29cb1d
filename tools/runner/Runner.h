#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "tools/runner/RunnerOptions.h"
#include "tools/runner/ScriptParser.h"
#include "tools/runner/StateDump.h"

namespace engine {
class Dictionary;
class EglSurfacelessContext;
class GlesRenderer;
class Image;
class Renderer;
}  // namespace engine

namespace runner {

// Boots the game library as the host does and drives it frame by frame, from a
// script or from code, at 60 frames per second of game time, as fast as the
// machine allows.
//
// Errors: the actions below throw ScriptError when they cannot be carried out
// (before boot, a bad argument, nothing to tap); runLine and runScript catch it
// and return false with the message in lastError().
//
// One runner at a time: booting returns the engine to the state of a fresh
// process (no scenes, timers or actions, the settings store closed, sound and
// clock reset), and so does destroying the runner. Game objects that live for
// the process are not touched.
class Runner {
public:
    using CommandHandler = std::function<void(const std::string& argument)>;
    using NativeHandler = std::function<void(const std::string& value)>;

    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameTime = 1.f / kFramesPerSecond;
    static constexpr int kTouchId = 0;

    explicit Runner(RunnerOptions options = RunnerOptions());
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Prepares the writable folder, language, clock and seed, then calls the
    // library's load hook and its initialiser with the surface size, which run
    // the application's launch hook. With `render`, an off-screen OpenGL ES
    // context is made current first, so the initialiser draws with it, as the
    // host's does. False with lastError() when it cannot.
    bool boot();
    bool isBooted() const { return booted_; }
    // The director has ended the program; scripts stop.
    bool isEnded() const;

    // Runs each command in turn; stops at the first error (false, with the line
    // number in lastError()) or when the director ends (true).
    bool runScript(const std::string& script);
    bool runLine(const std::string& line);
    const std::string& lastError() const { return lastError_; }
    // One parsed command; throws ScriptError.
    void execute(const ScriptLine& line);

    // ---- actions (each throws ScriptError) -------------------------------
    // Runs n frames, fewer if the director ends meanwhile.
    void frames(long long n);
    // round(seconds x 60) frames.
    void wait(double seconds);
    // One finger, at window pixels with the origin bottom-left. Each dispatches
    // to the touch handlers, then runs one frame.
    void touchDown(const engine::Point& location);
    void touchMove(const engine::Point& location);
    void touchUp(const engine::Point& location);
    // The same finger without the frame, for a window that runs its own frames:
    // each dispatches at once. Cancelling lifts the finger that is down, if any,
    // without a tap (a window that loses focus mid-drag).
    void fingerDown(const engine::Point& location);
    void fingerMove(const engine::Point& location);
    void fingerUp(const engine::Point& location);
    void fingerCancel();
    // Down, a frame, up at the same point, a frame.
    void tap(const engine::Point& location);
    // Taps the centre of the topmost tappable menu item showing exactly `text`
    // (see MenuItemFinder).
    void tapText(const std::string& text);
    // The back key (dispatch, then one frame).
    void back();
    // Text typed into the edit box that has the focus (taken by tapping it), the
    // return key, and `count` presses of the erase key; each then runs one frame.
    void typeText(const std::string& text);
    void pressReturn();
    void backspace(long long count);
    // Waits, running no frame, until every HTTP request sent has its reply ready,
    // then runs one frame, which hands them over; again while those replies send
    // more. So a script meets a real server's replies at a frame that does not
    // depend on how fast the server is. Throws when a round of replies takes
    // longer than the client's own time-outs allow.
    void awaitReplies();
    // The application's background and foreground hooks (no frame).
    void background();
    void foreground();
    // Stores a setting and flushes the store.
    void setSetting(const std::string& key, const std::string& value);
    void callNative(const std::string& name, const std::string& value);
    // Draws the current frame and writes it as a PNG of the surface size, a
    // relative file name taken in the options' screenshot folder when one is
    // set. It draws with the director's renderer when that one draws;
    // otherwise with the runner's own, on an off-screen context made at the
    // first screenshot, while the frames stay headless.
    void screenshot(const std::string& file);
    // The current frame drawn and read back, as screenshot takes it (autoreleased).
    engine::Image* picture();
    // The renderer that drew the runner's last picture; null while nothing draws.
    engine::Renderer* pictureRenderer() const;

    // ---- the dump ---------------------------------------------------------
    // A new dump (autoreleased: keep it in a RefPtr across frames), its secrets
    // masked (see DumpSecrets.h). It takes the sound events and log lines since the
    // last dump.
    engine::Dictionary* dump();
    // A new dump as one line of JSON.
    std::string dumpJson();
    // A new dump, indented, written to the file; throws ScriptError when it cannot.
    void writeDump(const std::string& path);
    // The dumps taken by the `dump` command without a file, oldest first.
    const std::vector<engine::RefPtr<engine::Dictionary>>& dumps() const { return dumps_; }

    // ---- extension --------------------------------------------------------
    // A script command: the handler gets the rest of the line and throws
    // ScriptError on bad input. A name already known is replaced.
    void registerCommand(const std::string& name, CommandHandler handler);
    // A host method that the `native NAME VALUE` command calls.
    void registerNative(const std::string& name, NativeHandler handler);
    // Another section of every dump (see StateDump).
    void addDumpSection(const std::string& name, StateDump::Section section);
    // Called after every frame the runner runs (a window draws and keeps time there).
    void setFrameListener(std::function<void()> listener) { frameListener_ = std::move(listener); }

    const RunnerOptions& options() const { return options_; }
    // The writable folder in use (set by boot).
    const std::string& dataDir() const { return dataDir_; }

private:
    void registerBuiltInCommands();
    void requireBooted() const;
    void requireFinger(const char* command) const;
    void requireFocus(const char* command) const;
    // Back to a fresh process, as far as the engine goes.
    void resetEngine();
    bool runParsed(const ScriptLine& line, bool withNumber);
    // Makes the off-screen context (or makes it current again); throws ScriptError.
    void makeContextCurrent();
    // The renderer a screenshot draws with, made when needed; throws ScriptError.
    engine::Renderer* screenshotRenderer();
    // The "render" dump section, once something draws.
    void addRenderSection();

    RunnerOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
    // The server addresses from before --server and --pictures, put back when the runner goes,
    // so that a later runner in the same process starts from the defaults.
    std::string serverBefore_;
    std::string picturesBefore_;
    std::string lastError_;
    std::map<std::string, CommandHandler> commands_;
    std::map<std::string, NativeHandler> natives_;
    StateDump dump_;
    std::vector<engine::RefPtr<engine::Dictionary>> dumps_;
    std::function<void()> frameListener_;
    std::unique_ptr<engine::EglSurfacelessContext> context_;    // made for drawing, if asked
    std::unique_ptr<engine::GlesRenderer> screenshotRenderer_;  // while the director draws nothing
};

}  // namespace runner
