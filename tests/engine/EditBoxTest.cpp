/*
 * Checks how a text box, the dispatcher that holds the focus, the platform's keyboard and the
 * box's delegate work together. A tap or a call to beginEditing gives a box the focus. Text then
 * enters through the dispatcher, and the focused box updates its label, calls its delegate and
 * tells the keyboard what it needs to know. The keyboard and the delegate here are recorders that
 * write their calls down as lines, so the tests compare exact wording and order. Taking a record
 * also empties it, so each check covers only what happened since the last one.
 */
#include "engine/scene/EditBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/TouchInput.h"

using namespace engine;

namespace {

// The platform's keyboard, as the boxes drive it.
class RecordingKeyboard : public Keyboard {
public:
    explicit RecordingKeyboard(std::vector<std::string>* calls) : calls_(calls) {}
    // Puts the request into one line, with the enumerations as plain numbers. Reordering the
    // values of one of them therefore changes the lines the tests expect.
    void show(const KeyboardRequest& r) override {
        calls_->push_back("show \"" + r.text + "\" kind " + std::to_string(static_cast<int>(r.kind)) + " flag " +
                          std::to_string(static_cast<int>(r.flag)) + " return " +
                          std::to_string(static_cast<int>(r.returnKey)) + " max " + std::to_string(r.maxLength));
    }
    void hide() override { calls_->push_back("hide"); }

private:
    std::vector<std::string>* calls_;
};

// Writes down every hook, in order.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override { hooks.push_back("began " + name(box)); }
    void editBoxEditingDidEnd(EditBox* box) override { hooks.push_back("ended " + name(box)); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        hooks.push_back("changed " + name(box) + " \"" + text + "\"");
    }
    void editBoxReturn(EditBox* box) override { hooks.push_back("return " + name(box)); }

    // Swaps the record with an empty list, so a second call straight after the first returns
    // nothing.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(hooks);
        return taken;
    }

    std::vector<std::string> hooks;

private:
    // Boxes are told apart by their tag, so box 1 gives lines such as "began 1".
    static std::string name(EditBox* box) { return std::to_string(box->getTag()); }
};

using Lines = std::vector<std::string>;

// Two boxes of 400 x 60 on the running scene: box 1 centred at (512, 500), box 2
// at (512, 300), both heard by one delegate, with a recording keyboard.
class EditBoxTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    void SetUp() override {
        LeakChecked::SetUp();
        // The dispatcher is shared and takes ownership of the recorder, which writes to this
        // fixture's own list. TearDown therefore has to take it out again.
        TextInputDispatcher::shared().setKeyboard(std::make_unique<RecordingKeyboard>(&keyboard_));
        scene_ = Scene::create();
        Director::sharedDirector()->runWithScene(scene_.get());
        first_ = makeBox(1, Point(512, 500));
        second_ = makeBox(2, Point(512, 300));
    }
    void TearDown() override {
        // These references are dropped before the base class has its turn; otherwise the scene and
        // the boxes would still be alive when it finishes.
        first_.reset();
        second_.reset();
        scene_.reset();
        LeakChecked::TearDown();
        // Comes after the base class, so that calls made during its teardown still have a keyboard
        // to go to, and before the fixture's list disappears.
        TextInputDispatcher::shared().setKeyboard(nullptr);
    }

    EditBox* makeBox(int tag, const Point& at) {
        EditBox* box =
            EditBox::create(Size(400, 60), NineSliceSprite::create("test_panel.png", Rect(40, 30, 320, 240)));
        box->setTag(tag);
        box->setPosition(at);
        box->setPlaceHolder("Email");
        box->setDelegate(&delegate_);
        // The scene keeps the box alive from here. The caller's own reference is in addition to
        // that, and lets a test go on using a box it has removed.
        scene_->addChild(box);
        return box;
    }

    void tap(const Point& at) {
        // Held by a reference from down to up, as the same touch object has to serve both.
        RefPtr<Touch> touch = testsupport::touchDown(1, at);
        testsupport::touchUp(touch.get());
    }

    Lines takeKeyboard() {
        Lines taken;
        taken.swap(keyboard_);
        return taken;
    }

    static TextInputDispatcher& input() { return TextInputDispatcher::shared(); }

    // Declared before the references below. Members are destroyed in reverse order, so the record
    // and the delegate outlast the boxes that use them.
    Lines keyboard_;
    RecordingDelegate delegate_;
    RefPtr<Scene> scene_;
    RefPtr<EditBox> first_;
    RefPtr<EditBox> second_;
};

