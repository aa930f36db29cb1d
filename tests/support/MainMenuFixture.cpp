/*
 * Boots the game inside a test, with its server and picture store both pointed at a loopback
 * server, and gives tests ways to drive it and to see what it did. Input goes as script text
 * through run, time passes by running frames, and results are read from the scene tree, the
 * server's records, the request log and the recorded host calls. Sign-in state, logs and managers
 * are shared by the whole process, so SetUp and TearDown reset what one test could leave to the
 * next. openPopup builds on openMenu, and both depend on a booted runner_.
 */
#include "tests/support/MainMenuFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/PopUpMessageLayer.h"
#include "Classes/services/RequestLog.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Image.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempDir.h"
#include "tools/runner/MenuItemFinder.h"

namespace testsupport {

namespace {

engine::Scene* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }

void collectTexts(engine::Node* node, Lines& texts) {
    // A hidden node hides all below it, so its visible children are skipped too.
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

// Searches depth first and returns the first match; a null node, as when no scene is running,
// gives null.
MainMenuScene* findMenu(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* menu = dynamic_cast<MainMenuScene*>(node)) return menu;
    for (engine::Node* child : node->getChildren()) {
        if (MainMenuScene* menu = findMenu(child)) return menu;
    }
    return nullptr;
}

}  // namespace

const std::string MainMenuFixture::kApi = "/harrowdale/index.php/";

ScriptedReply jsonReply(const std::string& body, std::chrono::milliseconds delay) {
    ScriptedReply reply;
    reply.body = body;
    reply.delay = delay;
    return reply;
}

