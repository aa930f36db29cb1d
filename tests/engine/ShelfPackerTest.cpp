#include <gtest/gtest.h>

#include "engine/render/ShelfPacker.h"

using engine::ShelfPacker;

namespace {

struct Placed {
    int x = -1;
    int y = -1;
};

Placed place(ShelfPacker& packer, int width, int height) {
    Placed at;
    EXPECT_TRUE(packer.place(width, height, &at.x, &at.y)) << width << " x " << height;
    return at;
}

TEST(ShelfPackerTest, ABoxGoesOnTheLowestShelfItFitsOnElseOnANewOneBelow) {
    ShelfPacker packer(100, 60);
    EXPECT_EQ(place(packer, 40, 30).y, 0);   // opens a 30-high shelf
    EXPECT_EQ(place(packer, 70, 10).y, 30);  // too wide for it: a 10-high shelf below
    // A short box fits on both and takes the 10-high shelf; a taller one the 30-high shelf.
    const Placed shortBox = place(packer, 20, 8);
    EXPECT_EQ(shortBox.x, 70);
    EXPECT_EQ(shortBox.y, 30);
    const Placed tallBox = place(packer, 20, 25);
    EXPECT_EQ(tallBox.x, 40);
    EXPECT_EQ(tallBox.y, 0);
    // No shelf has the room: a new shelf below the last.
    EXPECT_EQ(place(packer, 50, 20).y, 40);
}

TEST(ShelfPackerTest, APageRefusesWhatDoesNotFitUntilItIsEmptied) {
    ShelfPacker packer(64, 32);
    int x = 0;
    int y = 0;
    EXPECT_FALSE(packer.place(65, 1, &x, &y));
    EXPECT_FALSE(packer.place(1, 33, &x, &y));
    EXPECT_FALSE(packer.place(0, 5, &x, &y));
    place(packer, 64, 32);
    EXPECT_FALSE(packer.place(1, 1, &x, &y));
    packer.clear();
    const Placed again = place(packer, 64, 32);
    EXPECT_EQ(again.x, 0);
    EXPECT_EQ(again.y, 0);
}

}  // namespace
