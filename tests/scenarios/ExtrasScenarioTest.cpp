// The extras screen as a player goes through it, by the harrowdale-run program and
// scripts/extras.script: from the main menu, every tab and every setting on it in
// English, Arabic and Japanese, the story's replay, and back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::RefPtr;

// Checks the extras screen through one run of the program, whose output holds one JSON dump per
// line. SetUp runs the script and parses those lines into dumps_, and at() hands them out by
// checkpoint, counted from 1. The helpers read a dump by name: some look up settings, flags or
// recorded events, others gather labels and tabs by walking the dumped scene tree. The single test
// reads the checkpoints in script order, so a step added to or taken from the script's dumps
// shifts the numbers passed to at().
Dictionary* section(Dictionary* dump, const char* name) {
    return dump ? engine::dynamicCast<Dictionary>(dump->objectForKey(name)) : nullptr;
}

// Gives null for a null node or an absent list, which is how walk() recognises a leaf.
Array* list(Dictionary* dump, const char* name) {
    return dump ? engine::dynamicCast<Array>(dump->objectForKey(name)) : nullptr;
}

// A missing node, a missing key and a stored false all read as false.
bool flag(Dictionary* node, const char* key) {
    auto* value = node ? engine::dynamicCast<engine::Boolean>(node->objectForKey(key)) : nullptr;
    return value && value->getValue();
}

// The settings section must be present, as it is not checked for null. Values come back as text,
// so callers compare with "1" and not 1.
std::string setting(Dictionary* dump, const char* key) {
    return section(dump, "settings")->valueForKey(key)->getString();
}

int sceneType(Dictionary* dump) { return section(dump, "sceneType")->valueForKey("current")->intValue(); }

// Calls `visit` on every node of the dumped scene tree.
void walk(Dictionary* node, const std::function<void(Dictionary*)>& visit) {
    if (!node) return;
    // The parent is visited before its children, so results gathered by a visitor follow the order
    // of the tree.
    visit(node);
    if (Array* children = list(node, "children")) {
        for (engine::Ref* child : *children) walk(engine::dynamicCast<Dictionary>(child), visit);
    }
}

struct ShownText {
    std::string text, font;
};

// Collects labels wherever they stand in the tree without looking at visibility, so shows() means
// that a label exists in the scene, not that a player can see it at that moment.
std::vector<ShownText> labels(Dictionary* dump) {
    std::vector<ShownText> found;
    walk(section(dump, "scene"), [&](Dictionary* node) {
        if (node->valueForKey("class")->getString() == "Label") {
            found.push_back({node->valueForKey("text")->getString(), node->valueForKey("font")->getString()});
        }
    });
    return found;
}

bool shows(Dictionary* dump, const std::string& text) {
    const std::vector<ShownText> all = labels(dump);
    return std::any_of(all.begin(), all.end(), [&](const ShownText& shown) { return shown.text == text; });
}

// The tags of the extras screen's tabs whose buttons are disabled: the open tab.
std::vector<int> disabledTabs(Dictionary* dump) {
    std::vector<int> tags;
    walk(section(dump, "scene"), [&](Dictionary* node) {
        // Both the class and the tag have to match, which keeps the items of other menus on the
        // screen out of the result.
        if (node->valueForKey("class")->getString() != "Menu" || node->valueForKey("tag")->intValue() != -9) return;
        for (engine::Ref* child : *list(node, "children")) {
            auto* item = engine::dynamicCast<Dictionary>(child);
            // An item without an "enabled" entry counts as disabled, because flag() gives false
            // for it.
            if (!flag(item, "enabled")) tags.push_back(item->valueForKey("tag")->intValue());
        }
    });
    return tags;
}

std::vector<std::string> analytics(Dictionary* dump) {
    std::vector<std::string> events;
    for (engine::Ref* event : *list(dump, "analytics"))
        events.push_back(static_cast<engine::String*>(event)->getString());
    return events;
}

long hostCallsNamed(Dictionary* dump, const std::string& name) {
    // The list must exist in the dump, though it may be empty, which gives 0.
    Array* calls = list(dump, "hostCalls");
    return std::count_if(calls->begin(), calls->end(), [&](engine::Ref* call) {
        return static_cast<Dictionary*>(call)->valueForKey("name")->getString() == name;
    });
}