TEST_F(EditBoxTest, TappingABoxGivesItTheFocusAndShowsTheKeyboardItAsksFor) {
    first_->setKeyboardKind(KeyboardKind::EmailAddress);
    first_->setInputFlag(InputFlag::Sensitive);
    first_->setReturnKeyStyle(ReturnKeyStyle::Done);
    first_->setMaxLength(40);
    first_->setText("a@b.c");
    EXPECT_TRUE(takeKeyboard().empty()) << "no keyboard before a tap";

    // A box of 400 x 60 centred at (512, 500) covers x from 312 to 712 and y from 470 to 530, and
    // box 2 ends at y 330. So 700 is still inside, and y 400 belongs to neither.
    tap(Point(700, 500));  // inside box 1, near its right edge
    EXPECT_TRUE(first_->isEditing());
    EXPECT_EQ(input().focused(), first_.get());
    EXPECT_EQ(delegate_.take(), Lines{"began 1"});
    EXPECT_EQ(takeKeyboard(), Lines{"show \"a@b.c\" kind 1 flag 1 return 1 max 40"});

    tap(Point(512, 400));  // between the boxes
    EXPECT_TRUE(first_->isEditing()) << "a tap elsewhere keeps the focus";
    tap(Point(600, 500));
    EXPECT_TRUE(delegate_.take().empty()) << "tapping the box with the focus changes nothing";

    // The focus moves: the first box's editing ends before the second's begins.
    tap(Point(512, 300));
    EXPECT_FALSE(first_->isEditing());
    EXPECT_TRUE(second_->isEditing());
    EXPECT_EQ(delegate_.take(), (Lines{"ended 1", "began 2"}));
    // Box 2 keeps its initial settings, so this line shows the defaults; a maximum of 0 sets no
    // limit. No hide comes before it, because the keyboard stays up and simply gets a new request.
    EXPECT_EQ(takeKeyboard(), Lines{"show \"\" kind 0 flag 3 return 0 max 0"});

    // A touch that leaves the box before it lifts is no tap.
    RefPtr<Touch> touch = testsupport::touchDown(1, Point(512, 500));
    // Box 1 ends at y 530, so this moves the touch out above it before it lifts.
    testsupport::touchMove(touch.get(), Point(512, 600));
    testsupport::touchUp(touch.get());
    EXPECT_TRUE(second_->isEditing());
}

TEST_F(EditBoxTest, TypedTextStopsAtTheMaximumLengthAndEveryChangeIsHeard) {
    first_->setMaxLength(5);
    first_->beginEditing();
    // Drops the line about the editing having begun, so that the first step sees only its own
    // change.
    delegate_.take();
    // Each step starts from the text the last one left, so their order matters. In the step with
    // many bytes, the box holds "abcd" and has room for one more character: the two-byte one fits
    // and the four-byte one after it is cut whole. Counting bytes would have let neither in.
    const struct {
        const char* what;
        std::function<void()> type;
        const char* text;
        bool heard;
    } steps[] = {
        {"typing", [] { input().insertText("ab"); }, "ab", true},
        {"line breaks and controls are dropped", [] { input().insertText("c\n\t"); }, "abc", true},
        {"typing past the limit is cut there", [] { input().insertText("defg"); }, "abcde", true},
        {"at the limit nothing more goes in", [] { input().insertText("x"); }, "abcde", false},
        {"erasing", [] { input().deleteBackward(); }, "abcd", true},
        {"a character is a character, however many bytes", [] { input().insertText("\xc3\xa9\xf0\x9f\x98\x80"); },
         "abcd\xc3\xa9", true},
        {"erasing takes a whole character", [] { input().deleteBackward(); }, "abcd", true},
    };
    for (const auto& step : steps) {
        step.type();
        EXPECT_EQ(first_->getText(), step.text) << step.what;
        // A change is reported with the text after the cut, and a step that leaves the text as it
        // was reports nothing.
        const Lines expected = step.heard ? Lines{"changed 1 \"" + std::string(step.text) + "\""} : Lines{};
        EXPECT_EQ(delegate_.take(), expected) << step.what;
        EXPECT_EQ(first_->getLabel()->getString(), step.text) << step.what;
    }
    // Six erasures meet the four characters of "abcd", so the last two find the box empty.
    for (int i = 0; i < 6; ++i) input().deleteBackward();
    EXPECT_EQ(first_->getText(), "");
    EXPECT_EQ(delegate_.take().size(), 4u) << "erasing an empty box is not a change";
    EXPECT_EQ(first_->getLabel()->getString(), "Email") << "the placeholder is back";
    EXPECT_EQ(second_->getText(), "") << "only the box with the focus takes text";
}

