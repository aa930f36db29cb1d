#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class MainMenuScene;

// Nodes of the popup that others find by tag.
enum UserRegistrationTags : int {
    tagUserLayerProfilePicture = 20014,
    tagUserLayerSearchLoader = 2929,
    tagUserLayerSearchSheet = 292929,
};

// The account popup the main menu opens from its user bar, over itself. Built
// once with one of two faces:
//   signed out  a welcome page leading to the terms and the sign-up form, or to
//               the sign-in form;
//   signed in   the profile (picture, name, world rank) with logout, and the
//               friends page (list and search) or the friend-requests page.
// The main menu hears the sign-in and sign-up replies and closes the popup
// through closeButtonCallback; the popup never closes another way.
//
// One class over three files:
//   UserRegistrationLayer.cpp         set-up, welcome page, profile, forms,
//                                     logout and closing
//   UserRegistrationTerms.cpp         the terms page and its texts
//   UserRegistrationFriends.cpp       friends list, search, requests and the
//                                     friend requests sent from them
//
// Pages and boxes are held while in the popup's tree; one that has left it
// counts as absent.
class UserRegistrationLayer : public engine::ColourLayer,
                              public engine::EditBoxDelegate,
                              public engine::ScrollViewDelegate {
public:
    // The tags of the buttons, the keys of buttonCallBack.
    enum ButtonTag : int {
        kJoinNow = 11,
        kEmailConnect = 12,
        kSocialConnect = 13,
        kFormBack = 21,
        kRegister = 22,
        kSignIn = 31,
        kTermsCancel = 41,
        kTermsAccept = 42,
        kLogout = 71,
        kFriends = 72,
        kNotifications = 73,
    };

    // Null when the layer's own set-up fails.
    static UserRegistrationLayer* create();
    bool init() override;

    // Dispatches on the sender's tag; any other tag does nothing.
    void buttonCallBack(engine::Ref* sender);
    // Closes the popup: the observers go, the main menu comes back (music, buttons,
    // colours) and shows the name now stored. Nothing but the observers once closed.
    void closeButtonCallback(engine::Ref* sender);
    // True when `text` contains `find`; nothing is replaced.
    static bool findAndReplace(const std::string& text, const std::string& find, const std::string& replace);

    // ---- friends (UserRegistrationFriends.cpp) -------------------------------------
    // Observers of "friends/list_", "search/usersByDispName" and "friends/update",
    // while the popup shows the signed-in face.
    void recievedFriendsForUser(engine::Ref* object);
    void searchFriendsResponse(engine::Ref* object);
    void inviteSent(engine::Ref* object);
    // Rows' buttons; the sender's tag is the other player's user id.
    void inviteUserOnHD(engine::Ref* sender);
    void addFriendAPICall(engine::Ref* sender);
    void acceptFriendAPICall(engine::Ref* sender);
    void rejectFriendAPICall(engine::Ref* sender);
    // Sends the search for the search box's text; an empty box closes the sheet instead.
    void searchForFriends(float dt);
    void closeSearchSheet(engine::Ref* sender);

    // Edit boxes: only the search box of the friends page acts on a change or the return key.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // ---- read access for the runner and tests ------------------------------------------
    engine::ColourLayer* getWelcomePage() const { return present(welcomePage); }
    engine::ColourLayer* getFormPage() const { return present(formPage); }
    engine::ColourLayer* getTermsPage() const { return present(termsPage); }
    engine::ColourLayer* getProfilePage() const { return present(profilePage); }
    engine::ColourLayer* getFriendsPage() const { return present(friendsPage); }
    engine::ColourLayer* getRequestsPage() const { return present(requestsPage); }
    engine::ColourLayer* getSearchSheet() const { return present(searchSheet); }
    engine::EditBox* getEmailBox() const { return present(emailBox); }
    engine::EditBox* getPasswordBox() const { return present(passwordBox); }
    engine::EditBox* getDisplayNameBox() const { return present(displayNameBox); }
    engine::Sprite* getPopupBackground() const { return present(popupBackground); }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    UserRegistrationLayer() = default;
    ~UserRegistrationLayer() override;

private:
    // The node while it is in the popup's tree, else null.
    template <class T>
    T* present(const engine::RefPtr<T>& node) const {
        return node && holds(node.get()) ? node.get() : nullptr;
    }
    bool holds(const engine::Node* node) const;

    // ---- pages (UserRegistrationLayer.cpp) -----------------------------------------------
    void addCloseCross();
    void buildWelcomePage();
    void buildProfilePage();
    void buildForm(bool signUp);
    // Removes the page with its children and brings the welcome page back.
    void backToWelcome(engine::RefPtr<engine::ColourLayer>& page);
    void registerUser();
    void signIn();
    void logout();
    void closeAfterLogout(float dt);
    void observeFriendReplies();
    // buttonCallBack, for the pages' buttons.
    engine::MenuItem::Callback pageButtons();
    // The message popup titled "User Registration".
    void showRegistrationMessage(int textId);
    void showWaitingPopup();

    // ---- the terms (UserRegistrationTerms.cpp) -------------------------------------------
    void buildTermsPage();

    // ---- friends (UserRegistrationFriends.cpp) -------------------------------------------
    void buildFriendsPage();
    void buildRequestsPage();
    void showNoFriends();
    void openSearchSheet();
    // Hides and removes the sheet and empties the search box; nothing without a sheet.
    void dropSearchSheet();
    void addSearchSheetCross();
    bool searchBoxActive(engine::EditBox* box) const;
    // The friends list under an open sheet takes no touches, so a tap on a result
    // never reaches the row drawn beneath it.
    void setFriendsListTouchable(bool touchable);
    // Sends "friends/update" for the sender's user id and `answer`; an answer to a
    // request also asks for the pending requests again and lowers the badge.
    void sendFriendUpdate(engine::Ref* sender, const char* answer, bool answersRequest);
    MainMenuScene* mainMenu() const;

    engine::RefPtr<engine::ColourLayer> welcomePage;
    engine::RefPtr<engine::EditBox> emailBox;
    engine::RefPtr<engine::EditBox> passwordBox;
    engine::RefPtr<engine::EditBox> displayNameBox;
    engine::RefPtr<engine::ColourLayer> formPage;
    engine::RefPtr<engine::ColourLayer> searchSheet;
    engine::RefPtr<engine::ColourLayer> requestsPage;
    engine::RefPtr<engine::ColourLayer> termsPage;
    engine::RefPtr<engine::ColourLayer> profilePage;
    engine::RefPtr<engine::ColourLayer> friendsPage;
    engine::RefPtr<engine::Sprite> popupBackground;
    engine::RefPtr<engine::ScrollView> friendsList;
    bool observing = false;
};
