/*
 * Checks how a button pulses, where its title and icons land and how it is centred in a menu item.
 * The pulse tests start the animation, push frames of chosen lengths through the shared director
 * and compare the scales with sine and cosine values worked out by hand. The title and icon tests
 * need no frames: they call a setter and read the child's position, which is a fraction of a 200 x
 * 80 picture. The stored language is shared state that moves titles up or down, so it is set
 * before the call whose result depends on it. Tables of cases feed the parameterised tests.
 */
#include "Classes/services/ButtonSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Classes/services/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/UserDefault.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempStore.h"

namespace {

using engine::Point;

// test_button.png is 200 x 80.
constexpr float kWidth = 200.f;
// The title heights expected below come from this: 0.55 x 80 = 44 normally and 0.45 x 80 = 36 for
// Arabic.
constexpr float kHeight = 80.f;
constexpr double kPi = 3.14159265358979323846;

// Its mainLoop takes the frame length in seconds, so a test decides exactly how far the pulse
// clock moves.
engine::Director* director() { return engine::Director::sharedDirector(); }

// Compares by the float tolerance of gtest, since the positions are products such as 0.55 x 80
// that need not come out exact.
void expectPoint(const Point& expected, const Point& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
}

// A running scene and a store of its own in a fresh folder.
class ButtonSpriteTest : public testsupport::SceneFixture {
protected:
    // Stores the code as text, "1" for Arabic. Titles already placed stay where they are until a
    // placing call reads the setting again.
    static void setLanguage(const std::string& code) {
        engine::UserDefault::sharedUserDefault()->setStringForKey("userLanguage", code);
    }

    // A pulsing button on the stage.
    ButtonSprite* pulsingButton() {
        ButtonSprite* button = ButtonSprite::create("test_button.png");
        scene_->addChild(button);
        // Mode 0 starts the pulse. No frame has run yet, so the clock is still at zero when a test
        // takes over.
        button->initAnimation(0);
        return button;
    }

    // Goes through the three-argument form, so both font and height of the title follow the stored
    // language.
    static ButtonSprite* titled(const std::string& title = "Play") {
        return ButtonSprite::createWithBackgroundAndTitle("test_button.png", title, ButtonSprite::kRoleNormal);
    }

