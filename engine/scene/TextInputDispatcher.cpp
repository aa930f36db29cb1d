/*
 * Hands typed text and key presses from the platform to the one delegate that has the focus, and
 * keeps the platform's keyboard in step with that focus. Calls to a delegate go through
 * toFocused(), which does nothing without a focus. focused_ and keyboardShown_ are the shared
 * state, and both change before any code outside is told, so a callback that comes back in sees
 * the new state.
 */
#include "engine/scene/TextInputDispatcher.h"

#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

TextInputDispatcher& TextInputDispatcher::shared() {
    static TextInputDispatcher dispatcher;
    return dispatcher;
}

template <typename F>
void TextInputDispatcher::toFocused(F call) {
    if (!focused_) return;
    TextInputDelegate* delegate = focused_;
    // Held until the call returns, so a delegate whose callback drops the last other reference to
    // its owner still finishes its own method.
    const RefPtr<Ref> owner(delegate->textInputOwner());
    call(delegate);
}

void TextInputDispatcher::insertText(const std::string& text) {
    toFocused([&](TextInputDelegate* d) { d->insertText(text); });
}

void TextInputDispatcher::deleteBackward() {
    toFocused([](TextInputDelegate* d) { d->deleteBackward(); });
}

void TextInputDispatcher::replaceText(const std::string& text) {
    toFocused([&](TextInputDelegate* d) { d->replaceText(text); });
}

void TextInputDispatcher::pressReturn() {
    toFocused([](TextInputDelegate* d) { d->returnPressed(); });
}

void TextInputDispatcher::keyboardClosed() {
    keyboardShown_ = false;  // the platform has hidden it already
    toFocused([this](TextInputDelegate* d) {
        // Cleared first, so a release() made from inside focusLost() no longer matches and returns
        // at once.
        focused_ = nullptr;
        d->focusLost();
    });
}

void TextInputDispatcher::setKeyboard(std::unique_ptr<Keyboard> keyboard) {
    // Hides through the old keyboard while it still exists; update() is then ignored until the
    // next focus().
    hideKeyboard();
    keyboard_ = std::move(keyboard);
}

void TextInputDispatcher::focus(TextInputDelegate* delegate, const KeyboardRequest& request) {
    if (!delegate) return;
    if (focused_ && focused_ != delegate) {
        toFocused([this](TextInputDelegate* d) {
            focused_ = nullptr;
            d->focusLost();
        });
    }
    // A delegate that already has the focus arrives here without a focusLost(), and only its
    // request is shown again.
    focused_ = delegate;
    if (keyboard_) keyboard_->show(request);
    // Set even with no keyboard; hideKeyboard() checks the pointer for itself.
    keyboardShown_ = true;
}

void TextInputDispatcher::update(TextInputDelegate* delegate, const KeyboardRequest& request) {
    if (!delegate || delegate != focused_ || !keyboardShown_) return;
    if (keyboard_) keyboard_->show(request);
}

void TextInputDispatcher::release(TextInputDelegate* delegate) {
    if (!delegate || delegate != focused_) return;
    focused_ = nullptr;
    hideKeyboard();
}

void TextInputDispatcher::hideKeyboard() {
    if (!keyboardShown_) return;
    keyboardShown_ = false;
    if (keyboard_) keyboard_->hide();
}

void TextInputDispatcher::reset() {
    focused_ = nullptr;
    hideKeyboard();
}

}  // namespace engine
