/*
 * Checks what the shared GameManager reports about looks and profile: font and text sizes by
 * stored language, text colours, node scaling, the outline drawn round a sprite, and the user
 * strings. Most tests are driven by tables: a parameterised fixture built on StylesTest receives
 * one case, writes its inputs to the store or the globals, and compares the manager's answers. The
 * manager is one object shared by the tests, so their independence rests on StylesTest, which
 * supplies the store and restores the five globals. Inputs have to be in place before the manager
 * is asked.
 */
#include "Classes/services/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Classes/services/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

using engine::Color3B;

GameManager* manager() { return GameManager::sharedGameManager(); }

// A store of its own in a fresh folder; the globals read here are put back.
class StylesTest : public ::testing::Test {
protected:
    void TearDown() override {
        scaleX = savedScale_[0];
        scaleY = savedScale_[1];
        scaleX4 = savedScale_[2];
        scaleY4 = savedScale_[3];
        loggedIn = savedLoggedIn_;
        // Objects the test left to the pool are let go before the cache is emptied, so the next
        // outline case registers its "friend-body" texture afresh.
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAllTextures();
    }

    static void put(const std::string& key, const std::string& value) {
        engine::UserDefault::sharedUserDefault()->setStringForKey(key, value);
    }

    testsupport::TempStore store_{"styles"};
    // Copied while the fixture is constructed, before the test body can change a global. The order
    // here has to match the indices TearDown reads back.
    const float savedScale_[4] = {scaleX, scaleY, scaleX4, scaleY4};
    const int savedLoggedIn_ = loggedIn;
};

// ---- language, font and sizes ---------------------------------------------------

struct LanguageCase {
    const char* stored;  // null: no "userLanguage" at all
    int language;
    const char* font;
    float titleSize;  // FONTTYPE 0
    float smallSize;  // 1
    float largeSize;  // 2
};

// Found by gtest through the type's namespace, so it must stay beside LanguageCase. The null check
// comes first because a std::string may not be built from a null pointer.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << "userLanguage " << (c.stored ? '"' + std::string(c.stored) + '"' : std::string("missing"));
}

class LanguageTest : public StylesTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, PicksTheFontAndSizesOfTheStoredLanguage) {
    const LanguageCase& c = GetParam();
    // Leaving the key unwritten keeps "missing" apart from the empty string, which is a case of
    // its own.
    if (c.stored) put("userLanguage", c.stored);

    EXPECT_EQ(manager()->getCurrentLanguage(), c.language);
    EXPECT_EQ(manager()->getCurrentFont(), c.font);
    EXPECT_EQ(manager()->getDefaultFontSize(0), c.titleSize);
    EXPECT_EQ(manager()->getDefaultFontSize(1), c.smallSize);
    EXPECT_EQ(manager()->getDefaultFontSize(2), c.largeSize);
    // A class without a size of its own takes the button titles' size.
    for (FONTTYPE type : {3, 4, 5, 6, 7, -1, 99}) {
        EXPECT_EQ(manager()->getDefaultFontSize(type), c.titleSize) << "FONTTYPE " << type;
    }
}

// Language 0 is also what unmapped values give, so this builder serves "5", "-1", "", "Arabic" and
// the missing key as well as "0".
constexpr LanguageCase english(const char* stored) { return {stored, 0, "MRSMONSTER.ttf", 34, 20, 40}; }
constexpr LanguageCase japanese(const char* stored) { return {stored, 2, "Japanese.ttf", 24, 14, 32}; }

// A leading number decides: "2 Japanese" counts as 2, while "Arabic" has no leading digits and
// ends up as 0 rather than 1.
INSTANTIATE_TEST_SUITE_P(StoredValues, LanguageTest,
                         ::testing::Values(english("0"), LanguageCase{"1", 1, "arabic.ttf", 34, 20, 40}, japanese("2"),
                                           english("5"), english("-1"), english(""), english(nullptr),
                                           japanese("2 Japanese"), english("Arabic")));

// ---- colours ----------------------------------------------------------------------

struct ColourCase {
    FONTTYPE type;
    ButtonTypes button;
    Color3B colour;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << "(" << c.type << ", " << c.button << ")"; }

