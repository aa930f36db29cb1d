#pragma once

// Places rectangles on shelves in a square page: each shelf as tall as the first rectangle that
// opened it, filled left to right; a rectangle goes on the first shelf it fits on, else on a new
// shelf below the last. CPU only. For packing small pictures into a shared texture.

#include <vector>

namespace engine {

class ShelfPacker {
public:
    explicit ShelfPacker(int size) : size_(size) {}

    // The top-left corner of a free w x h place (rows from the top); false when the page is full.
    bool place(int width, int height, int* x, int* y);
    // Empties the page.
    void clear();
    int size() const { return size_; }

private:
    struct Shelf {
        int y;
        int height;
        int nextX;
    };

    int size_;
    std::vector<Shelf> shelves_;
    int bottom_ = 0;  // the first row no shelf uses
};

}  // namespace engine
