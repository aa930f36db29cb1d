// The account popup's signed-in pages: the friends list with its search, the
// pending friend requests, and the friend requests sent from them.

#include <string>
#include <vector>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/LabelFit.h"
#include "Classes/services/ServerReply.h"
#include "Classes/store_account/AccountWidgets.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"

namespace {

using engine::Color3B;
using engine::Point;
using engine::Size;

// Logged for an unsuccessful or misshapen reply of either the friends list or the search; the
// player sees "No Friends" or "No Result Found" instead.
const char* const kReplyError = "RESP RECEIVED with error";
constexpr int kButtonsZOrder = 123;
// The friends list is added to the page only when its reply comes, which can be after the player
// has begun to type. This order keeps an already open sheet above that later list.
constexpr int kSheetZOrder = 1000;
// The pause in typing that starts a search. With changes at 0 s and 2 s, the search runs at 5 s,
// not at 3 s, because the second change restarts the wait.
constexpr float kSearchSeconds = 3.0f;
constexpr int kSearchBoxTag = 1;
constexpr float kSearchBoxFontSize = 26.f;
constexpr float kMessageSize = 24.f;
constexpr float kRowButtonSize = 16.f;
constexpr float kSmallIconScale = 0.1f;
// A long name is drawn smaller to end this far before its row's button.
constexpr float kNameGap = 10.f;

const Color3B kOnline(0, 255, 0);
const Color3B kOffline(125, 125, 125);
const Color3B kInviteYellow(224, 225, 0);
const Color3B kHeldText(150, 150, 150);
const Color3B kHeldAnswer(224, 225, 150);
const Color3B kGreen(0, 255, 0);
const Color3B kRed(255, 0, 0);
const Color3B kSheetCross(100, 100, 100);
const engine::Color4B kSheetColour(225, 225, 225, 255);
const engine::Color4B kSeeThrough(0, 0, 0, 0);

// How many search results the server may send.
constexpr int kSearchResults = 200;
// Sent as the two values of the friends request, start first and then count: {0, 500}.
constexpr int kFriendsFrom = 0;
constexpr int kFriendsCount = 500;

// Numbers of texts for localizedText(), used by the two message popups at the end of the requests
// section.
constexpr int kTextAlert = 75;
constexpr int kTextRequestSent = 76;
constexpr int kTextComingSoon = 68;
constexpr int kTextFeature = 69;

GameManager* manager() { return GameManager::sharedGameManager(); }
Size window() { return engine::Director::sharedDirector()->getWinSize(); }
std::string currentFont() { return manager()->getCurrentFont(); }

// The gap between the rows of every list: one point of the uniform scale.
float rowGap(std::size_t) { return static_cast<float>(static_cast<int>(scaleY4)); }

// Both gradient colours have zero alpha, so the row draws nothing itself; it serves as a sized
// container whose width and height the list helpers and the row's children are laid out against.
engine::GradientLayer* transparentRow(const Size& size) {
    engine::GradientLayer* row = engine::GradientLayer::create(kSeeThrough, kSeeThrough);
    row->changeWidthAndHeight(size.width, size.height);
    return row;
}

// The font size stays at 24 and the node is scaled instead, unlike the row labels, which put
// scaleX4 into their font size. Scaling this size as well would apply the factor twice.
engine::Label* messageLabel(const char* text, const Point& position) {
    engine::Label* label = engine::Label::create(text, currentFont(), kMessageSize);
    label->setScale(scaleX4);
    label->setPosition(position);
    return label;
}

// A player of a reply: [id (a number), name (a text), ...]. Rows of another shape are skipped.
struct Player {
    int id = 0;
    std::string name;
};

// Writes to `player` only once both fields have the right type, so a false result leaves it
// untouched. The id must be a number, because it later becomes a button's tag.
bool readPlayer(engine::Ref* record, Player* player) {
    auto* id = engine::dynamicCast<engine::Number>(elementAt(record, 0));
    auto* name = engine::dynamicCast<engine::String>(elementAt(record, 1));
    if (!id || !name) return false;
    player->id = id->intValue();
    player->name = name->getString();
    return true;
}

// A friendship record: [..., online (1 when online), friendship flag]; false for a record too short.
struct Friendship {
    bool online = false;
    bool chat = false;
};

// Both elements must be there, but a wrong type is not a failure: it reads as offline or as no
// chat. The flag is accepted as a boolean or as a number, so elements 3 and 4 of 1 and true give
// online with chat, while 0 and 0 give neither.
bool readFriendship(engine::Ref* record, Friendship* friendship) {
    engine::Ref* online = elementAt(record, 3);
    engine::Ref* flag = elementAt(record, 4);
    if (!online || !flag) return false;
    auto* onlineNumber = engine::dynamicCast<engine::Number>(online);
    friendship->online = onlineNumber && onlineNumber->intValue() == 1;
    auto* flagBoolean = engine::dynamicCast<engine::Boolean>(flag);
    auto* flagNumber = engine::dynamicCast<engine::Number>(flag);
    friendship->chat = flagBoolean ? flagBoolean->getValue() : flagNumber && flagNumber->intValue() != 0;
    return true;
}

// The relation of a search result to the player; "" when the row has none.
std::string relationOf(engine::Ref* record) {
    // Four codes matter to searchFriendsResponse: "FRD" and "INV" leave the player out of the
    // results, "ADD" gives an Invite button and "ACC" an Accept button. With another code or none,
    // the name is shown without a button.
    auto* code = engine::dynamicCast<engine::String>(elementAt(record, 10));
    return code ? code->getString() : std::string();
}

}  // namespace

