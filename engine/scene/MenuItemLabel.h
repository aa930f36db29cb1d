#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by a label (any node; usually a Label). The label is the
// item's child, anchored at its lower-left corner, and the item takes its size.
// While selected the item zooms to 1.2 times its scale; disabled, the label
// takes the disabled colour, and gets its own colour back when enabled again.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x5a4f4f4d;  // "ZOOM"

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    template <class T, class M>
    static MenuItemLabel* create(Node* label, T* target, void (M::*method)(Ref*)) {
        return create(label, bind(target, method));
    }

    bool initWithLabel(Node* label, Callback callback);

    // A label that already has another parent is refused.
    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    // Sets the text when the label is a Label, and takes its new size.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    ~MenuItemLabel() override;

private:
    // Stops a running zoom; true when there was one.
    bool stopZoom();

    RefPtr<Node> label_;
    Color3B disabledColor_{126, 126, 126};
    Color3B colorBeforeDisabled_;
    float originalScaleX_ = 1.f;
    float originalScaleY_ = 1.f;
};

}  // namespace engine
