/*
 * Builds the scrolling list of achievement rows from the set of earned ids stored for the profile.
 * Setting up the layer draws the list once and then registers for "updateAchievements"; each such
 * notification runs the same drawing again from nothing. The drawing creates a fresh scroll view
 * and container, reads the stored JSON, stacks the rows upwards and then moves the container so
 * that the top rows show. Rows are placed by their running height, so the content size and the
 * starting offset can be worked out only after the last row is in.
 */
#include "Classes/store_account/AchievementsScroll.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr int kLanguageArabic = 1;

// The x position, width and height are shares of the window, while kViewY is a plain distance. On
// a window 1000 wide the view starts at 250 and is 440 wide.
constexpr float kViewX = 0.25f;
constexpr float kViewY = 50.f;
constexpr float kViewWidth = 0.44f;
constexpr float kViewHeight = 0.8f;
constexpr float kContainerX = 20.f;
constexpr float kRowX = 2.f;
constexpr float kRowHeight = 100.f;
constexpr float kRowGap = 10.f;

constexpr float kBadgeScale = 0.4f;
constexpr float kBadgeInset = 20.f;
constexpr float kArabicBadgeInset = 30.f;
constexpr float kTitleSize = 32.f;
constexpr float kTitleWidth = 0.3f;
constexpr float kTitleX = 250.f;
constexpr float kArabicTitleInset = 260.f;
constexpr float kTitleY = 45.f;

const engine::Color4B kRowStart(128, 128, 128, 10);
const engine::Color4B kRowEnd(0, 0, 0, 10);
const engine::Color3B kGrey(128, 128, 128);

// The badge of each run of achievements, by its last id.
struct BadgeRun {
    int lastId;
    const char* picture;
};

// badgeOf takes the first entry whose lastId is not below the id, so the entries must stay in
// rising order of lastId. Id 8 still gets the first picture, and id 9 the second.
constexpr BadgeRun kBadges[] = {
    {8, "friendTotal.png"}, {14, "friendSingle.png"}, {20, "sliceBadge.png"}, {26, "deflectBadge.png"},
    {32, "burnBadge.png"},  {38, "freezeBadge.png"},  {44, "laserBadge.png"},
};

const char* badgeOf(int id) {
    for (const BadgeRun& run : kBadges) {
        if (id <= run.lastId) return run.picture;
    }
    return kBadges[std::size(kBadges) - 1].picture;
}

// Achievement n's title is text "200n": 2001 to 2009, then 20010 on.
int titleTextOf(int id) { return std::stoi("200" + std::to_string(id)); }

engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

}  // namespace

AchievementsScroll* AchievementsScroll::create() { return engine::createAutoreleased<AchievementsScroll>(); }

AchievementsScroll::~AchievementsScroll() {
    // init can fail before it registers, so only a layer that did register takes its observers
    // out. An observer left behind would be called on a destroyed layer.
    if (observing) engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool AchievementsScroll::init() {
    if (!ColourLayer::init()) return false;
    drawLayer();
    GameManager::sharedGameManager()->flurryLogEvents("Achievments: Quillmark Server Achievments");
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, &AchievementsScroll::responseReceivedUserAchievements, "updateAchievements");
    observing = true;
    return true;
}

// The notification's object is not looked at: the stored set is read again, so whoever posts must
// have stored the new set first.
void AchievementsScroll::responseReceivedUserAchievements(engine::Ref*) { drawLayer(); }

