// The account popup's set-up, welcome page, profile, sign-up and sign-in forms,
// logout and closing.

#include "Classes/store_account/UserRegistrationLayer.h"

#include <string>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/store_account/AccountWidgets.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Color3B;
using engine::Point;
using engine::Size;

constexpr int kBackgroundTag = 1;
constexpr int kButtonsZOrder = 123;
constexpr int kCloseCrossZOrder = 1000;
constexpr float kCloseCrossScale = 0.6f;
constexpr float kTextButtonSize = 30.f;
const Color3B kPressedText(150, 150, 150);

// The profile.
const char* const kPictureFile = "userImage.jpg";
const char* const kPlaceholderPicture = "placeHolderDP.png";
constexpr float kPictureWidth = 120.f;
constexpr float kNameSize = 36.f;
constexpr float kRankSize = 28.f;
constexpr float kRankGap = 1.1f;
constexpr float kProfileButtonScale = 0.8f;

// The forms: each box is 0.47 x 0.1 of the window.
constexpr float kBoxWidth = 0.47f;
constexpr float kBoxHeight = 0.1f;
constexpr float kBoxFontSize = 34.f;

constexpr int kTextRegistrationTitle = 61;
constexpr int kTextBadEmail = 71;
constexpr int kTextBadPassword = 72;
constexpr int kTextBadDisplayName = 73;
constexpr int kTextShortPassword = 74;
constexpr int kTextWorldRank = 70;
constexpr std::size_t kShortestPassword = 6;

constexpr float kLogoutSeconds = 1.0f;
// What the device says when it has no id or token of its own to give.
const char* const kNoPushId = "pushNotPermitted";
const char* const kPlatformWord = "IOS";

GameManager* manager() { return GameManager::sharedGameManager(); }
Size window() { return engine::Director::sharedDirector()->getWinSize(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }

// The stored device value, or the word that stands for none.
engine::String* deviceValue(const char* key) {
    const std::string value = store()->getStringForKey(key);
    return engine::String::create(value.empty() ? kNoPushId : value);
}

// A form box: the name bar stretched under white text, the return key "done".
engine::EditBox* formBox(const char* placeholder, const Point& position, int tag, engine::EditBoxDelegate* delegate) {
    const Size win = window();
    engine::EditBox* box = engine::EditBox::create(Size(kBoxWidth * win.width, kBoxHeight * win.height),
                                                   engine::NineSliceSprite::create("nameBarReg.png"));
    const std::string font = manager()->getCurrentFont();
    const float size = static_cast<float>(static_cast<int>(scaleX4 * kBoxFontSize));
    box->setPosition(position);
    box->setFont(font, size);
    box->setFontColor(Color3B::white());
    box->setPlaceholderFont(font, size);
    box->setPlaceholderFontColor(Color3B::white());
    box->setPlaceHolder(placeholder);
    box->setReturnKeyStyle(engine::ReturnKeyStyle::Done);
    box->setDelegate(delegate);
    box->setTag(tag);
    return box;
}

// Empty, or the placeholder typed in by hand: nothing was given.
bool isGiven(const std::string& text, const char* placeholder) { return !text.empty() && text != placeholder; }

}  // namespace

UserRegistrationLayer* UserRegistrationLayer::create() { return engine::createAutoreleased<UserRegistrationLayer>(); }

UserRegistrationLayer::~UserRegistrationLayer() {
    if (observing) engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool UserRegistrationLayer::holds(const engine::Node* node) const {
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (up == this) return true;
    }
    return false;
}

bool UserRegistrationLayer::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    const Size win = window();

    popupBackground = engine::Sprite::createOrEmpty("userScreenBG.png");
    popupBackground->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    popupBackground->setScaleX(scaleX4);
    popupBackground->setScaleY(scaleY4);
    popupBackground->setTag(kBackgroundTag);
    addChild(popupBackground.get());
    addCloseCross();

    if (manager()->userLoggedIN()) {
        observeFriendReplies();
        buildProfilePage();
    } else {
        buildWelcomePage();
    }
    return true;
}

void UserRegistrationLayer::addCloseCross() {
    const Size frame = popupBackground->getContentSize();
    engine::MenuItemSprite* cross = engine::MenuItemSprite::create(engine::Sprite::createOrEmpty("cross.png"),
                                                                   engine::Sprite::createOrEmpty("cross.png"), this,
                                                                   &UserRegistrationLayer::closeButtonCallback);
    cross->setPosition(Point(0.96f * frame.width, 0.96f * frame.height));
    cross->setScale(kCloseCrossScale);
    popupBackground->addChild(account::buttonMenu({cross}), kCloseCrossZOrder);
}