// The sound engine's calls of that kind since the previous dump.
std::vector<std::string> sounds(Dictionary* dump, const std::string& kind) {
    std::vector<std::string> files;
    for (engine::Ref* item : *list(dump, "sounds")) {
        auto* sound = static_cast<Dictionary*>(item);
        if (sound->valueForKey("kind")->getString() == kind) files.push_back(sound->valueForKey("file")->getString());
    }
    return files;
}

// Reads the audio section rather than the stored option, so a test can tell the switch's saved
// value from what the music is really doing. The lookups nest because section() passes a null on.
bool musicPlaying(Dictionary* dump) {
    return flag(section(section(dump, "audio"), "music"), "playing");
}

// Pairs a language's font with its lookup function, so expected texts come from a chosen language
// and not from whichever one is current in the test process.
struct LanguageTexts {
    const char* font;
    engine::String* (*text)(int);
};

const LanguageTexts kEnglish{"MRSMONSTER.ttf", &localizedTextEnglish};
const LanguageTexts kArabic{"arabic.ttf", &localizedTextArabic};
const LanguageTexts kJapanese{"Japanese.ttf", &localizedTextJapanese};

// The texts the extras screen looks up: its title, the six tabs, the credits' roles.
const int kScreenTexts[] = {11, 33, 14, 15, 99, 93, 13, 87, 88, 89, 90, 91, 92};

// Every text of the screen in `shown`'s language and font; none of the other two.
void expectScreenIn(Dictionary* dump, const LanguageTexts& shown, std::vector<LanguageTexts> others) {
    std::set<std::string> wanted, unwanted;
    for (int id : kScreenTexts) {
        wanted.insert(shown.text(id)->getString());
        for (const LanguageTexts& other : others) unwanted.insert(other.text(id)->getString());
    }
    // A text spelled alike in two languages would be both wanted and unwanted. Taking the wanted
    // ones out first keeps such a label from being reported as foreign.
    for (const std::string& text : wanted) unwanted.erase(text);
    std::set<std::string> found;
    for (const ShownText& label : labels(dump)) {
        EXPECT_EQ(unwanted.count(label.text), 0u) << "\"" << label.text << "\" in another language";
        // Labels in neither set, such as "Score Multiplier:", pass through unchecked; only the
        // looked-up texts must have the language's font.
        if (wanted.count(label.text)) {
            found.insert(label.text);
            EXPECT_EQ(label.font, shown.font) << label.text;
        }
    }
    // Comparing whole sets also catches a wanted text that no label carries. Sets drop duplicates,
    // so a text may appear on several labels.
    EXPECT_EQ(found, wanted);
}

class ExtrasScenarioTest : public ::testing::Test {
protected:
    // The fixed seed and clock make the run repeatable, and the data folder lies in the test's own
    // temporary directory. A failed ASSERT here keeps the test body from running, so at() is not
    // reached with too few dumps.
    void SetUp() override {
        const testsupport::ProgramRun run = testsupport::runProgram(
            dir_, {"--headless", "--seed", "3", "--clock", "2024-06-01 12:00:00", "--data", dir_.file("data"),
                   "--script", std::string(HARROWDALE_SOURCE_DIR) + "/scripts/extras.script"});
        ASSERT_EQ(run.status, 0) << run.err;
        std::size_t start = 0;
        // Takes one line at a time up to its newline; text after the last newline is not read.
        for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
            RefPtr<Dictionary> dump = engine::JsonConverter::dictionaryFromJson(run.out.substr(start, end - start));
            // Lines that do not parse into a dictionary are dropped, so other output does not
            // shift the checkpoints.
            if (dump) dumps_.push_back(dump);
        }
        ASSERT_EQ(dumps_.size(), 8u);
    }

    // Checkpoint 1 is index 0 and 8 is index 7; a number outside that range makes vector::at
    // throw.
    Dictionary* at(int checkpoint) const { return dumps_.at(checkpoint - 1).get(); }

    const testsupport::TempDir dir_{"extras-scenario"};
    std::vector<RefPtr<Dictionary>> dumps_;
};

