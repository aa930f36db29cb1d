// The extras screen's credits roll: the logo, the roles with their names and the
// maker's links, climbing from below the screen while the ABOUT US tab is open,
// and dragged up and down by the player's finger.

#include <string>
#include <vector>

#include "Classes/frontend/ExtrasScene.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/SocialLinks.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

namespace {

using engine::Point;

// Above the background, which has the default z, and below the mask and the title.
constexpr int kCreditsZOrder = 1;
constexpr float kColumnX = 0.48f;
constexpr float kLogoY = 0.82f;
constexpr float kLogoScale = 1.2f;
constexpr float kFirstHeadingY = 0.7f;
// The gaps are multiplied by scaleY, while the logo and the first heading stand at fractions of
// the window's height.
constexpr float kRoleGap = 70.f;
constexpr float kNameGap = 40.f;
constexpr float kHeadingSizeBonus = 10.f;
// Headings, the studio line and the links are drawn at 150 of 255, about 59 percent, so that the
// names at full opacity stand out.
constexpr uint8_t kDimmed = 150;
constexpr float kNameSize = 28.f;
constexpr float kStudioSize = 30.f;
constexpr float kLinkSize = 24.f;

// The roll climbs 30 x scaleY every 0.6 s from -0.8 H, and starts again from
// there once above 1.8 H; it is never dragged below -0.9 H.
constexpr float kClimbStep = 30.f;
// With scaleY 1 that is 50 units a second. In a window 640 high the way from -512 to 1152 is 1664
// units, so one full climb takes about 33 seconds.
constexpr float kClimbSeconds = 0.6f;
// The logo's centre is 0.82 H up in the layer, so at the start it shows at 0.82 - 0.8 = 0.02 H,
// just at the bottom edge.
constexpr float kStartY = -0.8f;
constexpr float kLowestY = -0.9f;
constexpr float kHighestY = 1.8f;

// One block of the roll: a heading given by its text number, then lines shown as written here,
// without translation.
struct CreditRole {
    int heading;
    const char* studio;  // a line under the heading before the names, or null
    std::vector<const char*> names;
};

// The list is built on the first call and lives on, so the returned reference stays valid. The
// order here is the order in the roll.
const std::vector<CreditRole>& creditRoles() {
    static const std::vector<CreditRole> roles = {
        {87, nullptr, {"Maren Holloway"}},
        {88, nullptr, {"Idris Calloway", "Yuki Tanabe"}},
        {89, nullptr, {"Sofia Brandt", "Omar Haddad", "Lena Voss"}},
        {90, "Lanternfish Audio", {"Theo Marsh", "Rania Aziz", "Piet de Vries", "Hana Mori", "Caleb Stone"}},
        {91, nullptr, {"Nadia Petrova", "Jonas Lind", "Amal Nasser"}},
        {92,
         nullptr,
         {"Ines Duarte", "Kofi Mensah", "Mira Kovac", "Sam Okafor", "Elif Demir", "Ravi Menon", "Ada Lindqvist",
          "Tomas Ruiz", "Noor Khalil", "Every player of Harrowdale"}},
    };
    return roles;
}

// The maker's links in the order shown, with the tag that tells creditButton which it is.
struct CreditLinkRow {
    int tag;
    const char* address;
};

constexpr CreditLinkRow kCreditLinks[] = {
    {ExtrasScene::creditFacebook, socialLinks::kMakerFacebookPage},
    {ExtrasScene::creditTwitter, socialLinks::kMakerTwitterPage},
    {ExtrasScene::creditWebSite, socialLinks::kMakerWebSite},
};

// An address as the roll shows it: without its scheme.
std::string shownAddress(const std::string& address) {
    const std::size_t scheme = address.find("://");
    return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

}  // namespace

// Lays out everything once, in a fully transparent layer; afterwards only the layer moves. `y`
// runs downwards from the first heading and soon falls below zero, which is why the layer has to
// climb far above the window. At height 640 and scaleY 1 the first heading is at 448, its name at
// 408 and the second heading at 338.
void ExtrasScene::addCreditsRoll() {
    const engine::Size win = window();
    GameManager* gm = GameManager::sharedGameManager();
    const float x = kColumnX * win.width;

    creditsLayer = engine::ColourLayer::create(engine::Color4B(0, 0, 0, 0));
    creditsLayer->setVisible(false);
    addChild(creditsLayer, kCreditsZOrder);

    engine::Sprite* logo = engine::Sprite::createOrEmpty("zombieLogoAbout.png");
    logo->setPosition(Point(x, kLogoY * win.height));
    gm->setScaleMain(logo, kLogoScale);
    creditsLayer->addChild(logo);

    auto addLine = [&](const std::string& text, const std::string& font, float size, uint8_t opacity, float y) {
        engine::Label* line = engine::Label::create(text, font, size);
        line->setPosition(Point(x, y));
        line->setOpacity(opacity);
        gm->setScaleMain(line);
        creditsLayer->addChild(line);
    };

    float y = kFirstHeadingY * win.height;
    bool firstRole = true;
    for (const CreditRole& role : creditRoles()) {
        // The wide gap comes before each heading but the first, which keeps the place set by
        // kFirstHeadingY.
        if (!firstRole) y -= kRoleGap * scaleY;
        firstRole = false;
        addLine(localizedText(role.heading)->getString(), gm->getCurrentFont(),
                gm->getDefaultFontSize(1) + kHeadingSizeBonus, kDimmed, y);
        if (role.studio) {
            y -= kNameGap * scaleY;
            addLine(role.studio, kDisplayFont, kStudioSize, kDimmed, y);
        }
        for (const char* name : role.names) {
            y -= kNameGap * scaleY;
            addLine(name, kDisplayFont, kNameSize, 255, y);
        }
    }

    // The menu is a child of creditsLayer, so the links travel, show and hide with the roll.
    engine::Menu* links = engine::Menu::create();
    links->setPosition(Point(0, 0));
    y -= kRoleGap * scaleY;
    bool firstLink = true;
    for (const CreditLinkRow& row : kCreditLinks) {
        if (!firstLink) y -= kNameGap * scaleY;
        firstLink = false;
        engine::Label* text = engine::Label::create(shownAddress(row.address), kDisplayFont, kLinkSize);
        text->setOpacity(kDimmed);
        engine::MenuItemLabel* link = engine::MenuItemLabel::create(text, this, &ExtrasScene::creditButton);
        link->setTag(row.tag);
        link->setPosition(Point(x, y));
        gm->setScaleBG(link);
        links->addChild(link);
    }
    creditsLayer->addChild(links);
}

// Each call starts again from the bottom. The layer must have no climb running, which
// adjustDetails sees to by stopping its actions first.
void ExtrasScene::startCreditsRoll() {
    creditsLayer->setVisible(true);
    creditsLayer->setPosition(Point(0, kStartY * window().height));
    creditsLayer->runAction(
        engine::RepeatForever::create(engine::MoveBy::create(kClimbSeconds, Point(0, kClimbStep * scaleY))));
}

void ExtrasScene::creditButton(engine::Ref* sender) {
    GameManager* gm = GameManager::sharedGameManager();
    gm->playSoundEffect("button_click_01.mp3");
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    // The tags in the table differ, so at most one page opens; an unknown tag gives only the
    // click.
    for (const CreditLinkRow& row : kCreditLinks) {
        if (row.tag == tag) gm->openUrlAndroid(row.address);
    }
}

// Runs on every tab, with the roll hidden or not, since a drag can move it at any time. At height
// 640 a roll below -576 is set to -576, and one above 1152 goes back to -512.
void ExtrasScene::update(float) {
    const float height = window().height;
    if (creditsLayer->getPositionY() < kLowestY * height) creditsLayer->setPosition(Point(0, kLowestY * height));
    if (creditsLayer->getPositionY() > kHighestY * height) creditsLayer->setPosition(Point(0, kStartY * height));
}

void ExtrasScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Only the first finger counts, here and while moving.
    if (!touches.empty()) lastTouch = touches.front()->getLocation();
}

void ExtrasScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Point location = touches.front()->getLocation();
    // The roll moves by as much as the finger did: from -512, a finger going from 200 to 230
    // brings it to -482. No bound is tested here; update does that.
    creditsLayer->setPositionY(creditsLayer->getPositionY() + location.y - lastTouch.y);
    // Without this the next move would add the distance already covered once more.
    lastTouch = location;
}

// Nothing to finish: a drag does not stop the climb, so there is none to start again.
void ExtrasScene::onTouchesEnded(const std::vector<engine::Touch*>&) {}