// Null when the parent is missing or is another kind of node, so callers must test the result
// before use.
MainMenuScene* UserRegistrationLayer::mainMenu() const { return dynamic_cast<MainMenuScene*>(getParent()); }

// ---- the friends page --------------------------------------------------------------------------

void UserRegistrationLayer::buildFriendsPage() {
    // The page is built with a spinner and no rows. recievedFriendsForUser later takes the spinner
    // away and adds either the list or a message.
    GameManager* gm = manager();
    gm->flurryLogEvents("Friends List Layer");
    if (engine::ColourLayer* profile = present(profilePage)) profile->setVisible(false);
    const Size win = window();

    friendsPage = account::transparentPage(win);
    friendsPage->setPosition(Point(0, 0));
    addChild(friendsPage.get());

    emailBox = engine::EditBox::create(Size(0.4f * win.width, 0.1f * win.height),
                                       engine::NineSliceSprite::create("nameBarReg.png"));
    // Cut down to a whole number of points: a scaleX4 of 1.3 gives 33.8, which becomes 33.
    const float fontSize = static_cast<float>(static_cast<int>(scaleX4 * kSearchBoxFontSize));
    emailBox->setPosition(Point(0.5f * win.width, 0.68f * win.height));
    emailBox->setFont(currentFont(), fontSize);
    emailBox->setFontColor(Color3B::white());
    emailBox->setPlaceholderFont(currentFont(), fontSize);
    emailBox->setPlaceholderFontColor(Color3B::white());
    emailBox->setPlaceHolder("Search Friends");
    emailBox->setKeyboardKind(engine::KeyboardKind::EmailAddress);
    emailBox->setReturnKeyStyle(engine::ReturnKeyStyle::Done);
    emailBox->setInputFlag(engine::InputFlag::Sensitive);
    // Makes this layer receive editBoxTextChanged and editBoxReturn, the two places where a search
    // begins.
    emailBox->setDelegate(this);
    emailBox->setTag(kSearchBoxTag);
    friendsPage->addChild(emailBox.get());

    // The tag is how the reply finds the spinner again. The search sheet uses the same tag for its
    // own spinner, which is no clash because that one is a child of the sheet and not of the page.
    engine::Sprite* loader = account::spinningLoader(Point(0.5f * win.width, 0.5f * win.height), scaleX4);
    friendsPage->addChild(loader, 0, tagUserLayerSearchLoader);

    gm->callWebApi("friends/list_", GameManager::kPost,
                   account::dataBody({engine::Number::create(kFriendsFrom), engine::Number::create(kFriendsCount)}),
                   gm->getAccessTokenHeader());
}

void UserRegistrationLayer::showNoFriends() {
    const Size win = window();
    if (engine::ColourLayer* page = present(friendsPage)) {
        page->addChild(messageLabel("No Friends\nSearch Now", Point(0.5f * win.width, 0.5f * win.height)));
    }
}

