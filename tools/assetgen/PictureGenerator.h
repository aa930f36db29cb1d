#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

// What a placeholder looks like, so each kind of picture is known at a glance.
enum class PictureStyle {
    Background,  // opaque gradient with a grid and centre lines
    Panel,       // framed rectangle
    Button,      // rounded rectangle with a border and a gloss
    Icon,        // disc
    Character,   // rounded body with eyes, on a shadow
    Spot,        // soft round dot, for particle textures; no label
};

struct PictureSettings {
    int width = 0;
    int height = 0;
    PictureStyle style = PictureStyle::Icon;
    Rgba colour;

    // Reads "WIDTHxHEIGHT STYLE #colour".
    static bool parse(const std::vector<std::string>& args, PictureSettings& out, std::string& error);
    // "background|panel|..." for messages.
    static std::string styleNames();
};

// Place of a picture in a numbered series; a hand on a dial turns with it. `count` 0: no series.
struct FrameMark {
    int index = 0;
    int count = 0;
};

class PictureGenerator {
public:
    explicit PictureGenerator(const std::string& labelFont) : text_(labelFont) {}

    bool ok() const { return text_.ok(); }
    const std::string& error() const { return text_.error(); }

    Canvas draw(const PictureSettings& settings, const std::string& label, FrameMark frame);
    std::string renderPng(const PictureSettings& settings, const std::string& label, FrameMark frame) {
        return draw(settings, label, frame).toPng();
    }

private:
    enum class LabelPlace { BottomLeft, TopLeft, Centre, Bottom };
    void drawLabel(Canvas& canvas, const std::string& label, LabelPlace place, int preferredSize, int margin);
    void drawDial(Canvas& canvas, FrameMark frame);

    TextRenderer text_;
};

}  // namespace assetgen