TEST_F(ExtrasScenarioTest, EveryTabEverySettingInEachLanguageAndBackToTheMenu) {
    Dictionary* entered = at(1);
    EXPECT_EQ(sceneType(entered), 8);
    EXPECT_EQ(section(entered, "sceneType")->valueForKey("previous")->intValue(), 3);
    // The braces build a vector holding the one tag 4, so the check fails if a second tab is
    // disabled as well.
    EXPECT_EQ(disabledTabs(entered), std::vector<int>{4}) << "the statistics tab";
    EXPECT_TRUE(shows(entered, "Score Multiplier:"));
    expectScreenIn(entered, kEnglish, {kArabic, kJapanese});

    Dictionary* toured = at(2);
    EXPECT_EQ(disabledTabs(toured), std::vector<int>{5});
    EXPECT_EQ(setting(toured, "controllerOption"), "1") << "the joystick";
    const std::vector<std::string> events = analytics(toured);
    for (const char* event :
         {"Extras Scene: Achievements Clicked", "Extras Scene: LeaderBoard Clicked", "Extras Scene: About US Clicked",
          "Extras Scene: Controller Clicked", "Extras Scene: Language Clicked"}) {
        // Each event is looked for anywhere in the list: neither their order nor other events
        // between them matter.
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    }
    EXPECT_EQ(hostCallsNamed(toured, "showAchievments"), 1);
    EXPECT_EQ(hostCallsNamed(toured, "showLeaderBoard"), 1);

    Dictionary* silent = at(3);
    EXPECT_EQ(setting(silent, "soundOption"), "0");
    EXPECT_EQ(setting(silent, "musicOption"), "0");
    // The stored option and the playback are separate facts, so both are checked.
    EXPECT_FALSE(musicPlaying(silent));
    EXPECT_EQ(sounds(silent, "playEffect"), std::vector<std::string>{"powerup_select_01.mp3"})
        << "only the sound switch's own click, cut off at once";
    EXPECT_EQ(sounds(silent, "stopMusic"), std::vector<std::string>{"maintheme_loop_02.mp3"});

    Dictionary* replayed = at(4);
    EXPECT_EQ(sceneType(replayed), 8) << "the replay pops back to the extras screen";
    // The size is tested first, so element 0 is read only when there is one.
    EXPECT_TRUE(sounds(replayed, "playMusic").size() == 1 &&
                sounds(replayed, "playMusic")[0] == "maintheme_loop_02.mp3")
        << "no story music with the music off; the theme once it is on";
    EXPECT_EQ(setting(replayed, "soundOption"), "1");
    EXPECT_EQ(setting(replayed, "musicOption"), "1");
    EXPECT_TRUE(musicPlaying(replayed));
    EXPECT_EQ(disabledTabs(replayed), std::vector<int>{4}) << "the tab open before the replay";

    Dictionary* arabic = at(5);
    EXPECT_EQ(setting(arabic, "userLanguage"), "1");
    // The tag matches the one at checkpoint 2, so the language change keeps the player on the same
    // tab.
    EXPECT_EQ(disabledTabs(arabic), std::vector<int>{5}) << "rebuilt on the language tab";
    expectScreenIn(arabic, kArabic, {kEnglish, kJapanese});

    Dictionary* japanese = at(6);
    EXPECT_EQ(setting(japanese, "userLanguage"), "2");
    EXPECT_EQ(setting(japanese, "controllerOption"), "0") << "touch and drag, chosen in Arabic";
    EXPECT_EQ(setting(japanese, "soundOption"), "1") << "switched off and on again";
    EXPECT_EQ(disabledTabs(japanese), std::vector<int>{5});
    expectScreenIn(japanese, kJapanese, {kEnglish, kArabic});

    Dictionary* last = at(7);
    EXPECT_EQ(setting(last, "controllerOption"), "1");
    EXPECT_EQ(setting(last, "musicOption"), "1");
    EXPECT_TRUE(musicPlaying(last));
    // The Japanese table is asked directly, since the program ran as its own process and its
    // language choice does not reach this one.
    EXPECT_TRUE(shows(last, localizedTextJapanese(2001)->getString())) << "the achievements list in Japanese";

    Dictionary* home = at(8);
    EXPECT_EQ(sceneType(home), 3);
    // The id is streamed into the message so that a failure names the missing text.
    for (int id : {78, 79, 80, 81}) EXPECT_TRUE(shows(home, localizedTextJapanese(id)->getString())) << id;
    EXPECT_FALSE(shows(home, "PLAY")) << "the menu is built anew in Japanese";
}

}  // namespace
