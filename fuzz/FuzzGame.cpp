#include "fuzz/FuzzGame.h"

#include <cstdlib>
#include <string>

#include "engine/services/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace fuzz {

namespace {

runner::Runner* game = nullptr;

}  // namespace

runner::Runner& bootedGame() {
    if (!game) {
        runner::RunnerOptions options;
        options.echoLog = false;
        options.seed = 1;
        options.serverAddress = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::refusingPort());
        options.pictureStoreAddress = options.serverAddress + "/users";
        game = new runner::Runner(options);
        if (!game->boot() || !game->runScript("scene 3\nframes 30\n")) std::abort();
        // Taken down at exit before the engine's own singletons go, as harrowdale-run
        // does at the end of main, so the leak check sees a clean engine.
        std::atexit([] { delete game; });
    }
    return *game;
}

void settle() {
    engine::HttpClient::getInstance()->shutdown();
    bootedGame().runScript("frames 1\n");
}

}  // namespace fuzz
