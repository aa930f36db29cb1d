#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace testsupport {

// A node that draws its children only inside its content rectangle.
class ClippingNode : public engine::Node {
public:
    static ClippingNode* create(const engine::Size& size) {
        auto* node = new ClippingNode();
        node->init();
        node->setContentSize(size);
        node->autorelease();
        return node;
    }
    bool getClippingRect(engine::Rect* rect) const override {
        *rect = engine::Rect(engine::Point(), getContentSize());
        return true;
    }
};

}  // namespace testsupport