void UserRegistrationLayer::observeFriendReplies() {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &UserRegistrationLayer::recievedFriendsForUser, "friends/list_");
    centre->addObserver(this, &UserRegistrationLayer::searchFriendsResponse, "search/usersByDispName");
    centre->addObserver(this, &UserRegistrationLayer::inviteSent, "friends/update");
    observing = true;
}

// ---- the welcome page -------------------------------------------------------------------

void UserRegistrationLayer::buildWelcomePage() {
    const Size win = window();
    welcomePage = account::transparentPage(win);
    welcomePage->setPosition(Point(0, 0));
    addChild(welcomePage.get());

    const engine::MenuItem::Callback callback = pageButtons();
    engine::MenuItemSprite* email = account::pictureButton("emailConnect.png", account::HeldLook::Smaller, callback);
    email->setPosition(Point(0.5f * win.width, 0.435f * win.height));
    engine::MenuItemSprite* social =
        account::pictureButton("facebookConnect.png", account::HeldLook::Smaller, callback);
    social->setPosition(Point(0.5f * win.width, 0.565f * win.height));
    engine::MenuItemSprite* joinNow =
        account::textButton("Join Now", kTextButtonSize, Color3B::white(), kPressedText, callback);
    joinNow->setAnchorPoint(Point(1.05f, 0.5f));
    email->setTag(kEmailConnect);
    social->setTag(kSocialConnect);
    joinNow->setTag(kJoinNow);
    for (engine::MenuItemSprite* item : {email, social, joinNow}) {
        item->setScaleX(scaleX4);
        item->setScaleY(scaleY4);
    }
    // Right-aligned under the social button's right end.
    joinNow->setPosition(Point(social->getPositionX() + 0.5f * social->boundingBox().size.width, 0.35f * win.height));
    welcomePage->addChild(account::buttonMenu({email, social, joinNow}), kButtonsZOrder);
}

void UserRegistrationLayer::backToWelcome(engine::RefPtr<engine::ColourLayer>& page) {
    if (engine::ColourLayer* shown = present(page)) {
        shown->removeAllChildren();
        shown->removeFromParentAndCleanup(true);
    }
    page.reset();
    if (engine::ColourLayer* welcome = present(welcomePage)) welcome->setVisible(true);
}

// ---- the profile ---------------------------------------------------------------------------

void UserRegistrationLayer::buildProfilePage() {
    const Size frame = popupBackground->getContentSize();
    const auto at = [&](float fx, float fy) { return Point(fx * frame.width, fy * frame.height); };
    GameManager* gm = manager();
    const std::string font = gm->getCurrentFont();

    profilePage = account::transparentPage(frame);
    profilePage->setPosition(Point(0, 0));
    popupBackground->addChild(profilePage.get());

    engine::Sprite* background = engine::Sprite::createOrEmpty("userScreenBG.png");
    background->setPosition(at(0.5f, 0.5f));
    profilePage->addChild(background, 0, kBackgroundTag);

    // The downloaded picture, or the placeholder while there is none that loads.
    const std::string picturePath = engine::FileUtils::sharedFileUtils()->getWritablePath() + kPictureFile;
    engine::Texture2D* downloaded = engine::TextureCache::shared().addImage(picturePath);
    engine::Sprite* picture =
        downloaded ? engine::Sprite::createWithTexture(downloaded) : engine::Sprite::createOrEmpty(kPlaceholderPicture);
    picture->setPosition(at(0.29f, 0.64f));
    const float pictureWidth = picture->getContentSize().width;
    if (pictureWidth > 0) picture->setScale(kPictureWidth / pictureWidth);
    profilePage->addChild(picture, 0, tagUserLayerProfilePicture);

    engine::Sprite* mask = engine::Sprite::createOrEmpty("userScreenBGMask.png");
    mask->setPosition(at(0.5f, 0.5f));
    profilePage->addChild(mask, 0, kBackgroundTag);

    engine::Label* name = engine::Label::create(gm->getCurrentUser()->getString(), font, kNameSize);
    name->setAnchorPoint(Point(0, 0.5f));
    name->setPosition(at(0.4f, 0.7f));
    profilePage->addChild(name);

    engine::Label* caption = engine::Label::create(localizedText(kTextWorldRank)->getString(), font, kRankSize);
    caption->setAnchorPoint(Point(0, 0.5f));
    caption->setPosition(at(0.4f, 0.6f));
    profilePage->addChild(caption);

    engine::Label* rank = engine::Label::create(store()->getStringForKey("zombieRank"), font, kRankSize);
    rank->setAnchorPoint(Point(0, 0.5f));
    rank->setPosition(
        Point(caption->getPositionX() + kRankGap * caption->getContentSize().width, caption->getPositionY()));
    profilePage->addChild(rank);

    const engine::MenuItem::Callback callback = pageButtons();
    engine::MenuItemSprite* logout =
        account::yellowButton("Logout", kLogout, kProfileButtonScale, kProfileButtonScale, callback);
    logout->setPosition(at(0.65f, 0.25f));
    engine::MenuItemSprite* friends =
        account::yellowButton("Friends", kFriends, kProfileButtonScale, kProfileButtonScale, callback);
    friends->setPosition(at(0.35f, 0.25f));
    engine::Menu* menu = account::buttonMenu({logout, friends});
    // Only requests pending when the page is built: one that comes later waits for the next opening.
    if (pendingNotifcations >= 1) {
        engine::MenuItemSprite* requests =
            account::textButton("Notifications", kTextButtonSize, Color3B::white(), kPressedText, callback);
        requests->setPosition(at(0.5f, 0.15f));
        requests->setTag(kNotifications);
        menu->addChild(requests);
    }
    profilePage->addChild(menu, kButtonsZOrder);
}

