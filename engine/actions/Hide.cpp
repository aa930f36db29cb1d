/*
 * Creates an instant action whose step makes its target invisible.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return static_cast<Hide*>((new Hide())->autorelease()); }

void Hide::update(float) { target_->setVisible(false); }

}  // namespace engine
