/*
 * Checks the value objects behind Values.h: how text and numbers convert, how the containers order
 * and own their contents, and how a value's kind is told at run time. Conversion rules are tables
 * of cases run through a loop, with the input streamed into the message so that a failing row can
 * be told from the others. Objects made by create are left to the autorelease pool, which the
 * fixture expects to find drained, with nothing alive, at the end. The test that counts references
 * drains the pool itself and must pair its own retain calls with release calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

// Every test ends with the pool drained and no value object left alive.
class ValuesTest : public testsupport::LeakChecked<> {};

TEST_F(ValuesTest, ParseIntFollowsAtoiAndClampsToTheIntRange) {
    // Leading whitespace is skipped, one sign is taken, and digits are read up to the first other
    // character: "0x1A" stops at the x and gives 0, and "- 5" gives 0 because a space follows the
    // sign. Clamping goes by value, not by the number of digits, so the long row of zeros ending
    // in 1 is still 1. The rows around 2147483647 and -2147483648 pin both edges of the range.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"007", 7},
        {"+8", 8},
        {"-17", -17},
        {" \t\n\v\f\r12", 12},
        {"  -17abc", -17},
        {"3.9", 3},
        {"12 34", 12},
        {"0x1A", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"--1", 0},
        {"+-1", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"000000000000000000000000001", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt(c.text), c.expected) << '"' << c.text << '"';
        // The free function and the String method share one table, so the two cannot drift apart.
        EXPECT_EQ(String::create(c.text)->intValue(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(ValuesTest, StringReadsNumbersAndTruthLikeTheCLibrary) {
    // Truth goes by the text, not by the number it spells: "0.0" and "00" read as 0 and yet are
    // true, while "", "0" and "false" are false, with case mattering. Numbers are read as far as
    // they make sense, so " -1e3x" gives -1000.
    const struct {
        const char* text;
        double number;
        bool truth;
    } cases[] = {
        {"2.5", 2.5, true},
        {" -1e3x", -1000.0, true},
        {"1", 1.0, true},
        {"0", 0.0, false},
        {"0.0", 0.0, true},
        {"00", 0.0, true},
        {"false", 0.0, false},
        {"False", 0.0, true},
        {"true", 0.0, true},
        {"", 0.0, false},
        {"abc", 0.0, true},
    };
    for (const auto& c : cases) {
        String* s = String::create(c.text);
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.number) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(s->floatValue(), static_cast<float>(c.number)) << '"' << c.text << '"';
        EXPECT_EQ(s->boolValue(), c.truth) << '"' << c.text << '"';
    }
}

TEST_F(ValuesTest, StringFormatsAndComparesItsText) {
    String* s = String::createWithFormat("%d-%s-%.2f", 7, "x", 1.5);
    EXPECT_EQ(s->getString(), "7-x-1.50");
    EXPECT_STREQ(s->getCString(), "7-x-1.50");
    EXPECT_EQ(s->length(), 8u);
    EXPECT_TRUE(s->isEqual("7-x-1.50"));
    EXPECT_FALSE(s->isEqual("7-x-1.5"));

    // Long enough to outgrow a small fixed formatting buffer; the result must come back whole, at
    // 5002 bytes.
    const std::string longText(5000, 'q');
    EXPECT_EQ(String::createWithFormat("<%s>", longText.c_str())->getString(), "<" + longText + ">");
    EXPECT_EQ(String::createWithFormat("%s", "")->length(), 0u);
    // Length counts bytes, so UTF-8 text is longer than its characters.
    EXPECT_EQ(String::create("日本")->length(), 6u);
}

TEST_F(ValuesTest, NumberTruncatesTowardZeroAndClamps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Converting an out-of-range double or a NaN to int is undefined in C++, so the limits have to
    // be applied before the cast. Being integral is separate from fitting an int: 1e10 is whole
    // although it clamps to INT_MAX, while the infinities and NaN are not integral.
    const struct {
        double value;
        int asInt;
        bool integral;
    } cases[] = {
        {3.0, 3, true},
        {3.9, 3, false},
        {-3.9, -3, false},
        {-0.0, 0, true},
        {0.5, 0, false},
        {2147483647.9, INT_MAX, false},
        {-2147483648.9, INT_MIN, false},
        {1e10, INT_MAX, true},
        {-1e10, INT_MIN, true},
        {inf, INT_MAX, false},
        {-inf, INT_MIN, false},
        {nan, 0, false},
    };
    for (const auto& c : cases) {
        Number* n = Number::create(c.value);
        EXPECT_EQ(n->intValue(), c.asInt) << c.value;
        EXPECT_EQ(n->isIntegral(), c.integral) << c.value;
    }
    EXPECT_DOUBLE_EQ(Number::create(0.1)->doubleValue(), 0.1);
    EXPECT_FLOAT_EQ(Number::create(0.1)->floatValue(), 0.1f);
}

TEST_F(ValuesTest, NumberWritesItsJsonText) {
    // Short text is kept where it is exact enough, as for 0.1, while a third needs 17 significant
    // digits to read back as the same double. Whole numbers are written without an exponent at 2
    // to the 53rd, but 1e20 uses one. Negative zero loses its sign, and NaN and infinity become
    // null because JSON has no form for them.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-42.0, "-42"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.33333333333333331"},
        {9007199254740992.0, "9007199254740992"},
        {-9007199254740992.0, "-9007199254740992"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(Number::create(c.value)->jsonText(), c.text) << c.value;
}

TEST_F(ValuesTest, BooleanAndNullHoldTheirValue) {
    EXPECT_TRUE(Boolean::create(true)->getValue());
    EXPECT_FALSE(Boolean::create(false)->getValue());
    EXPECT_NE(Null::create(), nullptr);
}

TEST_F(ValuesTest, ArrayKeepsOrderAndGuardsItsBounds) {
    Array* array = Array::createWithCapacity(4);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->lastObject(), nullptr);
    EXPECT_EQ(array->objectAtIndex(0), nullptr);

    String* a = String::create("a");
    String* b = String::create("b");
    String* c = String::create("c");
    array->addObject(a);
    array->addObject(c);
    array->insertObject(b, 1);
    array->insertObject(a, 99);  // past the end appends
    // Null is ignored by both ways of adding, so the count below stays at 4.
    array->addObject(nullptr);
    array->insertObject(nullptr, 0);

    std::vector<Ref*> seen(array->begin(), array->end());
    EXPECT_EQ(seen, (std::vector<Ref*>{a, b, c, a}));
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(3), a);
    EXPECT_EQ(array->objectAtIndex(4), nullptr);
    // The largest size_t: a bounds check that added 1 to the index would wrap to 0 and let it
    // through.
    EXPECT_EQ(array->objectAtIndex(static_cast<std::size_t>(-1)), nullptr);
    EXPECT_EQ(array->lastObject(), a);
    EXPECT_EQ(array->indexOfObject(c), 2u);
    EXPECT_EQ(array->indexOfObject(String::create("a")), Array::npos);  // identity, not equal text
    EXPECT_TRUE(array->containsObject(b));

    array->removeObject(a);  // the first occurrence only
    // The array went from a, b, c, a to b, c, a, so the remaining a is now at index 2.
    EXPECT_EQ(array->indexOfObject(a), 2u);
    EXPECT_EQ(array->objectAtIndex(0), b);
    array->removeObjectAtIndex(7);  // out of range: nothing
    EXPECT_EQ(array->count(), 3u);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->objectAtIndex(0), c);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_FALSE(array->containsObject(c));
}

TEST_F(ValuesTest, ContainersHoldOneReferencePerPlacement) {
    String* shared = String::create("shared");
    shared->retain();  // ours, so the object outlives the pool
    AutoreleasePool::shared().drain();
    // The drain took back the reference from create, leaving the test's own. The counts below
    // build on this 1, so the test stops here if it is wrong.
    ASSERT_EQ(shared->referenceCount(), 1u);

    Array* array = Array::create();
    array->retain();
    Dictionary* dict = Dictionary::create();
    dict->retain();
    // With the pool's references gone, the test holds the only one to each container, and the
    // release calls further down destroy them at once.
    AutoreleasePool::shared().drain();

    array->addObject(shared);
    array->addObject(shared);
    dict->setObject(shared, "k");
    dict->setObject(shared, "k");  // replacing a value by itself
    // One reference is the test's, two are the array's for its two places, and one is the
    // dictionary's: setting the same value again neither adds nor loses one.
    EXPECT_EQ(shared->referenceCount(), 4u);

    array->removeObjectAtIndex(0);
    dict->setObject(Number::create(1), "k");
    // One place in the array and the dictionary's entry are gone: 4 - 1 - 1 = 2.
    EXPECT_EQ(shared->referenceCount(), 2u);

    array->release();  // destroying a container releases what it holds
    dict->release();
    EXPECT_EQ(shared->referenceCount(), 1u);
    shared->release();
}

TEST_F(ValuesTest, DictionaryKeepsInsertionOrderAcrossReplacement) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create("1"), "zeta");
    dict->setObject(String::create("2"), "alpha");
    dict->setObject(String::create("3"), "mid");
    dict->setObject(String::create("2b"), "alpha");  // keeps its place
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(dict->valueForKey("alpha")->getString(), "2b");

    dict->removeObjectForKey("zeta");
    dict->removeObjectForKey("missing");
    // A removed key does not remember its old place, unlike a replaced one.
    dict->setObject(String::create("4"), "zeta");  // back at the end
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(dict->valueForKey("mid")->getString(), "3");  // positions still right after the removal
    EXPECT_EQ(dict->count(), 3u);

    dict->setObject(nullptr, "mid");  // null removes
    EXPECT_FALSE(dict->hasKey("mid"));
    EXPECT_EQ(dict->objectForKey("mid"), nullptr);
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"alpha", "zeta"}));

    dict->removeAllObjects();
    EXPECT_EQ(dict->count(), 0u);
    EXPECT_TRUE(dict->allKeys().empty());
}

TEST_F(ValuesTest, DictionaryValueForKeyIsNeverNull) {
    Dictionary* dict = Dictionary::create();
    String* text = String::create("hello");
    dict->setObject(text, "text");
    dict->setObject(Number::create(1), "one");
    dict->setObject(Number::create(2.5), "half");
    dict->setObject(Boolean::create(true), "flag");
    dict->setObject(Null::create(), "none");
    dict->setObject(Array::create(), "list");

    // A stored String comes back as the very same object, not as a copy.
    EXPECT_EQ(dict->valueForKey("text"), text);
    const struct {
        const char* key;
        // A Number is given as its text; other kinds and a missing key give an empty String, so
        // callers can chain getString without a null check.
        const char* text;
    } cases[] = {{"one", "1"}, {"half", "2.5"}, {"flag", ""}, {"none", ""}, {"list", ""}, {"missing", ""}};
    for (const auto& c : cases) {
        String* value = dict->valueForKey(c.key);
        ASSERT_NE(value, nullptr) << c.key;
        EXPECT_EQ(value->getString(), c.text) << c.key;
    }
}

TEST_F(ValuesTest, TypeTestsTellEachValueKind) {
    Ref* values[] = {String::create("s"), Number::create(1), Boolean::create(false),
                     Null::create(),      Array::create(),   Dictionary::create()};
    // Must list the tests in the same order as the values above, since the loop expects a match
    // exactly where the two indexes are equal. That covers all 36 pairs, so a test that also
    // accepts another kind is caught.
    bool (*const tests[])(Ref*) = {isString, isNumber, isBoolean, isNull, isArray, isDictionary};
    for (std::size_t v = 0; v < std::size(values); ++v) {
        for (std::size_t t = 0; t < std::size(tests); ++t) EXPECT_EQ(tests[t](values[v]), v == t) << v << ", " << t;
    }
    // Null is of no kind, not even isNull, which asks for a Null object.
    for (auto* test : tests) EXPECT_FALSE(test(nullptr));
    EXPECT_EQ(dynamicCast<Number>(values[1])->intValue(), 1);
    EXPECT_EQ(dynamicCast<Number>(values[0]), nullptr);
    EXPECT_EQ(dynamicCast<Array>(nullptr), nullptr);
}

}  // namespace
