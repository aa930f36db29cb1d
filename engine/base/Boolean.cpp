/*
 * Wraps a bool in an autoreleased object whose value stays fixed.
 */
#include "engine/base/Boolean.h"

namespace engine {

Boolean* Boolean::create(bool value) {
    auto* b = new Boolean(value);
    b->autorelease();
    return b;
}

}  // namespace engine
