/*
 * Hands out columns left to right on the shelves of one page; only opening a shelf uses up page
 * height, and nothing is given back before clear().
 */
#include "engine/render/ShelfPacker.h"

namespace engine {

bool ShelfPacker::place(int width, int height, int* x, int* y) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (height <= shelf.height && shelf.nextX + width <= width_ && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        // With 50 of 64 rows used, a height of 20 fails here, leaving x and y unwritten.
        if (bottom_ + height > height_) return false;
        shelves_.push_back({bottom_, height, 0});
        bottom_ += height;
        best = &shelves_.back();
    }
    *x = best->nextX;
    *y = best->y;
    best->nextX += width;
    return true;
}

void ShelfPacker::clear() {
    shelves_.clear();
    bottom_ = 0;
}

}  // namespace engine
