#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

struct PictureSettings {
    int width = 0;
    int height = 0;
    PictureStyle style = PictureStyle::Icon;
    Rgba colour;
    const Look* look = nullptr;  // null: the style's own
    bool pressed = false;
    std::string words;  // what a look that writes words writes

    // Reads "WIDTHxHEIGHT STYLE #colour [LOOK] [pressed]", or "WIDTHxHEIGHT STYLE #colour LOOK WORDS..."
    // for a look that writes words.
    static bool parse(const std::vector<std::string>& args, PictureSettings& out, std::string& error);
    // "background|panel|..." for messages.
    static std::string styleNames();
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
    enum class LabelPlace { BottomLeft, BottomRight, TopLeft };
    struct LabelRule {
        LabelPlace place;
        int size;  // preferred pixel size; smaller ones are tried when it does not fit
        int marginX;
        int marginY;
        float opacity;
    };
    static bool labelRule(const PictureSettings& settings, LabelRule& rule);
    void drawLabel(Canvas& canvas, const std::string& label, const LabelRule& rule);
    void drawDial(Canvas& canvas, FrameMark frame);

    TextRenderer text_;
};

}  // namespace assetgen
