// The runner's text commands and its taps on scrolled lists, on a form of our own:
// two edit boxes above a scroll view of buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::EditBox;
using engine::Point;
using engine::Size;

// Writes down the hooks of both boxes, and the rows tapped.
class FormLog : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override { lines.push_back("began " + box->getPlaceHolder()); }
    void editBoxEditingDidEnd(EditBox* box) override { lines.push_back("ended " + box->getPlaceHolder()); }
    void editBoxTextChanged(EditBox* box, const std::string&) override {
        lines.push_back("changed " + box->getPlaceHolder());
    }
    void editBoxReturn(EditBox* box) override { lines.push_back("return " + box->getPlaceHolder()); }

    std::vector<std::string> lines;
};

// "Email" centred at (512, 600) and "Password" at (512, 500), 400 x 60 each; under
// them a vertical view of 300 x 250 at (362, 100) over eight rows, "Row 1" at
// the top, 60 apart, of which rows 1 to 4 show at first.
class TextInputScenarioTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        email_ = box("Email", Point(512, 600));
        email_->setKeyboardKind(engine::KeyboardKind::EmailAddress);
        email_->setInputFlag(engine::InputFlag::Sensitive);
        password_ = box("Password", Point(512, 500));
        password_->setInputFlag(engine::InputFlag::Password);
        layer->addChild(email_.get());
        layer->addChild(password_.get());

        list_ = engine::ScrollView::create(Size(300, 250));
        list_->setDirection(engine::ScrollView::Direction::Vertical);
        list_->setPosition(Point(362, 100));
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(Point(0, 0));
        for (int row = 1; row <= 8; ++row) {
            const std::string name = "Row " + std::to_string(row);
            auto* item = engine::MenuItemLabel::create(engine::Label::create(name, "default.ttf", 24),
                                                       [this, name](engine::Ref*) { log_.lines.push_back(name); });
            item->setPosition(Point(150, 480 - 60 * (row - 1) + 30));
            menu->addChild(item);
        }
        list_->getContainer()->addChild(menu);
        list_->setContentSize(Size(300, 540));
        list_->setContentOffset(Point(0, -290));
        layer->addChild(list_.get());
        engine::Director::sharedDirector()->runWithScene(scene);
        run("frames 1\n");
    }
    void TearDown() override {
        email_.reset();
        password_.reset();
        list_.reset();
    }

    EditBox* box(const std::string& placeholder, const Point& at) {
        EditBox* box = EditBox::create(
            Size(400, 60), engine::NineSliceSprite::create("test_panel.png", engine::Rect(40, 30, 320, 240)));
        box->setPlaceHolder(placeholder);
        box->setPosition(at);
        box->setDelegate(&log_);
        return box;
    }

    FormLog log_;
    engine::RefPtr<EditBox> email_;
    engine::RefPtr<EditBox> password_;
    engine::RefPtr<engine::ScrollView> list_;
};

TEST_F(TextInputScenarioTest, TypeReturnAndBackspaceFillTheBoxThatWasTapped) {
    EXPECT_FALSE(runner_.runScript("type ann\n"));
    EXPECT_NE(runner_.lastError().find("no edit box has the focus"), std::string::npos) << runner_.lastError();
    EXPECT_FALSE(runner_.runScript("return\n"));

    run("tap 512 600\n"
        "type ann@example.com\n"
        "backspace 4\n"
        "type .org\n"
        "backspace\n"
        "tap 512 500\n"
        "type hunter 22\n"
        "return\n"
        "dump\n");
    EXPECT_EQ(email_->getText(), "ann@example.or");
    EXPECT_EQ(password_->getText(), "hunter 22") << "a text is the rest of the line, blanks inside included";
    // Each key is one change: the text, four erasures, the text, one erasure.
    std::vector<std::string> expected{"began Email"};
    expected.insert(expected.end(), 7, "changed Email");
    expected.insert(expected.end(),
                    {"ended Email", "began Password", "changed Password", "ended Password", "return Password"});
    EXPECT_EQ(log_.lines, expected);

    // The password shows masked in the dump and appears nowhere in it.
    const std::string dump = engine::JsonConverter::jsonFromObject(runner_.dumps().back().get());
    EXPECT_EQ(dump.find("hunter"), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"*********\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"ann@example.or\""), std::string::npos);
    EXPECT_NE(dump.find("\"editing\":false"), std::string::npos);

    EXPECT_FALSE(runner_.runScript("type more\n")) << "the return key ended the editing";
    EXPECT_FALSE(runner_.runScript("tap 512 500\nbackspace x\n"));
}

TEST_F(TextInputScenarioTest, TheHostsTextInputNativesReachTheFocusedBoxOnTheNextFrame) {
    run("tap 512 600\n"
        "native onTextInputChanged Ann Lee\n");
    EXPECT_EQ(email_->getText(), "") << "queued for the main thread";
    run("frames 1\n");
    EXPECT_EQ(email_->getText(), "Ann Lee");

    run("native onTextInputReturn\nframes 1\n");
    EXPECT_FALSE(email_->isEditing());
    run("tap 512 500\nnative onTextInputClosed\nframes 1\n");
    EXPECT_FALSE(password_->isEditing());
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"began Email", "changed Email", "ended Email", "return Email",
                                                    "began Password", "ended Password"}));
    EXPECT_FALSE(runner_.runScript("native onTextInputReturn now\n")) << "it takes no value";
}

TEST_F(TextInputScenarioTest, TapTextFindsOnlyTheRowsScrolledIntoTheView) {
    EXPECT_FALSE(runner_.runScript("tap-text Row 6\n"));
    const std::string& error = runner_.lastError();
    const std::string shown = error.substr(error.find("the items show"));
    EXPECT_EQ(shown, "the items show \"Row 1\", \"Row 2\", \"Row 3\", \"Row 4\"") << "only the rows in the view";

    // Dragging the list up by 130 brings rows 5 and 6 into the view; a drag
    // that starts on a row scrolls without tapping it.
    run("down 512 200\n"
        "move 512 250\n"
        "move 512 330\n"
        "move 512 330\n"
        "up 512 330\n"
        "tap-text Row 6\n");
    EXPECT_EQ(list_->getContentOffset(), Point(0, -160));
    EXPECT_EQ(log_.lines, std::vector<std::string>{"Row 6"});

    // Row 7, mostly below the view, is tapped on the sliver that shows.
    run("tap-text Row 7\n");
    EXPECT_EQ(log_.lines.back(), "Row 7");
}

}  // namespace
