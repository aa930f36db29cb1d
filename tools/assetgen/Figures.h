#pragma once

#include "tools/assetgen/Pen.h"

namespace assetgen {

// The zombie seen from the front, arms up, in a square 100 units wide; the title's zombie and the
// story's crowds.
void zombieFace(const Pen& pen, const Rgba& skin);

}  // namespace assetgen
