#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AssetPlan.h"
#include "tools/assetgen/Emblems.h"
#include "tools/assetgen/PictureGenerator.h"

namespace assetgen {
namespace {

PictureSettings parsed(const std::vector<std::string>& words) {
    PictureSettings s;
    std::string error;
    EXPECT_TRUE(PictureSettings::parse(words, s, error)) << error;
    return s;
}

// "a, b" to {"a", "b"}.
std::vector<std::string> split(const std::string& names) {
    std::vector<std::string> out;
    std::istringstream in(names);
    for (std::string name; std::getline(in, name, ',');) out.push_back(name.substr(name.find_first_not_of(' ')));
    return out;
}

// Share of the pixels at least half covered.
float inkShare(const Canvas& c) {
    int ink = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) ink += c.pixel(x, y).a > 0.5f;
    }
    return static_cast<float>(ink) / static_cast<float>(c.width() * c.height());
}

// The most alpha found on the outermost ring of pixels.
float edgeAlpha(const Canvas& c) {
    float most = 0.f;
    for (int x = 0; x < c.width(); ++x) most = std::max({most, c.pixel(x, 0).a, c.pixel(x, c.height() - 1).a});
    for (int y = 0; y < c.height(); ++y) most = std::max({most, c.pixel(0, y).a, c.pixel(c.width() - 1, y).a});
    return most;
}

Rgba meanInk(const Canvas& c) {
    Rgba sum{0.f, 0.f, 0.f, 0.f};
    int n = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.pixel(x, y);
            if (p.a <= 0.5f) continue;
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 0.f};
            ++n;
        }
    }
    return n ? Rgba{sum.r / n, sum.g / n, sum.b / n, 1.f} : sum;
}

float colourDistance(const Rgba& a, const Rgba& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// Overlap of the two pictures' inked areas, sampled on a common 64 x 64 grid: 1 for the same silhouette.
float silhouetteOverlap(const Canvas& a, const Canvas& b) {
    int both = 0, either = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inA = a.pixel(x * a.width() / 64, y * a.height() / 64).a > 0.5f;
            const bool inB = b.pixel(x * b.width() / 64, y * b.height() / 64).a > 0.5f;
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.f;
}

// Mean difference per channel, alpha included, 0 for equal pictures.
float difference(const Canvas& a, const Canvas& b) {
    float sum = 0.f;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) +
                   std::fabs(p.b * p.a - q.b * q.a) + std::fabs(p.a - q.a);
        }
    }
    return sum / static_cast<float>(a.width() * a.height() * 4);
}

class LooksTest : public ::testing::Test {
protected:
    Canvas draw(const std::vector<std::string>& words, FrameMark frame = {}, const std::string& name = "") {
        return generator_.draw(parsed(words), name, frame);
    }

    PictureGenerator generator_{GenerateOptions().labelFont};
};

