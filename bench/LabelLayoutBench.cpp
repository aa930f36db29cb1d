// Laying labels out: a HUD score that changes every frame, and a wrapped Arabic
// paragraph as the power-up panel shows it (built once with its screen). Goals: the
// score under 10 microseconds, the paragraph under 1 millisecond, a glyph already in
// the atlas found in under 50 nanoseconds.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/Label.h"

namespace {

using namespace engine;

void useGameFonts() { FontMetrics::setFallbackFonts({"default.ttf", "arabic.ttf", "Japanese.ttf"}); }

void BM_ScoreLabelUpdate(benchmark::State& state) {
    useGameFonts();
    Label* label = Label::create("0", "MRSMONSTER.ttf", 34);
    label->retain();
    int score = 0;
    for (auto _ : state) {
        score += 7;
        label->setString("Score: " + std::to_string(score));
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_ScoreLabelUpdate)->Unit(benchmark::kMicrosecond);

void BM_WrappedArabicParagraph(benchmark::State& state) {
    useGameFonts();
    const std::string text =
        "\xD9\x83\xD9\x84 \xD9\x82\xD8\xAF\xD8\xB1\xD8\xA9 \xD8\xAE\xD8\xA7\xD8\xB5\xD8\xA9 "
        "\xD8\xB3\xD8\xAA\xD9\x83\xD9\x84\xD9\x81\xD9\x83 \xD9\x86\xD9\x82\xD9\x88\xD8\xAF\n "
        "\xD8\xB3\xD9\x8A\xD8\xAA\xD9\x85 \xD8\xAE\xD8\xB5\xD9\x85 \xD8\xA7\xD9\x84\xD9\x86\xD9\x82\xD9\x88\xD8\xAF "
        "\xD9\x81\xD9\x82\xD8\xB7 \xD9\x81\xD9\x8A \xD8\xAD\xD8\xA7\xD9\x84\xD8\xA9 "
        "\xD8\xA7\xD8\xB3\xD8\xAA\xD8\xAE\xD8\xAF\xD8\xA7\xD9\x85\xD9\x87\xD8\xA7 \xD9\x81\xD9\x8A "
        "\xD8\xA7\xD9\x84\xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9 ";
    std::size_t lines = 0;
    for (auto _ : state) {
        Label* label = Label::create(text, "arabic.ttf", 20, Size(300, 0), TextAlignment::Center);
        lines = label->getLaidOutLines().size();
        AutoreleasePool::shared().drain();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WrappedArabicParagraph)->Unit(benchmark::kMicrosecond);

// What a renderer does per glyph each frame once the atlas holds it.
void BM_AtlasLookup(benchmark::State& state) {
    const FontMetrics& font = FontMetrics::forFont("MRSMONSTER.ttf");
    GlyphAtlas& atlas = GlyphAtlas::forFont(font, 34);
    for (char32_t c = U' '; c <= U'~'; ++c) atlas.glyph(font.glyphIndex(c));
    char32_t c = U' ';
    for (auto _ : state) {
        benchmark::DoNotOptimize(atlas.glyph(font.glyphIndex(c)));
        c = c == U'~' ? U' ' : c + 1;
    }
    GlyphAtlas::purge();
}
BENCHMARK(BM_AtlasLookup);

}  // namespace
