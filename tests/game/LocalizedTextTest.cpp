/*
 * Checks the lookup of interface texts by number: which language the stored code selects, which
 * ids hold a text, and how the texts are worded and written. Some tests go through localizedText,
 * which reads the userLanguage setting at each call, and others call the three language lookups
 * directly, whatever is stored. The tests of whole tables share one list of ids, the interface ids
 * plus fifty achievement titles, so a text added to or removed from the tables has to be matched
 * there. The fixture gives each test an empty store of its own and drains the autorelease pool
 * afterwards, because each lookup leaves a new string in it.
 */
#include "Classes/text/LocalizedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

// Every interface text id; the achievement ids are added by `listedIds`.
const int kInterfaceIds[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17,  18,  19,  21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,  34,  35,  36,  37,  38,  39,  40,  41,  42,
    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 56,  57,  58,  59,  60,  61,  63,  64,  65,  66,
    67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,  79,  80,  81,  82,  83,  84,  85,  86,  87,
    88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110,
};

// The id of achievement n's title, formed the way its callers form it.
int achievementTextId(int n) { return std::atoi(("200" + std::to_string(n)).c_str()); }

// Adds 2001 to 2009 for achievements 1 to 9 and 20010 to 20050 for 10 to 50. None of them meets an
// interface id, the highest of which is 110.
std::set<int> listedIds() {
    std::set<int> ids(std::begin(kInterfaceIds), std::end(kInterfaceIds));
    for (int n = 1; n <= 50; ++n) ids.insert(achievementTextId(n));
    return ids;
}

using Lookup = engine::String* (*)(int);

// The lookup takes the id alone and does not depend on the stored language; the name serves the
// failure messages.
struct Language {
    const char* name;
    Lookup lookup;
};

const Language kLanguages[] = {
    {"English", localizedTextEnglish},
    {"Arabic", localizedTextArabic},
    {"Japanese", localizedTextJapanese},
};

// Text 52 differs in all three languages, so reading it tells which table was used.
const char* const kEnglish52 = "Each power up will cost you coins.\nCoins will only deduct if you use it in the game";
const char* const kArabic52 = "كل قدرة خاصة ستكلفك نقود\n سيتم خصم النقود فقط في حالة استخدامها في اللعبة ";
const char* const kJapanese52 =
    "各パワーアップには硬貨が必要です。\nもしコインをゲームで使った場合、コインは差し引かれます";

// The code points of a UTF-8 text; nothing when it is not well-formed UTF-8.
std::optional<std::u32string> decodeUtf8(const std::string& text) {
    std::u32string out;
    // The index moves on at the end of the body, by the whole length of the character just read.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of bytes that follow: 0 none, 110 one, 1110
        // two, 11110 three. Anything else, such as a continuation byte 0x80 standing alone, gives
        // -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // The lead and its followers must fit in what is left: a final 0xE5 needs two more bytes
        // but leaves a remainder of 1, and 1 <= 2 rejects it.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        // The shifted mask strips the length bits from the lead: 0x1F for one follower, 0x0F for
        // two, 0x07 for three.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each follower adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The least value that needs each length. A smaller one is an overlong form: C0 80 decodes
        // to 0, below 0x80, and is refused.
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Surrogates and values past 0x10FFFF are not characters, even when their bytes are well
        // formed.
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool isArabicScript(char32_t cp) { return cp >= 0x0600 && cp <= 0x06FF; }

// Kana, CJK punctuation, kanji and full-width forms.
bool isJapaneseScript(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

class LocalizedTextTest : public ::testing::Test {
protected:
    // Runs after each test, so strings from one test's lookups do not pile up in the shared pool.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    static void storeLanguage(const std::string& code) {
        engine::UserDefault::sharedUserDefault()->setStringForKey("userLanguage", code);
    }

    // The text is copied out, so it stays valid after the pool has let the string go.
    static std::string text(int id) { return localizedText(id)->getString(); }

    // Each test starts from an empty store of its own.
    testsupport::TempStore store_{"localized-text"};
};

TEST_F(LocalizedTextTest, MissingLanguageSettingReadsAsEnglish) {
    EXPECT_EQ(text(52), kEnglish52);
    EXPECT_EQ(text(40), "Game Over");
}

TEST_F(LocalizedTextTest, StoredCodeSelectsTheTable) {
    const struct {
        const char* code;
        const char* expected52;
    } cases[] = {
        {"", kEnglish52},   {"0", kEnglish52},   {"3", kEnglish52},           {"-1", kEnglish52}, {"abc", kEnglish52},
        {"10", kEnglish52}, {"1", kArabic52},    {" 1", kArabic52},           {"+1", kArabic52},  {"01", kArabic52},
        {"2", kJapanese52}, {"2x", kJapanese52}, {"99999999999", kEnglish52},
    };
    // The code is read as a leading number: a space, a plus sign, a leading zero or trailing
    // letters do not matter, so \"2x\" selects Japanese. The whole number counts, so \"10\" is not
    // taken for 1, and numbers other than 1 and 2, or none at all, fall back to English.
    for (const auto& c : cases) {
        storeLanguage(c.code);
        EXPECT_EQ(text(52), c.expected52) << "userLanguage \"" << c.code << "\"";
    }
}

TEST_F(LocalizedTextTest, LanguageChangeShowsOnTheNextLookupOnly) {
    storeLanguage("0");
    engine::String* before = localizedText(40);
    storeLanguage("2");
    engine::String* japanese = localizedText(40);
    storeLanguage("1");
    engine::String* arabic = localizedText(40);

    // All three strings are compared only after the last change, which shows that a string already
    // handed out keeps its language.
    EXPECT_EQ(before->getString(), "Game Over");
    EXPECT_EQ(japanese->getString(), localizedTextJapanese(40)->getString());
    EXPECT_EQ(arabic->getString(), localizedTextArabic(40)->getString());
    EXPECT_NE(japanese->getString(), before->getString());
    EXPECT_NE(arabic->getString(), before->getString());
    EXPECT_NE(arabic->getString(), japanese->getString());
}

TEST_F(LocalizedTextTest, EveryLookupReturnsAFreshAutoreleasedString) {
    // One listed and one unlisted id: the empty answer must be a fresh object too, not a shared
    // one.
    for (int id : {35, -1}) {
        engine::String* first = localizedText(id);
        engine::String* second = localizedText(id);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->getString(), second->getString());
        for (engine::String* s : {first, second}) {
            EXPECT_TRUE(engine::AutoreleasePool::shared().contains(s));
            // The pool's reference is the only one, so a caller that keeps the string past the
            // next drain has to retain it.
            EXPECT_EQ(s->referenceCount(), 1u);
        }
    }
}