std::string pictureBytes(int width, int height, unsigned char red) {
    // Every byte starts at 255 and only the first of each four is changed, so red 10 gives the
    // opaque pixel 10, 255, 255, 255.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4), 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    engine::RefPtr<engine::Image> image = engine::Image::create();
    image->initWithRawData(rgba.data(), width, height);
    TempDir dir("picture");
    const std::string path = dir.file("p.png");
    image->saveToPng(path);
    // Binary mode keeps the PNG's bytes as they were written.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

Lines textsIn(engine::Node* node) {
    Lines texts;
    if (node) collectTexts(node, texts);
    return texts;
}

bool contains(const Lines& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void MainMenuFixture::SetUp() {
    runner::RunnerOptions options;
    options.echoLog = false;
    options.seed = 77;
    options.clock = 1717236000;
    options.serverAddress = server_.url("");
    options.pictureStoreAddress = server_.url("/pictures");
    runner_ = std::make_unique<runner::Runner>(options);
    // When the boot fails, GoogleTest skips the test body but still calls TearDown, which
    // therefore has to cope with a game that did not start.
    ASSERT_TRUE(runner_->boot()) << runner_->lastError();
    signOut();
    // Cleared after the boot, so that a test sees only what it caused itself.
    HostCallRecorder::shared().clear();
    RequestLog::shared().clear();
    engine::AudioEngine::sharedEngine()->takeEvents();
}

void MainMenuFixture::TearDown() {
    // Requests still on their way are answered while the runner can still take the replies; only
    // then are the globals reset and the game ended.
    answerAll();
    signOut();
    runner_.reset();
}

// Resets the globals only; the keys that signIn writes to UserDefault are not touched here.
void MainMenuFixture::signOut() {
    loggedIn = 0;
    zombieUserID = 0;
    quillmarkUserID = 0;
    pendingNotifcations = 0;
}

void MainMenuFixture::signIn(int user, const std::string& name) {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    loggedIn = 1;
    zombieUserID = user;
    store->setStringForKey("loggedIN", "1");
    store->setStringForKey("name", name);
    store->setStringForKey("uat", "tok-9");
    store->setStringForKey("shouldSync", "0");
}

void MainMenuFixture::run(const std::string& script) {
    // A failed ASSERT leaves only this method; the caller goes on unless it checks for the
    // failure.
    ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError();
}

MainMenuScene* MainMenuFixture::openMenu() {
    GameManager::sharedGameManager()->runSceneID(sceneMainMenu, false);
    runner_->frames(1);
    // The menu is looked up after the frame, once the scene switch has had a chance to take
    // effect.
    menu_ = findMenu(runningScene());
    // An EXPECT, because ASSERT returns without a value and does not compile in a method that
    // returns one; callers must check for null.
    EXPECT_NE(menu_, nullptr) << "no main menu";
    return menu_;
}

UserRegistrationLayer* MainMenuFixture::openPopup() {
    if (!openMenu()) return nullptr;
    answerAll();
    // The user bar is found by the text its name label shows at that moment, so the label is read
    // after the opening requests are answered.
    run("wait 1\ntap-text " + menu_->getUserNameLabel()->getString() + "\nwait 0.5");
    // Drops what the menu and the tap caused, so the test's first look at either log starts with
    // the popup's own work.
    RequestLog::shared().clear();
    HostCallRecorder::shared().clear();
    return menu_->getAccountPopup();
}

void MainMenuFixture::fill(engine::EditBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    const engine::Point centre = box->convertToWorldSpaceAR(engine::Point(0, 0));
    run("tap " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    // Makes sure that the tap reached this box before any text is typed. An empty text leaves the
    // box being edited with its content as it was.
    ASSERT_TRUE(box->isEditing());
    if (!text.empty()) run("type " + text);
}

void MainMenuFixture::answerAll() {
    if (!runner_) return;
    // The limit keeps a request that never ends from hanging the test: 20000 frames with at least
    // 1 ms each is 20 seconds or more. The sleep leaves time for the reply to arrive.
    for (int frame = 0; frame < 20000 && engine::HttpClient::getInstance()->pendingCount() > 0; ++frame) {
        runner_->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runner_->frames(1);
    ASSERT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
}

std::vector<RecordedRequest> MainMenuFixture::received(const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : server_.requests()) {
        // The target is compared whole, so a request sent with a query matches only when `path`
        // includes that query.
        if (request.target == kApi + path) found.push_back(request);
    }
    return found;
}

Lines MainMenuFixture::sentPaths() {
    Lines paths;
    for (const RequestLog::Entry& entry : RequestLog::shared().takeEntries()) paths.push_back(entry.tag);
    return paths;
}

Lines MainMenuFixture::analytics() {
    Lines events;
    for (const HostCall& call : HostCallRecorder::shared().calls()) {
        // at(0) and std::get throw when an event has no arguments or its first one is not a
        // string.
        if (call.name == "logEvent") events.push_back(std::get<std::string>(call.arguments.at(0)));
    }
    // Drops the other host calls as well, so a test that needs those must read them before calling
    // this.
    HostCallRecorder::shared().clear();
    return events;
}

void MainMenuFixture::post(const std::string& name, const std::string& json) {
    // The reference is held here until the notification has been posted.
    engine::RefPtr<engine::Dictionary> reply = engine::JsonConverter::dictionaryFromJson(json);
    ASSERT_TRUE(reply) << json;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, reply.get());
}

PopUpMessageLayer* MainMenuFixture::popUp() { return GameManager::sharedGameManager()->getPopUpLayer(); }

bool MainMenuFixture::isWaiting() {
    PopUpMessageLayer* shown = popUp();
    // The popup is there but its box is hidden, which is how the spinner alone looks from the
    // tree.
    return shown && !shown->getChildByTag(PopUpMessageLayer::kBoxTag)->isVisible();
}

std::string MainMenuFixture::popUpText(int tag) {
    PopUpMessageLayer* shown = popUp();
    engine::Node* box = shown ? shown->getChildByTag(PopUpMessageLayer::kBoxTag) : nullptr;
    auto* label = box && box->isVisible() ? box->getChildByTagAs<engine::Label>(tag) : nullptr;
    // No popup, a hidden box and a missing label all give this text; a label that is shown but
    // empty gives "" instead.
    return label ? label->getString() : "<no message>";
}

std::string MainMenuFixture::message() { return popUpText(PopUpMessageLayer::kMessageTag); }

std::string MainMenuFixture::title() { return popUpText(PopUpMessageLayer::kTitleTag); }

bool MainMenuFixture::canTap(const std::string& text) {
    return runner::MenuItemFinder::find(runningScene(), text) != nullptr;
}

}  // namespace testsupport
