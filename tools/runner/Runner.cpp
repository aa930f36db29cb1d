/*
 * Drives the game without a host window: it boots the library, runs script lines against it and
 * writes out its state and pictures. A script line is parsed, looked up in the command table and
 * handed to a handler, which checks the argument and calls the matching action; actions that need
 * the game to react run a frame afterwards. boot must succeed before any command runs. The
 * engine's services are shared by the whole process, so boot resets them first and the destructor
 * puts back what was changed. Failures travel as ScriptError and end up in lastError_.
 */
#include "tools/runner/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>
#include <utility>

#include "Classes/services/ServerAddresses.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/render/EglSurfacelessContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Image.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "host/HostEntry.h"
#include "tools/runner/DumpSecrets.h"
#include "tools/runner/GameSections.h"
#include "tools/runner/MenuItemFinder.h"
#include "tools/runner/ScriptError.h"

namespace runner {

using engine::Director;
using engine::Point;

namespace {

// What await-replies allows beyond the HTTP client's own time-outs.
constexpr double kReplySlackSeconds = 5.0;

// mkdtemp replaces the six X characters in the string itself, so the pattern becomes the path of
// the new folder. An unset or empty TMPDIR falls back to /tmp; an empty result means failure.
std::string makeTemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/harrowdale-run-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
}

void expectNoArgument(const std::string& argument) {
    if (!argument.empty()) throw ScriptError("takes no argument");
}

Point pointArgument(const std::string& argument) {
    const std::vector<std::string> xy = ScriptParser::expectWords(argument, 2, "X Y");
    return Point(static_cast<float>(ScriptParser::number(xy[0], "X")),
                 static_cast<float>(ScriptParser::number(xy[1], "Y")));
}

// The first word, and the rest of the line after it.
std::pair<std::string, std::string> splitFirstWord(const std::string& argument) {
    // "name Ann Lee" splits into "name" and "Ann Lee": blanks between the two are dropped, those
    // inside the rest are kept. A single word has an empty rest, and a leading blank gives an
    // empty first word, which the callers refuse.
    const std::size_t end = argument.find_first_of(" \t");
    if (end == std::string::npos) return {argument, std::string()};
    const std::size_t rest = argument.find_first_not_of(" \t", end);
    return {argument.substr(0, end), rest == std::string::npos ? std::string() : argument.substr(rest)};
}

std::string quotedList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        if (!list.empty()) list += ", ";
        list += "\"" + text + "\"";
    }
    return list;
}

}  // namespace

// The built-in handlers capture this, so the runner must stay at one address for its whole life.
// The game's own commands join them in boot.
Runner::Runner(RunnerOptions options) : options_(std::move(options)) { registerBuiltInCommands(); }