TEST_F(LooksTest, EveryLookFillsItsPlaceAndNoMore) {
    // Backgrounds cover every pixel, panels and buttons their rounded rectangle; everything else stands on
    // a clear margin, so that nothing is cut off at the edge of its picture. All show enough ink to be seen.
    const struct {
        const char* style;
        const char* size;
        float minInk;
    } styles[] = {
        {"background", "320x240", 1.f}, {"panel", "240x60", 0.5f},  {"button", "160x64", 0.5f},
        {"icon", "96x96", 0.04f},       {"badge", "128x128", 0.5f}, {"character", "128x128", 0.1f},
        {"effect", "128x192", 0.02f},
    };
    for (const auto& style : styles) {
        const PictureStyle kind = parsed({"8x8", style.style, "#ffffff"}).style;
        std::vector<std::string> looks = split(lookNames(kind));
        looks.push_back("");  // the style's own
        for (const std::string& name : looks) {
            const Look* look = findLook(kind, name);
            ASSERT_NE(look, nullptr) << name;
            std::vector<std::string> words = {style.size, style.style, "#5c8f3a"};
            if (!name.empty()) words.push_back(name);
            if (look->writesWords) words.push_back("Words");
            // Series are drawn at every frame of six; single pictures once.
            const int frames = look->animated ? 6 : 1;
            for (int i = 0; i < frames; ++i) {
                SCOPED_TRACE(::testing::Message() << style.style << " '" << name << "' frame " << i);
                const Canvas c = draw(words, {i, look->animated ? frames : 0}, "3sampleLogo");
                if (i == 0) {
                    EXPECT_GE(inkShare(c), style.minInk) << "a series may fade away, but not start empty";
                }
                if (kind == PictureStyle::Background) {
                    EXPECT_EQ(c.pixel(0, 0).a, 1.f);
                    EXPECT_EQ(c.pixel(c.width() - 1, c.height() - 1).a, 1.f);
                } else if (kind == PictureStyle::Panel || kind == PictureStyle::Button) {
                    // Rounded: they reach their edges, not their corners.
                    EXPECT_LT(std::max(c.pixel(0, 0).a, c.pixel(c.width() - 1, c.height() - 1).a), 0.05f);
                } else if (name == "beam") {
                    // It reaches from end to end along the long side, to join the next beam; its sides fade out.
                    EXPECT_LT(std::max(c.pixel(0, c.height() / 2).a, c.pixel(c.width() - 1, c.height() / 3).a), 0.05f);
                } else {
                    EXPECT_LT(edgeAlpha(c), kind == PictureStyle::Effect ? 0.35f : 0.05f);
                }
            }
        }
    }
}

TEST_F(LooksTest, ABeamLiesAlongTheLongSide) {
    const Canvas tall = draw({"64x192", "effect", "#ff1744c0", "beam"});
    const Canvas wide = draw({"192x64", "effect", "#ff1744c0", "beam"});
    EXPECT_GT(std::min(tall.pixel(32, 0).a, tall.pixel(32, 191).a), 0.5f);
    EXPECT_LT(std::max(tall.pixel(0, 96).a, tall.pixel(63, 96).a), 0.05f);
    EXPECT_GT(std::min(wide.pixel(0, 32).a, wide.pixel(191, 32).a), 0.5f);
    EXPECT_LT(std::max(wide.pixel(96, 0).a, wide.pixel(96, 63).a), 0.05f);
}

TEST_F(LooksTest, WordPicturesSayTheirName) {
    // A shout cries the word of its name, without the page number in front; a maker's plate drops "Logo".
    const auto picture = [&](const char* look, const std::string& name) {
        return draw({"240x120", "panel", "#ffca28", look}, {}, name);
    };
    EXPECT_GT(difference(picture("shout", "3brains"), picture("shout", "4help")), 0.01f);
    EXPECT_EQ(difference(picture("shout", "2Oh"), picture("shout", "Oh")), 0.f);
    EXPECT_EQ(difference(picture("wordmark", "QuillmarkLogo"), picture("wordmark", "Quillmark")), 0.f);
    // A heading says the last word of its name.
    EXPECT_EQ(difference(picture("heading", "hDTips"), picture("heading", "Tips")), 0.f);
    EXPECT_EQ(difference(picture("heading", "ScoreBoard"), picture("heading", "Board")), 0.f);
    EXPECT_GT(difference(picture("heading", "hDTips"), picture("heading", "hDHints")), 0.005f);
    EXPECT_GT(difference(picture("wordmark", "QuillmarkLogo"), picture("wordmark", "TessvaneLogo")), 0.005f);
    // The word is large: it fills the middle of the picture, where a name in a corner never goes.
    const Canvas said = picture("shout", "4help"), blank = picture("shout", "4");
    int changed = 0;
    for (int y = 30; y < 90; ++y) {
        for (int x = 60; x < 180; ++x) changed += std::fabs(said.pixel(x, y).r - blank.pixel(x, y).r) > 0.2f;
    }
    EXPECT_GT(changed, 300);
}