// A reply of the wrong shape counts as unsuccessful; a row of the wrong shape is skipped.
void UserRegistrationLayer::recievedFriendsForUser(engine::Ref* object) {
    // The page may have gone by the time the reply comes; there is then nothing to fill. Otherwise
    // the spinner goes first, whatever the reply turns out to be, so a failed one does not leave
    // it turning.
    engine::ColourLayer* page = present(friendsPage);
    if (!page) return;
    page->removeChildByTag(tagUserLayerSearchLoader);

    auto* payload = engine::dynamicCast<engine::Dictionary>(successfulPayload(object));
    // Two parallel arrays: entry i of "prof" and entry i of "frds" describe the same friend. Both
    // are needed, and sorting or filtering one alone would pair names with the wrong status.
    auto* profiles = payload ? engine::dynamicCast<engine::Array>(payload->objectForKey("prof")) : nullptr;
    auto* friendships = payload ? engine::dynamicCast<engine::Array>(payload->objectForKey("frds")) : nullptr;
    if (!profiles || !friendships) {
        engine::log("%s", kReplyError);
        showNoFriends();
        return;
    }
    if (!page->isVisible()) return;

    engine::EditBox* box = present(emailBox);
    // Row and list sizes are taken from the search box, so the rows stay in proportion to it.
    // Without a box the size is zero.
    const Size boxSize = box ? box->boundingBox().size : Size();
    const Size rowSize(0.9f * boxSize.width, boxSize.height);
    std::vector<engine::Node*> rows;
    // Counts down with an unsigned index: the test compares before it decrements, so 3 records
    // give 2, 1, 0, and none ends the loop at once. The shorter array sets the limit, so 5
    // profiles with 3 friendships are read as 3 pairs. Rows are collected last record first
    // because stackBottomUp is given them from the bottom.
    for (std::size_t i = std::min(profiles->count(), friendships->count()); i-- > 0;) {
        Player player;
        Friendship friendship;
        if (!readPlayer(profiles->objectAtIndex(i), &player) ||
            !readFriendship(friendships->objectAtIndex(i), &friendship)) {
            continue;
        }
        engine::GradientLayer* row = transparentRow(rowSize);

        engine::Sprite* mark = engine::Sprite::createOrEmpty("onlineStatus.png");
        mark->setAnchorPoint(Point(0, 0.5f));
        mark->setPosition(Point(2 * scaleX, 45 * scaleY));
        mark->setScale(scaleX4 * 0.2f);
        mark->setColor(friendship.online ? kOnline : kOffline);
        row->addChild(mark);

        engine::Label* name = engine::Label::create(player.name, currentFont(), scaleX4 * 30);
        name->setAnchorPoint(Point(0, 0.5f));
        // The mark's bounding box is read after setScale, so the name starts beyond the picture as
        // drawn and not beyond its full-size width.
        name->setPosition(Point(mark->boundingBox().size.width + kNameGap * scaleX, 45 * scaleY));
        row->addChild(name);

        // Both kinds of button share this callback, so chat and invite lead to the same "coming
        // soon" popup; only their look and placing differ.
        const engine::MenuItem::Callback invite = [this](engine::Ref* sender) { inviteUserOnHD(sender); };
        engine::MenuItemSprite* button = nullptr;
        if (friendship.chat) {
            button = account::pictureButton("chatIcon.png", account::HeldLook::Darker, invite);
            // An anchor beyond 1 moves the button left of the point it is placed at. Here 1.5
            // leaves half a button's width free at the row's right end: a button 40 wide in a row
            // of 500 covers 440 to 480.
            button->setAnchorPoint(Point(1.5f, 0.5f));
            button->setScaleX(scaleX4 * kSmallIconScale);
            button->setScaleY(scaleY4 * kSmallIconScale);
        } else {
            button = account::textButton("Invite to \n Harrowdale", scaleX4 * kRowButtonSize, kInviteYellow, kHeldText,
                                         invite);
            button->setAnchorPoint(Point(1, 0.5f));
        }
        button->setPosition(Point(rowSize.width, name->getPositionY()));
        button->setTag(player.id);
        row->addChild(account::buttonMenu({button}), kButtonsZOrder);
        // Must come after the button's scale, anchor and position are set, since its left edge
        // sets the limit. With scaleX at 1, a left edge at 380 and a name starting at 40, the name
        // may be 380 - 40 - 10 = 330 wide.
        fitToWidth(name, button->boundingBox().getMinX() - name->getPositionX() - kNameGap * scaleX);
        rows.push_back(row);
    }
    if (rows.empty()) {
        showNoFriends();
        return;
    }

    const Size pageSize = page->getContentSize();
    const Size frame = popupBackground->boundingBox().size;
    // 0.45 is half of the rows' 0.9 of the box width, so the rows are centred on the search box's
    // position.
    const Point at(box ? box->getPositionX() - 0.45f * boxSize.width : 0.f,
                   popupBackground->getPositionY() - 0.37f * frame.height);
    engine::ScrollView* list =
        account::verticalList(at, 0.3f * pageSize.height, this, Size(0.44f * pageSize.width, 0.3f * pageSize.height),
                              Size(0.46f * pageSize.width, 0.32f * pageSize.height));
    page->addChild(list);
    // Kept so that setFriendsListTouchable can reach the rows when a search sheet opens or closes.
    friendsList = list;
    const float top = account::stackBottomUp(list->getContainer(), rows, 2.f, rowGap);
    account::fitList(list, 0.4f * frame.width, top, 0.1f * pageSize.height, 0.f,
                     0.5f * popupBackground->getContentSize().height);
    // A sheet opened before this reply found no list to switch off, so the new list is switched
    // off here. Otherwise its rows would take touches under the sheet.
    if (present(searchSheet)) setFriendsListTouchable(false);
}

