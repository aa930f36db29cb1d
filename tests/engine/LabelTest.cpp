/*
 * Checks the text layout of Label: measured size, kerning, line breaking, alignment, font fallback
 * and decoding of UTF-8. Expected numbers come from two sources. FreeTypeFace reads the font file
 * directly and gives an independent check of widths and heights, while measure asks FontMetrics
 * for the width of a single run, from which wrap widths and line positions are worked out. Tests
 * create a label, or change one through its setters, and read its size, lines or rectangles
 * straight afterwards, with no drawing step between.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

std::string assetPath(const std::string& name) { return FileUtils::sharedFileUtils()->fullPathForFilename(name); }

// FreeType's own unhinted advances at a size, read through the glyph loader
// rather than the advance table, to check the label's sums against.
class FreeTypeFace {
public:
    // FreeType takes sizes in 64ths of a point, so 37.5 is passed as 2400, and 72 dpi makes a
    // point equal to a pixel. If the file cannot be opened, face_ stays null, so callers must
    // check ok() before using the measuring methods.
    FreeTypeFace(const std::string& path, float size) {
        FT_Init_FreeType(&library_);
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
        if (face_) FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    }
    ~FreeTypeFace() {
        // The face belongs to the library and has to go first.
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    bool ok() const { return face_ != nullptr; }
    FT_Face face() const { return face_; }

    double glyphAdvance(unsigned int glyphIndex) const {
        FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        // linearHoriAdvance is a 16.16 fixed-point number, so 786432 means 12 pixels. Unlike the
        // ordinary advance it is not rounded to whole pixels.
        return face_->glyph->linearHoriAdvance / 65536.0;
    }
    // Adds the advances of the glyphs and the kerning between neighbours. Each byte is looked up
    // as one character, so the text must be ASCII. Glyph 0 doubles as "no previous glyph", which
    // skips kerning before the first character.
    double width(const std::string& ascii) const {
        double sum = 0;
        unsigned int previous = 0;
        for (char c : ascii) {
            const unsigned int index = FT_Get_Char_Index(face_, static_cast<unsigned char>(c));
            sum += glyphAdvance(index);
            if (previous && FT_HAS_KERNING(face_)) {
                FT_Vector kern;
                FT_Get_Kerning(face_, previous, index, FT_KERNING_UNFITTED, &kern);
                // Unfitted kerning is scaled to the size but not snapped to the pixel grid, and
                // comes in 64ths of a pixel: -96 means 1.5 pixels closer.
                sum += kern.x / 64.0;
            }
            previous = index;
        }
        return sum;
    }
    // The design ascender minus descender, at the size.
    double lineHeight(float size) const {
        // The descender is normally negative, so subtracting it adds the part below the baseline.
        // The size is made a double before the division, which would otherwise lose precision.
        return (face_->ascender - face_->descender) * static_cast<double>(size) / face_->units_per_EM;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Measures the text as one run with no wrapping, so that tests can state widths as "as wide as
// this text" instead of fixed numbers.
float measure(const std::string& font, float size, const std::u32string& text) {
    return FontMetrics::forFont(font).measure(text.data(), text.data() + text.size(), size);
}

class LabelTest : public ::testing::Test {
protected:
    // Labels come from create and are never released here, so draining the pool after each test
    // lets them go.
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(LabelTest, WidthAndHeightAreTheFontsOwnMetrics) {
    // "AVAST" contains the pair A and V, which the default font kerns, so a sum of bare advances
    // would come out too wide.
    const std::string text = "Harrowdale, AVAST! 42";
    for (const char* font : {"default.ttf", "MRSMONSTER.ttf"}) {
        for (float size : {12.f, 24.f, 37.5f}) {
            const FreeTypeFace face(assetPath(font), size);
            ASSERT_TRUE(face.ok()) << font;
            Label* label = Label::create(text, font, size);
            EXPECT_NEAR(label->getContentSize().height, face.lineHeight(size), 1e-3) << font << " " << size;
            EXPECT_FLOAT_EQ(label->getLineHeight(), label->getContentSize().height);
            // FreeType reads kerning from the old kerning table only, which the
            // default font has (the display font keeps its kerning for the shaper).
            if (FT_HAS_KERNING(face.face())) {
                // The tolerance is wider than for the height because FreeType gives each kerning
                // value in whole 64ths, and those roundings add up along the line.
                EXPECT_NEAR(label->getContentSize().width, face.width(text), 0.05) << font << " " << size;
            }
        }
    }
}

TEST_F(LabelTest, MeasuresAreDeterministicAndLinearInTheSize) {
    Label* a = Label::create("Score: 12345", "default.ttf", 24);
    Label* b = Label::create("Score: 12345", "default.ttf", 24);
    Label* big = Label::create("Score: 12345", "default.ttf", 48);
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    // Going from 24 to 48 must exactly double the size, which would not hold if advances were
    // rounded to whole pixels.
    EXPECT_FLOAT_EQ(big->getContentSize().width, 2 * a->getContentSize().width);
    EXPECT_FLOAT_EQ(big->getContentSize().height, 2 * a->getContentSize().height);
}

TEST_F(LabelTest, KerningTightensPairs) {
    // The default font kerns in its kerning table, the display font only in its
    // positioning table; the shaper applies both.
    const struct {
        const char* font;
        char32_t left, right;
        // Whether FreeType itself reports kerning for the font. Where this is false, the
        // tightening checked below can only come from the positioning table.
        bool kernTable;
    } cases[] = {{"default.ttf", U'A', U'V', true}, {"MRSMONSTER.ttf", U'A', U'V', false}};
    for (const auto& c : cases) {
        const FontMetrics& font = FontMetrics::forFont(c.font);
        const FreeTypeFace face(assetPath(c.font), 100);
        ASSERT_TRUE(face.ok());
        EXPECT_EQ(static_cast<bool>(FT_HAS_KERNING(face.face())), c.kernTable) << c.font;
        const float apart = font.advance(c.left, 100) + font.advance(c.right, 100);
        // At size 100 the pair must close up by more than half a pixel, so a rounding error cannot
        // pass for kerning. The label's width is then the two advances plus this negative amount.
        EXPECT_LT(font.kerning(c.left, c.right, 100), -0.5f) << c.font;
        const std::string pair{static_cast<char>(c.left), static_cast<char>(c.right)};
        EXPECT_FLOAT_EQ(Label::create(pair, c.font, 100)->getContentSize().width,
                        apart + font.kerning(c.left, c.right, 100))
            << c.font;
    }
}

TEST_F(LabelTest, LinesWrapAtSpacesAndLongWordsBreakBetweenCharacters) {
    const std::string font = "default.ttf";
    const float size = 20;
    // A line exactly as wide as the limit still fits, and taking 0.01 off pushes "bbb" to the next
    // line. Spaces at a wrap are dropped, but leading spaces of the text stay. A word too long for
    // a line starts on a new one and is then cut, as in "abcd", "efgh". With a width of 1 no
    // character fits, yet each line still takes one, so the layout always moves forward.
    const struct {
        const char* text;
        std::u32string widthOf;  // the width is that of this text, plus `extra`
        float extra;
        Lines lines;
    } cases[] = {
        {"aaa bbb ccc", U"aaa bbb", 0.f, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", U"aaa bbb", -0.01f, {"aaa", "bbb ccc"}},
        {"aaa   bbb", U"aaa ", 0.f, {"aaa", "bbb"}},
        {"abcdefghij", U"abcd", 0.f, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh xy", U"abcd", 0.f, {"ab", "abcd", "efgh", "xy"}},
        {"one\ntwo three", U"two three", 0.f, {"one", "two three"}},
        {"one\ntwo three", U"three", 0.f, {"one", "two", "three"}},
        {"  indented", U"  indented", 0.f, {"  indented"}},
        {"abc", U"", 1.f, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        const float width = measure(font, size, c.widthOf) + c.extra;
        Label* label = Label::create(c.text, font, size, Size(width, 0), TextAlignment::Left);
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
        // With a width given, the content is that wide even if the lines are shorter, while the
        // height grows with the number of lines.
        EXPECT_EQ(label->getContentSize(), Size(width, label->getLineHeight() * c.lines.size())) << c.text;
    }
}

TEST_F(LabelTest, ExplicitBreaksMakeLinesWithoutAWidth) {
    // Empty text has no lines and so no height, but a newline always opens another line: "tail\n"
    // has two, the second empty and still counted in the height.
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"single", {"single"}},
        {"a\nbb", {"a", "bb"}},
        {"a\n\nb", {"a", "", "b"}},
        {"tail\n", {"tail", ""}},
        {"a very long line that is never wrapped without a width",
         {"a very long line that is never wrapped without a width"}},
    };
    for (const auto& c : cases) {
        Label* label = Label::create(c.text, "default.ttf", 18);
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * c.lines.size()) << c.text;
    }
    Label* twoLines = Label::create("wide line\nnarrow", "default.ttf", 18);
    // Without a given width the widest line sets it, here the first.
    EXPECT_FLOAT_EQ(twoLines->getContentSize().width, measure("default.ttf", 18, U"wide line"));
}

TEST_F(LabelTest, ContentSizeFollowsTheDimensionsWhenGiven) {
    const std::string text = "Each power up will cost you coins.";
    const float natural = measure("default.ttf", 20, U"Each power up will cost you coins.");
    const float lineHeight = FontMetrics::forFont("default.ttf").lineHeight(20);
    // A zero in either dimension means the text decides that side, and any other value replaces
    // it. The two sides are independent, so a height of 100 leaves the width natural.
    const struct {
        Size dimensions;
        Size expected;
    } cases[] = {
        {Size(0, 0), Size(natural, lineHeight)},
        {Size(0, 100), Size(natural, 100)},
        {Size(natural + 50, 0), Size(natural + 50, lineHeight)},
        {Size(natural + 50, 300), Size(natural + 50, 300)},
    };
    for (const auto& c : cases) {
        Label* label = Label::create(text, "default.ttf", 20, c.dimensions, TextAlignment::Center);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.dimensions.width << "x" << c.dimensions.height;
    }
}

TEST_F(LabelTest, LinesArePlacedByTheAlignments) {
    Label* label = Label::create("a wide first line\nshort", "default.ttf", 20, Size(400, 200), TextAlignment::Left);
    const float h = label->getLineHeight();
    const float w0 = measure("default.ttf", 20, U"a wide first line");
    const float w1 = measure("default.ttf", 20, U"short");
    // top is the upper edge of the first line, with y growing upwards in a box 200 high. Two lines
    // make a block of 2 * h: at the top it starts at 200, centred around 100 it starts at 100 + h,
    // and resting on the bottom it starts at 2 * h. Horizontally each line is placed by its own
    // width, not by that of the block.
    const struct {
        TextAlignment horizontal;
        VerticalTextAlignment vertical;
        float x0, x1, top;
    } cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, 0, 0, 200},
        {TextAlignment::Center, VerticalTextAlignment::Center, (400 - w0) / 2, (400 - w1) / 2, 100 + h},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, 400 - w0, 400 - w1, 2 * h},
    };
    for (const auto& c : cases) {
        label->setHorizontalAlignment(c.horizontal);
        label->setVerticalAlignment(c.vertical);
        const std::vector<Rect> rects = label->getLineRects();
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_FLOAT_EQ(rects[0].origin.x, c.x0);
        EXPECT_FLOAT_EQ(rects[1].origin.x, c.x1);
        EXPECT_FLOAT_EQ(rects[0].getMaxY(), c.top);
        EXPECT_FLOAT_EQ(rects[1].getMaxY(), c.top - h);
        // The rectangle is as wide as the text in the line, not as the 400 of the box.
        EXPECT_FLOAT_EQ(rects[0].size.width, w0);
    }
}

TEST_F(LabelTest, FontNamesWithoutAReadableFileFallBackToTheDefaultFont) {
    const Size reference = Label::create("Game Paused", "default.ttf", 30)->getContentSize();
    for (const char* name : {"thonburi", "Arial", "missing.ttf", "test_sprite.png"}) {
        Label* label = Label::create("Game Paused", name, 30);
        EXPECT_EQ(label->getContentSize(), reference) << name;
        // The label keeps the name it was given, even though it is measured with another font.
        EXPECT_EQ(label->getFontName(), name);
    }
    EXPECT_EQ(FontMetrics::forFont("thonburi").getFilePath(), assetPath("default.ttf"));

    const Size monster = Label::create("Game Paused", "MRSMONSTER.ttf", 30)->getContentSize();
    // Shows that this text has different sizes in the two fonts, so the equalities above really do
    // point to the default font.
    EXPECT_NE(monster, reference);
    EXPECT_EQ(Label::create("Game Paused", assetPath("MRSMONSTER.ttf"), 30)->getContentSize(), monster);
}

TEST_F(LabelTest, Utf8TextIsMeasuredByCharacter) {
    // Japanese, wrapped without spaces: the cuts fall between characters, never inside one.
    const std::string japanese =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
        "\xE3\x82\xB9\xE3\x83\x88";  // 日本語のテキスト
    const float threeWide = measure("Japanese.ttf", 24, U"\u65E5\u672C\u8A9E");
    Label* wrapped = Label::create(japanese, "Japanese.ttf", 24, Size(threeWide, 0), TextAlignment::Right);
    // Each of these characters takes three bytes, so the eight of them split three, three and two
    // become cuts at bytes 9 and 18.
    EXPECT_EQ(wrapped->getLines(), (Lines{japanese.substr(0, 9), japanese.substr(9, 9), japanese.substr(18)}));

    // Arabic in its font is measured with real glyphs.
    const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // مرحبا
    const float inArabicFont = Label::create(arabic, "arabic.ttf", 24)->getContentSize().width;
    EXPECT_FLOAT_EQ(inArabicFont, measure("arabic.ttf", 24, U"\u0645\u0631\u062D\u0628\u0627"));
    EXPECT_GT(inArabicFont, 0.f);

    // A font without the characters measures each with its missing glyph.
    const FreeTypeFace latin(assetPath("default.ttf"), 24);
    ASSERT_TRUE(latin.ok());
    // Glyph 0 is the font's missing glyph. Six bytes are two characters, hence twice its advance.
    EXPECT_NEAR(Label::create(japanese.substr(0, 6), "default.ttf", 24)->getContentSize().width,
                2 * latin.glyphAdvance(0), 0.01);

    // Bytes that are not UTF-8 read as U+FFFD, and the line keeps the bytes.
    const std::string notUtf8 = std::string("a\xFF") + "b";
    Label* broken = Label::create(notUtf8, "default.ttf", 24);
    EXPECT_FLOAT_EQ(broken->getContentSize().width, measure("default.ttf", 24, U"a\uFFFDb"));
    EXPECT_EQ(broken->getLines(), Lines{notUtf8});
    // A sequence that breaks off is one U+FFFD, as everywhere else in the engine.
    const std::string cutShort = std::string("a\xE2\x82") + "b";
    EXPECT_FLOAT_EQ(Label::create(cutShort, "default.ttf", 24)->getContentSize().width,
                    measure("default.ttf", 24, U"a\uFFFDb"));
}

// The changes build on each other: the size of 40 still applies after the font changes, and both
// apply when the width is set.
TEST_F(LabelTest, SettersMeasureAgain) {
    Label* label = Label::create("x", "default.ttf", 20);
    label->setString("Game Over");
    EXPECT_FLOAT_EQ(label->getContentSize().width, measure("default.ttf", 20, U"Game Over"));
    label->setFontSize(40);
    EXPECT_FLOAT_EQ(label->getContentSize().width, measure("default.ttf", 40, U"Game Over"));
    label->setFontName("MRSMONSTER.ttf");
    EXPECT_FLOAT_EQ(label->getContentSize().width, measure("MRSMONSTER.ttf", 40, U"Game Over"));
    label->setDimensions(Size(10, 0));
    // One character a line; the space falls on a wrap and belongs to no line.
    EXPECT_EQ(label->getLines(), (Lines{"G", "a", "m", "e", "O", "v", "e", "r"}));
    label->setString("");
    // The given width of 10 stays when the text is emptied, and only the height falls to zero, as
    // there are no lines left.
    EXPECT_EQ(label->getContentSize(), Size(10, 0));
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(LabelTest, StateCarriesTheTextTheFontAndTheLines) {
    Label* label = Label::create("OK\nCancel", "thonburi", 36);
    Dictionary* state = Dictionary::create();
    label->describeState(state);
    EXPECT_EQ(state->valueForKey("class")->getString(), "Label");
    EXPECT_EQ(state->valueForKey("text")->getString(), "OK\nCancel");
    // The state reports the font name that was asked for, not the one it falls back to.
    EXPECT_EQ(state->valueForKey("font")->getString(), "thonburi");
    EXPECT_EQ(state->valueForKey("fontSize")->intValue(), 36);
    auto* lines = dynamicCast<Array>(state->objectForKey("lines"));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 2u);
    // The lines appear as laid out, so the newline in the text has already split it in two.
    EXPECT_EQ(dynamicCast<String>(lines->objectAtIndex(1))->getString(), "Cancel");
}

}  // namespace
