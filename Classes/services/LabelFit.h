#pragma once

namespace engine {
class Label;
}  // namespace engine

// Draws the label smaller, never larger, so that it is at most `width` wide.
void fitToWidth(engine::Label* label, float width);
