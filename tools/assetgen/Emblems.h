#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Pen.h"

namespace assetgen {

// The colours of a symbol on a coloured face: a light fill, a dark ink border and an accent.
struct EmblemColours {
    Rgba fill;
    Rgba ink;
    Rgba accent;

    // A white symbol inked in a deep shade of the face; a dark one on a pale face.
    static EmblemColours on(const Rgba& face);
};

// A symbol drawn inside the 100-unit square of the pen, centred on (50, 50), within about 36
// units of the centre: on icons, buttons and badges.
struct Emblem {
    const char* name;
    void (*draw)(const Pen& pen, const EmblemColours& colours);
};

const std::vector<Emblem>& emblems();
const Emblem* findEmblem(const std::string& name);

// Shared with the pictures that show these things on their own.
void drawCoin(const Pen& pen, const Rgba& gold);   // a coin filling the 100-unit square
void drawGem(const Pen& pen, const Rgba& colour);  // a cut gem filling the 100-unit square
Shape snowflakeShape(Vec centre, float radius, float armWidth);
Shape flameShape(Vec base, float size);  // a flame standing on `base`, `size` units tall
Shape handShape();                       // a hand pointing up, its fingertip near (44, 16)

}  // namespace assetgen
