/*
 * Zooms the item while it is selected and recolours its label while it is disabled. The zoom is a
 * scale action on the item itself, found again by its tag. selected() records the scale to come
 * back to, and unselected() and activate() return to it. Menu calls unselected() just before
 * activate(), so activate() cuts the shrinking short and sets the scale at once.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Label.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;
}  // namespace

MenuItemLabel::~MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = new MenuItemLabel();
    if (item->initWithLabel(label, std::move(callback))) return static_cast<MenuItemLabel*>(item->autorelease());
    item->release();
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Setting the current label again must end here, since the parent check below would refuse it:
    // its parent is this item.
    if (label_ == label) return;
    if (label && label->getParent()) {
        log("MenuItemLabel: a label that belongs to another node cannot be used");
        return;
    }
    if (label_) removeChild(label_.get(), true);
    label_ = label;
    if (label) {
        label->setAnchorPoint(Point(0, 0));
        addChild(label);
    }
    setContentSize(label ? label->getContentSize() : Size());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(label_.get())) {
        label->setString(text);
        // Menu tests touches against the content size, so it has to follow the new text.
        setContentSize(label->getContentSize());
    }
}

bool MenuItemLabel::stopZoom() {
    Action* zoom = getActionByTag(kZoomActionTag);
    if (!zoom) return false;
    stopAction(zoom);
    return true;
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopZoom();
    setScaleX(originalScaleX_);
    setScaleY(originalScaleY_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running started from the scale to come back to.
    if (!stopZoom()) {
        originalScaleX_ = getScaleX();
        originalScaleY_ = getScaleY();
    }
    // Worked out from the recorded scale, not the current one. An item at scale 2 zooms to 2.4;
    // selected again while shrinking through 2.2, it still aims for 2.4 and not 2.64.
    Action* zoom = ScaleTo::create(kZoomDuration, originalScaleX_ * kZoomFactor, originalScaleY_ * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopZoom();
    Action* zoom = ScaleTo::create(kZoomDuration, originalScaleX_, originalScaleY_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Colours change only when the flag does. Disabling twice would otherwise save the disabled
    // colour as the one to restore.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(colorBeforeDisabled_);
        } else {
            colorBeforeDisabled_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