TEST_F(LocalizedTextTest, UnlistedIdsAreEmptyInEveryLanguage) {
    // Besides the gaps and the int limits, these are near misses of achievement ids: 9 is 2009,
    // not 20009; 10 is 20010, not 2010; and 20051 lies one past the last.
    const int unlisted[] = {INT_MIN, -1, 20, 54, 55, 62, 98, 109, 111, 200, 2000, 2010, 20009, 20051, INT_MAX};
    for (const char* code : {"0", "1", "2"}) {
        storeLanguage(code);
        for (int id : unlisted) {
            engine::String* s = localizedText(id);
            ASSERT_NE(s, nullptr) << "id " << id;
            EXPECT_EQ(s->getString(), "") << "userLanguage \"" << code << "\", id " << id;
        }
    }
}

TEST_F(LocalizedTextTest, TablesHoldExactlyTheListedIds) {
    const std::set<int> listed = listedIds();
    for (const Language& language : kLanguages) {
        for (int id = -100; id <= 20100; ++id) {
            const bool held = !language.lookup(id)->getString().empty();
            // Checks both directions: a listed id with no text fails, and so does a text under an
            // unlisted id.
            EXPECT_EQ(held, listed.count(id) == 1) << language.name << " id " << id;
        }
        // Drained per language, since each pass leaves 20201 strings in the pool.
        engine::AutoreleasePool::shared().drain();
    }
}

TEST_F(LocalizedTextTest, RowsSharedOrFixedAcrossLanguages) {
    const struct {
        int id;
        const char* english;
        const char* arabic;
        const char* japanese;
    } rows[] = {
        {0, "Harrowdale is a 2D casual game developed by Quillmark",
         "Harrowdale is a 2D casual game developed by Quillmark",
         "Harrowdale is a 2D casual game developed by Quillmark"},
        {52, kEnglish52, kArabic52, kJapanese52},
        {94, "Harrowdale Tips", "Harrowdale Tips", "先端"},
        {95, "العربية", "العربية", "العربية"},
        {96, "English", "English", "English"},
        {97, "日本語", "日本語", "日本語"},
    };
    // Ids 95 to 97 name the three languages, each in its own script in every table. Text 94 is
    // translated only in Japanese.
    for (const auto& row : rows) {
        EXPECT_EQ(localizedTextEnglish(row.id)->getString(), row.english) << "id " << row.id;
        EXPECT_EQ(localizedTextArabic(row.id)->getString(), row.arabic) << "id " << row.id;
        EXPECT_EQ(localizedTextJapanese(row.id)->getString(), row.japanese) << "id " << row.id;
    }
}

// Spaces, odd spellings and punctuation that a tidy-up would lose.
TEST_F(LocalizedTextTest, EnglishKeepsItsExactWording) {
    const struct {
        int id;
        const char* text;
    } rows[] = {
        {27, "Use Laser Blast to Laserify all Zombies"},
        {41, "Multiplier "},
        {45, "Rank :"},
        {46, "Highest Score: "},
        {48, "Total Score: "},
        {59, "Please check you internet connection"},
        {68, "Coming soon.."},
        {70, "World Rank :"},
        {74, "Password must be atleast 6 characters long"},
        {106, "Are you sure you want to quit!"},
        {achievementTextId(8), "Save 5000+ Friends"},
        {achievementTextId(39), "Laserfy 5 Zombies"},
    };
    // Compared to the letter: the wording of id 59 is also what the main menu's tests expect in
    // the popup after a malformed reply.
    for (const auto& row : rows) {
        EXPECT_EQ(localizedTextEnglish(row.id)->getString(), row.text) << "id " << row.id;
    }
}