    // gtest builds a new fixture object for each test, so a language stored by one test does not
    // reach the next.
    testsupport::TempStore store_{"button"};
};

// ---- pulse -----------------------------------------------------------------------

TEST_F(ButtonSpriteTest, PulseSwingsBothAxesAQuarterPeriodApart) {
    // The clock gains a fifth of the frame time and the angle is ten times the clock, so the angle
    // runs at two radians a second. Width follows 1 + 0.1 x (sin + 1) / 2 and height the same with
    // cos, which keeps both between 1 and 1.1.
    ButtonSprite* button = pulsingButton();
    // The pulse replaces the scale and does not multiply it: the width below is 1.05, not 3.15.
    button->setScale(3.f);

    // A frame of no length leaves the angle at 0: sin 0 = 0 gives 1.05 and cos 0 = 1 gives 1.1.
    director()->mainLoop(0.f);
    EXPECT_FLOAT_EQ(1.05f, button->getScaleX());
    EXPECT_FLOAT_EQ(1.1f, button->getScaleY());

    // A frame of pi/4 seconds moves the clock by pi/20 and the angle by pi/2, so the two axes swap
    // values.
    director()->mainLoop(static_cast<float>(kPi / 4));
    EXPECT_FLOAT_EQ(1.1f, button->getScaleX());
    EXPECT_FLOAT_EQ(1.05f, button->getScaleY());

    // Now the angle is pi: the sine is back at 0, and the cosine of -1 brings the height down to
    // exactly 1.
    director()->mainLoop(static_cast<float>(kPi / 4));
    EXPECT_FLOAT_EQ(1.05f, button->getScaleX());
    EXPECT_FLOAT_EQ(1.f, button->getScaleY());
}

// The angle 10 x clock is a float product; the rest is double.
TEST_F(ButtonSpriteTest, PulseAngleIsTakenInSinglePrecision) {
    ButtonSprite* button = pulsingButton();
    const float dt = 9.255f;  // a clock where the two precisions give different scales
    director()->mainLoop(dt);

    // 9.255 / 5 is a clock of about 1.851, an angle of about 18.51.
    const float clock = dt / 5.f;
    ASSERT_FLOAT_EQ(clock, button->getPulseClock());
    const auto scale = [](double wave) { return static_cast<float>(1 + 0.1 * (wave + 1) / 2); };
    const double singleAngle = static_cast<double>(10.f * clock);
    const double doubleAngle = 10.0 * static_cast<double>(clock);
    // Guards the test itself: if both precisions rounded to the same scale, the comparisons below
    // would prove nothing.
    ASSERT_NE(scale(std::sin(singleAngle)), scale(std::sin(doubleAngle)));
    // Exact equality is needed here, as the few units of rounding that EXPECT_FLOAT_EQ forgives
    // could hide the difference.
    EXPECT_EQ(scale(std::sin(singleAngle)), button->getScaleX());
    EXPECT_EQ(scale(std::cos(singleAngle)), button->getScaleY());
}

TEST_F(ButtonSpriteTest, ClockFallsBackToZeroPastFivePi) {
    ButtonSprite* button = pulsingButton();
    const double limit = 5 * kPi;

    // Five times the wanted clock, about 78 seconds in one frame, puts the clock at 15.608, just
    // short of the limit of 15.708.
    director()->mainLoop(static_cast<float>((limit - 0.1) * 5));
    const float before = button->getPulseClock();
    EXPECT_NEAR(limit - 0.1, before, 1e-5);

    // One second adds 0.2, which takes the clock to about 15.808 and past the limit.
    director()->mainLoop(1.f);
    EXPECT_EQ(0.f, button->getPulseClock());
    // That frame still scaled from the clock past the limit.
    EXPECT_NEAR(1 + 0.1 * (std::sin(10.0 * (before + 0.2)) + 1) / 2, button->getScaleX(), 1e-5);

    // With no time passing, this frame shows the scale that belongs to the reset clock.
    director()->mainLoop(0.f);
    EXPECT_FLOAT_EQ(1.05f, button->getScaleX());
    EXPECT_FLOAT_EQ(1.1f, button->getScaleY());
}

TEST_F(ButtonSpriteTest, ModeOneStopsThePulseAndKeepsTheLastScale) {
    ButtonSprite* button = pulsingButton();
    director()->mainLoop(0.3f);
    // The reference scales are taken after a real frame, so they differ from the resting scale of
    // 1.
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();

    button->initAnimation(1);
    director()->mainLoop(0.3f);

    EXPECT_FALSE(button->isPulsing());
    EXPECT_EQ(0.f, button->getPulseClock());
    // The update stays scheduled, so the scale holds because the pulse is off and not because
    // frames stop arriving.
    EXPECT_TRUE(engine::Scheduler::shared().hasUpdate(button));
    EXPECT_EQ(sx, button->getScaleX());
    EXPECT_EQ(sy, button->getScaleY());
}

TEST_F(ButtonSpriteTest, OtherModesScheduleNothing) {
    // One value above and one below the two modes that act, on a new button for each pass.
    for (int mode : {2, -1}) {
        ButtonSprite* button = ButtonSprite::create("test_button.png");
        scene_->addChild(button);
        button->initAnimation(mode);
        director()->mainLoop(0.5f);

        EXPECT_FALSE(engine::Scheduler::shared().hasUpdate(button)) << "mode " << mode;
        EXPECT_FALSE(button->isPulsing()) << "mode " << mode;
        EXPECT_EQ(1.f, button->getScaleX()) << "mode " << mode;
    }
}

// ---- titles ------------------------------------------------------------------------

struct RoleCase {
    int role;
    float size;
};

// gtest prints this text for a failing case; without it the parameter would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const RoleCase& c) { return os << "role " << c.role; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class RoleSizeTest : public ButtonSpriteTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(RoleSizeTest, RolePicksTheTitleSize) {
    ButtonSprite* button = ButtonSprite::createWithBackgroundAndTitle("test_button.png", "Store", GetParam().role);
    engine::Label* title = button->getTitleLabel();
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(GetParam().size, title->getFontSize());
    // The accessor and the tag must lead to the same label.
    EXPECT_EQ(title, button->getChildByTag(ButtonSprite::kTitleTag));
    EXPECT_EQ("Store", title->getString());
    EXPECT_EQ(engine::Color3B(61, 56, 39), title->getColor());
}

// Roles 0 and 2 share 22 and role 1 is smaller at 20. The values 3 and -1 both end at 24.
INSTANTIATE_TEST_SUITE_P(Roles, RoleSizeTest,
                         ::testing::Values(RoleCase{0, 22.f}, RoleCase{1, 20.f}, RoleCase{2, 22.f}, RoleCase{3, 24.f},
                                           RoleCase{-1, 24.f}));

struct PlacementCase {
    const char* name;
    const char* language;  // stored "userLanguage"
    // Any value from 0 up is handed on as the font argument.
    int font;              // -1: the three-argument form
    const char* fontFile;
    float heightFraction;
};

