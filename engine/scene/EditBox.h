#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class EditBox;

// Hears an edit box's editing. Not retained by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The focus went: to another box, on the return key, or by code.
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // After typing changed the text; never for text set by code.
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}
};

// A one-line text field over a nine-slice background.
//
// Tapping the box (a touch that starts and ends on it) gives it the focus: its
// editing begins and the platform's keyboard shows (TextInputDispatcher). Typed
// text goes to the end of the text; control characters are dropped, and the
// text never grows past the maximum length (in characters), so typing more is
// cut there. The return key ends the editing, then calls the return hook.
//
// It shows its text, or the placeholder in the placeholder colour while the
// text is empty. A password box shows one kMaskCharacter per character, in the
// node tree, the dump and to the renderer alike: only getText gives the text.
// The text is drawn inside the box (its clip rectangle), from the left edge in
// by kTextInset; a text too long for the box shows its end while editing.
//
// Anchored at its centre. It takes touches as a targeted handler that swallows
// them, at kDefaultPriority unless set otherwise. A box that leaves the running
// scene gives up the focus without calling its delegate.
class EditBox : public Node, public TargetedTouchDelegate, public TextInputDelegate {
public:
    static constexpr int kDefaultPriority = Menu::kDefaultPriority;
    static constexpr float kTextInset = 8.f;
    static constexpr const char* kMaskCharacter = "*";
    static constexpr float kDefaultFontSize = 20.f;

    // The background is stretched to the size; null leaves the box without one.
    static EditBox* create(const Size& size, NineSliceSprite* background);
    bool initWithSizeAndBackground(const Size& size, NineSliceSprite* background);

    // Sets the text without calling the text-changed hook, cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // The text as the box shows it (masked for a password; the placeholder's
    // text is not included).
    std::string getShownText() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }

    // Characters; 0 or less for no limit. A longer text is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setKeyboardKind(KeyboardKind kind);
    KeyboardKind getKeyboardKind() const { return kind_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return flag_; }
    void setReturnKeyStyle(ReturnKeyStyle style);
    ReturnKeyStyle getReturnKeyStyle() const { return returnKey_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // A disabled box takes no touch; disabling it ends its editing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    // Takes the focus, as a tap does (only while in the running scene).
    void beginEditing();
    // Gives the focus up and calls the editing-ended hook.
    void endEditing();
    bool isEditing() const { return TextInputDispatcher::shared().focused() == this; }

    NineSliceSprite* getBackground() const { return background_.get(); }
    Label* getLabel() const { return label_.get(); }

    // The background and the text follow the size.
    void setContentSize(const Size& size) override;
    // The box itself.
    bool getClippingRect(Rect* rect) const override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    Ref* touchOwner() override { return this; }

    Ref* textInputOwner() override { return this; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void replaceText(const std::string& text) override;
    void returnPressed() override;
    void focusLost() override;

    void onEnter() override;
    void onExit() override;

    // Adds "text" (masked for a password), "placeholder", "maxLength",
    // "keyboard", "inputFlag", "returnKey", "enabled" and "editing".
    void describeState(Dictionary* state) const override;

protected:
    EditBox();
    ~EditBox() override;

private:
    bool isPassword() const { return flag_ == InputFlag::Password; }
    KeyboardRequest keyboardRequest() const;
    // Takes the new text from typing: cut to the limit, the label updated, the
    // keyboard told when the cut changed what it sent, the hook called on a change.
    void typed(std::u32string text, bool fromPlatformField);
    void refreshLabel();
    bool containsWorldPoint(const Point& point) const;

    RefPtr<NineSliceSprite> background_;
    RefPtr<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    std::string placeholderFontName_;
    float placeholderFontSize_ = kDefaultFontSize;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{128, 128, 128};
    int maxLength_ = 0;
    KeyboardKind kind_ = KeyboardKind::Any;
    InputFlag flag_ = InputFlag::InitialCapsSentence;
    ReturnKeyStyle returnKey_ = ReturnKeyStyle::Default;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    int touchPriority_ = kDefaultPriority;
    bool tracking_ = false;
};

}  // namespace engine