TEST_F(LocalizedTextTest, AchievementTitlesFollowTheirNumber) {
    const struct {
        int number;
        int id;
        const char* english;
    } rows[] = {
        {1, 2001, "Save 5 Friends"},
        {9, 2009, "Save 5 Friends in One Game"},
        {10, 20010, "Save 10 Friends in One Game"},
        {15, 20015, "Slice 5 Zombies"},
        {50, 20050, "Heal 1000+ Zombies"},
    };
    storeLanguage("0");
    for (const auto& row : rows) {
        // The number is appended as text, not added: \"200\" and \"9\" give 2009, while \"200\"
        // and \"10\" give the five-digit 20010.
        EXPECT_EQ(achievementTextId(row.number), row.id);
        EXPECT_EQ(text(achievementTextId(row.number)), row.english) << "achievement " << row.number;
    }
}

TEST_F(LocalizedTextTest, EveryTextIsUtf8WithoutPlaceholders) {
    for (const Language& language : kLanguages) {
        for (int id : listedIds()) {
            const std::string s = language.lookup(id)->getString();
            EXPECT_TRUE(decodeUtf8(s).has_value()) << language.name << " id " << id;
            // No percent sign may appear at all, so a literal one in a new text would fail here as
            // well.
            EXPECT_EQ(s.find('%'), std::string::npos) << language.name << " id " << id << ": " << s;
        }
    }
}

TEST_F(LocalizedTextTest, TranslationsAreWrittenInTheirOwnScript) {
    // The texts that stay in another script: 0, 94 and 96 are in Latin letters, and 97 is the
    // Japanese language name. The Japanese list has 95, the Arabic name, in its place and lacks
    // 94, which is translated there.
    const std::set<int> arabicKeepsOther = {0, 94, 96, 97};
    const std::set<int> japaneseKeepsOther = {0, 95, 96};
    for (int id : listedIds()) {
        const auto arabic = decodeUtf8(localizedTextArabic(id)->getString());
        const auto japanese = decodeUtf8(localizedTextJapanese(id)->getString());
        // Both must have decoded before the optionals are dereferenced below.
        ASSERT_TRUE(arabic && japanese) << "id " << id;
        if (!arabicKeepsOther.count(id)) {
            // One character of the script is enough, so names and digits in Latin form may stand
            // among the words.
            EXPECT_TRUE(std::any_of(arabic->begin(), arabic->end(), isArabicScript)) << "Arabic id " << id;
        }
        if (!japaneseKeepsOther.count(id)) {
            EXPECT_TRUE(std::any_of(japanese->begin(), japanese->end(), isJapaneseScript)) << "Japanese id " << id;
        }
    }
}

TEST_F(LocalizedTextTest, ArabicLabelsLeadWithTheirPunctuation) {
    const struct {
        int id;
        char leading;
    } rows[] = {
        {16, ' '}, {17, ' '}, {41, ' '}, {45, ':'}, {46, ':'}, {47, ':'},
        {48, ':'}, {49, ':'}, {50, ':'}, {70, ':'}, {75, '!'}, {76, '.'},
    };
    for (const auto& row : rows) {
        const std::string s = localizedTextArabic(row.id)->getString();
        ASSERT_GT(s.size(), 1u) << "id " << row.id;
        // The sign that ends the English label comes first in the stored Arabic text. Comparing
        // single bytes works because these signs are ASCII.
        EXPECT_EQ(s.front(), row.leading) << "id " << row.id << ": " << s;
        EXPECT_NE(s.back(), row.leading) << "id " << row.id << ": " << s;
    }
}

TEST_F(LocalizedTextTest, JapaneseLabelsDropTheColonExceptWorldRank) {
    // This colon takes three bytes in UTF-8, so it is looked for as a string, not as a char.
    const std::string fullWidthColon = "：";
    for (int id = 44; id <= 50; ++id) {
        const std::string s = localizedTextJapanese(id)->getString();
        EXPECT_EQ(s.find(':'), std::string::npos) << "id " << id << ": " << s;
        EXPECT_EQ(s.find(fullWidthColon), std::string::npos) << "id " << id << ": " << s;
    }
    const std::string worldRank = localizedTextJapanese(70)->getString();
    // Keeps the subtraction below from wrapping round, which would make compare throw on a text
    // shorter than the colon.
    ASSERT_GT(worldRank.size(), fullWidthColon.size());
    EXPECT_EQ(worldRank.compare(worldRank.size() - fullWidthColon.size(), fullWidthColon.size(), fullWidthColon), 0)
        << worldRank;
}

}  // namespace