TEST_F(EditBoxTest, TextSetByCodeIsCutToTheLimitAndFiresNoTextChanged) {
    // The two colours differ, so the label's colour tells whether it is showing the text or the
    // placeholder.
    first_->setFontColor(Color3B(255, 255, 255));
    first_->setPlaceholderFontColor(Color3B(200, 200, 200));
    EXPECT_EQ(first_->getLabel()->getString(), "Email");
    EXPECT_EQ(first_->getLabel()->getColor(), Color3B(200, 200, 200));

    first_->setText("hello\nworld");
    EXPECT_EQ(first_->getText(), "helloworld");
    EXPECT_EQ(first_->getLabel()->getString(), "helloworld");
    EXPECT_EQ(first_->getLabel()->getColor(), Color3B(255, 255, 255));
    first_->setMaxLength(3);
    EXPECT_EQ(first_->getText(), "hel") << "a new limit cuts the text";

    // While editing, the keyboard hears of it, but the delegate does not.
    first_->beginEditing();
    // Drops the request made when the editing began, which would otherwise come first in the next
    // comparison.
    takeKeyboard();
    first_->setText("");
    EXPECT_EQ(takeKeyboard(), Lines{"show \"\" kind 0 flag 3 return 0 max 3"});
    // The beginning of the editing is the only line, although the text has been set since.
    EXPECT_EQ(delegate_.take(), Lines{"began 1"});
    first_->setText("abc");
    takeKeyboard();
    first_->setMaxLength(2);
    EXPECT_EQ(takeKeyboard(), Lines{"show \"ab\" kind 0 flag 3 return 0 max 2"}) << "once, with the cut text";
    first_->setMaxLength(5);
    // Raising the limit sends a new request but does not bring back the character that was cut.
    EXPECT_EQ(takeKeyboard(), Lines{"show \"ab\" kind 0 flag 3 return 0 max 5"});
    second_->setText("x");
    EXPECT_TRUE(takeKeyboard().empty()) << "a box without the focus leaves the keyboard alone";
}

