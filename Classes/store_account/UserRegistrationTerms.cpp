// The account popup's terms and conditions: a scrolled page of nine sections,
// shown before the sign-up form.

#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/store_account/AccountWidgets.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;
using engine::Size;

const char* const kTermsFont = "thonburi";
constexpr float kHeadingSize = 36.f;
constexpr float kBodyTextSize = 20.f;
constexpr float kSectionTitleSize = 24.f;
constexpr float kTextWidthOfFrame = 0.65f;
constexpr int kButtonsZOrder = 123;
constexpr float kButtonScale = 0.8f;

// Heading and body in turn, nine sections.
const char* const termsSections[] = {
    "Agreement",
    "In these terms \"the Application\" means Harrowdale, the game owned and operated by Quillmark together "
    "with its co-owner Tessvane. By registering, signing up or otherwise using the Application you accept these "
    "terms and conditions.",
    "Data Protection",
    "Any personal information you supply to Quillmark or Tessvane when you use the Application will be used in "
    "accordance with our privacy policy.",
    "Proprietary Rights and Licence",
    "All trade marks, copyright, database rights and other intellectual property rights in the Application belong "
    "to its owner. The owner grants you a worldwide, non-exclusive, royalty-free, revocable licence to use the "
    "Application for your business and personal use in accordance with these terms.",
    "Conditions of Use",
    "You must not copy, alter, reverse engineer or make derivative works of the Application. The Application is "
    "free for personal, non-commercial use. Its owner may amend it, withdraw it or charge for it at any time. "
    "Charges made by your mobile network for using the Application remain yours to pay.",
    "User Content",
    "Content posted by users is monitored. Anything unlawful or offensive is removed without notice, and the "
    "account that posted it may be warned or removed.",
    "Availability",
    "The Application runs on Apple iOS and Android. Its availability depends on networks outside the owner's "
    "control: the owner takes no responsibility for outages, and gives no undertaking of support or maintenance.",
    "System Requirements",
    "To use the Application you need a compatible mobile device, access to the internet and a device that meets "
    "its minimum technical requirements. The software may be upgraded from time to time.",
    "Termination",
    "The owner may end your use of the Application at any time by giving notice to you.",
    "Limitation of Liability",
    "The owner is not liable for any direct or indirect loss that arises from your use of the Application, nor for "
    "any damage to your device, except for any liability that the law does not allow to be excluded.",
};
constexpr std::size_t kTermsTexts = sizeof(termsSections) / sizeof(termsSections[0]);

bool isHeading(std::size_t index) { return index % 2 == 0; }

}  // namespace

void UserRegistrationLayer::buildTermsPage() {
    const Size win = engine::Director::sharedDirector()->getWinSize();
    const Size frame = popupBackground->boundingBox().size;
    termsPage = account::transparentPage(win);
    termsPage->setPosition(Point(0, 0));
    addChild(termsPage.get());

    engine::Label* heading = engine::Label::create("Terms and Conditions", kTermsFont, kHeadingSize);
    heading->setColor(engine::Color3B::white());
    heading->setScale(scaleX4);
    heading->setPosition(Point(0.5f * win.width, 0.75f * win.height));
    termsPage->addChild(heading);

    engine::ScrollView* list = account::verticalList(
        Point(popupBackground->getPositionX() - 0.37f * frame.width, 0.35f * win.height), 0.3f * win.height, this,
        Size(0.44f * win.width, 0.35f * win.height), Size(0.46f * win.width, 0.35f * win.height));
    termsPage->addChild(list);

    // From the last text to the first, so the first heading ends on top; each
    // heading sits close over its body, sections further apart.
    std::vector<engine::Node*> texts;
    for (std::size_t i = kTermsTexts; i-- > 0;) {
        engine::Label* text =
            engine::Label::create(termsSections[i], kTermsFont, scaleX4 * kBodyTextSize,
                                  Size(kTextWidthOfFrame * frame.width, 0), engine::TextAlignment::Left);
        text->setAnchorPoint(Point(0, 0));
        if (isHeading(i)) text->setFontSize(scaleX4 * kSectionTitleSize);
        texts.push_back(text);
    }
    const float top = account::stackBottomUp(list->getContainer(), texts, 0.f, [](std::size_t placed) {
        const std::size_t index = kTermsTexts - 1 - placed;
        return static_cast<float>(isHeading(index) ? static_cast<int>(scaleX4 * 20) : static_cast<int>(scaleY4 * 5));
    });
    account::fitList(list, 0.4f * frame.width, top, 0.05f * win.height, 25.f,
                     0.5f * popupBackground->getContentSize().height);

    if (engine::ColourLayer* welcome = present(welcomePage)) welcome->setVisible(false);
    const engine::MenuItem::Callback callback = pageButtons();
    engine::MenuItemSprite* accept =
        account::yellowButton("Accept", kTermsAccept, scaleX4 * kButtonScale, scaleY4 * kButtonScale, callback);
    accept->setPosition(Point(0.62f * win.width, 0.28f * win.height));
    engine::MenuItemSprite* cancel =
        account::yellowButton("Cancel", kTermsCancel, scaleX4 * kButtonScale, scaleY4 * kButtonScale, callback);
    cancel->setPosition(Point(0.38f * win.width, 0.28f * win.height));
    termsPage->addChild(account::buttonMenu({accept, cancel}), kButtonsZOrder);
}
