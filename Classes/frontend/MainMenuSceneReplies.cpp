// The main menu's server replies (sign-in, sign-up, pending friend requests),
// the request badge and the name on the user bar.

#include <string>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/ServerReply.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/Values.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr float kNameSize = 50.f;
constexpr float kNameWidthOfBar = 0.75f;
constexpr float kNameOffsetX = 1.05f;
constexpr float kNameOffsetY = 1.1f;

constexpr float kBadgeCorner = 0.47f;
constexpr int kBadgeZOrder = 1000;
constexpr float kBadgeScale = 0.5f;
constexpr float kBadgeCountSize = 25.f;

constexpr int kUserRegistrationTitle = 61;
constexpr int kNewUserCreated = 60;

// The empty achievement set a new sign-in starts from; the achievements reply fills it.
const char* const kNoAchievements = R"({"DATA":"TEST"})";

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }

// A label wider than 0.75 of the bar shrinks to exactly that width; a narrower one keeps its size.
void fitToBar(engine::Label* label, float barWidth) {
    const float width = label->getContentSize().width;
    const float widest = kNameWidthOfBar * barWidth;
    if (width > widest) label->setFontSize(label->getFontSize() / (width / widest));
}

// The user's row of a sign-in or sign-up reply: [id (a number), name (a text), ...],
// with the picture's name (a text) third when `withPicture`.
bool isUserRow(engine::Ref* row, bool withPicture) {
    return engine::isNumber(elementAt(row, 0)) && engine::isString(elementAt(row, 1)) &&
           (!withPicture || engine::isString(elementAt(row, 2)));
}

engine::String* accessTokenOf(engine::Ref* object) {
    auto* reply = engine::dynamicCast<engine::Dictionary>(object);
    return reply ? engine::dynamicCast<engine::String>(reply->objectForKey("uat")) : nullptr;
}

}  // namespace

// ---- sign-in and sign-up -------------------------------------------------------------

// A reply of the wrong shape counts as unsuccessful and stores nothing.
void MainMenuScene::responseRecievedSignIN(engine::Ref* object) {
    engine::Ref* row = elementAt(successfulPayload(object), 1);
    if (!isUserRow(row, true) || !accessTokenOf(object)) {
        refuseAccountReply(object);
        return;
    }
    GameManager* gm = manager();
    storeSignedInUser(row, engine::dynamicCast<engine::Dictionary>(object));
    gm->downloadImage(engine::dynamicCast<engine::String>(elementAt(row, 2))->getString());
    gm->refreshUserProfile();
    gm->hidePopUp();
    store()->setStringForKey("userAcheivementsOnline", kNoAchievements);
    store()->flush();
    gm->loadAcheivements();
    closeAccountPopup();
    removeURScreen(nullptr);
}

void MainMenuScene::responseRecievedSignUp(engine::Ref* object) {
    engine::Ref* row = successfulPayload(object);
    if (!isUserRow(row, false) || !accessTokenOf(object)) {
        refuseAccountReply(object);
        return;
    }
    GameManager* gm = manager();
    storeSignedInUser(row, engine::dynamicCast<engine::Dictionary>(object));
    // Stays over the menu until the player closes it.
    gm->showPopUp(GameManager::kPopUpMessageBox, this, localizedText(kNewUserCreated),
                  localizedText(kUserRegistrationTitle));
    gm->refreshUserProfile();
    closeAccountPopup();
    removeURScreen(nullptr);
    store()->setStringForKey("userAcheivementsOnline", kNoAchievements);
    store()->flush();
    gm->loadAcheivements();
}

void MainMenuScene::closeAccountPopup() {
    if (isAccountPopupOpen()) {
        accountPopup->closeButtonCallback(nullptr);
    } else {
        setUserName();
    }
}

// The account popup stays open under the message.
void MainMenuScene::refuseAccountReply(engine::Ref* reply) {
    engine::log("RESP RECEIVED with error");
    manager()->showPopUp(GameManager::kPopUpMessageBox, this, failureText(reply),
                         localizedText(kUserRegistrationTitle));
}

// The user's name, ids and access token, and the signed-in state.
void MainMenuScene::storeSignedInUser(engine::Ref* row, engine::Dictionary* reply) {
    const int userId = engine::dynamicCast<engine::Number>(elementAt(row, 0))->intValue();
    engine::UserDefault* settings = store();
    settings->setStringForKey("name", engine::dynamicCast<engine::String>(elementAt(row, 1))->getString());
    storeInt("uid", userId);
    storeInt("eid", userId);
    settings->setStringForKey("uat", accessTokenOf(reply)->getString());
    settings->setStringForKey("loggedIN", "1");
    settings->setStringForKey("syncData", "0");
    loggedIn = 1;
    settings->flush();
    zombieUserID = userId;
    quillmarkUserID = userId;
    // The new profile's totals are the ones in play from now on.
    loadLifetimeCounters();
}

// ---- pending friend requests and the badge ---------------------------------------------

// Entries of earlier replies that this one lacks stay. A payload without its
// "prof" list changes nothing.
void MainMenuScene::checkUserPendingNotification(engine::Ref* object) {
    auto* payload = engine::dynamicCast<engine::Dictionary>(successfulPayload(object));
    auto* requests = payload ? engine::dynamicCast<engine::Array>(payload->objectForKey("prof")) : nullptr;
    if (!requests) return;
    for (const std::string& key : payload->allKeys()) notifDict->setObject(payload->objectForKey(key), key);
    updateNotifications(static_cast<int>(requests->count()));
}

void MainMenuScene::updateNotifications(int n) {
    removeChildByTag(tagNotificationBadge);
    removeChildByTag(tagNotificationCount);
    pendingNotifcations = n;
    if (n < 1) return;

    // Near the bar's upper right corner as it rests, also while it is still popping in.
    const engine::Size bar = userBarItem->getContentSize();
    const Point corner = userBarItem->getPosition() + Point(kBadgeCorner * bar.width * kUserBarScale * scaleX4,
                                                            kBadgeCorner * bar.height * kUserBarScale * scaleY4);
    engine::Sprite* badge = engine::Sprite::createOrEmpty("onlineStatus.png");
    badge->setColor(engine::Color3B(255, 0, 0));
    badge->setPosition(corner);
    badge->setScale(kBadgeScale * scaleX4);
    addChild(badge, kBadgeZOrder, tagNotificationBadge);

    engine::Label* count =
        engine::Label::create(std::to_string(n), manager()->getCurrentFont(), kBadgeCountSize * scaleX);
    count->setPosition(corner);
    addChild(count, kBadgeZOrder + 1, tagNotificationCount);
}

// ---- the name on the user bar ----------------------------------------------------------

void MainMenuScene::setUserName() {
    GameManager* gm = manager();
    if (!gm->userLoggedIN()) {
        pendingNotifcations = 0;
        updateNotifications(0);
    }
    const std::string name = gm->getCurrentUser()->getString();
    for (engine::Label* label : {userNameLabel, userNameLabelSelected}) {
        label->setString(name);
        fitToBar(label, label->getParent()->getContentSize().width);
    }
    accountPopup = nullptr;
}

// The label sits a little right of and above the centre of the bar's picture.
engine::Label* MainMenuScene::addNameLabel(engine::Node* barPicture, const std::string& name) {
    engine::Label* label = engine::Label::create(name, kDisplayFont, kNameSize);
    const Point centre = barPicture->getPosition();
    label->setPosition(Point(kNameOffsetX * centre.x, kNameOffsetY * centre.y));
    fitToBar(label, barPicture->getContentSize().width);
    barPicture->addChild(label);
    return label;
}
