#pragma once

// Places rectangles on shelves in a page: each shelf as tall as the first rectangle that opened
// it, filled left to right; a rectangle goes on the lowest shelf it fits on (the one that wastes
// the least height), else on a new shelf below the last. CPU only. For packing small pictures
// and glyphs into shared textures.

#include <vector>

namespace engine {

class ShelfPacker {
public:
    explicit ShelfPacker(int size) : ShelfPacker(size, size) {}
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // The top-left corner of a free w x h place (rows from the top); false when the page is full.
    bool place(int width, int height, int* x, int* y);
    // Empties the page.
    void clear();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y;
        int height;
        int nextX;
    };

    int width_;
    int height_;
    std::vector<Shelf> shelves_;
    int bottom_ = 0;  // the first row no shelf uses
};

}  // namespace engine