// ---- the forms -------------------------------------------------------------------------------

void UserRegistrationLayer::buildForm(bool signUp) {
    const Size win = window();
    formPage = account::transparentPage(win);
    formPage->setPosition(Point(0, 0));
    formPage->setVisible(false);
    addChild(formPage.get());

    emailBox = formBox("Email", Point(0.5f * win.width, 0.68f * win.height), 1, this);
    emailBox->setKeyboardKind(engine::KeyboardKind::EmailAddress);
    emailBox->setInputFlag(engine::InputFlag::Sensitive);
    formPage->addChild(emailBox.get());
    passwordBox = formBox("Password", Point(0.5f * win.width, 0.55f * win.height), 2, this);
    passwordBox->setInputFlag(engine::InputFlag::Password);
    formPage->addChild(passwordBox.get());
    if (signUp) {
        displayNameBox = formBox("Display Name", Point(0.5f * win.width, 0.42f * win.height), 3, this);
        displayNameBox->setInputFlag(engine::InputFlag::InitialCapsAllCharacters);
        formPage->addChild(displayNameBox.get());
    }

    const engine::MenuItem::Callback callback = pageButtons();
    engine::MenuItemSprite* send = signUp ? account::yellowButton("Register", kRegister, scaleX4, scaleY4, callback)
                                          : account::yellowButton("Sign In", kSignIn, scaleX4, scaleY4, callback);
    send->setPosition(Point(0.62f * win.width, 0.28f * win.height));
    engine::MenuItemSprite* back = account::yellowButton("Back", kFormBack, scaleX4, scaleY4, callback);
    back->setPosition(Point(0.38f * win.width, 0.28f * win.height));
    formPage->addChild(account::buttonMenu({send, back}), kButtonsZOrder);

    if (engine::ColourLayer* welcome = present(welcomePage)) welcome->setVisible(false);
    formPage->setVisible(true);
}

// ---- the buttons -------------------------------------------------------------------------------

void UserRegistrationLayer::buttonCallBack(engine::Ref* sender) {
    auto* button = engine::dynamicCast<engine::Node>(sender);
    if (!button) return;
    GameManager* gm = manager();
    switch (button->getTag()) {
        case kJoinNow:
            buildTermsPage();
            break;
        case kEmailConnect:
            gm->flurryLogEvents("User Registration: Sign In clicked on main popup");
            buildForm(false);
            break;
        case kSocialConnect:
            gm->playSoundEffect("button_click_01.mp3");
            gm->flurryLogEvents("User Registration: Facebook button Clicked");
            break;
        case kTermsCancel:
            gm->flurryLogEvents("EULA: Back Clicked");
            backToWelcome(termsPage);
            break;
        case kTermsAccept:
            gm->flurryLogEvents("EULA: Accept Clicked");
            backToWelcome(termsPage);
            gm->flurryLogEvents("User Registration: Sign Up button Clicked");
            buildForm(true);
            break;
        case kFormBack:
            gm->flurryLogEvents("User Registration: Back Clicked");
            backToWelcome(formPage);
            break;
        case kRegister:
            registerUser();
            break;
        case kSignIn:
            signIn();
            break;
        case kLogout:
            logout();
            break;
        case kFriends:
            buildFriendsPage();
            break;
        case kNotifications:
            buildRequestsPage();
            break;
        default:
            break;
    }
}

engine::MenuItem::Callback UserRegistrationLayer::pageButtons() {
    return [this](engine::Ref* sender) { buttonCallBack(sender); };
}

void UserRegistrationLayer::showRegistrationMessage(int textId) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, this, localizedText(textId),
                         localizedText(kTextRegistrationTitle));
}

