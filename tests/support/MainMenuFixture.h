#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tools/runner/Runner.h"

namespace engine {
class EditBox;
class Node;
}  // namespace engine

class MainMenuScene;
class PopUpMessageLayer;
class UserRegistrationLayer;

namespace testsupport {

using Lines = std::vector<std::string>;

// A reply of status 200 with that body, sent after `delay`. A late reply lets a test see the
// game waiting for it, however fast the loopback answers.
ScriptedReply jsonReply(const std::string& body, std::chrono::milliseconds delay = {});
constexpr std::chrono::milliseconds kLate{200};
// A picture of that size, all in one shade of red, as a PNG file's bytes.
std::string pictureBytes(int width, int height, unsigned char red);
// Every visible label's text under the node, in tree order.
Lines textsIn(engine::Node* node);
bool contains(const Lines& lines, const std::string& text);

// A launched game (1024 x 768, fixed seed and clock), a guest at first, whose game
// server and picture store are the test's loopback server; each test opens the
// main menu, and maybe its account popup. The host's calls, the request log and
// the sound events start empty.
class MainMenuFixture : public ::testing::Test {
protected:
    static const std::string kApi;

    void SetUp() override;
    void TearDown() override;

    static void signOut();
    // A signed-in player, as a sign-in leaves the store (token "tok-9"), with no upload waiting.
    static void signIn(int user, const std::string& name);

    void run(const std::string& script);
    // Switches to the main menu the way the game does, and runs one frame.
    MainMenuScene* openMenu();
    // The main menu, its opening requests answered, then its user bar tapped; the
    // request log and the host's calls are cleared after. Null when it does not open.
    UserRegistrationLayer* openPopup();
    // Taps the middle of the box, then types into it.
    void fill(engine::EditBox* box, const std::string& text);
    // Frames until every request has its reply.
    void answerAll();

    // The requests of `path` (after the API folder) that the server received.
    std::vector<RecordedRequest> received(const std::string& path) const;
    // The paths sent since the last call, from the game's request log.
    static Lines sentPaths();
    // The analytics events sent since the last call.
    static Lines analytics();
    // Posts the reply as the HTTP callback would.
    static void post(const std::string& name, const std::string& json);

    static PopUpMessageLayer* popUp();
    // The message popup shows its spinner alone.
    static bool isWaiting();
    // The text of the message popup's label of that tag; "<no message>" when none shows.
    static std::string popUpText(int tag);
    static std::string message();
    static std::string title();
    static bool canTap(const std::string& text);

    LoopbackServer server_;
    std::unique_ptr<runner::Runner> runner_;
    MainMenuScene* menu_ = nullptr;
};

}  // namespace testsupport