void AchievementsScroll::drawLayer() {
    // The old view and container go with the children, and both pointers are set anew below. A
    // pointer taken from the getters must therefore not be kept across a redraw.
    removeAllChildren();
    GameManager::sharedGameManager()->flurryLogEvents(
        "Achievments: High Scores form Quillmark Server recieved and Displayed");
    const engine::Size win = window();

    achievementsView = engine::ScrollView::create();
    achievementsView->setPosition(Point(kViewX * win.width, kViewY));
    achievementsView->setTouchEnabled(true);
    addChild(achievementsView);
    achievementsContainer = engine::Layer::create();
    achievementsView->setContainer(achievementsContainer);
    achievementsView->setDirection(engine::ScrollView::Direction::Vertical);
    achievementsView->setDelegate(this);
    achievementsView->setViewSize(engine::Size(kViewWidth * win.width, kViewHeight * win.height));

    const std::string stored =
        engine::UserDefault::sharedUserDefault()->getStringForKey(profileKey("userAcheivements"));
    const engine::Dictionary* earned = engine::JsonConverter::dictionaryFromJson(stored);
    // Only the presence of the key counts, for example "7" for achievement 7; its value is not
    // read. Without a dictionary nothing is earned.
    auto isEarned = [earned](int id) { return earned && earned->hasKey(std::to_string(id)); };

    // Rows stack upwards in the order they are added: the greyed ones first, so
    // the earned ones end on top; each pass from the highest id down.
    float rowY = 0.f;
    float nextY = 0.f;
    for (const bool earnedPass : {false, true}) {
        for (int id = kListedAchievements; id >= 1; --id) {
            if (isEarned(id) != earnedPass) continue;
            rowY = nextY;
            // With scaleY4 at 1 a row takes 100 and the gap 10, so the 44 rows start at 0, 110,
            // 220 and so on up to 4730, which becomes top. The gap is cut to a whole number: at
            // 1.25 it is 12, not 12.5.
            nextY = rowY + addRow(id, earnedPass, rowY) + static_cast<int>(kRowGap * scaleY4);
        }
    }
    const float top = rowY;  // the last row's

    achievementsView->setContentSize(engine::Size(100.f, top + 0.15f * win.height));
    // On a large scale the drop alone would open below the top rows: never lower than the top.
    const float y = std::min(-(0.91f * top + 0.01f * win.height), achievementsView->minContainerOffset().y);
    achievementsContainer->setPosition(Point(kContainerX, y));
    achievementsView->clampContainer(true);
}

float AchievementsScroll::addRow(int id, bool earned, float y) {
    const engine::Size win = window();
    GameManager* manager = GameManager::sharedGameManager();
    const bool arabic = manager->getCurrentLanguage() == kLanguageArabic;
    const float rowWidth = kViewWidth * win.width;

    engine::GradientLayer* row = engine::GradientLayer::create(kRowStart, kRowEnd);
    row->setContentSize(engine::Size(rowWidth, kRowHeight * scaleY4));

    engine::Sprite* badge = engine::Sprite::createOrEmpty(badgeOf(id));
    badge->setScaleX(kBadgeScale * scaleX4);
    badge->setScaleY(kBadgeScale * scaleY4);
    if (arabic) {
        // The mirrored row: the badge is held by its lower right corner and measured from the
        // right end, and the title below is likewise placed from that end.
        badge->setAnchorPoint(Point(1.f, 0.f));
        badge->setPosition(Point(rowWidth - kArabicBadgeInset * scaleX4, kBadgeInset * scaleY4));
    } else {
        badge->setAnchorPoint(Point(0.f, 0.f));
        badge->setPosition(Point(kBadgeInset * scaleX4, kBadgeInset * scaleY4));
    }
    if (!earned) badge->setColor(kGrey);
    row->addChild(badge);

    engine::Label* title = engine::Label::create(localizedText(titleTextOf(id))->getString(), manager->getCurrentFont(),
                                                 kTitleSize * scaleX4, engine::Size(kTitleWidth * win.width, 0),
                                                 engine::TextAlignment::Center);
    title->setPosition(Point(arabic ? rowWidth - kArabicTitleInset * scaleX : kTitleX * scaleX, kTitleY * scaleY));
    if (!earned) title->setColor(kGrey);
    row->addChild(title);

    row->setPosition(Point(kRowX, y));
    achievementsContainer->addChild(row);
    return row->boundingBox().size.height;
}
