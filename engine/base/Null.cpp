/*
 * Creates JSON null objects that the autorelease pool owns unless someone retains them.
 */
#include "engine/base/Null.h"

namespace engine {

Null* Null::create() {
    auto* n = new Null();
    n->autorelease();
    return n;
}

}  // namespace engine
