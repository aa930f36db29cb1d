/*
 * Drives the script runner from the inside and as a separate program, and checks what it reports.
 * Parsing and option tests need no game; the fixture tests put a small scene of their own into the
 * shared Director, send script lines or finger calls to the runner, and read the outcome from a
 * state dump, the stored settings or an input log. Tests that boot their own runner compare whole
 * launches, and the last group starts the program and looks at its exit status, output and dump
 * files. Frame counts matter throughout: a second of game time is 60 frames, and input commands
 * run frames too. Sounds and log lines are handed out by one dump and missing from the next, so
 * the order of dumps matters as well.
 */
#include "tools/runner/Runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/SceneFactoryOverride.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"
#include "tools/runner/ScriptError.h"
#include "tools/runner/StateDump.h"

namespace {

namespace fs = std::filesystem;

using engine::Array;
using engine::Dictionary;
using engine::Director;
using engine::JsonConverter;
using engine::Ref;
using engine::RefPtr;
using engine::String;
using runner::Runner;
using runner::RunnerOptions;
using runner::ScriptError;
using runner::ScriptLine;
using runner::ScriptParser;
using testsupport::ProgramRun;
using testsupport::quietOptions;
using testsupport::runProgram;
using testsupport::TempDir;

// ---- reading dumps ----------------------------------------------------------

std::string text(Ref* object) {
    // An object of another type reads as a marker text, so a wrong or missing entry shows up as a
    // failed comparison instead of a null dereference.
    auto* s = engine::dynamicCast<String>(object);
    return s ? s->getString() : std::string("<not a string>");
}

// The fallback of -1 cannot be mistaken for a real value here, since the frames, times and counts
// compared with it are zero or more.
double number(Ref* object) {
    auto* n = engine::dynamicCast<engine::Number>(object);
    return n ? n->doubleValue() : -1;
}

// Every node state in a dumped tree, depth first.
void collectNodes(Dictionary* node, std::vector<Dictionary*>& out) {
    // Callers pass the result of a cast straight in, so a null node simply adds nothing.
    if (!node) return;
    out.push_back(node);
    // A node without a "children" array is a leaf. The pointers collected belong to the dump,
    // which must outlive the list.
    if (auto* children = engine::dynamicCast<Array>(node->objectForKey("children"))) {
        for (Ref* child : *children) collectNodes(engine::dynamicCast<Dictionary>(child), out);
    }
}

// The texts of the labels in the dump's scene.
std::vector<std::string> labelTexts(Dictionary* dump) {
    std::vector<Dictionary*> nodes;
    collectNodes(engine::dynamicCast<Dictionary>(dump->objectForKey("scene")), nodes);
    std::vector<std::string> texts;
    for (Dictionary* node : nodes) {
        // Having a "text" key is what marks a node as a label. The order follows the tree walk,
        // parents before children, so two dumps of the same scene give equal lists.
        if (node->hasKey("text")) texts.push_back(text(node->objectForKey("text")));
    }
    return texts;
}

// ---- the test game -----------------------------------------------------------

// A button picture with its title as a child label, as the game's buttons are made.
engine::Sprite* buttonPicture(const std::string& file, const std::string& title) {
    engine::Sprite* picture = engine::Sprite::create(file);
    engine::Label* label = engine::Label::create(title, "default.ttf", 28);
    // The middle is computed from the picture's own size because a child is placed in its parent's
    // coordinates.
    label->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    picture->addChild(label);
    return picture;
}

// The normal and the pressed picture each get a title label of their own. A test that wants the
// title gone has to hide both.
engine::MenuItemSprite* button(const std::string& title, engine::MenuItem::Callback callback) {
    return engine::MenuItemSprite::create(buttonPicture("test_button.png", title),
                                          buttonPicture("test_button_pressed.png", title), std::move(callback));
}

// Holds a single label, so a dump taken after the change of scene must list exactly one text.
engine::Scene* secondScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    engine::Label* label = engine::Label::create("Second scene", "default.ttf", 32);
    label->setPosition(512, 384);
    layer->addChild(label);
    scene->addChild(layer);
    return scene;
}

// The title scene: a sprite, a label and a menu of two buttons, "Play" above
// "Options". Play replaces the scene with the second one unless told otherwise;
// Options stores "options" = "tapped".
struct TitleScene {
    // These are plain pointers for the tests to change or run the scene with. The struct releases
    // nothing when it goes out of scope.
    engine::Scene* scene = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemSprite* play = nullptr;
    engine::MenuItemSprite* options = nullptr;

    explicit TitleScene(engine::MenuItem::Callback onPlay = nullptr) {
        // A missing callback is filled in before the button is built, as `onPlay` is moved into
        // the button further down.
        if (!onPlay) onPlay = [](Ref*) { Director::sharedDirector()->replaceScene(secondScene()); };
        scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Sprite* sprite = engine::Sprite::create("test_sprite.png");
        sprite->setPosition(100, 650);
        layer->addChild(sprite);
        engine::Label* title = engine::Label::create("Harrowdale", "default.ttf", 40);
        title->setPosition(512, 700);
        layer->addChild(title);
        play = button("Play", std::move(onPlay));
        play->setPosition(0, 50);
        options = button("Options",
                         [](Ref*) { engine::UserDefault::sharedUserDefault()->setStringForKey("options", "tapped"); });
        options->setPosition(0, -100);
        menu = engine::Menu::create({play, options});
        layer->addChild(menu, 1);
    }
};