Runner::~Runner() {
    // Renderers go while their context is current, then the context.
    if (context_) context_->makeCurrent();
    // Game objects go while the context is still alive, since they may hold textures or other
    // things that belong to it.
    if (booted_) resetEngine();
    // An empty string means that boot never got as far as saving the addresses, so there is
    // nothing to put back.
    if (!serverBefore_.empty()) {
        setServerBaseAddress(serverBefore_);
        setPictureStoreBaseAddress(picturesBefore_);
    }
    screenshotRenderer_.reset();
    context_.reset();
    engine::Log::setCaptureEnabled(false);
    engine::Log::setEchoToStderr(true);
    // Set only when boot made the folder itself; a folder named in the options is left alone. The
    // error_code overload is used because an exception must not leave a destructor.
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

// A handler does no more than turn its text into values and call an action, so C++ callers of the
// actions meet the same checks as scripts do.
void Runner::registerBuiltInCommands() {
    registerCommand("frames", [this](const std::string& argument) {
        frames(ScriptParser::count(ScriptParser::expectWords(argument, 1, "N")[0], "N"));
    });
    registerCommand("wait", [this](const std::string& argument) {
        wait(ScriptParser::number(ScriptParser::expectWords(argument, 1, "SECONDS")[0], "SECONDS"));
    });
    registerCommand("tap", [this](const std::string& argument) { tap(pointArgument(argument)); });
    registerCommand("down", [this](const std::string& argument) { touchDown(pointArgument(argument)); });
    registerCommand("move", [this](const std::string& argument) { touchMove(pointArgument(argument)); });
    registerCommand("up", [this](const std::string& argument) { touchUp(pointArgument(argument)); });
    registerCommand("tap-text", [this](const std::string& argument) {
        if (argument.empty()) throw ScriptError("expected TEXT");
        tapText(argument);
    });
    registerCommand("back", [this](const std::string& argument) {
        expectNoArgument(argument);
        back();
    });
    registerCommand("type", [this](const std::string& argument) {
        if (argument.empty()) throw ScriptError("expected TEXT");
        typeText(argument);
    });
    registerCommand("return", [this](const std::string& argument) {
        expectNoArgument(argument);
        pressReturn();
    });
    registerCommand("backspace", [this](const std::string& argument) {
        const std::vector<std::string> count = ScriptParser::words(argument);
        if (count.size() > 1) throw ScriptError("expected at most one N");
        // Without a count one character is erased.
        backspace(count.empty() ? 1 : ScriptParser::count(count[0], "N"));
    });
    registerCommand("await-replies", [this](const std::string& argument) {
        expectNoArgument(argument);
        awaitReplies();
    });
    registerCommand("background", [this](const std::string& argument) {
        expectNoArgument(argument);
        background();
    });
    registerCommand("foreground", [this](const std::string& argument) {
        expectNoArgument(argument);
        foreground();
    });
    registerCommand("set", [this](const std::string& argument) {
        // A key alone is accepted and stores an empty string, whereas a missing key is an error.
        const auto [key, value] = splitFirstWord(argument);
        if (key.empty()) throw ScriptError("expected KEY VALUE");
        setSetting(key, value);
    });
    registerCommand("native", [this](const std::string& argument) {
        const auto [name, value] = splitFirstWord(argument);
        if (name.empty()) throw ScriptError("expected NAME VALUE");
        callNative(name, value);
    });
    registerCommand("screenshot", [this](const std::string& argument) {
        if (argument.empty()) throw ScriptError("expected FILE");
        screenshot(argument);
    });
    registerCommand("dump", [this](const std::string& argument) {
        // With a file name the dump goes to that file and nowhere else. Without one it is kept in
        // dumps_ and, if there is a stream, also written there as JSON followed by a line break.
        if (!argument.empty()) {
            writeDump(argument);
            return;
        }
        dumps_.emplace_back(dump());
        if (options_.dumpStream) {
            *options_.dumpStream << engine::JsonConverter::jsonFromObject(dumps_.back().get()) << '\n';
            // Flushed at once, so a program reading the other end of a pipe need not wait for the
            // buffer to fill.
            options_.dumpStream->flush();
        }
    });
}

// ---- boot ------------------------------------------------------------------

bool Runner::boot() {
    // Boots once in a runner's life. The steps below depend on their order: folder, reset,
    // settings, context, sections, then the library's own start.
    if (booted_) {
        lastError_ = "the runner has booted already";
        return false;
    }
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTemporaryFolder();
        if (dataDir_.empty()) {
            lastError_ = "cannot make a temporary folder for the game's files";
            return false;
        }
        // Tells the destructor that the folder may be deleted. It is set only after the folder has
        // been made.
        ownsDataDir_ = true;
    }
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    if (!files->createDirectory(dataDir_)) {
        lastError_ = "cannot make the data folder " + dataDir_;
        return false;
    }

    // Comes before the settings below because it also purges the user defaults and resets the
    // system seam, where the clock and the seed are set.
    resetEngine();
    files->setWritablePath(dataDir_);
    engine::UserDefault::setDatabaseFolder(dataDir_);
    engine::Application::setCurrentLanguage(options_.language);
    if (options_.clock) engine::SystemSeam::fixClock(*options_.clock);
    if (options_.seed) engine::SystemSeam::setSeed(*options_.seed);
    // Saved before the options can replace them. The addresses belong to the process, and the
    // destructor restores them for whatever runs next; an empty option leaves the address as it
    // is.
    serverBefore_ = serverBaseAddress();
    picturesBefore_ = pictureStoreBaseAddress();
    if (!options_.serverAddress.empty()) setServerBaseAddress(options_.serverAddress);
    if (!options_.pictureStoreAddress.empty()) setPictureStoreBaseAddress(options_.pictureStoreAddress);
    engine::Log::setEchoToStderr(options_.echoLog);
    engine::Log::setCaptureEnabled(false);  // drops lines from before the launch
    engine::Log::setCaptureEnabled(true);

    // The context has to be current before nativeInit, because the initialiser decides there
    // whether it draws pixels. This is also why a failure ends the boot here and not at the first
    // screenshot.
    if (options_.render) {
        try {
            makeContextCurrent();
        } catch (const ScriptError& error) {
            lastError_ = error.what();
            return false;
        }
    }

    addGameSections(*this);                           // before the launch, so its posts are recorded too
    const int version = harrowdale::onLoad(nullptr);  // no Java VM here
    // The load hook returns the JNI version it needs, as JNI_OnLoad does, and a host would refuse
    // a version it did not expect.
    if (version != harrowdale::kJniVersion) {
        lastError_ = "the library's load hook asks for JNI version " + std::to_string(version);
        return false;
    }
    harrowdale::nativeInit(options_.width, options_.height);
    const bool drawing = Director::sharedDirector()->getRenderer()->drawsPixels();
    // Without this test a run that was asked to draw would go on with a renderer that produces no
    // pixels.
    if (options_.render && !drawing) {
        lastError_ = "cannot draw: the library's initialiser did not take the OpenGL ES context";
        return false;
    }
    // Whoever made the context (--render, a window), the dump shows the drawing.
    if (drawing) addRenderSection();
    // Set last, so that after a failed boot requireBooted still refuses the commands.
    booted_ = true;
    return true;
}