// ---- the search --------------------------------------------------------------------------------

bool UserRegistrationLayer::searchBoxActive(engine::EditBox* box) const {
    // The box must be the page's own current one and the page must be showing; changes from
    // another box or on a hidden page start no search.
    engine::ColourLayer* page = present(friendsPage);
    return page && page->isVisible() && box && box == present(emailBox);
}

// Each change starts the wait again and opens a fresh sheet over the old one's place.
void UserRegistrationLayer::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    if (!searchBoxActive(box)) return;
    // The earlier timer is removed before a new one is set, which is what makes the wait restart
    // instead of running on from the first change.
    unschedule(&UserRegistrationLayer::searchForFriends);
    scheduleOnce(&UserRegistrationLayer::searchForFriends, kSearchSeconds);
    openSearchSheet();
}

void UserRegistrationLayer::editBoxReturn(engine::EditBox* box) {
    if (!searchBoxActive(box)) return;
    // Done searches at once, so the waiting timer is removed first; left in place, it would send
    // the same search a second time.
    unschedule(&UserRegistrationLayer::searchForFriends);
    searchForFriends(0);
}

void UserRegistrationLayer::openSearchSheet() {
    engine::ColourLayer* page = present(friendsPage);
    engine::EditBox* box = present(emailBox);
    if (!page || !box) return;
    // The old sheet goes with its results, cross and spinner, so two sheets never lie on top of
    // each other and replies find a spinner by tag only in the current one.
    if (engine::ColourLayer* old = present(searchSheet)) {
        old->removeAllChildren();
        old->removeFromParentAndCleanup(true);
    }
    const Size boxSize = box->boundingBox().size;
    const Size frame = popupBackground->boundingBox().size;
    searchSheet = engine::ColourLayer::create(kSheetColour, 0.95f * box->getContentSize().width, 0.6f * frame.height);
    const Size sheetSize = searchSheet->getContentSize();
    // Hangs the sheet under the box: 0.475 is half of its 0.95 width, which centres it, and taking
    // off half the box height and then the sheet's own height puts its top edge at the box's lower
    // edge. A box at y 400 and 60 high, with a sheet 200 high, gives 400 - 30 - 200 = 170.
    searchSheet->setPosition(Point(box->getPositionX() - 0.475f * boxSize.width,
                                   box->getPositionY() - 0.5f * boxSize.height - sheetSize.height));
    page->addChild(searchSheet.get(), kSheetZOrder, tagUserLayerSearchSheet);

    searchSheet->addChild(account::spinningLoader(Point(0.5f * sheetSize.width, 0.5f * sheetSize.height), scaleX4), 0,
                          tagUserLayerSearchLoader);
    addSearchSheetCross();
    setFriendsListTouchable(false);
}

// Scrolling and the row buttons are switched separately, because a menu takes touches of its own.
// Only menus that are direct children of a row are found, so a button nested deeper would stay
// live under the sheet.
void UserRegistrationLayer::setFriendsListTouchable(bool touchable) {
    engine::ScrollView* list = present(friendsList);
    if (!list) return;
    list->setTouchEnabled(touchable);
    for (engine::Node* row : list->getContainer()->getChildren()) {
        for (engine::Node* child : row->getChildren()) {
            if (auto* buttons = dynamic_cast<engine::Menu*>(child)) buttons->setEnabled(touchable);
        }
    }
}

