#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// What a placeholder looks like, so each kind of picture is known at a glance.
enum class PictureStyle {
    Background,  // opaque, fills the screen
    Panel,       // framed rectangle
    Button,      // raised rounded rectangle with a gloss; can be pressed
    Icon,        // disc, or a small thing on its own
    Badge,       // medal with an emblem
    Character,   // a figure or pick-up seen from above, on a shadow
    Effect,      // a blast, beam or glow, see-through
    Spot,        // soft round dot, for particle textures; no label
};

// Place of a picture in a numbered series. `count` 0: no series.
struct FrameMark {
    int index = 0;
    int count = 0;

    // 0 for the first frame of a series up to 1 for its last; 0 outside a series.
    float progress() const { return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.f; }
    // 0 for the first frame, going round once over the series without reaching 1, for loops.
    float phase() const { return count > 0 ? static_cast<float>(index) / static_cast<float>(count) : 0.f; }
};

struct Emblem;
class TextRenderer;

struct LookInput {
    Rgba colour;
    FrameMark frame;
    bool pressed = false;
    const Emblem* emblem = nullptr;  // the symbol of an icon, button or badge
    TextRenderer* text = nullptr;    // for looks that write words
    std::string name;                // the picture's name, without folder and extension
    std::string words;               // for a look that writes the words its manifest line gives
};

using DrawLook = void (*)(Canvas&, const LookInput&);

struct Look {
    const char* name;  // "" for the style's own drawing
    PictureStyle style;
    DrawLook draw;
    // The frames of a series differ by what they show; others get a dial to tell them apart.
    bool animated;
    const Emblem* emblem = nullptr;
    bool showsName = false;    // writes the picture's name itself, large: no small one in the corner
    bool writesWords = false;  // writes the words after the look on its line, which it must have
};

// The look `name` of a style ("" for the style's own), or null.
const Look* findLook(PictureStyle style, const std::string& name);
// "arena, dusk" for messages and the README.
std::string lookNames(PictureStyle style);

// The tables of the drawing files, joined by findLook.
const std::vector<Look>& sceneryLooks();  // backgrounds, panels, buttons, icons, badges, spots
const std::vector<Look>& figureLooks();   // characters
const std::vector<Look>& effectLooks();   // see-through effects
const std::vector<Look>& itemLooks();     // icons that are one thing on their own: coins, gems, arrows
const std::vector<Look>& emblemLooks();   // each emblem on a button, an icon's disc and a badge
const std::vector<Look>& wordLooks();     // pictures that are words: the title, shouts, makers' names

// A colour from 0xRRGGBB.
constexpr Rgba rgb(uint32_t hex, float alpha = 1.f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
            static_cast<float>(hex & 0xff) / 255.f, alpha};
}
constexpr Rgba white(float alpha = 1.f) { return {1.f, 1.f, 1.f, alpha}; }
constexpr Rgba opaque(const Rgba& c) { return {c.r, c.g, c.b, 1.f}; }

}  // namespace assetgen