void UserRegistrationLayer::showWaitingPopup() {
    manager()->showPopUp(GameManager::kPopUpMessageBox, this, nullptr, nullptr);
}

// The texts are taken as typed; the first check that fails is the one reported.
void UserRegistrationLayer::registerUser() {
    GameManager* gm = manager();
    gm->flurryLogEvents("User Registration: Register Button Clicked");
    engine::EditBox* emailField = present(emailBox);
    engine::EditBox* passwordField = present(passwordBox);
    engine::EditBox* nameField = present(displayNameBox);
    if (!emailField || !passwordField || !nameField) return;
    const std::string email = emailField->getText();
    const std::string password = passwordField->getText();
    const std::string name = nameField->getText();

    if (!findAndReplace(email, "@", "") || !findAndReplace(email, ".", "") || !isGiven(email, "Email")) {
        showRegistrationMessage(kTextBadEmail);
        return;
    }
    if (!isGiven(password, "Password")) {
        showRegistrationMessage(kTextBadPassword);
        return;
    }
    if (!isGiven(name, "Display Name")) {
        showRegistrationMessage(kTextBadDisplayName);
        return;
    }
    if (password.size() < kShortestPassword) {
        showRegistrationMessage(kTextShortPassword);
        return;
    }
    gm->callWebApi("user/signup", GameManager::kPost,
                   account::dataBody({engine::String::create(email), engine::String::create(password),
                                      engine::String::create(name), deviceValue("deviceID"),
                                      engine::String::create(kPlatformWord), deviceValue("deviceToken")}),
                   nullptr);
    showWaitingPopup();
}

void UserRegistrationLayer::signIn() {
    GameManager* gm = manager();
    gm->flurryLogEvents("User Registration: Sign In Request Sent");
    engine::EditBox* emailField = present(emailBox);
    engine::EditBox* passwordField = present(passwordBox);
    if (!emailField || !passwordField) return;
    gm->callWebApi("user/signin", GameManager::kPost,
                   account::dataBody({engine::String::create(emailField->getText()),
                                      engine::String::create(passwordField->getText()), deviceValue("deviceID"),
                                      engine::String::create(kPlatformWord), deviceValue("deviceToken")}),
                   gm->getAccessTokenHeader());
    showWaitingPopup();
}

// Signed out here at once, whatever the server says; the ids, token and name stay stored.
void UserRegistrationLayer::logout() {
    GameManager* gm = manager();
    gm->flurryLogEvents("User Logged Out");
    showWaitingPopup();
    store()->setStringForKey("loggedIN", "");
    store()->flush();
    loggedIn = 0;
    // The guest's achievements and totals are the ones in play from now on.
    gm->loadAcheivements();
    loadLifetimeCounters();
    scheduleOnce(&UserRegistrationLayer::closeAfterLogout, kLogoutSeconds);
    gm->callWebApi(
        "user/signout", GameManager::kPost,
        account::dataBody({deviceValue("deviceID"), engine::String::create(kPlatformWord), deviceValue("deviceToken")}),
        gm->getAccessTokenHeader());
}

void UserRegistrationLayer::closeAfterLogout(float) { closeButtonCallback(nullptr); }

// ---- closing ------------------------------------------------------------------------------------

void UserRegistrationLayer::closeButtonCallback(engine::Ref*) {
    if (observing) {
        engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
        centre->removeObserver(this, "friends/list_");
        centre->removeObserver(this, "search/usersByDispName");
        centre->removeObserver(this, "friends/update");
        observing = false;
    }
    engine::Node* parent = getParent();
    if (!parent) return;

    engine::Node* buttons = parent->getChildByTag(tagMainMenu);
    auto* menu = dynamic_cast<engine::Menu*>(buttons);
    if (menu && !menu->isEnabled()) {
        manager()->increaseVolumeTo(1.0f);
        menu->setEnabled(true);
        menu->runAction(engine::TintTo::create(0.01f, 255, 255, 255));
        for (int tag : {tagMenuBackdrop, tagMenuTitle, tagMenuLogo}) {
            if (engine::Node* picture = parent->getChildByTag(tag)) {
                picture->runAction(engine::TintTo::create(0.01f, 255, 255, 255));
            }
        }
    }
    unscheduleAllSelectors();
    removeAllChildren();
    if (auto* mainMenuLayer = dynamic_cast<MainMenuScene*>(parent)) mainMenuLayer->setUserName();
    removeFromParentAndCleanup(true);
}

bool UserRegistrationLayer::findAndReplace(const std::string& text, const std::string& find, const std::string&) {
    return text.find(find) != std::string::npos;
}