// A layer that notes its touches and back presses with the frame they came in.
class InputLog : public engine::Layer {
public:
    static InputLog* create() { return engine::createAutoreleased<InputLog>(); }
    bool init() override {
        // The input is switched on only once the base layer is ready; a failed base init is passed
        // on.
        if (!Layer::init()) return false;
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        note("began", touch);
        // Returning true claims the touch. The notes of its later phases depend on that.
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(engine::Touch* touch) override { note("cancelled", touch); }
    void keyBackClicked() override { events.push_back("back @" + frame()); }

    std::vector<std::string> events;

private:
    // The number of frames run so far: "@0" means that the event came before the first frame had
    // run.
    static std::string frame() { return std::to_string(Director::sharedDirector()->getTotalFrames()); }
    void note(const char* phase, engine::Touch* touch) {
        // A stream prints coordinates in their short form, "10" and "30.5", where std::to_string
        // would give "10.000000". The expected texts in the tests rely on this.
        std::ostringstream line;
        line << phase << " " << touch->getLocation().x << "," << touch->getLocation().y << " @" << frame();
        events.push_back(line.str());
    }
};

// A booted runner with nothing but the options and no scene; the test runs its own.
class RunnerTest : public testsupport::RunnerFixture {
    // As a member, the override is in place before the fixture's SetUp runs.
    testsupport::SceneFactoryOverride noStory_{sceneStory, nullptr};
};

// ---- script parsing ---------------------------------------------------------

TEST(ScriptParserTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    // The numbers count the lines of the source, not the commands: the first line is a comment and
    // the second is blank, so `wait` is number 3, and `tap-text` after another comment is number
    // 5. Outer spaces and the carriage return are trimmed off, from the argument as well.
    const std::vector<ScriptLine> lines =
        ScriptParser::parse("# a demo\n\n  wait 1.5\r\n\t# indented comment\ntap-text  Play # now  \ndump\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, "wait");
    EXPECT_EQ(lines[0].argument, "1.5");
    EXPECT_EQ(lines[0].text, "wait 1.5");
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].command, "tap-text");
    EXPECT_EQ(lines[1].argument, "Play # now") << "a '#' inside a line belongs to the argument";
    EXPECT_EQ(lines[2].number, 6);
    EXPECT_EQ(lines[2].command, "dump");
    EXPECT_EQ(lines[2].argument, "");
}

TEST(ScriptParserTest, NumbersAndCountsRejectWhatIsNotOne) {
    EXPECT_DOUBLE_EQ(ScriptParser::number("-2.5", "X"), -2.5);
    EXPECT_EQ(ScriptParser::count("120", "N"), 120);
    // Beside plain garbage, words that a C number parser may accept ("nan", "inf") and a value too
    // large for a double (1e999) are refused.
    for (const char* bad : {"", "1x", "abc", "nan", "inf", "1e999"}) {
        EXPECT_THROW(ScriptParser::number(bad, "X"), ScriptError) << bad;
    }
    // A count takes digits only, so even "+3" is wrong. The last value has 20 digits and is too
    // large for a 64-bit integer, which must be an error and not a wrapped number.
    for (const char* bad : {"", "-1", "+3", "1.5", "99999999999999999999"}) {
        EXPECT_THROW(ScriptParser::count(bad, "N"), ScriptError) << bad;
    }
}

// ---- the command line ---------------------------------------------------------

TEST(RunnerOptionsTest, ReadsEveryOption) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(RunnerOptions::parse(
        {"--headless", "--size", "800x480", "--data", "/tmp/d", "--language", "ja", "--seed", "42", "--clock",
         "2024-03-01 09:30:00", "--script", "-", "--dump", "out.json", "--screenshots", "shots"},
        &options, &error))
        << error;
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 480);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.language, engine::LanguageType::Japanese);
    EXPECT_EQ(options.seed, 42);
    // The expected time is built by hand in the machine's own time zone: tm_year counts from 1900,
    // so 124 is 2024, and tm_mon counts from 0, so 2 is March. With tm_isdst at -1, mktime works
    // out for itself whether summer time applies.
    struct tm local = {};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 30;
    local.tm_isdst = -1;
    EXPECT_EQ(options.clock, std::mktime(&local));
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_EQ(options.dumpPath, "out.json");
    EXPECT_EQ(options.screenshotDir, "shots");

    EXPECT_FALSE(options.render);
    RunnerOptions drawn;
    ASSERT_TRUE(RunnerOptions::parse({"--render"}, &drawn, &error)) << error;
    EXPECT_TRUE(drawn.render) << "--render alone is a headless run that draws";

    // A fresh object is used so that nothing set by the earlier parse can pass for a default. An
    // unset seed or clock is an empty optional, which differs from a given 0.
    RunnerOptions defaults;
    ASSERT_TRUE(RunnerOptions::parse({"--headless"}, &defaults, &error));
    EXPECT_EQ(defaults.width, 1024);
    EXPECT_EQ(defaults.height, 768);
    EXPECT_EQ(defaults.language, engine::LanguageType::English);
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.clock.has_value());
}