TEST_F(LooksTest, ANoteWritesItsWordsWrappedOnItInDarkInk) {
    const auto note = [&](std::vector<std::string> words) {
        words.insert(words.begin(), {"420x140", "panel", "#fff8e1", "note"});
        return draw(words, {}, "5text");
    };
    const Canvas sentence = note({"I", "have", "\"the", "cure\"", "to", "save", "the", "world."});
    EXPECT_EQ(difference(sentence, note({"I", "have", "\"the", "cure\"", "to", "save", "the", "world."})), 0.f);
    EXPECT_GT(difference(sentence, note({"Run!"})), 0.005f);
    // Dark ink on pale paper, on more than one line: the rows of ink come in bands with paper between.
    int inkedRows = 0, bands = 0;
    bool inBand = false;
    for (int y = 0; y < sentence.height(); ++y) {
        bool inked = false;
        for (int x = 40; x < sentence.width() - 40; ++x) {
            const Rgba p = sentence.pixel(x, y);
            inked = inked || (p.a > 0.9f && p.r + p.g + p.b < 1.2f);
        }
        inkedRows += inked;
        bands += inked && !inBand;
        inBand = inked;
    }
    EXPECT_GT(inkedRows, 30);
    EXPECT_GE(bands, 2) << "a sentence this long wraps";
    EXPECT_EQ(note({"Run!"}).pixel(0, 0).a, 0.f) << "rounded corners";
}

TEST_F(LooksTest, BackgroundsAreOpaqueEverywhere) {
    for (const char* look : {"", "arena", "dusk", "night"}) {
        SCOPED_TRACE(look);
        const Canvas c =
            *look ? draw({"257x193", "background", "#3b5d3a", look}) : draw({"257x193", "background", "#3b5d3a"});
        float least = 1.f;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) least = std::min(least, c.pixel(x, y).a);
        }
        EXPECT_EQ(least, 1.f);
    }
}

TEST_F(LooksTest, TheArenaFiguresDifferInColourAndShape) {
    // At play size a glance must tell the player, a zombie, a friend and the crystal apart; the two friends
    // share a pose and differ by colour.
    const std::vector<std::vector<std::string>> kinds = {
        {"128x128", "character", "#3a7bd5", "player"},
        {"128x128", "character", "#4caf50", "zombie"},
        {"128x128", "character", "#f4b400", "friend"},
        {"128x128", "character", "#4dd0e1", "crystal"},
    };
    std::vector<Canvas> pictures;
    for (const auto& words : kinds) pictures.push_back(draw(words));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            SCOPED_TRACE(kinds[i][3] + " and " + kinds[j][3]);
            EXPECT_GT(colourDistance(meanInk(pictures[i]), meanInk(pictures[j])), 0.12f);
            EXPECT_LT(silhouetteOverlap(pictures[i], pictures[j]), 0.8f);
        }
    }
    const Canvas female = draw({"128x128", "character", "#e91e63", "friend-female"});
    EXPECT_GT(colourDistance(meanInk(female), meanInk(pictures[2])), 0.12f);
}

TEST(ShippedPictures, KindsThePlayerMustTellApartDifferInColourAndLook) {
    std::vector<std::string> errors;
    const AssetPlan plan = AssetPlan::build(Manifest::load(ASSETGEN_MANIFEST, errors), errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const std::vector<std::vector<std::string>> groups = {
        {"malePlayer.png", "zombie.png", "friendCharacter.png", "friendFemale.png", "diamond.png"},
        {"deflect.png", "freezeGun.png", "freezeBlast.png", "chainSaw.png", "fireGun.png", "fireBlast.png",
         "laserBlast.png", "healGun.png"},
    };
    for (const auto& group : groups) {
        std::vector<const PictureSettings*> pictures;
        for (const std::string& name : group) {
            const PictureSettings* found = nullptr;
            for (const AssetJob& job : plan.jobs()) {
                if (job.name == name) found = std::get_if<PictureSettings>(&job.settings);
            }
            ASSERT_NE(found, nullptr) << name << " is a picture of the manifest";
            pictures.push_back(found);
        }
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                SCOPED_TRACE(group[i] + " and " + group[j]);
                EXPECT_NE(pictures[i]->look, pictures[j]->look);
                EXPECT_GT(colourDistance(pictures[i]->colour, pictures[j]->colour), 0.15f);
            }
        }
    }
}

