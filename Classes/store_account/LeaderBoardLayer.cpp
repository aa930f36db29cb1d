/*
 * Fills one panel with a title and five rows of caption and stored value, or hides that panel and
 * hands over to the host's leaderboard. init creates the panel, so it must have run before either
 * is asked for. Each fill clears the panel and builds the labels again from the stored texts, so a
 * repeated call leaves no doubles. Hiding does not remove the rows; the next fill replaces them
 * and shows the panel again.
 */
#include "Classes/store_account/LeaderBoardLayer.h"

#include <string>
#include <vector>

#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr int kLanguageArabic = 1;
constexpr int kTitleText = 33;
constexpr float kTitleX = 0.475f;
constexpr float kTitleY = 0.7f;
constexpr float kCaptionX = 0.28f;
constexpr float kValueX = 0.63f;
// In Arabic the captions end here, and the values stand left of them.
constexpr float kArabicCaptionEndX = 0.67f;
constexpr float kArabicValueX = 0.32f;
constexpr float kSmallerSize = 4.f;
constexpr float kCaptionGap = 12.f;
const engine::Color3B kValueColor(220, 236, 35);

// The rows from the top down: caption text, the word of its profile key, its height.
struct StatisticsRow {
    int caption;
    const char* word;
    float y;
    bool large;  // the total score, at the title's size
};

// y is the centre of the row as a share of the window's height: on a window 800 high the first row
// stands at 440 and the last at 120.
constexpr StatisticsRow kRows[] = {
    {50, "multiplier", 0.55f, false}, {47, "maxFriend", 0.45f, false}, {49, "totalFriend", 0.35f, false},
    {46, "maxScore", 0.25f, false},   {48, "totalScore", 0.15f, true},
};

}  // namespace

LeaderBoardLayer* LeaderBoardLayer::create() { return engine::createAutoreleased<LeaderBoardLayer>(); }

LeaderBoardLayer::~LeaderBoardLayer() = default;

engine::Dictionary* LeaderBoardLayer::getScoresDict() const { return scoresDict.get(); }

void LeaderBoardLayer::setScoresDict(engine::Dictionary* dict) { scoresDict = dict; }

bool LeaderBoardLayer::init() {
    if (!ColourLayer::init()) return false;
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create("0"), "apiLoaded");
    setScoresDict(dict);

    localPanel = engine::ColourLayer::create();
    localPanel->setPosition(Point(0, 0));
    addChild(localPanel);
    return true;
}

void LeaderBoardLayer::populateLocal() {
    localPanel->removeAllChildren();
    localPanel->setVisible(true);
    GameManager* manager = GameManager::sharedGameManager();
    manager->flurryLogEvents("LeaderBoard: Local Score, User Score Details Displayed");

    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const float size = manager->getDefaultFontSize(2);
    const std::string font = manager->getCurrentFont();
    const bool arabic = manager->getCurrentLanguage() == kLanguageArabic;
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();

    auto makeLabel = [&](const std::string& text, float fontSize, const Point& anchor, float x, float y) {
        engine::Label* label = engine::Label::create(text, font, fontSize);
        label->setAnchorPoint(anchor);
        label->setPosition(Point(x * win.width, y * win.height));
        // The scale is set here because the row loop measures caption and value by their bounding
        // boxes, which include it.
        manager->setScaleMain(label);
        return label;
    };

    localPanel->addChild(makeLabel(localizedText(kTitleText)->getString(), size, Point(0.5f, 0.5f), kTitleX, kTitleY));
    std::vector<engine::Label*> values;
    for (const StatisticsRow& row : kRows) {
        engine::Label* value =
            makeLabel(store->getStringForKey(profileKey(row.word)), row.large ? size : size - kSmallerSize,
                      Point(0.5f, 0.5f), arabic ? kArabicValueX : kValueX, row.y);
        value->setColor(kValueColor);
        values.push_back(value);

        engine::Label* caption =
            makeLabel(localizedText(row.caption)->getString(), size - kSmallerSize,
                      arabic ? Point(1.f, 0.5f) : Point(0.f, 0.5f), arabic ? kArabicCaptionEndX : kCaptionX, row.y);
        // A caption too long for the room before its value is drawn smaller.
        const float share = arabic ? kArabicCaptionEndX - kArabicValueX : kValueX - kCaptionX;
        // The value is centred at its place, so half of its width reaches towards the caption. On
        // a window 1000 wide with scaleX4 at 1, a value 100 wide leaves 350 - 50 - 12 = 288; a
        // caption 360 wide is then drawn at 0.8 of its scale.
        const float room = share * win.width - value->boundingBox().size.width / 2 - kCaptionGap * scaleX4;
        const float width = caption->boundingBox().size.width;
        // When the value alone uses up the room, the caption keeps its scale: a zero or negative
        // factor would hide or mirror it.
        if (width > room && room > 0.f) caption->setScale(caption->getScaleX() * room / width);
        localPanel->addChild(caption);
    }
    // Added after all the captions, so the values are drawn over a caption that reaches them.
    for (engine::Label* value : values) localPanel->addChild(value);
}

void LeaderBoardLayer::globalClicked() {
    GameManager::sharedGameManager()->flurryLogEvents("LeaderBoard: Game Center button Clicked");
    localPanel->setVisible(false);
    ChartboostFlurryBridge::showLeaderBoard(1);
}