TEST(RunnerOptionsTest, RejectsWrongArgumentsWithAMessage) {
    // Each message must name the option at fault. The two impossible times matter because mktime
    // does not refuse such values but carries them over: 30 February 2024 would turn into 1 March,
    // and 25:00 into 01:00 of the next day.
    const struct {
        std::vector<std::string> args;
        const char* messagePart;
    } cases[] = {
        {{}, "--headless"},
        {{"--headless", "--size", "1024"}, "--size"},
        {{"--headless", "--size", "0x768"}, "--size"},
        {{"--headless", "--size", "1024x-5"}, "--size"},
        {{"--headless", "--language", "fr"}, "--language"},
        {{"--headless", "--seed", "12a"}, "--seed"},
        {{"--headless", "--clock", "2024-02-30 10:00:00"}, "--clock"},
        {{"--headless", "--clock", "2024-03-01 25:00:00"}, "--clock"},
        {{"--headless", "--clock", "2024-03-01"}, "--clock"},
        {{"--headless", "--dump"}, "needs a value"},
        {{"--headless", "--fast"}, "--fast"},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(RunnerOptions::parse(c.args, &options, &error)) << c.messagePart;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

// The last argument of `parse` selects the program whose rules apply. The window accepts an empty
// command line, which the headless program refuses, and turns down the two options that only make
// sense without a window.
TEST(RunnerOptionsTest, TheWindowTakesTheSameOptionsWithoutHeadless) {
    const auto window = RunnerOptions::Program::Window;
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(
        RunnerOptions::parse({"--size", "800x480", "--seed", "7", "--script", "play.script"}, &options, &error, window))
        << error;
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.scriptPath, "play.script");
    EXPECT_TRUE(RunnerOptions::parse({}, &options, &error, window)) << error;

    EXPECT_FALSE(RunnerOptions::parse({"--headless"}, &options, &error, window));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(RunnerOptions::parse({"--render"}, &options, &error, window)) << "the window always draws";
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // usage text begins.
    EXPECT_EQ(RunnerOptions::usage(window).rfind("usage: harrowdale-play [--size WxH]", 0), 0u);
}

// ---- driving a scene -----------------------------------------------------------

TEST_F(RunnerTest, TapTextPressesTheButtonAndTheDumpShowsTheNextScene) {
    TitleScene title;
    Director::sharedDirector()->runWithScene(title.scene);
    run("frames 2\n"
        "dump\n"
        "tap-text Play\n"
        "dump\n");

    // A `dump` without a file name is kept in this list, in script order: the first was taken
    // before the tap and the second after it.
    ASSERT_EQ(runner_.dumps().size(), 2u);
    Dictionary* before = runner_.dumps()[0].get();
    EXPECT_EQ(number(before->objectForKey("frame")), 2);
    EXPECT_NEAR(number(before->objectForKey("time")), 2.0 / 60, 1e-6);
    const std::vector<std::string> shown = labelTexts(before);
    for (const char* expected : {"Harrowdale", "Play", "Options"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;
    }
    std::vector<Dictionary*> nodes;
    collectNodes(engine::dynamicCast<Dictionary>(before->objectForKey("scene")), nodes);
    bool sawSprite = false;
    // Nodes without a texture read as the marker text and so do not match.
    for (Dictionary* node : nodes) sawSprite = sawSprite || text(node->objectForKey("texture")) == "test_sprite.png";
    EXPECT_TRUE(sawSprite) << "the sprite's picture is in the dump";

    // The tap is down, a frame, up, a frame; the replacement lands at the end of the second.
    Dictionary* after = runner_.dumps()[1].get();
    EXPECT_EQ(number(after->objectForKey("frame")), 4);
    EXPECT_EQ(labelTexts(after), std::vector<std::string>{"Second scene"});
}

// Each button leaves its own mark in the settings. The two checks together show that the tap
// landed on Options and did not also reach Play.
TEST_F(RunnerTest, TapTextHitsTheCentreOfTheItemThatShowsTheText) {
    TitleScene title([](Ref*) { engine::UserDefault::sharedUserDefault()->setStringForKey("play", "tapped"); });
    Director::sharedDirector()->runWithScene(title.scene);
    run("tap-text Options\n");
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("options"), "tapped");
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("play"), "") << "the other button stays";
}

TEST_F(RunnerTest, TapTextOnlyFindsItemsAPlayerCouldTap) {
    // Each case builds a new title scene and changes one thing about it. The unchanged scene comes
    // first, to show that the tap works when nothing is in its way.
    const struct {
        const char* name;
        std::function<void(TitleScene&)> change;
        bool tappable;
    } cases[] = {
        {"as built", [](TitleScene&) {}, true},
        {"item disabled", [](TitleScene& t) { t.play->setEnabled(false); }, false},
        {"item hidden", [](TitleScene& t) { t.play->setVisible(false); }, false},
        {"menu hidden", [](TitleScene& t) { t.menu->setVisible(false); }, false},
        {"menu disabled", [](TitleScene& t) { t.menu->setEnabled(false); }, false},
        {"title hidden",
         [](TitleScene& t) {
             // The title is the first child of each of the two pictures, and both are hidden so
             // that neither state of the button shows it.
             t.play->getNormalImage()->getChildren()[0]->setVisible(false);
             t.play->getSelectedImage()->getChildren()[0]->setVisible(false);
         },
         false},
    };
    for (const auto& c : cases) {
        // The callback does nothing, so a tap that succeeds does not bring in another scene.
        TitleScene title([](Ref*) {});
        c.change(title);
        Director::sharedDirector()->replaceScene(title.scene);
        // A replacement takes effect at the end of a frame, so one frame has to run before the tap
        // can find the new scene's items.
        runner_.frames(1);
        EXPECT_EQ(runner_.runLine("tap-text Play"), c.tappable) << c.name << ": " << runner_.lastError();
    }
}

TEST_F(RunnerTest, TapTextReadsLabelItemsAndTapsTheTopmostOfTwo) {
    engine::Scene* scene = engine::Scene::create();
    // The mark stored by the callback tells two items with the same text apart.
    auto labelItem = [](const std::string& title, const std::string& mark) {
        return engine::MenuItemLabel::create(engine::Label::create(title, "default.ttf", 30), [mark](Ref*) {
            engine::UserDefault::sharedUserDefault()->setStringForKey("tapped", mark);
        });
    };
    engine::MenuItemLabel* lower = labelItem("Sign\nIn", "lower");
    lower->setPosition(-200, 0);
    engine::MenuItemLabel* upper = labelItem("Sign\nIn", "upper");
    upper->setPosition(200, 0);
    // The item called `lower` sits in the menu with the higher z, and that menu is added first. So
    // the expected result follows from z, and neither from the names nor from the order of adding.
    // The items also lie 400 units apart, which keeps their centres away from each other.
    scene->addChild(engine::Menu::create({lower}), 2);
    scene->addChild(engine::Menu::create({upper}), 1);
    Director::sharedDirector()->runWithScene(scene);
    // A script line cannot hold a real line break, so the label's break is written as a backslash
    // and an n, and the runner matches the two.
    run("tap-text Sign\\nIn\n");
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("tapped"), "lower")
        << "the menu at z 2 is drawn over the one at z 1";
}