TEST_F(LooksTest, EmblemsCanBeToldApart) {
    std::vector<std::string> names;
    std::vector<Canvas> pictures;
    for (const Emblem& e : emblems()) {
        names.push_back(e.name);
        pictures.push_back(draw({"96x96", "button", "#43a047", e.name}));
    }
    const Canvas plain = draw({"96x96", "button", "#43a047"});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_GT(difference(pictures[i], plain), 0.02f) << names[i] << " shows on the button";
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(difference(pictures[i], pictures[j]), 0.01f) << names[i] << " and " << names[j];
        }
    }
}

TEST_F(LooksTest, SeriesHandOverWithoutAJump) {
    // Where one series of the zombie gives way to another, or to its standing picture, the frames meet.
    const auto frame = [&](const char* look, int index, int count) {
        return draw({"128x128", "character", "#4caf50", look}, {index, count});
    };
    const Canvas standing = draw({"128x128", "character", "#4caf50", "zombie"});
    const Canvas frozen = frame("zombie-freeze", 14, 15);
    const struct {
        const char* what;
        Canvas a, b;
    } meetings[] = {
        {"risen, then standing", frame("zombie-rise", 11, 12), standing},
        {"frozen, then thawing", frozen, frame("zombie-thaw", 0, 6)},
        {"frozen, then shattering", frozen, frame("zombie-shatter", 0, 7)},
        {"thawed, then standing", frame("zombie-thaw", 5, 6), standing},
        {"walking from standing", standing, frame("zombie-walk", 0, 5)},
    };
    for (const auto& m : meetings) EXPECT_LT(difference(m.a, m.b), 0.03f) << m.what;

    // A death leaves little or nothing; a walk keeps its shape while it moves.
    for (const char* death : {"zombie-laser", "zombie-burn", "zombie-slice", "zombie-shatter"}) {
        EXPECT_LT(inkShare(frame(death, 8, 9)), inkShare(standing) * 0.35f) << death;
    }
    for (int i = 0; i < 5; ++i) {
        const Canvas a = frame("zombie-walk", i, 5), b = frame("zombie-walk", (i + 1) % 5, 5);
        EXPECT_GT(difference(a, b), 0.002f) << "walk frame " << i << " moves";
        EXPECT_GT(silhouetteOverlap(a, b), 0.75f) << "walk frame " << i;
    }
}

TEST_F(LooksTest, PressedButtonsSitLowerAndLoseTheirShine) {
    for (const char* look : {"", "pause"}) {
        SCOPED_TRACE(look);
        const auto button = [&](bool pressed) {
            std::vector<std::string> words = {"120x60", "button", "#f2c230"};
            if (*look) words.push_back(look);
            if (pressed) words.push_back("pressed");
            return draw(words);
        };
        const Canvas up = button(false), down = button(true);
        // The face's top edge moves down onto the lip, and the pressed face is darker where the shine was.
        EXPECT_GT(up.pixel(60, 2).a, 0.9f);
        EXPECT_LT(down.pixel(60, 2).a, 0.1f);
        EXPECT_GT(up.pixel(20, 14).r + up.pixel(20, 14).g, down.pixel(20, 14).r + down.pixel(20, 14).g + 0.15f);
    }
    const Canvas icon = draw({"64x64", "icon", "#fff8e1", "home"}),
                 pressed = draw({"64x64", "icon", "#fff8e1", "home", "pressed"});
    EXPECT_GT(difference(icon, pressed), 0.02f);
    EXPECT_GT(silhouetteOverlap(icon, pressed), 0.95f) << "the same round button, pressed in";
}

}  // namespace
}  // namespace assetgen