void UserRegistrationLayer::addSearchSheetCross() {
    engine::ColourLayer* sheet = present(searchSheet);
    if (!sheet) return;
    const Size sheetSize = sheet->getContentSize();
    engine::MenuItemSprite* cross = account::pictureButton("crossSearchIcon.png", account::HeldLook::Darker,
                                                           [this](engine::Ref* sender) { closeSearchSheet(sender); });
    cross->setColor(kSheetCross);
    cross->setAnchorPoint(Point(1, 1));
    cross->setPosition(Point(sheetSize.width, sheetSize.height));
    cross->setScaleX(scaleX4 * kSmallIconScale);
    cross->setScaleY(scaleY4 * kSmallIconScale);
    sheet->addChild(account::buttonMenu({cross}));
}

// The counterpart of openSearchSheet, reached by the cross and by a search with an empty box. The
// sheet reference is cleared, so a search reply that comes afterwards finds no sheet and adds
// nothing; then the friends list gets its touches back.
void UserRegistrationLayer::dropSearchSheet() {
    engine::ColourLayer* sheet = present(searchSheet);
    if (!sheet) return;
    sheet->setVisible(false);
    sheet->removeAllChildren();
    sheet->removeFromParentAndCleanup(true);
    searchSheet.reset();
    if (engine::EditBox* box = present(emailBox)) box->setText("");
    setFriendsListTouchable(true);
}

// Runs from the timer or directly from editBoxReturn; the elapsed time is not used. An empty box
// closes the sheet instead of asking the server, so clearing the text brings the friends list back
// into use.
void UserRegistrationLayer::searchForFriends(float) {
    engine::EditBox* box = present(emailBox);
    if (!box) return;
    if (box->getText().empty()) {
        dropSearchSheet();
        return;
    }
    GameManager* gm = manager();
    // The body holds the result limit first and then the text as typed. The open sheet keeps its
    // spinner until searchFriendsResponse removes it.
    gm->callWebApi("search/usersByDispName", GameManager::kPost,
                   account::dataBody({engine::Number::create(kSearchResults), engine::String::create(box->getText())}),
                   gm->getAccessTokenHeader());
}

// A pending search still runs when its time comes, on the emptied box, and sends nothing.
void UserRegistrationLayer::closeSearchSheet(engine::Ref*) { dropSearchSheet(); }