class ColourTest : public StylesTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, GivesTheColourOfTheTextClass) {
    const Color3B colour = manager()->getDefaultColor(GetParam().type, GetParam().button);
    const Color3B& expected = GetParam().colour;
    // The int casts make a failure show numbers; a byte-sized channel would be streamed as a
    // character.
    EXPECT_EQ(colour, expected) << "got (" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

constexpr Color3B kWhite(255, 255, 255);
constexpr Color3B kYellow(255, 255, 0);
constexpr Color3B kLime(220, 236, 35);

// In type 0 the button picks the colour, so buttons 0 and 1 differ; type 1 gives the same lime for
// buttons 3 and 0.
INSTANTIATE_TEST_SUITE_P(Table, ColourTest,
                         ::testing::Values(ColourCase{0, 0, Color3B(131, 36, 1)},
                                           ColourCase{0, 1, Color3B(99, 125, 11)}, ColourCase{1, 3, kLime},
                                           ColourCase{1, 0, kLime}, ColourCase{2, 3, kLime}, ColourCase{4, 3, kWhite},
                                           ColourCase{6, 1, kWhite}, ColourCase{5, 3, kYellow},
                                           ColourCase{7, 0, kYellow}));

// Pairs outside the table are white.
INSTANTIATE_TEST_SUITE_P(Fallbacks, ColourTest,
                         ::testing::Values(ColourCase{0, 3, kWhite}, ColourCase{0, -1, kWhite},
                                           ColourCase{3, 0, kWhite}, ColourCase{8, 0, kWhite},
                                           ColourCase{-1, 1, kWhite}));

// ---- scale helpers ----------------------------------------------------------------

TEST_F(StylesTest, ScalesANodeUniformlyOrStretchedToTheScreen) {
    // Different per axis here, so a swapped axis shows.
    scaleX = 1.25f;
    scaleY = 0.9375f;
    scaleX4 = 1.5f;
    scaleY4 = 1.75f;
    engine::Node* node = engine::Node::create();

    // The factor multiplies scaleX4 and scaleY4: 1.5 * 2 = 3 and 1.75 * 2 = 3.5. Left out, it
    // counts as 1.
    manager()->setScaleMain(node, 2.f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.5f);
    manager()->setScaleMain(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.75f);
    // The node still carries 1.5 and 1.75 here, so these results also show that the old scale is
    // replaced and not multiplied.
    manager()->setScaleBG(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9375f);
}

// ---- outline ----------------------------------------------------------------------

struct StrokeCase {
    engine::Point anchor;
    // Equals the outline width plus anchor times sprite size: anchor (0.5, 0.5) gives 6 + 25 = 31
    // and 6 + 30 = 36, and anchor (0, 1) gives 6 and 6 + 60 = 66.
    engine::Point centre;  // where the sprite's anchor is drawn in the 62 x 72 outline
};

void PrintTo(const StrokeCase& c, std::ostream* out) { *out << "anchor (" << c.anchor.x << ", " << c.anchor.y << ")"; }

class StrokeTest : public StylesTest, public ::testing::WithParamInterface<StrokeCase> {};

// A hidden, tinted, scaled and rotated 50 x 60 sprite outlined 6 points wide.
TEST_P(StrokeTest, DrawsFortyNinePassesAroundTheSpriteAndPutsTheSpriteBack) {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::TextureCache::shared().addTexture("friend-body", 50, 60));
    sprite->setAnchorPoint(GetParam().anchor);
    sprite->setPosition(engine::Point(300, 200));
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setScaleX(1.5f);
    sprite->setScaleY(0.75f);
    sprite->setRotation(30.f);
    // Starting hidden lets the later check tell a restored visibility from one that was simply
    // left switched on.
    sprite->setVisible(false);
    engine::BlendFunc blend;
    blend.src = 0x0302;
    blend.dst = 0x0303;
    sprite->setBlendFunc(blend);

    engine::RenderTexture* stroke = manager()->createStroke(sprite, 6.f, Color3B(255, 0, 0));
    ASSERT_NE(stroke, nullptr);

