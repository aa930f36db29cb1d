/*
 * Takes the node's colour at the start and sets a linear blend, channel by channel, on every
 * update.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float time) {
    // Rounds to the nearest value instead of cutting off: 0 to 255 at 0.5 is 127.5, which becomes
    // 128.
    return static_cast<uint8_t>(std::lround(from * (1.f - time) + to * time));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    TintTo* action = new TintTo();
    action->initWithDuration(duration, Color3B(red, green, blue));
    return static_cast<TintTo*>(action->autorelease());
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    end_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read again at each start, so a repeated run blends from the colour the node has then.
    start_ = target->getColor();
}

void TintTo::update(float time) {
    target_->setColor(Color3B(mix(start_.r, end_.r, time), mix(start_.g, end_.g, time), mix(start_.b, end_.b, time)));
}

}  // namespace engine