// Brings the process-wide services back to their starting state. It runs at boot, to drop what an
// earlier run left behind, and again when a booted runner is destroyed.
void Runner::resetEngine() {
    // Requests of an earlier run go unanswered, as they would in a new process.
    engine::HttpClient::getInstance()->shutdown();
    engine::AudioEngine::sharedEngine()->reset();
    // Also clears the view flag, so the initialiser launches anew, and sets the
    // sound engine's clock to game time.
    Director::sharedDirector()->reset();
    engine::UserDefault::purge();
    engine::SystemSeam::reset();
    // Drained last, so that what the steps above leave in the pool goes as well.
    engine::AutoreleasePool::shared().drain();
}

// False before the boot, whatever the director says, because its state may then come from an
// earlier run.
bool Runner::isEnded() const { return booted_ && Director::sharedDirector()->isEnded(); }

void Runner::requireBooted() const {
    if (!booted_) throw ScriptError("the runner has not booted");
}

// ---- scripts ---------------------------------------------------------------

bool Runner::runScript(const std::string& script) {
    for (const ScriptLine& line : ScriptParser::parse(script)) {
        // A game that has ended takes no more commands; the remaining lines are skipped and the
        // script still counts as successful.
        if (isEnded()) break;
        if (!runParsed(line, true)) return false;
    }
    return true;
}

bool Runner::runLine(const std::string& text) {
    ScriptLine line;
    // A text with no command in it is a success that does nothing. The line number 1 is only a
    // filler, as runParsed is told not to show it.
    if (!ScriptParser::parseLine(text, 1, &line)) return true;
    return runParsed(line, false);
}

bool Runner::runParsed(const ScriptLine& line, bool withNumber) {
    try {
        execute(line);
        return true;
    } catch (const ScriptError& error) {
        lastError_ = (withNumber ? "line " + std::to_string(line.number) + ": " : std::string()) + "\"" + line.text +
                     "\": " + error.what();
        return false;
    }
}

void Runner::execute(const ScriptLine& line) {
    // The name is looked up before the boot check, so a misspelt command is reported as unknown
    // even when the runner has not booted.
    const auto command = commands_.find(line.command);
    if (command == commands_.end()) throw ScriptError("unknown command \"" + line.command + "\"");
    requireBooted();
    command->second(line.argument);
}

// ---- actions ---------------------------------------------------------------