TEST_F(EditBoxTest, APasswordShowsMaskedOnScreenAndInTheDump) {
    first_->setInputFlag(InputFlag::Password);
    first_->beginEditing();
    input().insertText("s3cr\xc3\xa9t");
    EXPECT_EQ(first_->getText(), "s3cr\xc3\xa9t");
    // The text has six characters in seven bytes, as the accented letter takes two. Six stars show
    // that the mask counts characters.
    EXPECT_EQ(first_->getShownText(), "******");
    EXPECT_EQ(first_->getLabel()->getString(), "******");

    // Neither the box's state nor its label's gives the password away.
    std::string dumped;
    // The label is a node of its own and describes the string it holds, so it has to be checked
    // along with the box.
    for (Node* node : std::vector<Node*>{first_.get(), first_->getLabel()}) {
        Dictionary* state = Dictionary::create();
        node->describeState(state);
        dumped += JsonConverter::jsonFromObject(state);
    }
    // Searches for the plain start of the password, which does not depend on how the converter
    // writes the accented letter.
    EXPECT_EQ(dumped.find("s3cr"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("\"text\":\"******\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("\"inputFlag\":\"password\""), std::string::npos) << dumped;

    first_->setInputFlag(InputFlag::Sensitive);
    EXPECT_EQ(first_->getLabel()->getString(), "s3cr\xc3\xa9t") << "only a password is masked";
}

TEST_F(EditBoxTest, TheReturnKeyEndsTheEditingThenCallsTheReturnHook) {
    tap(Point(512, 500));
    input().insertText("Ann");
    // Drops the request made by the tap, so that only the effect of the return key is left.
    takeKeyboard();
    input().pressReturn();
    EXPECT_EQ(delegate_.take(), (Lines{"began 1", "changed 1 \"Ann\"", "ended 1", "return 1"}));
    EXPECT_EQ(takeKeyboard(), Lines{"hide"});
    EXPECT_FALSE(input().hasFocus());

    // With no box focused, text and keys go nowhere.
    input().insertText("more");
    input().pressReturn();
    EXPECT_EQ(first_->getText(), "Ann");
    EXPECT_TRUE(delegate_.take().empty());
}

TEST_F(EditBoxTest, TheHostsFieldReplacesTheWholeTextAndLearnsOfACut) {
    first_->setMaxLength(5);
    first_->beginEditing();
    takeKeyboard();
    delegate_.take();

    input().replaceText("abc");
    EXPECT_EQ(first_->getText(), "abc");
    EXPECT_EQ(delegate_.take(), Lines{"changed 1 \"abc\""});
    // The field already holds this text, so nothing is sent back to it.
    EXPECT_TRUE(takeKeyboard().empty());

    input().replaceText("abcdefgh");
    EXPECT_EQ(first_->getText(), "abcde");
    EXPECT_EQ(takeKeyboard(), Lines{"show \"abcde\" kind 0 flag 3 return 0 max 5"}) << "the field is put right";
    input().replaceText("abcdefgh");
    // The second replacement is cut to the text the box already has, so the delegate hears one
    // change for the two. The field still holds all eight letters, though, so it has to be
    // corrected again, which is the single request counted below.
    EXPECT_EQ(delegate_.take(), Lines{"changed 1 \"abcde\""}) << "a cut to the same text is no second change";
    EXPECT_EQ(takeKeyboard().size(), 1u);

    // The player closes the field: the editing ends, and nothing is hidden twice.
    input().keyboardClosed();
    EXPECT_FALSE(first_->isEditing());
    EXPECT_EQ(delegate_.take(), Lines{"ended 1"});
    // The host has already closed the keyboard itself, so the box must not ask for it to be
    // hidden.
    EXPECT_TRUE(takeKeyboard().empty());
}

TEST_F(EditBoxTest, ABoxThatGoesAwayOrIsDisabledGivesUpTheFocus) {
    first_->beginEditing();
    first_->setEnabled(false);
    EXPECT_FALSE(first_->isEditing());
    tap(Point(512, 500));
    EXPECT_FALSE(first_->isEditing()) << "a disabled box takes no tap";
    // Disabling ends the editing in the usual way, with its hook, unlike the removal further down.
    // The tap on the disabled box adds no line.
    EXPECT_EQ(delegate_.take(), (Lines{"began 1", "ended 1"}));

    second_->setVisible(false);
    tap(Point(512, 300));
    EXPECT_FALSE(second_->isEditing()) << "a hidden box takes no tap";
    second_->setVisible(true);
    tap(Point(512, 300));
    ASSERT_TRUE(second_->isEditing());
    takeKeyboard();
    delegate_.take();

    // Removed while editing (its popup closed): the focus goes without a word.
    second_->removeFromParent();
    EXPECT_FALSE(input().hasFocus());
    EXPECT_EQ(takeKeyboard(), Lines{"hide"});
    EXPECT_TRUE(delegate_.take().empty());
    second_->beginEditing();
    EXPECT_FALSE(second_->isEditing()) << "off the stage it cannot take the focus";
}

TEST_F(EditBoxTest, TheBackgroundAndTheTextFollowTheBoxAndStayInsideIt) {
    first_->setContentSize(Size(200, 50));
    // The new size moves the parts as well: the background stays centred at (100, 25), and the
    // label keeps its inset from the left at half the height.
    EXPECT_EQ(first_->getBackground()->getContentSize(), Size(200, 50));
    EXPECT_EQ(first_->getBackground()->getPosition(), Point(100, 25));
    EXPECT_EQ(first_->getLabel()->getPosition(), Point(EditBox::kTextInset, 25));

    Rect clip;
    ASSERT_TRUE(first_->getClippingRect(&clip));
    EXPECT_EQ(clip, Rect(0, 0, 200, 50)) << "the text is clipped to the box";
    // In the window's coordinates, the box, centred at (512, 500), starts at 512 - 100 = 412 and
    // 500 - 25 = 475. It lies wholly inside the given area, so its full size comes back.
    EXPECT_EQ(first_->visiblePart(Rect(0, 0, 1024, 768)), Rect(412, 475, 200, 50));

    // Too long for the box: while editing the end shows, afterwards the start.
    first_->beginEditing();
    input().insertText("a rather long address at example dot com");
    // An anchor at the text's right end, placed one inset from the box's right edge, keeps the
    // last characters in view. The start runs out to the left, where the clip cuts it off.
    EXPECT_EQ(first_->getLabel()->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(first_->getLabel()->getPosition(), Point(200 - EditBox::kTextInset, 25));
    first_->endEditing();
    EXPECT_EQ(first_->getLabel()->getAnchorPoint(), Point(0, 0.5f));
}

}  // namespace
