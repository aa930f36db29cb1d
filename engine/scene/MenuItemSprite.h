#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal one, and optionally one while it is
// selected and one while it is disabled. Without a selected or disabled picture
// the normal one shows in that state. The pictures are the item's children, each
// added once even when it serves several states; only the picture of the current
// state is visible. A picture is anchored at its lower-left corner when it is
// set, so at (0, 0) it covers the item; the item takes the normal picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    template <class T, class M>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (M::*method)(Ref*)) {
        return create(normal, selected, nullptr, bind(target, method));
    }
    template <class T, class M>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target, void (M::*method)(Ref*)) {
        return create(normal, selected, disabled, bind(target, method));
    }

    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // A picture that already has another parent is refused.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Removing a picture as a child also clears it from its states.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    MenuItemSprite() = default;
    ~MenuItemSprite() override;

    // Shows the picture of the current state and hides the others.
    void updateImagesVisibility();

private:
    void setImage(RefPtr<Node>& slot, Node* image);
    bool holds(const Node* image) const { return normal_ == image || selected_ == image || disabled_ == image; }

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
