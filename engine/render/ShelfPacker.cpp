#include "engine/render/ShelfPacker.h"

namespace engine {

bool ShelfPacker::place(int width, int height, int* x, int* y) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return false;
    for (Shelf& shelf : shelves_) {
        if (height <= shelf.height && shelf.nextX + width <= size_) {
            *x = shelf.nextX;
            *y = shelf.y;
            shelf.nextX += width;
            return true;
        }
    }
    if (bottom_ + height > size_) return false;
    shelves_.push_back({bottom_, height, width});
    *x = 0;
    *y = bottom_;
    bottom_ += height;
    return true;
}

void ShelfPacker::clear() {
    shelves_.clear();
    bottom_ = 0;
}

}  // namespace engine