// A reply of the wrong shape counts as unsuccessful; a row of the wrong shape is skipped.
void UserRegistrationLayer::searchFriendsResponse(engine::Ref* object) {
    // The sheet may have been closed while the search was under way. Sizes then fall back to zero,
    // and each use of the sheet below is guarded or comes after the return for a missing one.
    engine::ColourLayer* sheet = present(searchSheet);
    if (sheet) sheet->removeChildByTag(tagUserLayerSearchLoader);
    const Size sheetSize = sheet ? sheet->getContentSize() : Size();
    const Point centre(0.5f * sheetSize.width, 0.5f * sheetSize.height);

    auto* users = engine::dynamicCast<engine::Array>(successfulPayload(object));
    if (!users) {
        engine::log("%s", kReplyError);
        if (sheet) sheet->addChild(messageLabel("No Result Found", centre));
        return;
    }
    if (!sheet || !sheet->isVisible()) return;

    // Clearing also removes the cross, so it is put back at once, before the empty-result return;
    // the player can then close the sheet whatever was found.
    sheet->removeAllChildren();
    addSearchSheetCross();
    if (users->count() == 0) {
        sheet->addChild(messageLabel("No Result Found", centre));
        return;
    }

    engine::EditBox* box = present(emailBox);
    const Size boxSize = box ? box->boundingBox().size : Size();
    const Size rowSize(0.9f * boxSize.width, 0.7f * boxSize.height);
    std::vector<engine::Node*> rows;
    for (std::size_t i = users->count(); i-- > 0;) {
        engine::Ref* record = users->objectAtIndex(i);
        Player player;
        const std::string relation = relationOf(record);
        // Players already related by "FRD" or "INV" are left out here, so the list can hold fewer
        // rows than the reply has records.
        if (!readPlayer(record, &player) || relation == "FRD" || relation == "INV") continue;
        engine::GradientLayer* row = transparentRow(rowSize);

        engine::Label* name = engine::Label::create(player.name, currentFont(), scaleX4 * 24);
        name->setColor(Color3B::black());
        name->setAnchorPoint(Point(0, 0));
        name->setPosition(Point(0, 0));
        row->addChild(name);

        engine::MenuItemSprite* answer = nullptr;
        if (relation == "ADD") {
            answer = account::textButton("Invite", scaleX4 * kRowButtonSize, kRed, kHeldAnswer,
                                         [this](engine::Ref* sender) { addFriendAPICall(sender); });
            // With anchor 2 the button ends one full width before the row's end: 80 wide in a row
            // of 500, it covers 340 to 420. The Accept button's 1.75 leaves three quarters of its
            // width instead.
            answer->setAnchorPoint(Point(2, 0));
        } else if (relation == "ACC") {
            answer = account::textButton("Accept", scaleX4 * kRowButtonSize, kGreen, kHeldAnswer,
                                         [this](engine::Ref* sender) { acceptFriendAPICall(sender); });
            answer->setAnchorPoint(Point(1.75f, 0));
        }
        // Without a button the name may use the whole row. With one it stops short of the button's
        // left edge: 340 less a gap of 10 gives 330 at a scaleX of 1. The name starts at 0, so
        // this end is also its greatest width.
        float nameEnd = rowSize.width;
        if (answer) {
            answer->setPosition(Point(rowSize.width, name->getPositionY()));
            answer->setTag(player.id);
            row->addChild(account::buttonMenu({answer}), kButtonsZOrder);
            nameEnd = answer->boundingBox().getMinX() - kNameGap * scaleX;
        }
        fitToWidth(name, nameEnd);
        rows.push_back(row);
    }

    engine::ColourLayer* page = present(friendsPage);
    const float pageHeight = page ? page->getContentSize().height : window().height;
    engine::ScrollView* list = account::verticalList(Point(20 * scaleX, 30 * scaleY), 0.3f * pageHeight, this,
                                                     sheetSize, Size(sheetSize.width, 0.8f * sheetSize.height));
    sheet->addChild(list);
    const float top = account::stackBottomUp(list->getContainer(), rows, 2.f, rowGap);
    account::fitList(list, 0.4f * popupBackground->boundingBox().size.width, top, 0.1f * sheetSize.height, 0.f,
                     0.5f * sheetSize.height);
}

// ---- the requests page ---------------------------------------------------------------------------

