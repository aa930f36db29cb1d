#pragma once

#include <memory>
#include <string>

namespace engine {

class Ref;

// What the keyboard offers, a hint to the platform's keyboard.
enum class KeyboardKind { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal };
// How typed text is treated. Password shows it masked; Sensitive asks for no
// suggestions or auto-completion (a password is sensitive too); the others set
// the keyboard's capitals.
enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
// The label of the keyboard's return key.
enum class ReturnKeyStyle { Default, Done, Send, Search, Go };

// What a box that takes the focus asks of the platform's keyboard.
struct KeyboardRequest {
    std::string text;  // the box's text, for the platform's own field to start from
    KeyboardKind kind = KeyboardKind::Any;
    InputFlag flag = InputFlag::InitialCapsSentence;
    ReturnKeyStyle returnKey = ReturnKeyStyle::Default;
    int maxLength = 0;  // characters; 0 for no limit
};

// The platform's keyboard: nothing in the runner and the tests (text comes from
// the script), the text input of the desktop window, the host's own input on
// Android (JniKeyboard).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Shows the keyboard for the box that took the focus; while it is shown,
    // brings it up to date (another box took the focus, or code set the text).
    virtual void show(const KeyboardRequest& request) = 0;
    virtual void hide() = 0;
};

// Something that takes typed text while it has the focus (an edit box). The
// owner is kept alive while text is handed to it.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual Ref* textInputOwner() = 0;
    // Characters typed at the end of the text.
    virtual void insertText(const std::string& text) = 0;
    // The last character erased.
    virtual void deleteBackward() = 0;
    // The platform's own field holds this whole text now.
    virtual void replaceText(const std::string& text) = 0;
    virtual void returnPressed() = 0;
    // The focus went elsewhere, or the platform closed its keyboard.
    virtual void focusLost() = 0;
};

// The one way typed text reaches the game. The platform calls the entries for
// text and keys (the runner's `type` and `return`, the desktop window's keyboard,
// the Android host's natives), which go to the delegate that has the focus and
// do nothing while none has it. A delegate takes the focus when the player taps
// it; the keyboard is shown while one has the focus. Main thread only.
class TextInputDispatcher {
public:
    static TextInputDispatcher& shared();

    // ---- the platform's side ------------------------------------------------
    bool hasFocus() const { return focused_ != nullptr; }
    void insertText(const std::string& text);
    void deleteBackward();
    void replaceText(const std::string& text);
    void pressReturn();
    // The platform's keyboard went away (its own close key): the focus goes.
    void keyboardClosed();
    // The keyboard to show, kept for the life of the process; null for none.
    void setKeyboard(std::unique_ptr<Keyboard> keyboard);
    Keyboard* getKeyboard() const { return keyboard_.get(); }

    // ---- the delegates' side ------------------------------------------------
    // The delegate that had the focus loses it first (focusLost); the keyboard
    // shows what the new one asks for.
    void focus(TextInputDelegate* delegate, const KeyboardRequest& request);
    // Brings the shown keyboard up to date; only the delegate with the focus may.
    void update(TextInputDelegate* delegate, const KeyboardRequest& request);
    // The delegate gives the focus up (it is told nothing); the keyboard hides.
    void release(TextInputDelegate* delegate);
    TextInputDelegate* focused() const { return focused_; }

    // Nobody has the focus and the keyboard is hidden; the keyboard stays set
    // (tests, a fresh start).
    void reset();

private:
    TextInputDispatcher() = default;

    // Calls the focused delegate with its owner held.
    template <typename F>
    void toFocused(F call);
    void hideKeyboard();

    TextInputDelegate* focused_ = nullptr;
    std::unique_ptr<Keyboard> keyboard_;
    bool keyboardShown_ = false;
};

}  // namespace engine