std::ostream& operator<<(std::ostream& os, const PlacementCase& c) { return os << c.name; }

class PlacementTest : public ButtonSpriteTest, public ::testing::WithParamInterface<PlacementCase> {};

// The three-argument form follows the stored language; the four-argument form
// follows its font argument alone.
TEST_P(PlacementTest, ArabicTitleSitsLower) {
    const PlacementCase& c = GetParam();
    setLanguage(c.language);
    // The two forms are separate overloads, so the row's font decides which one is called.
    ButtonSprite* button =
        c.font < 0
            ? ButtonSprite::createWithBackgroundAndTitle("test_button.png", "Go", ButtonSprite::kRoleNormal)
            : ButtonSprite::createWithBackgroundAndTitle("test_button.png", "Go", ButtonSprite::kRoleNormal, c.font);
    engine::Label* title = button->getTitleLabel();
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(c.fontFile, title->getFontName());
    expectPoint(Point(0.5f * kWidth, c.heightFraction * kHeight), title->getPosition());
}

// Language "7" falls back to the Latin font. Font 0 takes the file of the stored language but
// keeps the height of 0.55, so under Arabic it gives arabic.ttf at 44, while font 1 gives 36 under
// any language tried here.
INSTANTIATE_TEST_SUITE_P(Fonts, PlacementTest,
                         ::testing::Values(PlacementCase{"English", "0", -1, "MRSMONSTER.ttf", 0.55f},
                                           PlacementCase{"Arabic", "1", -1, "arabic.ttf", 0.45f},
                                           PlacementCase{"Japanese", "2", -1, "Japanese.ttf", 0.55f},
                                           PlacementCase{"UnknownLanguage", "7", -1, "MRSMONSTER.ttf", 0.55f},
                                           PlacementCase{"LanguageFontUnderArabic", "1", 0, "arabic.ttf", 0.55f},
                                           PlacementCase{"ArabicFontUnderEnglish", "0", 1, "arabic.ttf", 0.45f},
                                           PlacementCase{"JapaneseFontUnderArabic", "1", 2, "Japanese.ttf", 0.55f},
                                           PlacementCase{"LatinFontUnderArabic", "1", 3, "MRSMONSTER.ttf", 0.55f}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             // The text becomes part of the test's name, so the case names must be
                             // unique and free of spaces.
                             return std::string(info.param.name);
                         });

// Without a picture the button has no size, and any fraction of zero is zero, so the title lands
// at (0, 0) with its font size still chosen by role.
TEST_F(ButtonSpriteTest, MissingPictureStillGetsItsTitleAtTheOrigin) {
    ButtonSprite* button = titled();
    ButtonSprite* missing =
        ButtonSprite::createWithBackgroundAndTitle("no_such_picture.png", "Play", ButtonSprite::kRolePressed);

    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(nullptr, missing->getTexture());
    ASSERT_NE(nullptr, missing->getTitleLabel());
    expectPoint(Point(0, 0), missing->getTitleLabel()->getPosition());
    EXPECT_EQ(20.f, missing->getTitleLabel()->getFontSize());
    EXPECT_NE(nullptr, button->getTexture());
}

// Positions are fractions of the button's bounding box at the time of the call.
TEST_F(ButtonSpriteTest, TitleOperationsPlaceAndStyleTheTitle) {
    ButtonSprite* button = titled();
    engine::Label* title = button->getTitleLabel();

    button->isHandButton(false);
    expectPoint(Point(100, 44), title->getPosition());
    // The hand layout puts the title at 0.6 x 200 = 120 and at half height, 40.
    button->isHandButton(true);
    expectPoint(Point(120, 40), title->getPosition());
    // Setting x also puts y back to the language's height: it goes from 40 to 44. Setting y,
    // below, leaves x at 60.
    button->setTextPositionX(0.3f);
    expectPoint(Point(60, 44), title->getPosition());
    button->setTextPositionY(0.2f);
    expectPoint(Point(60, 16), title->getPosition());
    button->setAnchorX(0.1f);
    expectPoint(Point(0.1f, 0.5f), title->getAnchorPoint());
    button->setTextColor(engine::Color3B(131, 36, 1));
    EXPECT_EQ(engine::Color3B(131, 36, 1), title->getColor());
    button->setFontSize(34.f);
    EXPECT_EQ(34.f, title->getFontSize());

    // Doubling the scale doubles the bounding box to 400 x 160, so the title goes to 0.5 x 400 =
    // 200 and 0.55 x 160 = 88.
    button->setScale(2.f);
    button->setTextPositionX(0.5f);
    expectPoint(Point(200, 88), title->getPosition());

    // The language is read at the time of the call, so a title made under English drops to 0.45 x
    // 80 = 36.
    setLanguage("1");
    button->setScale(1.f);
    button->setTextPositionX(0.3f);
    expectPoint(Point(60, 36), title->getPosition());
}