TEST_F(RunnerTest, TapTextFindsAPictureOnlyItemByItsPicture) {
    engine::Scene* scene = engine::Scene::create();
    // This item has no label in either picture, so the file name of its normal picture is what
    // stands for it in `tap-text`.
    engine::MenuItemSprite* close = engine::MenuItemSprite::create(
        engine::Sprite::create("test_icon.png"), engine::Sprite::create("test_sprite.png"),
        [](Ref*) { engine::UserDefault::sharedUserDefault()->setStringForKey("tapped", "icon"); });
    close->setPosition(200, 100);
    engine::Menu* menu = engine::Menu::create({close, button("Play", nullptr)});
    scene->addChild(menu);
    Director::sharedDirector()->runWithScene(scene);
    EXPECT_FALSE(runner_.runLine("tap-text test_button.png")) << "an item with a title reads as its title";
    // The item goes by "test_icon.png", its normal picture, and its callback proves that it was
    // this one that got the tap.
    run("frames 1\ntap-text test_icon.png\n");
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("tapped"), "icon");
}

TEST_F(RunnerTest, TapTextErrorListsTheTextsOnScreen) {
    TitleScene title;
    Director::sharedDirector()->runWithScene(title.scene);
    EXPECT_FALSE(runner_.runScript("frames 1\ntap-text Ply\n"));
    EXPECT_EQ(runner_.lastError(),
              "line 2: \"tap-text Ply\": no visible, enabled menu item shows \"Ply\"; "
              "the items show \"Play\", \"Options\"");
}

TEST_F(RunnerTest, TouchesReachTheHandlersAtWindowPixelsOneFrameApart) {
    engine::Scene* scene = engine::Scene::create();
    InputLog* input = InputLog::create();
    scene->addChild(input);
    Director::sharedDirector()->runWithScene(scene);
    // Each of these commands sends its input first and then runs one frame, and `tap` does so
    // twice, once for down and once for up. The events therefore fall on frames 0, 1, 2, 3, 4 and
    // 5, and six frames have run at the end.
    run("down 10 20\n"
        "move 30.5 40\n"
        "up 50 60\n"
        "tap 512 384\n"
        "back\n");
    EXPECT_EQ(input->events, (std::vector<std::string>{"began 10,20 @0", "moved 30.5,40 @1", "ended 50,60 @2",
                                                       "began 512,384 @3", "ended 512,384 @4", "back @5"}));
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 6u);
}

// A window dispatches its finger as the input comes and runs the frames itself;
// the listener sees each frame after it has run.
TEST_F(RunnerTest, AWindowsFingerDispatchesAtOnceAndTheFrameListenerFollowsEachFrame) {
    engine::Scene* scene = engine::Scene::create();
    InputLog* input = InputLog::create();
    scene->addChild(input);
    Director::sharedDirector()->runWithScene(scene);
    std::vector<unsigned long long> listened;
    // The listener runs after the frame counter has moved on, so two frames give 1 and 2, not 0
    // and 1.
    runner_.setFrameListener([&] { listened.push_back(Director::sharedDirector()->getTotalFrames()); });

    // Unlike the script commands, these calls run no frames: both notes carry @0, and the counter
    // changes only through `frames`.
    runner_.fingerDown(engine::Point(10, 20));
    runner_.fingerMove(engine::Point(30, 40));
    runner_.frames(2);
    // A cancel has no position of its own and reports the last one known, 30,40 from the move. It
    // also clears the finger, so the second cancel adds no event and a new down is accepted.
    runner_.fingerCancel();  // the window lost its focus mid-drag
    runner_.fingerCancel();  // no finger: nothing
    runner_.fingerDown(engine::Point(5, 5));
    runner_.fingerUp(engine::Point(6, 6));
    EXPECT_EQ(input->events, (std::vector<std::string>{"began 10,20 @0", "moved 30,40 @0", "cancelled 30,40 @2",
                                                       "began 5,5 @2", "ended 6,6 @2"}));
    EXPECT_EQ(listened, (std::vector<unsigned long long>{1, 2}));
}

// The runner tracks one finger. Move and up need it to be down, and down needs it to be up.
TEST_F(RunnerTest, FingerCommandsOutOfTurnAreErrors) {
    EXPECT_FALSE(runner_.runLine("move 1 1"));
    EXPECT_NE(runner_.lastError().find("no finger is down"), std::string::npos) << runner_.lastError();
    EXPECT_FALSE(runner_.runLine("up 1 1"));
    EXPECT_TRUE(runner_.runLine("down 1 1"));
    EXPECT_FALSE(runner_.runLine("down 2 2"));
    EXPECT_NE(runner_.lastError().find("a finger is down already"), std::string::npos) << runner_.lastError();
    // The refused second down has left the first finger in place, so it can still be lifted.
    EXPECT_TRUE(runner_.runLine("up 1 1"));
}

TEST_F(RunnerTest, WaitAndFramesCountFramesOfGameTime) {
    // At 60 frames a second, 1.5 seconds are 90 frames. A wait of 0.01 seconds is 0.6 of a frame
    // and still runs one, while a wait of 0 runs none. With the 3 counted frames that makes 94.
    run("wait 1.5\nframes 3\nwait 0.01\nwait 0\n");
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 90u + 3u + 1u);
    EXPECT_NEAR(Director::sharedDirector()->getTotalTime(), 94.0 / 60, 1e-4);
}

