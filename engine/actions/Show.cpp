/*
 * Acts in update alone, whatever progress value is passed in.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return static_cast<Show*>((new Show())->autorelease()); }

void Show::update(float) { target_->setVisible(true); }

}  // namespace engine
