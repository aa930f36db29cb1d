#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {
class Ref;
class String;
class Touch;
}  // namespace engine

// The game's modal popup: a dimmed full-screen layer that takes every touch
// and closes on the back key. Either a message box (title, message, OK) - shown
// as the waiting spinner alone until setText gives it a text - or the quit
// confirmation (OK ends the program, Cancel closes it). GameManager shows and
// hides it (showPopUp, showPopUpQuit, hidePopUp); screens never build one.
class PopUpMessageLayer : public engine::ColourLayer {
public:
    // Tags of the message box's nodes.
    static constexpr int kBoxTag = 1;
    static constexpr int kTitleTag = 11;
    static constexpr int kMessageTag = 12;
    static constexpr int kSpinnerTag = 29;
    static constexpr int kOkTag = 11;
    static constexpr int kCancelTag = 12;
    // The popup's touch handler and its menu's, ahead of every screen's.
    static constexpr int kTouchPriority = -10000;
    static constexpr int kMenuTouchPriority = -100000;

    // The message box, hidden, over the spinner.
    static PopUpMessageLayer* create();
    // The quit confirmation.
    static PopUpMessageLayer* createForQuit();

    bool init() override;
    bool initForQuit();

    // Fills the box's title and message; either one shows the box. With both
    // null it stays hidden and the spinner alone shows.
    void setText(engine::String* message, engine::String* title);

    void messageBoxOk(engine::Ref* sender);
    void messageBoxCancel(engine::Ref* sender);
    // Ends the program.
    void quitApp();

    // Claims every touch, as a targeted handler at kTouchPriority that
    // swallows: only the popup's own buttons (its menu comes first) react.
    bool onTouchBegan(engine::Touch* touch) override;
    // Closes the popup (GameManager::hidePopUp).
    void keyBackClicked() override;

    // The popup lives only on the stage: the manager's popup that leaves it
    // with its screen (removed, replaced or pushed under another) is hidden,
    // so no flag or stale popup outlives it.
    void onExit() override;

protected:
    PopUpMessageLayer() = default;
    ~PopUpMessageLayer() override;

private:
    // The dimmed backdrop with its input, common to both forms.
    bool initBackdrop();
};