TEST_F(RunnerTest, ScriptErrorsNameTheLineAndStopTheScript) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"frames 1\n\n# note\ntap 1\nset after 1\n", "line 4: \"tap 1\": expected X Y, got \"1\""},
        {"jump 3\nset after 1\n", "line 1: \"jump 3\": unknown command \"jump\""},
        {"wait -1\n", "line 1: \"wait -1\": SECONDS must be between 0 and 1e9"},
        {"frames many\n", "line 1: \"frames many\": N must be a whole number of 0 or more, not \"many\""},
        {"back now\n", "line 1: \"back now\": takes no argument"},
        {"set\n", "line 1: \"set\": expected KEY VALUE"},
        {"native nothing 1\n",
         "line 1: \"native nothing 1\": unknown native method \"nothing\"; known: \"changePauseStatus\", "
         "\"nativeBackPressed\", \"nativeOnPause\", \"nativeOnResume\", \"nativeTouchesBegan\", "
         "\"nativeTouchesCancelled\", \"nativeTouchesEnded\", \"nativeTouchesMoved\", \"onShareResult\", "
         "\"onTextInputChanged\", \"onTextInputClosed\", \"onTextInputReturn\", \"setGoogleLogInStatus\""},
    };
    // One runner takes the scripts in turn, so an error ends only its own script, and numbering
    // starts again at 1 with the next.
    for (const auto& c : cases) {
        EXPECT_FALSE(runner_.runScript(c.script)) << c.script;
        EXPECT_EQ(runner_.lastError(), c.error);
    }
    EXPECT_FALSE(engine::UserDefault::sharedUserDefault()->hasKey("after")) << "nothing runs past an error";
}

TEST(RunnerBootTest, CommandsBeforeBootAreErrors) {
    Runner runner(quietOptions());
    // The same mistake shows in two ways: `runLine` returns false and keeps the message for
    // `lastError`, while a direct call of `dump` throws.
    EXPECT_FALSE(runner.runLine("frames 1"));
    EXPECT_NE(runner.lastError().find("has not booted"), std::string::npos) << runner.lastError();
    EXPECT_THROW(runner.dump(), ScriptError);
}