void Runner::frames(long long n) {
    requireBooted();
    Director* director = Director::sharedDirector();
    // The game may end during a frame, so the flag is tested before each one and fewer than n may
    // run. Every frame advances the game by the same kFrameTime and nothing sleeps, so game time
    // does not depend on the machine's speed. The listener is called after the frame it reports.
    for (long long i = 0; i < n && !director->isEnded(); ++i) {
        director->mainLoop(kFrameTime);
        if (frameListener_) frameListener_();
    }
}

// The seconds are game time, not time on the clock. The range test is written as a negated
// "inside" so that NaN, which fails every comparison, is refused too.
void Runner::wait(double seconds) {
    // A billion seconds is longer than any run, and keeps the frame count in range.
    if (!(seconds >= 0 && seconds <= 1e9)) throw ScriptError("SECONDS must be between 0 and 1e9");
    // Rounds to the nearest whole frame: at 60 frames a second, 0.51 s is 30.6 frames and runs 31.
    frames(std::llround(seconds * kFramesPerSecond));
}

// Waits in real time for the network, then runs one frame to hand the replies to the game. The
// outer loop repeats because handling a reply may send a further request, and it stops when none
// is pending or the game has ended.
void Runner::awaitReplies() {
    requireBooted();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // Past both of the client's time-outs every request has failed, and so is ready.
    const double patience = client->getTimeoutForConnect() + client->getTimeoutForRead() + kReplySlackSeconds;
    while (client->pendingCount() > 0 && !isEnded()) {
        // The deadline starts anew each round, so a chain of requests gets the full time for every
        // link. With time-outs of 10 s and 20 s and the slack of 5 s, a round may take 35 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
        // No frame runs until all the pending replies are ready, so they arrive together and the
        // number of frames does not depend on how fast the server answers.
        while (client->readyCount() < client->pendingCount()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw ScriptError("the replies did not come within " + std::to_string(std::lround(patience)) + " s");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A paused game takes no reply: waiting longer would not hand them over.
        if (Director::sharedDirector()->isPaused()) throw ScriptError("the game is paused: no reply reaches it");
        frames(1);
    }
}

// The command is the verb for the message, as in "no finger is down to move (use down first)".
void Runner::requireFinger(const char* command) const {
    requireBooted();
    if (!engine::PointerInput::shared().isDown(kTouchId)) {
        throw ScriptError(std::string("no finger is down to ") + command + " (use down first)");
    }
}

// The runner's finger is one pointer, as the host's are.
void Runner::fingerDown(const Point& location) {
    // The finger functions only pass the pointer event to the input and run no frame; the touch
    // functions further down add the frame.
    requireBooted();
    engine::PointerInput& input = engine::PointerInput::shared();
    // One pointer id stands for the finger, so a second press before a lift is refused.
    if (input.isDown(kTouchId)) throw ScriptError("a finger is down already (use up first)");
    input.began({{kTouchId, location}});
}

void Runner::fingerMove(const Point& location) {
    requireFinger("move");
    engine::PointerInput::shared().moved({{kTouchId, location}});
}

void Runner::fingerUp(const Point& location) {
    requireFinger("lift");
    engine::PointerInput::shared().ended({{kTouchId, location}});
}

// Does not ask for a finger to be down, unlike moving and lifting.
void Runner::fingerCancel() {
    requireBooted();
    engine::PointerInput::shared().cancelled({kTouchId});
}

// The frame after the event lets the game act on it before the next script line runs.
void Runner::touchDown(const Point& location) {
    fingerDown(location);
    frames(1);
}

void Runner::touchMove(const Point& location) {
    fingerMove(location);
    frames(1);
}

void Runner::touchUp(const Point& location) {
    fingerUp(location);
    frames(1);
}

// Press and release fall in separate frames, so a tap takes two frames in all.
void Runner::tap(const Point& location) {
    touchDown(location);
    touchUp(location);
}

// Uses the text only to find a place, then taps there with the ordinary finger. The touch takes
// the normal way through the game, so something lying over the item can still receive it.
void Runner::tapText(const std::string& text) {
    requireBooted();
    engine::Scene* scene = Director::sharedDirector()->getRunningScene();
    // The scene may be null; the finder then returns nothing and the error below says that no item
    // shows any text.
    engine::MenuItem* item = MenuItemFinder::find(scene, text);
    if (!item) {
        std::vector<std::string> shown;
        // Lists what could have been tapped, which makes a changed or misspelt title easy to spot
        // in the error.
        for (const MenuItemFinder::Item& found : MenuItemFinder::tappableItems(scene)) {
            shown.insert(shown.end(), found.texts.begin(), found.texts.end());
        }
        throw ScriptError("no visible, enabled menu item shows \"" + text + "\"; " +
                          (shown.empty() ? std::string("none shows any text") : "the items show " + quotedList(shown)));
    }
    // The middle of the visible part, not of the whole box: for an item from x 0 to 100 that is
    // clipped to 60 to 100, the tap lands at 80, while 50 would miss it.
    const engine::Rect box = MenuItemFinder::visiblePart(item);
    tap(Point(box.getMidX(), box.getMidY()));
}

void Runner::back() {
    requireBooted();
    engine::KeypadDispatcher::shared().dispatchBackClicked();
    frames(1);
}

// Text actions need an edit box with the focus; the command completes the message, as in "no edit
// box has the focus to type into".
void Runner::requireFocus(const char* command) const {
    requireBooted();
    if (!engine::TextInputDispatcher::shared().hasFocus()) {
        throw ScriptError(std::string("no edit box has the focus to ") + command + " (tap one first)");
    }
}

void Runner::typeText(const std::string& text) {
    requireFocus("type into");
    engine::TextInputDispatcher::shared().insertText(text);
    frames(1);
}

void Runner::pressReturn() {
    requireFocus("take the return key");
    engine::TextInputDispatcher::shared().pressReturn();
    frames(1);
}

void Runner::backspace(long long count) {
    requireFocus("erase from");
    engine::TextInputDispatcher& input = engine::TextInputDispatcher::shared();
    // Erasing may take the focus away, so it is tested before each step. All the steps share the
    // single frame that follows.
    for (long long i = 0; i < count && input.hasFocus(); ++i) input.deleteBackward();
    frames(1);
}

// Calls the application directly and runs no frame, as does foreground; a script that wants to see
// the effect of a frame has to ask for one.
void Runner::background() {
    requireBooted();
    engine::Application::sharedApplication()->applicationDidEnterBackground();
}

void Runner::foreground() {
    requireBooted();
    engine::Application::sharedApplication()->applicationWillEnterForeground();
}

void Runner::setSetting(const std::string& key, const std::string& value) {
    requireBooted();
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    store->setStringForKey(key, value);
    // Written out at once, so the stored file already holds the value when the next command runs.
    store->flush();
}

void Runner::callNative(const std::string& name, const std::string& value) {
    requireBooted();
    const auto native = natives_.find(name);
    if (native == natives_.end()) {
        // The names are collected only for the error, which then lists what the script could have
        // called.
        std::vector<std::string> known;
        for (const auto& entry : natives_) known.push_back(entry.first);
        throw ScriptError("unknown native method \"" + name + "\"" +
                          (known.empty() ? std::string() : "; known: " + quotedList(known)));
    }
    // The handler checks the value itself and may throw. No frame runs afterwards, so a native
    // that the game handles on its next frame needs a "frames 1" after it.
    native->second(value);
}

// ---- pictures --------------------------------------------------------------

void Runner::makeContextCurrent() {
    // A context made earlier is used again, but must be made current anew because another one may
    // have become current on this thread since.
    if (context_) {
        if (!context_->makeCurrent()) throw ScriptError("cannot draw: the off-screen context cannot be made current");
        return;
    }
    std::string error;
    context_ = engine::EglSurfacelessContext::create(options_.width, options_.height, &error);
    if (!context_) throw ScriptError("cannot draw: " + error);
}

// Prefers the game's own renderer when that draws pixels. Otherwise it makes an off-screen one at
// the first request and keeps it, so a run without drawing can still take screenshots and pays for
// a context only then.
engine::Renderer* Runner::screenshotRenderer() {
    engine::Renderer* director = Director::sharedDirector()->getRenderer();
    if (director->drawsPixels()) return director;
    makeContextCurrent();
    if (!screenshotRenderer_) {
        screenshotRenderer_ = engine::GlesRenderer::createForCurrentContext();
        if (!screenshotRenderer_) throw ScriptError("cannot draw: no OpenGL ES renderer for the off-screen context");
        // Added along with the renderer, so in a run without drawing the "render" section appears
        // from the first screenshot on.
        addRenderSection();
    }
    return screenshotRenderer_.get();
}

// The same choice as screenshotRenderer, but it makes nothing: taking a dump must not create a
// context. Null when there is neither renderer.
engine::Renderer* Runner::pictureRenderer() const {
    engine::Renderer* director = Director::sharedDirector()->getRenderer();
    if (director->drawsPixels()) return director;
    return screenshotRenderer_.get();
}

void Runner::addRenderSection() {
    // The renderer is looked up at each dump and not captured, so the section reports the one in
    // use at that time.
    addDumpSection("render", [this]() -> engine::Ref* {
        engine::Renderer* renderer = pictureRenderer();
        if (!renderer) return nullptr;
        const engine::FrameStats stats = renderer->getFrameStats();
        engine::Dictionary* section = engine::Dictionary::create();
        section->setObject(engine::String::create(renderer->getName()), "backend");
        section->setObject(engine::Number::create(stats.drawCalls), "drawCalls");
        section->setObject(engine::Number::create(stats.quads), "quads");
        return section;
    });
}

// Draws the running scene once more and reads the pixels back. The director's loop is not run, so
// taking a picture does not advance the game.
engine::Image* Runner::picture() {
    requireBooted();
    Director* director = Director::sharedDirector();
    engine::Renderer* renderer = screenshotRenderer();
    const engine::Size size = director->getWinSize();
    renderer->drawFrame(director->getRunningScene(), static_cast<int>(size.width), static_cast<int>(size.height));
    engine::Image* image = renderer->readPixels();
    if (!image) throw ScriptError("cannot draw: nothing was read back");
    return image;
}

void Runner::screenshot(const std::string& file) {
    // A relative name goes below the screenshot folder when one is set: "a.png" with the folder
    // "out" becomes "out/a.png". A name that starts with a slash is used as it stands.
    const bool relative = !file.empty() && file.front() != '/';
    const std::string path = relative && !options_.screenshotDir.empty() ? options_.screenshotDir + "/" + file : file;
    // The RefPtr holds the image until it has been saved.
    const engine::RefPtr<engine::Image> image = picture();
    if (!image->saveToPng(path)) throw ScriptError("cannot write the screenshot to " + path);
}

// ---- the dump --------------------------------------------------------------

engine::Dictionary* Runner::dump() {
    requireBooted();
    // Collecting has an effect: sections such as "notifications", "http" and "hostCalls" hand over
    // their entries, so a second dump straight afterwards lacks them.
    engine::Dictionary* dump = dump_.collect();
    // All the ways out, the command, dumpJson and writeDump, go through this method, so masking
    // here covers each of them. A new way out should call dump() and not collect for itself.
    maskSecrets(dump);
    return dump;
}

std::string Runner::dumpJson() { return engine::JsonConverter::jsonFromObject(dump()); }

// Unlike the stream's output this is laid out for reading. The dump is taken before the file is
// written, so even a failed write has used up the recorded entries.
void Runner::writeDump(const std::string& path) {
    const std::string json = StateDump::prettyJson(dump());
    if (!engine::FileUtils::sharedFileUtils()->writeFileAtomically(path, json)) {
        throw ScriptError("cannot write the dump to " + path);
    }
}

// ---- extension -------------------------------------------------------------

void Runner::registerCommand(const std::string& name, CommandHandler handler) { commands_[name] = std::move(handler); }

// A name registered again replaces the earlier handler; the same holds for commands.
void Runner::registerNative(const std::string& name, NativeHandler handler) { natives_[name] = std::move(handler); }

// Sections may also be added after the boot, as the first screenshot does with "render".
void Runner::addDumpSection(const std::string& name, StateDump::Section section) {
    dump_.addSection(name, std::move(section));
}

}  // namespace runner
