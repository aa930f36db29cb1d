// harrowdale-play: the game in a desktop window, with sound. It boots the library
// as the host does and plays it at 60 frames per second of real time, with the
// mouse as the finger, or plays a script in the window.
// Exit status: as harrowdale-run's; also 1 when no window can be opened.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "engine/desktop/SdlKeyboard.h"
#include "engine/desktop/SdlMixerAudioOutput.h"
#include "engine/desktop/SdlWindow.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "tools/play/GameWindow.h"
#include "tools/runner/CommandLine.h"
#include "tools/runner/Runner.h"

namespace {

using runner::RunnerOptions;

// The sound device and how much it has played, so a test can find a moment's
// sound in what the disk driver wrote.
void addAudioOutputSection(runner::Runner& run, const engine::SdlMixerAudioOutput* output) {
    run.addDumpSection("audioOutput", [output]() -> engine::Ref* {
        engine::Dictionary* section = engine::Dictionary::create();
        section->setObject(engine::String::create(output->driver()), "driver");
        section->setObject(engine::Number::create(engine::SdlMixerAudioOutput::kRate), "rate");
        section->setObject(engine::Number::create(output->frameBytes()), "frameBytes");
        section->setObject(engine::Number::create(static_cast<double>(output->framesMixed())), "framesMixed");
        return section;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto program = RunnerOptions::Program::Window;
    RunnerOptions options;
    std::string script;
    const int status =
        runner::readCommandLine(std::vector<std::string>(argv + 1, argv + argc), program, &options, &script);
    if (status >= 0) return status;
    options.dumpStream = &std::cout;

    // Without a sound device the game plays silent.
    std::string error;
    std::unique_ptr<engine::SdlMixerAudioOutput> sound = engine::SdlMixerAudioOutput::open(&error);
    const engine::SdlMixerAudioOutput* soundOutput = sound.get();
    if (sound) {
        engine::AudioEngine::sharedEngine()->setOutput(std::move(sound));
    } else {
        std::cerr << "harrowdale-play: playing without sound: " << error << "\n";
    }

    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::open("Harrowdale", options.width, options.height, &error);
    if (!window) {
        std::cerr << "harrowdale-play: " << error << "\n";
        engine::AudioEngine::sharedEngine()->setOutput(nullptr);
        return 1;
    }
    options.width = window->width();
    options.height = window->height();
    engine::TextInputDispatcher::shared().setKeyboard(std::make_unique<engine::SdlKeyboard>());

    int exitStatus = 1;
    {
        runner::Runner run(options);
        if (soundOutput) addAudioOutputSection(run, soundOutput);
        if (!run.boot()) {
            std::cerr << "harrowdale-play: " << run.lastError() << "\n";
        } else {
            play::GameWindow game(run, *window);
            bool scriptRan = true;
            if (options.scriptPath.empty()) {
                game.play();
            } else {
                scriptRan = game.playScript(script);
            }
            exitStatus = runner::finishRun(run, scriptRan, program);
        }
    }
    // Closing the device completes what the disk driver writes.
    engine::AudioEngine::sharedEngine()->setOutput(nullptr);
    engine::TextInputDispatcher::shared().setKeyboard(nullptr);
    window.reset();
    return exitStatus;
}