TEST_F(RunnerTest, SettingsAreStoredAndDumpedByKey) {
    // The two spaces inside the name must survive, since only the ends of a line are trimmed. A
    // key without a value stores an empty text, whereas `set` with no key at all is an error.
    run("set name Jane  Doe\n"
        "set coins 42\n"
        "set empty\n"
        "dump\n");
    Dictionary* settings = engine::dynamicCast<Dictionary>(runner_.dumps()[0]->objectForKey("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(text(settings->objectForKey("name")), "Jane  Doe") << "the value is the rest of the line";
    EXPECT_EQ(text(settings->objectForKey("coins")), "42");
    EXPECT_EQ(text(settings->objectForKey("empty")), "");
    const std::vector<std::string> keys = settings->allKeys();
    // `allKeys` does not sort by itself, so sorted keys here mean that the dump put them in that
    // order.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "settings are dumped in key order";
}

// A chain of `depth` one-element arrays around a text.
Ref* nested(int depth) {
    // A depth of 2 gives [["the bottom"]], and a depth of 0 gives the bare text.
    Ref* inner = String::create("the bottom");
    for (int i = 0; i < depth; ++i) {
        Array* outer = Array::create();
        outer->addObject(inner);
        inner = outer;
    }
    return inner;
}

// How deep the first element chain of the tree goes, and what is at its bottom.
std::pair<int, std::string> bottomOf(Ref* tree) {
    int depth = 0;
    // Follows the first element only, so [["x"]] gives a depth of 2 and "x". An empty array stops
    // the walk and then reads as the marker for something that is not a text. A cycle would never
    // end, so this is meant for trees parsed from JSON.
    while (auto* array = engine::dynamicCast<Array>(tree)) {
        if (array->count() == 0) break;
        tree = array->objectAtIndex(0);
        ++depth;
    }
    return {depth, text(tree)};
}

// The payload the dump shows for the first post of that name.
Ref* postedObject(Dictionary* dump, const std::string& name) {
    // The result belongs to the dump. It is null when there is no list of posts or no post has the
    // name.
    auto* posts = engine::dynamicCast<Array>(dump->objectForKey("notifications"));
    if (!posts) return nullptr;
    for (Ref* post : *posts) {
        auto* entry = engine::dynamicCast<Dictionary>(post);
        if (entry && text(entry->objectForKey("name")) == name) return entry->objectForKey("object");
    }
    return nullptr;
}

// Whatever the game holds, a dump is whole, valid UTF-8 JSON, in both its forms.
TEST_F(RunnerTest, TheDumpIsValidUtf8JsonWhateverTheGameHolds) {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    store->setStringForKey("latin1", "caf\xE9");
    // The length is given explicitly because a plain C string would end at the NUL and store only
    // "a".
    store->setStringForKey("nul", std::string("a\0b", 3));
    store->setStringForKey("name\xFF", "key and value");
    engine::log("a log line cut mid-character: \xE6\x97");
    auto* center = engine::NotificationCenter::sharedNotificationCenter();
    // The chain is deeper than a dump goes, so it has to be cut, yet the JSON around it must stay
    // well formed.
    center->postNotification("deep", nested(998));  // about as deep as a reply parses
    Array* loop = Array::create();
    loop->addObject(loop);
    center->postNotification("loop", loop);
    // The array is emptied before a dump is made, yet the checks below still expect the cut cycle.
    // So a post must be recorded as it was when it was sent.
    loop->removeAllObjects();  // break the cycle, or it leaks

    const TempDir dir("runner-test");
    // This dump comes first and takes the pending log lines with it, which is why the log text is
    // looked for in the written form below and not in the one-line form.
    runner_.writeDump(dir.file("dump.json"));
    const std::string pretty = dir.read("dump.json");
    const std::string line = runner_.dumpJson();
    for (const std::string* json : {&line, &pretty}) {
        EXPECT_TRUE(testsupport::isValidUtf8(*json));
        EXPECT_NE(JsonConverter::dictionaryFromJson(*json), nullptr) << json->substr(0, 200);
    }
    RefPtr<Dictionary> dump = JsonConverter::dictionaryFromJson(pretty);
    ASSERT_TRUE(dump);
    EXPECT_NE(line.find(R"("latin1":"caf\u00e9")"), std::string::npos);
    EXPECT_NE(line.find(R"("name\u00ff":"key and value")"), std::string::npos);
    EXPECT_NE(pretty.find(R"("nul": "a\u0000b")"), std::string::npos) << "not cut at the NUL";
    EXPECT_NE(pretty.find(R"("a log line cut mid-character: \u00e6\u0097")"), std::string::npos);

    // The deep payload is there down to the cut, and says where it was cut.
    const auto [depth, bottom] = bottomOf(postedObject(dump.get(), "deep"));
    EXPECT_EQ(bottom, runner::StateDump::kCutMarker);
    EXPECT_EQ(depth + 3, runner::StateDump::kMaxDepth) << "the dump, its list of posts and the post come first";
    EXPECT_EQ(bottomOf(postedObject(dump.get(), "loop")).second, runner::StateDump::kCutMarker);
}

TEST_F(RunnerTest, SoundsAndLogLinesAppearInOneDumpEach) {
    run("frames 30\n");
    // Taking a dump empties the recordings of sounds and log lines, so what follows starts from
    // nothing. Without this call the launch's own entries would stand in the lists checked below.
    runner_.dump();  // what the launch itself played and logged
    engine::AudioEngine::sharedEngine()->playEffect("test_effect.mp3");
    engine::AudioEngine::sharedEngine()->playBackgroundMusic("test_loop.wav", true);
    engine::log("hello from the game");
    run("background\nforeground\n");
    // The two dumps are taken with nothing in between. The first must hold the new entries, and
    // the second must have both lists, but empty.
    RefPtr<Dictionary> first = runner_.dump();
    RefPtr<Dictionary> second = runner_.dump();

    auto* sounds = engine::dynamicCast<Array>(first->objectForKey("sounds"));
    ASSERT_NE(sounds, nullptr);
    std::vector<std::string> kinds;
    for (Ref* event : *sounds) kinds.push_back(text(engine::dynamicCast<Dictionary>(event)->objectForKey("kind")));
    // The last four events were not asked for by the test: going to the background pauses the
    // music and the effects, and coming back resumes them in the same order.
    EXPECT_EQ(kinds, (std::vector<std::string>{"playEffect", "playMusic", "pauseMusic", "pauseAllEffects",
                                               "resumeMusic", "resumeAllEffects"}));
    auto* effect = engine::dynamicCast<Dictionary>(sounds->objectAtIndex(0));
    // 30 frames at 60 a second put the effect at 0.5 seconds of game time.
    EXPECT_NEAR(number(effect->objectForKey("time")), 0.5, 1e-4);
    EXPECT_EQ(text(effect->objectForKey("file")), "test_effect.mp3");
    EXPECT_EQ(text(effect->objectForKey("format")), "mp3");
    EXPECT_EQ(text(engine::dynamicCast<Dictionary>(sounds->objectAtIndex(1))->objectForKey("format")), "wav");
    auto* log = engine::dynamicCast<Array>(first->objectForKey("log"));
    ASSERT_NE(log, nullptr);
    bool sawLine = false;
    for (Ref* line : *log) sawLine = sawLine || text(line) == "hello from the game";
    EXPECT_TRUE(sawLine);

    EXPECT_EQ(engine::dynamicCast<Array>(second->objectForKey("sounds"))->count(), 0u);
    EXPECT_EQ(engine::dynamicCast<Array>(second->objectForKey("log"))->count(), 0u);
}

TEST_F(RunnerTest, ADumpAfterMoreSoundsThanTheRecordingKeepsSaysHowManyWent) {
    // Empties the recording, so that the overflow below is exactly 5.
    runner_.dump();
    engine::AudioEngine* audio = engine::AudioEngine::sharedEngine();
    for (std::size_t i = 0; i < engine::AudioEngine::kRecordedEvents + 5; ++i) audio->playEffect("test_effect.mp3");
    RefPtr<Dictionary> dump = runner_.dump();

    auto* sounds = engine::dynamicCast<Array>(dump->objectForKey("sounds"));
    ASSERT_NE(sounds, nullptr);
    // The list holds as many events as the recording keeps, plus one entry at the front that
    // stands for the 5 that no longer fitted.
    ASSERT_EQ(sounds->count(), engine::AudioEngine::kRecordedEvents + 1);
    auto* gap = engine::dynamicCast<Dictionary>(sounds->objectAtIndex(0));
    EXPECT_EQ(text(gap->objectForKey("kind")), "dropped");
    EXPECT_EQ(number(gap->objectForKey("count")), 5);
    EXPECT_EQ(text(engine::dynamicCast<Dictionary>(sounds->objectAtIndex(1))->objectForKey("kind")), "playEffect");
}

TEST_F(RunnerTest, BackgroundStopsTheFrameLoopUntilForeground) {
    // `frames` in the background is not an error but runs nothing, so the count stays at 2. After
    // `foreground` another 5 make 7.
    run("frames 2\nbackground\nframes 5\n");
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 2u);
    run("foreground\nframes 5\n");
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 7u);
}

TEST_F(RunnerTest, EndingTheProgramStopsTheScriptWithoutAnError) {
    TitleScene title([](Ref*) { Director::sharedDirector()->end(); });
    Director::sharedDirector()->runWithScene(title.scene);
    // The tap sends down, runs a frame and sends up, and the callback then ends the program before
    // the tap's second frame. That leaves one frame in all. The remaining lines are skipped, and
    // the script still counts as a success.
    EXPECT_TRUE(runner_.runScript("tap-text Play\nset after 1\nframes 10\n")) << runner_.lastError();
    EXPECT_TRUE(runner_.isEnded());
    EXPECT_FALSE(engine::UserDefault::sharedUserDefault()->hasKey("after"));
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), 1u) << "no frame runs once the program has ended";
}

