/*
 * Keeps up to three state pictures as children and switches between them by visibility alone. The
 * overrides for selecting and enabling first let MenuItem change its flag, then call
 * updateImagesVisibility, which reads the flags back. One node may fill several slots, so setImage
 * checks the parent before adding a picture and the other slots before removing one.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/services/Log.h"

namespace engine {

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, std::move(callback))) {
        return static_cast<MenuItemSprite*>(item->autorelease());
    }
    item->release();
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    setImage(normal_, image);
    // Read from the slot and not from image, because a refused picture leaves the old one in
    // place.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { setImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { setImage(disabled_, image); }

void MenuItemSprite::setImage(RefPtr<Node>& slot, Node* image) {
    if (slot == image) return;
    // A picture whose parent is this item is accepted: it already serves another state.
    if (image && image->getParent() && image->getParent() != this) {
        log("MenuItemSprite: a picture that belongs to another node cannot be used");
        return;
    }
    // Keeps the old picture alive after its slot is overwritten, until the check and removal below
    // are done.
    const RefPtr<Node> old = slot;
    slot = image;
    if (image && image->getParent() != this) {
        image->setAnchorPoint(Point(0, 0));
        addChild(image);
    }
    // If one picture serves as both normal and selected, replacing the selected one must leave it
    // a child for the normal state.
    if (old && !holds(old.get())) MenuItem::removeChild(old.get(), true);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_.get();
    // Disabled is tested first, so an item disabled while selected shows its disabled picture, or
    // the normal one if it has none, but not the selected one.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_.get();
    } else if (isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::removeChild(Node* child, bool cleanup) {
    MenuItem::removeChild(child, cleanup);
    // The slots are still untouched here, so a picture they hold stays alive after the base class
    // has let it go.
    if (!child || !holds(child)) return;
    for (RefPtr<Node>* slot : {&normal_, &selected_, &disabled_}) {
        if (*slot == child) slot->reset();
    }
    updateImagesVisibility();
}

void MenuItemSprite::removeAllChildrenWithCleanup(bool cleanup) {
    MenuItem::removeAllChildrenWithCleanup(cleanup);
    normal_.reset();
    selected_.reset();
    disabled_.reset();
}

}  // namespace engine
