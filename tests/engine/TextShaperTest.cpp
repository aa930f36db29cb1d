#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextShaper.h"

using namespace engine;

namespace {

// The game's fonts in the order it looks for a missing character.
const std::vector<std::string> kFallbacks = {"default.ttf", "arabic.ttf", "Japanese.ttf"};

const std::u32string kMarhaba = U"\u0645\u0631\u062D\u0628\u0627";  // مرحبا

class TextShaperTest : public ::testing::Test {
protected:
    void SetUp() override { FontMetrics::setFallbackFonts(kFallbacks); }
    void TearDown() override {
        FontMetrics::setFallbackFonts({"default.ttf"});
        AutoreleasePool::shared().drain();
    }

    static ShapedLine shape(const std::u32string& text, const std::string& font, float size = 24) {
        const FontList fonts = FontMetrics::withFallbacks(font);
        const TextShaper shaper(text.data(), text.size(), fonts, size);
        return shaper.shape(0, text.size());
    }

    // The characters the glyphs draw, left to right.
    static std::vector<std::uint32_t> visualOrder(const ShapedLine& line) {
        std::vector<std::uint32_t> order;
        for (const ShapedGlyph& glyph : line.glyphs) order.push_back(glyph.character);
        return order;
    }
};

TEST_F(TextShaperTest, ArabicLettersJoinIntoTheirContextualForms) {
    for (const char* fontName : {"arabic.ttf", "default.ttf"}) {
        const FontMetrics& font = FontMetrics::forFont(fontName);
        const ShapedLine line = shape(kMarhaba, fontName);
        ASSERT_FALSE(line.glyphs.empty()) << fontName;

        // Joined letters are drawn with other glyphs than the isolated forms of the
        // character map, and the line is not as wide as the isolated letters side by side.
        float isolated = 0.f;
        std::vector<unsigned int> isolatedGlyphs;
        for (char32_t c : kMarhaba) {
            isolated += font.advance(c, 24);
            isolatedGlyphs.push_back(font.glyphIndex(c));
        }
        int contextual = 0;
        for (const ShapedGlyph& glyph : line.glyphs) {
            EXPECT_EQ(glyph.font, &font) << fontName;
            EXPECT_NE(glyph.index, 0u) << fontName;
            if (glyph.index != isolatedGlyphs[glyph.character]) ++contextual;
        }
        EXPECT_GE(contextual, 3) << fontName;
        EXPECT_NE(line.width, isolated) << fontName;
        EXPECT_FLOAT_EQ(Label::create("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", fontName, 24)->getContentSize().width,
                        line.width)
            << fontName;
    }
}

TEST_F(TextShaperTest, LinesComeOutInVisualOrder) {
    const struct {
        std::u32string text;
        std::vector<std::uint32_t> order;  // the characters the glyphs draw, left to right
    } cases[] = {
        // Arabic reads right to left: its first letter at the right end.
        {kMarhaba, {4, 3, 2, 1, 0}},
        // A caption's colon, written first, stands at its left end.
        {U":" + kMarhaba, {0, 5, 4, 3, 2, 1}},
        // Latin around Arabic; the number in the Arabic run stays left to right and
        // is read after the word.
        {U"abc " + kMarhaba + U" 123 def", {0, 1, 2, 3, 10, 11, 12, 9, 8, 7, 6, 5, 4, 13, 14, 15, 16}},
        // A number inside an Arabic sentence: the sentence reads right to left, the number left to right.
        {U"\u0623\u0646\u0642\u0630 15 \u0623\u0635\u062F\u0642\u0627\u0621",  // أنقذ 15 أصدقاء
         {13, 12, 11, 10, 9, 8, 7, 5, 6, 4, 3, 2, 1, 0}},
        // Spaces at the end of the line stay at its right end.
        {kMarhaba + U"  ", {4, 3, 2, 1, 0, 5, 6}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const ShapedLine line = shape(c.text, "default.ttf");
        EXPECT_EQ(visualOrder(line), c.order) << "case " << i;
        // Pens advance left to right, and the last glyph ends the line.
        for (std::size_t g = 1; g < line.glyphs.size(); ++g) EXPECT_GT(line.glyphs[g].x, line.glyphs[g - 1].x);
        ASSERT_FALSE(line.glyphs.empty());
        EXPECT_LT(line.glyphs.back().x, line.width);
    }
}

TEST_F(TextShaperTest, CharactersTheFontLacksComeFromTheFirstFallbackThatHasThem) {
    const FontMetrics& latin = FontMetrics::forFont("MRSMONSTER.ttf");
    const FontMetrics& dejaVu = FontMetrics::forFont("default.ttf");
    const FontMetrics& japanese = FontMetrics::forFont("Japanese.ttf");
    ASSERT_FALSE(latin.hasCharacter(U'\u0627'));
    ASSERT_FALSE(latin.hasCharacter(U'\u65E5'));

    // The language names, as the language list shows them in the Latin display font.
    const std::u32string arabic = U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629";  // العربية
    const std::u32string nihongo = U"\u65E5\u672C\u8A9E";                         // 日本語
    const struct {
        std::u32string text;
        const FontMetrics* font;
    } cases[] = {{arabic, &dejaVu}, {nihongo, &japanese}, {U"English", &latin}};
    for (const auto& c : cases) {
        const ShapedLine line = shape(c.text, "MRSMONSTER.ttf");
        ASSERT_FALSE(line.glyphs.empty());
        for (const ShapedGlyph& glyph : line.glyphs) {
            EXPECT_EQ(glyph.font, c.font);
            EXPECT_NE(glyph.index, 0u);
        }
        // Measured as drawn: the fallback font's own shaped width.
        EXPECT_FLOAT_EQ(line.width, shape(c.text, c.font->getFilePath()).width);
        EXPECT_FLOAT_EQ(latin.measure(c.text.data(), c.text.data() + c.text.size(), 24), line.width);
    }

    // One line of all three: each run in its own font, widths adding up.
    const std::u32string mixed = U"English " + arabic + U" " + nihongo;
    const ShapedLine line = shape(mixed, "MRSMONSTER.ttf");
    for (const ShapedGlyph& glyph : line.glyphs) {
        const char32_t c = mixed[glyph.character];
        const FontMetrics* expected = c >= 0x3000 ? &japanese : c >= 0x600 ? &dejaVu : &latin;
        EXPECT_EQ(glyph.font, expected) << glyph.character;
    }
    EXPECT_FLOAT_EQ(line.width, shape(U"English ", "MRSMONSTER.ttf").width + shape(arabic, "default.ttf").width +
                                    shape(U" ", "MRSMONSTER.ttf").width + shape(nihongo, "Japanese.ttf").width);

    // A character no font has is the label's own missing glyph.
    const ShapedLine missing = shape(U"\U0010FFFD", "MRSMONSTER.ttf");
    ASSERT_EQ(missing.glyphs.size(), 1u);
    EXPECT_EQ(missing.glyphs[0].font, &latin);
    EXPECT_EQ(missing.glyphs[0].index, 0u);
    EXPECT_FLOAT_EQ(missing.width, latin.advance(U'\U0010FFFD', 24));
}

TEST_F(TextShaperTest, JapaneseWrapsInsideTheWidthInItsFallbackFont) {
    const std::string text =
        "\xE5\x90\x84\xE3\x83\x91\xE3\x83\xAF\xE3\x83\xBC\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97"
        "\xE3\x81\xAB\xE3\x81\xAF\xE7\xA1\xAC\xE8\xB2\xA8";  // 各パワーアップには硬貨
    const std::u32string fourWide = U"\u5404\u30D1\u30EF\u30FC";
    const float width = FontMetrics::forFont("Japanese.ttf").measure(fourWide.data(), fourWide.data() + 4, 24);
    const FontMetrics& japanese = FontMetrics::forFont("Japanese.ttf");
    for (const char* font : {"Japanese.ttf", "default.ttf", "thonburi"}) {
        Label* label = Label::create(text, font, 24, Size(width, 0), TextAlignment::Left);
        ASSERT_EQ(label->getLines(),
                  (std::vector<std::string>{text.substr(0, 12), text.substr(12, 12), text.substr(24)}))
            << font;
        for (const LabelLine& line : label->getLaidOutLines()) {
            EXPECT_LE(line.box.size.width, width) << font;
            for (const ShapedGlyph& glyph : line.glyphs) EXPECT_EQ(glyph.font, &japanese) << font;
        }
    }
}

TEST_F(TextShaperTest, JapaneseKeepsClosingMarksOffTheStartOfALine) {
    const FontMetrics& japanese = FontMetrics::forFont("Japanese.ttf");
    const struct {
        std::string text;
        std::u32string fits;  // the width is this text's
        std::vector<std::string> lines;
    } cases[] = {
        // 必要です。 in the width of 必要です: the full stop takes its syllable along.
        {"\xE5\xBF\x85\xE8\xA6\x81\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82",
         U"\u5FC5\u8981\u3067\u3059",
         {"\xE5\xBF\x85\xE8\xA6\x81\xE3\x81\xA7", "\xE3\x81\x99\xE3\x80\x82"}},
        // ゲームアップ in the width of ゲームア: the small tsu stays with its ア.
        {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97",
         U"\u30B2\u30FC\u30E0\u30A2",
         {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97"}},
        // コイン「ゲーム」 in the width of コイン「: the opening bracket goes down with its
        // word, and the closing one takes its ム along.
        {"\xE3\x82\xB3\xE3\x82\xA4\xE3\x83\xB3\xE3\x80\x8C\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x8D",
         U"\u30B3\u30A4\u30F3\u300C",
         {"\xE3\x82\xB3\xE3\x82\xA4\xE3\x83\xB3", "\xE3\x80\x8C\xE3\x82\xB2\xE3\x83\xBC", "\xE3\x83\xA0\xE3\x80\x8D"}},
    };
    for (const auto& c : cases) {
        const float width = japanese.measure(c.fits.data(), c.fits.data() + c.fits.size(), 24);
        Label* label = Label::create(c.text, "Japanese.ttf", 24, Size(width, 0), TextAlignment::Left);
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
    }
}

TEST_F(TextShaperTest, MeasuresRepeatExactlyAndScaleLinearly) {
    const std::u32string text = U"Score: 12345 " + kMarhaba + U" \u65E5\u672C";
    const ShapedLine once = shape(text, "MRSMONSTER.ttf", 24);
    const ShapedLine again = shape(text, "MRSMONSTER.ttf", 24);
    const ShapedLine twice = shape(text, "MRSMONSTER.ttf", 48);
    EXPECT_EQ(once.width, again.width);
    EXPECT_FLOAT_EQ(twice.width, 2 * once.width);
    ASSERT_EQ(once.glyphs.size(), again.glyphs.size());
    ASSERT_EQ(once.glyphs.size(), twice.glyphs.size());
    for (std::size_t g = 0; g < once.glyphs.size(); ++g) {
        EXPECT_EQ(once.glyphs[g].index, again.glyphs[g].index);
        EXPECT_EQ(once.glyphs[g].x, again.glyphs[g].x);
        EXPECT_EQ(once.glyphs[g].y, again.glyphs[g].y);
        EXPECT_NEAR(twice.glyphs[g].x, 2 * once.glyphs[g].x, 1e-3);
    }
}

TEST_F(TextShaperTest, ALabelKeepsItsTextAndPlacesItsGlyphLines) {
    const std::string caption = ":\xD8\xA7\xD9\x84\xD8\xAA\xD8\xB1\xD8\xAA\xD9\x8A\xD8\xA8";  // :الترتيب
    Label* label = Label::create(caption + "\nRank", "arabic.ttf", 30, Size(300, 200), TextAlignment::Right,
                                 VerticalTextAlignment::Center);
    EXPECT_EQ(label->getString(), caption + "\nRank");
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{caption, "Rank"}));

    const FontMetrics& font = FontMetrics::forFont("arabic.ttf");
    const std::vector<LabelLine>& lines = label->getLaidOutLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<Rect> rects = label->getLineRects();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].box, rects[i]);
        EXPECT_FLOAT_EQ(lines[i].box.getMaxX(), 300.f);
        EXPECT_FLOAT_EQ(lines[i].baseline, lines[i].box.getMaxY() - font.ascender(30));
    }
    EXPECT_FLOAT_EQ(lines[0].box.getMaxY(), 100 + label->getLineHeight());
    // The colon at the left end, the first letter at the right.
    EXPECT_EQ(lines[0].glyphs.front().character, 0u);
    EXPECT_EQ(lines[0].glyphs.back().character, 1u);

    // A new size or alignment moves the boxes, not the glyphs inside them.
    const std::vector<ShapedGlyph> glyphs = lines[0].glyphs;
    label->setHorizontalAlignment(TextAlignment::Left);
    label->setContentSize(Size(400, 100));
    EXPECT_FLOAT_EQ(lines[0].box.origin.x, 0.f);
    EXPECT_FLOAT_EQ(lines[0].box.getMaxY(), 50 + label->getLineHeight());
    ASSERT_EQ(lines[0].glyphs.size(), glyphs.size());
    EXPECT_EQ(lines[0].glyphs.back().x, glyphs.back().x);
}

}  // namespace