TEST_F(RunnerTest, RegisteredCommandsNativesAndDumpSectionsJoinIn) {
    std::vector<std::string> calls;
    runner_.registerCommand("scene", [&](const std::string& argument) {
        // A handler reports failure by throwing ScriptError. The runner catches it and puts the
        // quoted command in front of the message.
        if (argument != "10") throw ScriptError("no scene " + argument);
        calls.push_back("scene " + argument);
    });
    // This name is already among the runner's known methods. Registering it again puts the new
    // handler in charge, and the list in the error message below stays the same.
    runner_.registerNative("changePauseStatus", [&](const std::string& value) { calls.push_back("pause " + value); });
    // The section is built by the callback when a dump is made, so it shows the calls made up to
    // then and not those known when it was added.
    runner_.addDumpSection("hostCalls", [&] {
        Array* list = Array::create();
        for (const std::string& call : calls) list->addObject(String::create(call));
        return list;
    });
    run("scene 10\nnative changePauseStatus 1\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"scene 10", "pause 1"}));

    RefPtr<Dictionary> dump = runner_.dump();
    // The order of the sections is checked too: "hostCalls" stands between "http" and "analytics",
    // not at the end.
    EXPECT_EQ(dump->allKeys(), (std::vector<std::string>{"frame", "time", "clock", "scene", "settings", "sounds", "log",
                                                         "sceneType", "globals", "audio", "notifications", "http",
                                                         "hostCalls", "analytics", "play", "gameOver"}));
    EXPECT_EQ(engine::JsonConverter::jsonFromObject(dump->objectForKey("hostCalls")), "[\"scene 10\",\"pause 1\"]");

    EXPECT_FALSE(runner_.runLine("scene 4"));
    // A line given to `runLine` belongs to no script, so the message has no line number in front.
    EXPECT_EQ(runner_.lastError(), "\"scene 4\": no scene 4");
    EXPECT_FALSE(runner_.runLine("native signIn 1"));
    EXPECT_EQ(runner_.lastError(),
              "\"native signIn 1\": unknown native method \"signIn\"; known: \"changePauseStatus\", "
              "\"nativeBackPressed\", \"nativeOnPause\", \"nativeOnResume\", \"nativeTouchesBegan\", "
              "\"nativeTouchesCancelled\", \"nativeTouchesEnded\", \"nativeTouchesMoved\", \"onShareResult\", "
              "\"onTextInputChanged\", \"onTextInputClosed\", \"onTextInputReturn\", \"setGoogleLogInStatus\"");
}

TEST_F(RunnerTest, DumpFileIsIndentedJsonOfTheSameDump) {
    const TempDir dir("runner-test");
    TitleScene title;
    Director::sharedDirector()->runWithScene(title.scene);
    run("frames 1\ndump " + dir.file("state.json") + "\n");
    const std::string written = dir.read("state.json");
    // The expected opening is 13 characters long, counting the line break and the two spaces of
    // indentation. It also fixes "frame" as the first key.
    EXPECT_EQ(written.substr(0, 13), "{\n  \"frame\": ") << written.substr(0, 40);
    EXPECT_NE(written.find("\"position\": [512, 384]"), std::string::npos) << "short arrays stay on one line";
    RefPtr<Dictionary> parsed = engine::JsonConverter::dictionaryFromJson(written);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(number(parsed->objectForKey("frame")), 1);
    // No frame runs between writing the file and this dump, so both describe the same scene.
    EXPECT_EQ(labelTexts(parsed.get()), labelTexts(runner_.dump()));
    EXPECT_TRUE(runner_.dumps().empty()) << "a dump to a file is not kept in the list";
}

TEST(RunnerClockTest, TheClockIsTheGivenTimePlusGameTime) {
    Runner clocked([] {
        RunnerOptions options = quietOptions();
        time_t start = 0;
        // The text is read as local time and the dump prints it the same way, so the test does not
        // depend on the machine's time zone.
        RunnerOptions::parseClock("2024-03-01 09:30:00", &start);
        options.clock = start;
        return options;
    }());
    ASSERT_TRUE(clocked.boot()) << clocked.lastError();
    EXPECT_EQ(text(clocked.dump()->objectForKey("clock")), "2024-03-01 09:30:00");
    // 90 frames are 1.5 seconds, and the clock shows whole seconds, so it moves from 09:30:00 to
    // 09:30:01.
    clocked.frames(90);
    EXPECT_EQ(text(clocked.dump()->objectForKey("clock")), "2024-03-01 09:30:01");
}

// The same seed and clock give the same game; the test scene's button stores a
// random draw and the time of day.
TEST(RunnerDeterminismTest, SameSeedAndClockGiveTheSameDump) {
    auto play = [](long seed) {
        RunnerOptions options = quietOptions();
        options.seed = seed;
        // `emplace` puts a value into the empty optional and returns a reference to it, which
        // gives `parseClock` a place to write to.
        RunnerOptions::parseClock("2024-03-01 09:30:00", &options.clock.emplace());
        Runner runner(options);
        EXPECT_TRUE(runner.boot()) << runner.lastError();
        TitleScene title([](Ref*) {
            engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
            // Both values go through SystemSeam, where the runner's seed and clock apply. The
            // standard functions would give other results on each run.
            store->setStringForKey("roll", std::to_string(engine::SystemSeam::lrand48()));
            store->setStringForKey("when", std::to_string(engine::SystemSeam::time(nullptr)));
        });
        Director::sharedDirector()->runWithScene(title.scene);
        EXPECT_TRUE(runner.runScript("wait 0.5\ntap-text Play\nwait 0.25\n")) << runner.lastError();
        return runner.dumpJson();
    };
    play(7);  // the first launch in a process also creates the game's services
    const std::string first = play(7);
    EXPECT_NE(first.find("\"roll\":"), std::string::npos) << first;
    EXPECT_EQ(play(7), first);
    // Equal dumps alone could also mean that the seed is ignored, so another seed has to change
    // the result.
    EXPECT_NE(play(8), first);
}

TEST(RunnerDataTest, ASecondRunOnTheSameFolderSeesTheFirstRunsSettings) {
    const TempDir dir("runner-test");
    RunnerOptions options = quietOptions();
    options.dataDir = dir.path();
    {
        // The first runner is destroyed at the end of this block, before the second is made. The
        // value read later can therefore only have come from the folder.
        Runner first(options);
        ASSERT_TRUE(first.boot());
        ASSERT_TRUE(first.runLine("set coins 42"));
    }
    EXPECT_TRUE(fs::exists(dir.path())) << "a given folder is kept";
    Runner second(options);
    ASSERT_TRUE(second.boot());
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("coins"), "42");

    // With no data folder in its options, this runner starts on an empty one. The shared settings
    // then follow the runner that booted last.
    Runner fresh(quietOptions());
    ASSERT_TRUE(fresh.boot());
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("coins"), "") << "a fresh folder is empty";
}