struct OpacityCase {
    float value;
    int opacity;
};

std::ostream& operator<<(std::ostream& os, const OpacityCase& c) { return os << c.value; }

class TextOpacityTest : public ButtonSpriteTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(TextOpacityTest, TruncatedAndClamped) {
    ButtonSprite* button = titled();
    button->setTextOpacity(GetParam().value);
    EXPECT_EQ(GetParam().opacity, button->getTitleLabel()->getOpacity());
}

// Fractions are cut off, not rounded, and values outside 0 to 255 stop at the nearer end. NAN must
// give 0; converting it straight to an integer would be undefined.
INSTANTIATE_TEST_SUITE_P(Values, TextOpacityTest,
                         ::testing::Values(OpacityCase{127.9f, 127}, OpacityCase{0.f, 0}, OpacityCase{0.99f, 0},
                                           OpacityCase{255.f, 255}, OpacityCase{255.5f, 255}, OpacityCase{-5.f, 0},
                                           OpacityCase{300.f, 255}, OpacityCase{NAN, 0}));

// No setter may create a title on the way, nor fall back to changing the button's own colour,
// opacity or anchor.
TEST_F(ButtonSpriteTest, TitleOperationsOnAPictureOnlyButtonDoNothing) {
    ButtonSprite* button = ButtonSprite::create("test_button.png");
    ASSERT_EQ(nullptr, button->getTitleLabel());

    button->isHandButton(true);
    button->isHandButton(false);
    button->setTextPositionX(0.3f);
    button->setTextPositionY(0.3f);
    button->setAnchorX(0.3f);
    button->setTextColor(engine::Color3B(1, 2, 3));
    button->setFontSize(10.f);
    button->setTextOpacity(10.f);

    EXPECT_EQ(0u, button->getChildrenCount());
    EXPECT_EQ(engine::Color3B::white(), button->getColor());
    EXPECT_EQ(255, button->getOpacity());
    expectPoint(Point(0.5f, 0.5f), button->getAnchorPoint());
}

// ---- icons and placement in an item ----------------------------------------------------

struct IconCase {
    float fraction;
    Point centre;
};

std::ostream& operator<<(std::ostream& os, const IconCase& c) { return os << c.fraction; }

class IconTest : public ButtonSpriteTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, IconIsCentredOnlyAtOneHalf) {
    ButtonSprite* button = ButtonSprite::create("test_button.png");
    button->addSpriteAtLocationX("test_icon.png", GetParam().fraction);

    ASSERT_EQ(1u, button->getChildrenCount());
    engine::Node* icon = button->getChildren().front();
    EXPECT_EQ(engine::Node::kTagInvalid, icon->getTag());
    expectPoint(GetParam().centre, icon->getPosition());
}

// Exactly 0.5 uses half the height, 40; other fractions use 0.55 of it, 44. So 0.49 lands at (98,
// 44), four points higher than the centred icon.
INSTANTIATE_TEST_SUITE_P(Fractions, IconTest,
                         ::testing::Values(IconCase{0.5f, Point(100, 40)}, IconCase{0.25f, Point(50, 44)},
                                           IconCase{0.8f, Point(160, 44)}, IconCase{0.49f, Point(98, 44)}));

TEST_F(ButtonSpriteTest, MissingIconAddsNothing) {
    ButtonSprite* button = titled();
    button->addSpriteAtLocationX("no_such_icon.png", 0.5f);
    // The one child is the title.
    EXPECT_EQ(1u, button->getChildrenCount());
}

TEST_F(ButtonSpriteTest, AdjustButtonPositionCentresThePictureInItsItem) {
    ButtonSprite* normal = titled();
    ButtonSprite* pressed = ButtonSprite::create("test_button_pressed.png");
    // The item comes first, because the pictures are centred in the item that holds them.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed);
    normal->adjustButtonPosition();
    pressed->adjustButtonPosition();

    for (ButtonSprite* picture : {normal, pressed}) {
        expectPoint(Point(0.5f, 0.5f), picture->getAnchorPoint());
        expectPoint(Point(100, 40), picture->getPosition());
    }
    EXPECT_EQ(engine::Size(kWidth, kHeight), item->getContentSize());

    // A button in no item has nothing to be centred in and keeps its position.
    ButtonSprite* loose = titled();
    loose->setPosition(Point(7, 9));
    loose->adjustButtonPosition();
    expectPoint(Point(7, 9), loose->getPosition());
}

}  // namespace