void UserRegistrationLayer::buildRequestsPage() {
    manager()->flurryLogEvents("Notifactions Layer");
    if (engine::ColourLayer* profile = present(profilePage)) profile->setVisible(false);
    const Size frame = popupBackground->boundingBox().size;

    requestsPage = account::transparentPage(Size(0.8f * frame.width, 0.9f * frame.height));
    requestsPage->setPosition(Point(0, 0));
    addChild(requestsPage.get());
    const Size pageSize = requestsPage->getContentSize();

    engine::ScrollView* list = account::verticalList(Point(popupBackground->getPositionX() - 0.4f * frame.width,
                                                           popupBackground->getPositionY() - 0.4f * frame.height),
                                                     0.3f * popupBackground->getContentSize().height, this, pageSize,
                                                     Size(pageSize.width, 0.8f * pageSize.height));
    requestsPage->addChild(list);

    // The requests come from the dictionary the main menu already holds; opening the page asks the
    // server for nothing. With no menu, no dictionary or no requests, the page keeps its empty
    // list.
    MainMenuScene* menu = mainMenu();
    engine::Dictionary* pending = menu ? menu->getnotifDict() : nullptr;
    auto* requests = pending ? engine::dynamicCast<engine::Array>(pending->objectForKey("prof")) : nullptr;
    if (!requests || requests->count() == 0) return;

    std::vector<engine::Node*> rows;
    for (std::size_t i = requests->count(); i-- > 0;) {
        Player player;
        if (!readPlayer(requests->objectAtIndex(i), &player)) continue;
        // This first size only supplies the width at which the text wraps. The row is resized
        // below, once the height of the wrapped text is known.
        engine::GradientLayer* row = transparentRow(Size(0.9f * pageSize.width, 0.2f * pageSize.height));

        // The name is the player's own text, never a format.
        engine::Label* text =
            engine::Label::create(player.name + " sent you a friend request.", currentFont(), scaleX4 * 24,
                                  Size(row->getContentSize().width, 0), engine::TextAlignment::Left);
        text->setAnchorPoint(Point(0, 1));
        const Size textSize = text->getContentSize();
        // The added strip of 30 scaled points under the text is for the two answers. With a scale
        // of 1 and text 40 high, the row is 70 high and the text fills 30 to 70.
        row->changeWidthAndHeight(textSize.width, textSize.height + scaleX4 * 30);
        const Size rowSize = row->getContentSize();
        text->setPosition(Point(0, rowSize.height));
        row->addChild(text);

        // A tenth of the text height below the text's lower edge: 70 - 1.1 * 40 = 26. The buttons
        // are anchored at their top, so they hang down from there.
        const float answersY = text->getPositionY() - 1.1f * textSize.height;
        engine::MenuItemSprite* accept =
            account::textButton("Accept", scaleX4 * kRowButtonSize, kGreen, kHeldAnswer,
                                [this](engine::Ref* sender) { acceptFriendAPICall(sender); });
        accept->setAnchorPoint(Point(1.5f, 1));
        accept->setPosition(Point(rowSize.width, answersY));
        accept->setTag(player.id);
        engine::MenuItemSprite* reject =
            account::textButton("Reject", scaleX4 * kRowButtonSize, kRed, kHeldAnswer,
                                [this](engine::Ref* sender) { rejectFriendAPICall(sender); });
        reject->setAnchorPoint(Point(1.5f, 1));
        // Placed at Accept's left edge, and its own 1.5 anchor adds a gap of half its width. In a
        // row of 600 with both buttons 100 wide, Accept covers 450 to 550 and Reject 300 to 400.
        reject->setPosition(Point(rowSize.width - 1.5f * accept->getContentSize().width, answersY));
        reject->setTag(player.id);
        row->addChild(account::buttonMenu({accept, reject}), kButtonsZOrder);
        rows.push_back(row);
    }
    const float top = account::stackBottomUp(list->getContainer(), rows, 2.f, rowGap);
    account::fitList(list, 0.4f * frame.width, top, 0.2f * pageSize.height, 0.f, 0.5f * pageSize.height);
}

// ---- friend requests ------------------------------------------------------------------------------

void UserRegistrationLayer::sendFriendUpdate(engine::Ref* sender, const char* answer, bool answersRequest) {
    // The sender's tag is the other player's id, set when its row was built; a button without that
    // tag would send its answer about the wrong player.
    auto* button = engine::dynamicCast<engine::Node>(sender);
    if (!button) return;
    GameManager* gm = manager();
    gm->callWebApi("friends/update", GameManager::kPost,
                   account::dataBody({engine::Number::create(button->getTag()), engine::String::create(answer)}),
                   gm->getAccessTokenHeader());
    // An invitation ends here. An answer to a request also asks for the pending requests again,
    // after the update has been sent, and gives the menu a count one lower without looking at the
    // reply: 3 waiting becomes 2.
    if (!answersRequest) return;
    gm->callWebApi("friends/pending", GameManager::kPost, account::dataBody({engine::String::create("")}),
                   gm->getAccessTokenHeader());
    if (MainMenuScene* menu = mainMenu()) menu->updateNotifications(pendingNotifcations - 1);
}

// The three senders differ in the letter for the server and in whether a waiting request is being
// answered. Accept is reached from both the requests page and an "ACC" search result, so either
// one lowers the menu's count.
void UserRegistrationLayer::addFriendAPICall(engine::Ref* sender) { sendFriendUpdate(sender, "S", false); }

void UserRegistrationLayer::acceptFriendAPICall(engine::Ref* sender) { sendFriendUpdate(sender, "A", true); }

void UserRegistrationLayer::rejectFriendAPICall(engine::Ref* sender) { sendFriendUpdate(sender, "R", true); }

// Sent, or the server's reason why not.
void UserRegistrationLayer::inviteSent(engine::Ref* object) {
    // A successful reply brings a localized text, another one the text that failureText finds in
    // the reply; both appear under the same alert title.
    engine::String* message = isSuccessfulReply(object) ? localizedText(kTextRequestSent) : failureText(object);
    manager()->showPopUp(GameManager::kPopUpMessageBox, this, message, localizedText(kTextAlert));
}

void UserRegistrationLayer::inviteUserOnHD(engine::Ref*) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, this, localizedText(kTextComingSoon),
                         localizedText(kTextFeature));
}
