/*
 * Edits one line of text. Text from code (setText()) and from the keyboard (insertText(),
 * deleteBackward() and replaceText(), which meet in typed()) is stripped of control characters and
 * cut to maxLength_ before it is stored in text_; of these two paths, only typed() tells the
 * delegate. refreshLabel() derives what is seen from the stored state, so changes to text, font,
 * colour or size go through it. A touch that begins and ends on the box starts editing, which asks
 * TextInputDispatcher for the focus with a KeyboardRequest. The box registers for touches in
 * onEnter() and gives up both touches and focus in onExit().
 */
#include "engine/scene/EditBox.h"

#include <cstddef>
#include <utility>

#include "engine/base/Utf8.h"
#include "engine/base/Values.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "default.ttf";

// One line of text: control characters go (a line break included).
std::u32string printable(const std::u32string& text) {
    // Code points below 0x20, 0x7F itself and 0x80 to 0x9F are dropped, so "a", tab, "b" gives
    // "ab", while the space 0x20 stays.
    std::u32string kept;
    kept.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) kept.push_back(c);
    }
    return kept;
}

// Names for the dump, in the order of the enumerators.
constexpr const char* kKindNames[] = {"any", "emailAddress", "numeric", "phoneNumber", "url", "decimal"};
constexpr const char* kFlagNames[] = {"password", "sensitive", "initialCapsWord", "initialCapsSentence",
                                      "initialCapsAllCharacters"};
constexpr const char* kReturnKeyNames[] = {"default", "done", "send", "search", "go"};

template <typename Enum, std::size_t N>
const char* nameOf(Enum value, const char* const (&names)[N]) {
    // An enumerator beyond the table gives an empty name instead of a read past the array.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "";
}

}  // namespace

EditBox::EditBox() : fontName_(kDefaultFont), placeholderFontName_(kDefaultFont) { setAnchorPoint(Point(0.5f, 0.5f)); }

EditBox::~EditBox() {
    // Never leave the dispatchers pointing here.
    TouchDispatcher::shared().removeDelegate(this);
    TextInputDispatcher::shared().release(this);
}

EditBox* EditBox::create(const Size& size, NineSliceSprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackground(size, background)) {
        box->release();
        return nullptr;
    }
    return static_cast<EditBox*>(box->autorelease());
}

bool EditBox::initWithSizeAndBackground(const Size& size, NineSliceSprite* background) {
    if (!Node::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // A repeated call replaces the background but keeps the label, so neither child doubles.
    if (background_) removeChild(background_.get());
    background_ = background;
    if (background) {
        background->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(background, -1);
    }
    if (!label_) {
        label_ = Label::create("", fontName_, fontSize_);
        label_->setAnchorPoint(Point(0.f, 0.5f));
        addChild(label_.get(), 1);
    }
    // Last, because it centres the background and places the label, which must exist by then.
    setContentSize(size);
    return true;
}

// ---- the text -----------------------------------------------------------------

void EditBox::setText(const std::string& text) {
    std::u32string chars = printable(utf8::decode(text));
    // The limit counts code points, not bytes: three letters may take more than three bytes in
    // text_.
    if (maxLength_ > 0 && chars.size() > static_cast<std::size_t>(maxLength_)) chars.resize(maxLength_);
    const std::string next = utf8::encode(chars);
    if (next == text_) return;
    text_ = next;
    refreshLabel();
    TextInputDispatcher::shared().update(this, keyboardRequest());
}

std::string EditBox::getShownText() const {
    if (!isPassword()) return text_;
    std::string masked;
    // Counted in code points, so the mask shows one character for each one typed, not for each
    // byte.
    const std::size_t count = utf8::decode(text_).size();
    for (std::size_t i = 0; i < count; ++i) masked += kMaskCharacter;
    return masked;
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    placeholderFontName_ = fontName;
    placeholderFontSize_ = fontSize;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length > 0 ? length : 0;
    // A text the new limit cuts tells the keyboard itself.
    const std::string before = text_;
    setText(text_);
    // setText() returns early when nothing is cut, so the keyboard would miss the new limit:
    // lowering it to 4 cuts "abcdef" and reports there, raising it to 10 reports here.
    if (text_ == before) TextInputDispatcher::shared().update(this, keyboardRequest());
}

void EditBox::setKeyboardKind(KeyboardKind kind) {
    kind_ = kind;
    TextInputDispatcher::shared().update(this, keyboardRequest());
}

void EditBox::setInputFlag(InputFlag flag) {
    flag_ = flag;
    refreshLabel();
    TextInputDispatcher::shared().update(this, keyboardRequest());
}

void EditBox::setReturnKeyStyle(ReturnKeyStyle style) {
    returnKey_ = style;
    TextInputDispatcher::shared().update(this, keyboardRequest());
}

KeyboardRequest EditBox::keyboardRequest() const {
    KeyboardRequest request;
    request.text = text_;
    request.kind = kind_;
    request.flag = flag_;
    request.returnKey = returnKey_;
    request.maxLength = maxLength_;
    return request;
}

void EditBox::refreshLabel() {
    if (!label_) return;
    const bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : getShownText());
    label_->setFontName(empty ? placeholderFontName_ : fontName_);
    label_->setFontSize(empty ? placeholderFontSize_ : fontSize_);
    label_->setColor(empty ? placeholderColor_ : fontColor_);
    // Too long for the box: while typing, the end shows.
    const float room = getContentSize().width - 2 * kTextInset;
    // Measured only after the string and font are set. With an inset of 10, a box 200 wide has
    // room for 180: while editing, a label 230 wide gets its right edge at 190 and begins at -40,
    // outside the clipping rectangle.
    const bool showEnd = isEditing() && label_->getContentSize().width > room;
    label_->setAnchorPoint(Point(showEnd ? 1.f : 0.f, 0.5f));
    label_->setPosition(Point(showEnd ? getContentSize().width - kTextInset : kTextInset, getContentSize().height / 2));
}