// ---- the harrowdale-run program -------------------------------------------------

TEST(HarrowdaleRunTest, RunsAScriptAndWritesItsDumps) {
    const TempDir dir("runner-test");
    // The two dumps come from different moments: the `dump` command prints after 60 frames, and
    // the --dump file is written when the script is over, 2 frames later.
    const ProgramRun run = runProgram(dir, {"--headless", "--size", "800x480", "--dump", dir.file("final.json")},
                                      "set coins 42\nwait 1\ndump\nframes 2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // `dump` without a file prints one line of JSON.
    RefPtr<Dictionary> printed = engine::JsonConverter::dictionaryFromJson(run.out.substr(0, run.out.find('\n')));
    ASSERT_TRUE(printed) << run.out;
    EXPECT_EQ(number(printed->objectForKey("frame")), 60);
    RefPtr<Dictionary> final = engine::JsonConverter::dictionaryFromJson(dir.read("final.json"));
    ASSERT_TRUE(final);
    EXPECT_EQ(number(final->objectForKey("frame")), 62);
    auto* settings = engine::dynamicCast<Dictionary>(final->objectForKey("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(text(settings->objectForKey("coins")), "42");
}

TEST(HarrowdaleRunTest, FailuresExitNonZeroWithAMessage) {
    // Status 1 stands for a script that failed while running, and 2 for a command line or a script
    // file that could not be used. The path "/" is a case of its own, because opening a directory
    // can succeed where reading it fails, so checking the opening alone is not enough.
    const struct {
        std::vector<std::string> args;
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {{"--headless"},
         "frames 1\ntap-text Missing\nframes 5\n",
         1,
         "line 2: \"tap-text Missing\": no visible, enabled menu item shows \"Missing\""},
        {{"--headless"}, "wait soon\n", 1, "line 1: \"wait soon\""},
        {{"--size", "10x10"}, "", 2, "--headless"},
        {{"--headless", "--script", "/nonexistent/demo.script"}, "", 2, "cannot read the script"},
        {{"--headless", "--script", "/"}, "", 2, "cannot read the script /"},
    };
    for (const auto& c : cases) {
        const TempDir dir("runner-test");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--dump", dir.file("final.json")});
        const ProgramRun run = runProgram(dir, args, c.script);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A failed script still leaves its state behind. With status 2 no script has run, so
        // nothing is asked of the dump.
        if (c.status == 1) {
            EXPECT_TRUE(fs::exists(dir.file("final.json"))) << "the state at the failure is dumped";
        }
    }
}

// The first process has exited before the second starts, so the setting can reach the second dump
// only through the shared data folder.
TEST(HarrowdaleRunTest, TwoRunsOnOneDataFolderAreTwoLaunches) {
    const TempDir dir("runner-test");
    const std::string data = dir.file("data");
    ASSERT_EQ(runProgram(dir, {"--headless", "--data", data}, "set tutorial 0\n").status, 0);
    const ProgramRun second = runProgram(dir, {"--headless", "--data", data, "--dump", dir.file("second.json")});
    ASSERT_EQ(second.status, 0) << second.err;
    RefPtr<Dictionary> dump = engine::JsonConverter::dictionaryFromJson(dir.read("second.json"));
    ASSERT_TRUE(dump);
    auto* settings = engine::dynamicCast<Dictionary>(dump->objectForKey("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(text(settings->objectForKey("tutorial")), "0");
}

TEST(HarrowdaleRunTest, SeedAndClockMakeRunsIdentical) {
    const TempDir dir("runner-test");
    // Covers a pause as well as plain frames. The waits add up to 150 frames, or 2.5 seconds,
    // which is why the dumped clock has moved on by 2 whole seconds.
    const std::string script = "set coins 5\nwait 2\nbackground\nforeground\nwait 0.5\n";
    auto dumpOfRun = [&](const std::string& name) {
        std::vector<std::string> args = {"--headless", "--seed", "99", "--clock", "2024-03-01 09:30:00"};
        args.insert(args.end(), {"--dump", dir.file(name)});
        EXPECT_EQ(runProgram(dir, args, script).status, 0);
        return dir.read(name);
    };
    // Each run is a process of its own, so no warm-up launch is needed before comparing, unlike in
    // the test that plays several launches in one process.
    const std::string first = dumpOfRun("a.json");
    EXPECT_NE(first.find("\"clock\": \"2024-03-01 09:30:02\""), std::string::npos) << first;
    EXPECT_EQ(dumpOfRun("b.json"), first);
}

}  // namespace
