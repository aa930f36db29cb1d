/*
 * Gives property-list text to PropertyList and checks what is accepted, what is refused and how
 * files are read. Accepted text is parsed, turned into JSON and compared as one string, which
 * shows values, nesting and key order together. Refused text must return null and fill in an error
 * that starts with the line of the fault. The last test goes through dictionaryFromFile, which can
 * also fail because the file is missing or its root is not a dictionary.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Values.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/PropertyList.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class PropertyListTest : public testsupport::LeakChecked<> {};

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// The parsed tree as JSON, or "null" when it does not parse.
std::string asJson(const std::string& text) {
    Ref* root = PropertyList::parse(text);
    // No case below expects "null", so a failed parse cannot pass for a parsed value.
    return root ? JsonConverter::jsonFromObject(root) : "null";
}

TEST_F(PropertyListTest, ValuesBecomeTheEngineObjects) {
    // Spaces around a number are skipped but kept inside a string, a comment inside a string joins
    // the text on both sides, and CDATA is taken as it stands. The character &#x65E5; has to come
    // out as its three UTF-8 bytes. Since only the JSON is compared, a real that prints like an
    // integer is not told apart from one.
    const struct {
        const char* body;
        const char* json;
    } cases[] = {
        {"<dict><key>a</key><integer>120</integer><key>b</key><real>-1</real></dict>", R"({"a":120,"b":-1})"},
        {"<real>0.45</real>", "0.45"},
        {"<real>1e2</real>", "100"},
        {"<real> +2.5 </real>", "2.5"},
        {"<real>.5</real>", "0.5"},
        {"<integer>-7</integer>", "-7"},
        {"<true/>", "true"},
        {"<false></false>", "false"},
        {"<string>test_particle.png</string>", R"("test_particle.png")"},
        {"<string>  spaced  </string>", R"("  spaced  ")"},
        {"<string>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos; &#65;&#x42;</string>", R"("a & b <c> \"d\" 'e' AB")"},
        {"<string>&#x65E5;</string>", "\"\xE6\x97\xA5\""},
        {"<string><![CDATA[<raw> & text]]></string>", R"("<raw> & text")"},
        {"<string>a<!-- note -->b</string>", R"("ab")"},
        {"<string/>", R"("")"},
        {"<dict/>", "{}"},
        {"<array><integer>1</integer><string>x</string><array/><dict/></array>", R"([1,"x",[],{}])"},
        {"<dict>\n  <!-- nested -->\n  <key>outer</key>\n  <dict><key>inner</key><true/></dict>\n</dict>",
         R"({"outer":{"inner":true}})"},
        // A key given twice keeps its first place and its last value.
        {"<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer><key>a</key><integer>3</integer>"
         "</dict>",
         R"({"a":3,"b":2})"},
        {"<dict><key></key><string>empty key</string></dict>", R"({"":"empty key"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(asJson(plist(c.body)), c.json) << c.body;
}

TEST_F(PropertyListTest, MalformedListsAreRefusedWithTheLineOfTheFault) {
    std::string tooDeep;
    // With <= the loop runs kMaxDepth + 1 times, so the arrays nest one level deeper than the
    // constant. The end tags match in number, leaving the depth as the only fault.
    for (int i = 0; i <= PropertyList::kMaxDepth; ++i) tooDeep += "<array>";
    for (int i = 0; i <= PropertyList::kMaxDepth; ++i) tooDeep += "</array>";
    const struct {
        const char* name;
        // Owns its text, because plist() returns a temporary and a plain pointer into it would
        // dangle once the table is built.
        std::string text;
    } cases[] = {
        {"empty text", ""},
        {"no plist root", "<dict><key>a</key><true/></dict>"},
        {"empty plist", "<plist/>"},
        {"plist without a value", "<plist></plist>"},
        {"missing end of plist", "<plist><true/>"},
        {"two root values", plist("<true/><false/>")},
        {"content after the list", plist("<true/>") + "<true/>"},
        {"mismatched end tag", plist("<string>a</real>")},
        {"unterminated string", plist("<dict><key>a</key><string>b")},
        {"key without a value", plist("<dict><key>a</key></dict>")},
        {"value without a key", plist("<dict><string>a</string></dict>")},
        {"text between elements", plist("<dict>junk<key>a</key><true/></dict>")},
        {"bad real", plist("<real>1.5x</real>")},
        {"empty real", plist("<real></real>")},
        {"fraction in an integer", plist("<integer>1.5</integer>")},
        {"integer out of range", plist("<integer>99999999999999999999</integer>")},
        {"double sign", plist("<integer>+-3</integer>")},
        {"text in a boolean", plist("<true>yes</true>")},
        {"unknown element", plist("<data>AAAA</data>")},
        {"unknown entity", plist("<string>&nbsp;</string>")},
        {"unterminated entity", plist("<string>a & b</string>")},
        {"null character", plist("<string>&#0;</string>")},
        {"unterminated CDATA", plist("<string><![CDATA[x</string>")},
        {"nested too deep", plist(tooDeep)},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy the check for
        // this one.
        std::string error;
        EXPECT_EQ(PropertyList::parse(c.text, &error), nullptr) << c.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.name << ": " << error;
    }

    std::string error;
    PropertyList::parse("<plist>\n<dict>\n<key>a</key>\n<real>x</real>\n</dict>\n</plist>", &error);
    // The bad number stands on the fourth line of six, so the error must name the place of the
    // fault and not the end of the text.
    EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;
}

TEST_F(PropertyListTest, FilesAreReadThroughFileUtils) {
    // The particle definition the asset generator writes.
    Dictionary* fire = PropertyList::dictionaryFromFile("test_fire.plist");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->valueForKey("maxParticles")->intValue(), 120);
    EXPECT_EQ(dynamicCast<Number>(fire->objectForKey("duration"))->doubleValue(), -1.0);
    EXPECT_EQ(fire->valueForKey("textureFileName")->getString(), "test_particle.png");

    FileUtils* files = FileUtils::sharedFileUtils();
    const testsupport::TempDir folder("plist-test");
    const struct {
        const char* name;
        const char* content;  // null: no file at all
        // Only the start of the message. The three cases fail at different stages: reading the
        // file, checking the root and parsing.
        const char* error;
    } failures[] = {
        {"plist_missing.plist", nullptr, "cannot read the file"},
        {"plist_array_root.plist", "<plist><array/></plist>", "the root is not a <dict>"},
        {"plist_broken.plist", "<plist><dict><key>a</key></plist>", "line 1: "},
    };
    for (const auto& f : failures) {
        const std::string path = folder.file(f.name);
        if (f.content) {
            // Stops the test if the file cannot be written; otherwise the case would fail later
            // with the error for a missing file and point to the wrong cause.
            ASSERT_TRUE(files->writeFileAtomically(path, f.content));
        }
        std::string error;
        EXPECT_EQ(PropertyList::dictionaryFromFile(path, &error), nullptr) << f.name;
        EXPECT_EQ(error.rfind(f.error, 0), 0u) << f.name << ": " << error;
    }
}

}  // namespace