    // The outline adds its width on both sides: 50 + 2 * 6 = 62 and 60 + 2 * 6 = 72.
    EXPECT_EQ(stroke->getPixelsWide(), 62);
    EXPECT_EQ(stroke->getPixelsHigh(), 72);
    // Passes are 45 degrees apart, so 49 of them make six full turns and end on the starting
    // direction again. This is an ASSERT because the loop below would otherwise check a wrong
    // number of passes.
    ASSERT_EQ(stroke->getPassCount(), 49u);
    engine::BlendFunc additive;
    additive.src = 0x0302;
    additive.dst = 1;
    const engine::Point centre = GetParam().centre;
    for (std::size_t k = 0; k < stroke->getPassCount(); ++k) {
        const engine::RenderTexture::DrawPass& pass = stroke->getPasses()[k];
        // Sine goes to x and cosine to y, so the circle starts straight up: round the centre (31,
        // 36), pass 0 lies at (31, 42) and pass 2, at 90 degrees, at (37, 36).
        const double r = 45.0 * static_cast<double>(k) * M_PI / 180.0;
        EXPECT_NEAR(pass.position.x, centre.x + std::sin(r) * 6, 1e-4) << "pass " << k;
        EXPECT_NEAR(pass.position.y, centre.y + std::cos(r) * 6, 1e-4) << "pass " << k;
        EXPECT_EQ(pass.texture, "friend-body");
        EXPECT_EQ(pass.color, Color3B(255, 0, 0));
        EXPECT_EQ(pass.blend, additive);
        // Passes are drawn unscaled and unrotated because the finished outline takes on the
        // sprite's scale and rotation itself; having them in both places would apply them twice.
        EXPECT_EQ(pass.scaleX, 1.f);
        EXPECT_EQ(pass.scaleY, 1.f);
        EXPECT_EQ(pass.rotation, 0.f);
    }
    EXPECT_FALSE(stroke->isDrawing());

    // The sprite is as it was, except that it is no longer rotated.
    EXPECT_EQ(sprite->getPosition(), engine::Point(300, 200));
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_EQ(sprite->getScaleY(), 0.75f);
    EXPECT_EQ(sprite->getRotation(), 0.f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getBlendFunc(), blend);

    // The outline takes the sprite's old place, scale and rotation.
    EXPECT_EQ(stroke->getPosition(), engine::Point(300, 200));
    EXPECT_EQ(stroke->getScaleX(), 1.5f);
    EXPECT_EQ(stroke->getScaleY(), 0.75f);
    EXPECT_EQ(stroke->getRotation(), 30.f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, StrokeTest,
                         ::testing::Values(StrokeCase{{0.5f, 0.5f}, {31, 36}}, StrokeCase{{0.f, 0.f}, {6, 6}},
                                           StrokeCase{{0.f, 1.f}, {6, 66}}));

// ---- the user -----------------------------------------------------------------------

struct UserCase {
    int loggedIn;
    const char* name;  // null: no "name" stored
    const char* shown;
};

void PrintTo(const UserCase& c, std::ostream* out) {
    *out << "loggedIn " << c.loggedIn << ", name "
         << (c.name ? '"' + std::string(c.name) + '"' : std::string("missing"));
}

class CurrentUserTest : public StylesTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(CurrentUserTest, ShowsTheStoredNameOnlyWhenSignedIn) {
    // Set directly, since StylesTest puts the flag back after each case.
    loggedIn = GetParam().loggedIn;
    if (GetParam().name) put("name", GetParam().name);
    engine::String* user = manager()->getCurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getString(), GetParam().shown);
}

// Signed in without a stored name shows an empty string, not "Guest". A flag of 2 counts as signed
// out, because the test is for exactly 1.
INSTANTIATE_TEST_SUITE_P(Profiles, CurrentUserTest,
                         ::testing::Values(UserCase{1, "Mira", "Mira"}, UserCase{1, "", ""}, UserCase{1, nullptr, ""},
                                           UserCase{1, "Guest", "Guest"}, UserCase{0, "Mira", "Guest"},
                                           UserCase{0, nullptr, "Guest"}, UserCase{2, "Mira", "Guest"}));

// The token is asked for before and after it is stored, which shows that it is read from the store
// on each call rather than remembered from the first.
TEST_F(StylesTest, TheAccessTokenAndTheCharacterPicture) {
    EXPECT_EQ(manager()->getAccessToken()->getString(), "");
    put("uat", "5f2c9e");
    EXPECT_EQ(manager()->getAccessToken()->getString(), "5f2c9e");
    EXPECT_EQ(manager()->getLastCharacterUsed()->getString(), "malePlayer.png");
}

}  // namespace