// ---- layout -------------------------------------------------------------------

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (background_) {
        background_->setContentSize(size);
        background_->setPosition(Point(size.width / 2, size.height / 2));
    }
    refreshLabel();
}

bool EditBox::getClippingRect(Rect* rect) const {
    if (rect) *rect = Rect(0, 0, getContentSize().width, getContentSize().height);
    return true;
}

// ---- editing ------------------------------------------------------------------

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && isEditing()) endEditing();
}

void EditBox::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    // The dispatcher is given the priority at registration, so a box on screen registers again;
    // one off screen passes the stored value in onEnter().
    if (running_) {
        TouchDispatcher::shared().removeDelegate(this);
        TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, true);
    }
}

void EditBox::beginEditing() {
    if (!running_ || isEditing()) return;
    // Focus comes first, so that refreshLabel() finds the box editing and can show the end of a
    // long text.
    TextInputDispatcher::shared().focus(this, keyboardRequest());
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!isEditing()) return;
    TextInputDispatcher::shared().release(this);
    focusLost();
}

void EditBox::focusLost() {
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::typed(std::u32string chars, bool fromPlatformField) {
    chars = printable(chars);
    bool cut = false;
    if (maxLength_ > 0 && chars.size() > static_cast<std::size_t>(maxLength_)) {
        chars.resize(maxLength_);
        cut = true;
    }
    const std::string next = utf8::encode(chars);
    const bool changed = next != text_;
    text_ = next;
    // The platform's field holds what it sent: it must learn of the cut.
    if (cut && fromPlatformField) TextInputDispatcher::shared().update(this, keyboardRequest());
    // This return must follow the update above: if the platform's field sends "abcde" to a box
    // holding "abcd" with a limit of 4, nothing changes here, yet the field still has to drop its
    // "e".
    if (!changed) return;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& text) { typed(utf8::decode(text_ + text), false); }

void EditBox::deleteBackward() {
    std::u32string chars = utf8::decode(text_);
    if (chars.empty()) return;
    // Removes a whole code point, so a letter of several bytes goes at once and text_ is not left
    // with half of it.
    chars.pop_back();
    typed(std::move(chars), false);
}

void EditBox::replaceText(const std::string& text) { typed(utf8::decode(text), true); }

void EditBox::returnPressed() {
    // The delegate may drop the last reference to the box while editing ends; delegate_ is still
    // read after that.
    const RefPtr<EditBox> keepAlive(this);
    endEditing();
    if (delegate_) delegate_->editBoxReturn(this);
}

// ---- touches --------------------------------------------------------------------

bool EditBox::containsWorldPoint(const Point& point) const {
    const AffineTransform toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f) return false;  // scaled to nothing
    // The touch is turned into the box's own space: with the corner at (50, 50) and scale 2, the
    // world point (150, 90) becomes (50, 20), which a 100 x 40 box contains.
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(toWorld.invert().apply(point)) &&
           isInsideClips(point);
}

bool EditBox::onTouchBegan(Touch* touch) {
    // tracking_ turns away a second finger while the first is down.
    if (tracking_ || !enabled_ || !isVisibleWithAncestors() || !containsWorldPoint(touch->getLocation())) return false;
    tracking_ = true;
    return true;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // Checked again, since the finger may have slid off or the box been disabled meanwhile.
    if (enabled_ && containsWorldPoint(touch->getLocation())) beginEditing();
}

void EditBox::onTouchCancelled(Touch*) { tracking_ = false; }

void EditBox::onEnter() {
    Node::onEnter();
    TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, true);
}

void EditBox::onExit() {
    TouchDispatcher::shared().removeDelegate(this);
    tracking_ = false;
    if (isEditing()) {
        // Releases directly instead of calling endEditing(), so leaving the screen does not go
        // through the delegate call in focusLost().
        TextInputDispatcher::shared().release(this);
        refreshLabel();
    }
    Node::onExit();
}

void EditBox::describeState(Dictionary* state) const {
    Node::describeState(state);
    // The shown text, so a password enters the dump masked.
    state->setObject(String::create(getShownText()), "text");
    state->setObject(String::create(placeholder_), "placeholder");
    state->setObject(Number::create(maxLength_), "maxLength");
    state->setObject(String::create(nameOf(kind_, kKindNames)), "keyboard");
    state->setObject(String::create(nameOf(flag_, kFlagNames)), "inputFlag");
    state->setObject(String::create(nameOf(returnKey_, kReturnKeyNames)), "returnKey");
    state->setObject(Boolean::create(enabled_), "enabled");
    state->setObject(Boolean::create(isEditing()), "editing");
}

}  // namespace engine
