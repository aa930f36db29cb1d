/*
 * Checks that JSON text and the engine's reference-counted value tree turn into each other without
 * loss or surprise. Several cases go through reprint, which parses a text and prints the tree
 * again, so one comparison covers both directions. Others inspect the parsed tree by type, print a
 * tree built by hand, or feed text that must be refused with a null result. The fixture adds
 * nothing to LeakChecked, and trees are made with create or autorelease, so no test releases them
 * by hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

class JsonConverterTest : public testsupport::LeakChecked<> {};

// The parse result goes straight to the printer. A refused text parses to a null pointer, which
// prints as "null", so that output stands for a JSON null and for a failed parse alike.
std::string reprint(const std::string& json) {
    return JsonConverter::jsonFromObject(JsonConverter::objectFromJson(json));
}

TEST_F(JsonConverterTest, CanonicalTextRoundTripsUnchanged) {
    // These texts are already in the printer's own form: no spaces outside strings, and keys in
    // reading order rather than sorted, so "zeta" stays ahead of "alpha" and "3" ahead of "15".
    const char* const texts[] = {
        R"({"resp_code":1,"resp_det":[[12,"name",3,4]],"uat":"token"})",
        R"({"zeta":1,"alpha":2,"mid":3})",
        R"({"a":{"b":{"c":[{"d":[[],{}]}]}}})",
        R"([1,2.5,-3,0.1,true,false,null,"x"])",
        R"({"DATA":"TEST","3":"1","15":"1"})",
        R"({})",
        R"([])",
        R"("just text")",
        R"(42)",
        R"(null)",
        R"({"":""})",
    };
    for (const char* text : texts) EXPECT_EQ(reprint(text), text);
}

TEST_F(JsonConverterTest, NumbersPrintAsTheirShortestExactText) {
    // Numbers are held as doubles, so the spelling of the input is lost: 3.0 and 1e2 print as
    // integers and -0 loses its sign. 9007199254740992 is 2 to the 53rd, the end of the range in
    // which a double holds every integer. 0.30000000000000004 needs all its digits, because 0.3
    // would read back as a different double.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"[3.0]", "[3]"},
        {"[1e2]", "[100]"},
        {"[-0]", "[0]"},
        {"[-17.000]", "[-17]"},
        {"[9007199254740992]", "[9007199254740992]"},
        {"[-9007199254740992]", "[-9007199254740992]"},
        {"[1e20]", "[1e+20]"},
        {"[0.30000000000000004]", "[0.30000000000000004]"},
        {"[2.5e-3]", "[0.0025]"},
    };
    for (const auto& c : cases) EXPECT_EQ(reprint(c.in), c.out) << c.in;
}

TEST_F(JsonConverterTest, ParsedTreeHasTheEngineTypes) {
    Dictionary* reply = JsonConverter::dictionaryFromJson(
        R"({"resp_code": 1, "resp_det": [7, "Ann", 2.5, true, null, {"k": "v"}], "flag": false})");
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->allKeys(), (std::vector<std::string>{"resp_code", "resp_det", "flag"}));
    ASSERT_TRUE(isNumber(reply->objectForKey("resp_code")));
    EXPECT_EQ(dynamicCast<Number>(reply->objectForKey("resp_code"))->intValue(), 1);
    // valueForKey gives a value that can be read as text whatever its JSON type, so the number 1
    // reads as "1" without a decimal point.
    EXPECT_EQ(reply->valueForKey("resp_code")->getString(), "1");
    EXPECT_FALSE(dynamicCast<Boolean>(reply->objectForKey("flag"))->getValue());

    auto* det = dynamicCast<Array>(reply->objectForKey("resp_det"));
    // An ASSERT leaves the test at once, which keeps the lines below from using a null array or an
    // index past its end.
    ASSERT_NE(det, nullptr);
    ASSERT_EQ(det->count(), 6u);
    EXPECT_DOUBLE_EQ(dynamicCast<Number>(det->objectAtIndex(0))->doubleValue(), 7.0);
    EXPECT_EQ(dynamicCast<String>(det->objectAtIndex(1))->getString(), "Ann");
    EXPECT_DOUBLE_EQ(dynamicCast<Number>(det->objectAtIndex(2))->doubleValue(), 2.5);
    EXPECT_TRUE(dynamicCast<Boolean>(det->objectAtIndex(3))->getValue());
    EXPECT_TRUE(isNull(det->objectAtIndex(4)));
    EXPECT_EQ(dynamicCast<Dictionary>(det->objectAtIndex(5))->valueForKey("k")->getString(), "v");
}

TEST_F(JsonConverterTest, RepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    Dictionary* dict = JsonConverter::dictionaryFromJson(R"({"a":1,"b":2,"a":3})");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"a", "b"}));
    // The second "a" overwrites the value in the slot made by the first, so 3 is printed ahead of
    // "b" instead of after it.
    EXPECT_EQ(JsonConverter::jsonFromObject(dict), R"({"a":3,"b":2})");
}

TEST_F(JsonConverterTest, StringsAreUnescapedOnReadAndEscapedOnWrite) {
    Ref* parsed =
        JsonConverter::objectFromJson(R"(["quote \" back \\ slash \/ tab \t nl \n", "\u00e9\u65e5", "\ud83d\ude00"])");
    auto* array = dynamicCast<Array>(parsed);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(dynamicCast<String>(array->objectAtIndex(0))->getString(), "quote \" back \\ slash / tab \t nl \n");
    EXPECT_EQ(dynamicCast<String>(array->objectAtIndex(1))->getString(), "\xC3\xA9\xE6\x97\xA5");  // é日
    EXPECT_EQ(dynamicCast<String>(array->objectAtIndex(2))->getString(), "\xF0\x9F\x98\x80");      // 😀

    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create("say \"hi\"\\\n\x01"), "k\"ey");
    dict->setObject(String::create("Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"), "utf8");
    const std::string json = JsonConverter::jsonFromObject(dict);
    EXPECT_EQ(json,
              "{\"k\\\"ey\":\"say \\\"hi\\\"\\\\\\n\\u0001\",\"utf8\":\"Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC "
              "\xF0\x9F\x98\x80\"}");
    // And it reads back to the same texts.
    Dictionary* back = JsonConverter::dictionaryFromJson(json);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->valueForKey("k\"ey")->getString(), "say \"hi\"\\\n\x01");
    EXPECT_EQ(back->valueForKey("utf8")->getString(), "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
}

// Whatever bytes a text holds, the output is valid UTF-8 and keeps every one of them.
TEST_F(JsonConverterTest, BytesThatAreNotUtf8AreEscapedAndANulDoesNotCutTheText) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"caf\xE9", R"("caf\u00e9")"},                            // Latin-1, not UTF-8
        {"\xC3", R"("\u00c3")"},                                  // a sequence cut short
        {"\xC0\xAF", R"("\u00c0\u00af")"},                        // an overlong '/'
        {"\xED\xA0\x80", R"("\u00ed\u00a0\u0080")"},              // a surrogate
        {"\xF4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},    // past U+10FFFF
        {"\xFF ok \xE6\x97\xA5", "\"\\u00ff ok \xE6\x97\xA5\""},  // the good sequence stays
        {"\x7F", "\"\x7F\""},
    };
    for (const auto& c : cases) {
        Dictionary* dict = Dictionary::create();
        // The same text serves as key and as value, so both must be escaped in the same way.
        dict->setObject(String::create(c.text), c.text);
        EXPECT_EQ(JsonConverter::jsonFromObject(dict), "{" + c.json + ":" + c.json + "}") << c.json;
    }
}

TEST_F(JsonConverterTest, TextThatIsNotOneJsonValueGivesNull) {
    // The element type is std::string, not const char*, so that the entry with an embedded NUL
    // keeps its five bytes. The parser has to see the second {} after the NUL and refuse the text
    // instead of stopping at the first.
    const std::string texts[] = {
        "",
        "   ",
        "{",
        "[1,2",
        R"({"a":})",
        R"({"a" 1})",
        "{'a':1}",
        "[1,]",
        R"({"a":1,})",
        "nul",
        "tru",
        R"("unterminated)",
        R"("\ud83d")",  // half a surrogate pair
        "{} {}",
        "{}}",
        "[1] trailing",
        std::string("{}\0{}", 5),
        "<html>502 Bad Gateway</html>",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(JsonConverter::objectFromJson(text), nullptr) << text;
        EXPECT_EQ(JsonConverter::dictionaryFromJson(text), nullptr) << text;
    }
    // Whitespace around a value is fine.
    EXPECT_NE(JsonConverter::objectFromJson(" \n{ } \t"), nullptr);
}

TEST_F(JsonConverterTest, DictionaryFromJsonWantsAnObjectAtTheTop) {
    // The same text parses as an array here, which shows that the null on the next line comes from
    // the type of the top value and not from a syntax error.
    EXPECT_NE(JsonConverter::objectFromJson("[1,2]"), nullptr);
    EXPECT_EQ(JsonConverter::dictionaryFromJson("[1,2]"), nullptr);
    EXPECT_EQ(JsonConverter::dictionaryFromJson("\"text\""), nullptr);
    EXPECT_EQ(JsonConverter::dictionaryFromJson("3"), nullptr);
    ASSERT_NE(JsonConverter::dictionaryFromJson("{\"a\":[]}"), nullptr);
    EXPECT_EQ(JsonConverter::dictionaryFromJson("{\"a\":[]}")->count(), 1u);
}

// A reference-counted object that is no JSON value.
class Widget : public Ref {};

TEST_F(JsonConverterTest, PrintsBuiltTreesIncludingObjectsJsonCannotHold) {
    // The request body the game builds: {"data": [texts and integral numbers]}.
    Array* data = Array::create();
    data->addObject(String::create("me@example.com"));
    data->addObject(Number::create(1500));
    data->addObject(Number::create(-2));
    data->addObject(Null::create());
    // autorelease hands the reference from new to the pool. Without it the widget would outlive
    // the array and count as a leak.
    data->addObject((new Widget())->autorelease());
    Dictionary* body = Dictionary::create();
    body->setObject(data, "data");
    // JSON has no spelling for NaN, so it prints as null, just as the Widget does, and the key
    // stays in the output.
    body->setObject(Number::create(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(JsonConverter::jsonFromObject(body), R"({"data":["me@example.com",1500,-2,null,null],"nan":null})");

    EXPECT_EQ(JsonConverter::jsonFromObject(nullptr), "null");
    EXPECT_EQ(JsonConverter::jsonFromObject(Boolean::create(true)), "true");
}

TEST_F(JsonConverterTest, ACycleIsRefusedNotFollowedForever) {
    Log::setCaptureEnabled(true);
    Array* loop = Array::create();
    loop->addObject(loop);
    // The array contains itself, so its nesting never ends. The printer gives up with an empty
    // string rather than a partial text, and logs a single line.
    EXPECT_EQ(JsonConverter::jsonFromObject(loop), "");
    loop->removeAllObjects();  // break the cycle, or it leaks
    const std::vector<std::string> lines = Log::takeCapturedLines();
    // Capture is switched off before the assertion, because a failing ASSERT returns at once and
    // would leave it on for later tests.
    Log::setCaptureEnabled(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("deeper"), std::string::npos) << lines[0];
}

}  // namespace
