// The tab and back buttons the store and the extras screen share, on windows of
// several sizes.

#include "Classes/services/TabButtons.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/frontend/ExtrasScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/store_account/StoreScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Point;
using testsupport::runningLayer;

// One window size and the extra factor expected there on top of the general scaleX4 and scaleY4.
struct Window {
    int width, height;
    float buttonScale;  // of the tabs and the back button
};

struct Screen {
    const char* name;
    int scene;
    // A plain function pointer, which a lambda without captures converts to. It is called after
    // the screen has been opened, since no menu exists when the parameters are built.
    engine::Menu* (*menu)();  // of the running screen: the tabs and the back button
};

const Screen kStore{"store", sceneStore, [] { return runningLayer<StoreScene>()->getCategoryMenu(); }};
const Screen kExtras{"extras", sceneExtras, [] { return runningLayer<ExtrasScene>()->getTabMenu(); }};

// GoogleTest finds these overloads by argument type and prints a readable name in failures where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
void PrintTo(const Window& window, std::ostream* out) { *out << window.width << "x" << window.height; }

class TabButtonsTest : public ::testing::TestWithParam<std::tuple<Screen, Window>> {};

// Each case boots a runner with its own window size, so scales and positions are worked out anew
// for every window.
TEST_P(TabButtonsTest, TheButtonsGrowOnThreePhoneWidthsAndShowWholeWithoutOverlapping) {
    const auto& [screen, window] = GetParam();
    runner::RunnerOptions options = testsupport::quietOptions();
    options.width = window.width;
    options.height = window.height;
    runner::Runner runner(options);
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    ASSERT_TRUE(runner.runScript("scene " + std::to_string(screen.scene) + "\nframes 2")) << runner.lastError();
    engine::Menu* menu = screen.menu();
    ASSERT_NE(menu, nullptr);

    const float width = window.width, height = window.height;
    // Touching the edge still counts as on the window.
    const auto onWindow = [width, height](const engine::Rect& r) {
        return r.getMinX() >= 0.f && r.getMinY() >= 0.f && r.getMaxX() <= width && r.getMaxY() <= height;
    };
    std::vector<engine::Rect> shown;
    for (engine::Node* item : menu->getChildren()) {
        // Width and height are checked apart, because the two general factors can differ when a
        // window has another shape.
        EXPECT_FLOAT_EQ(item->getScaleX(), scaleX4 * window.buttonScale) << item->getTag();
        EXPECT_FLOAT_EQ(item->getScaleY(), scaleY4 * window.buttonScale) << item->getTag();
        // The picture is measured and not the item: the back button's item is larger than what it
        // shows, and its touch area may pass the edge.
        const engine::Rect picture = static_cast<engine::MenuItemSprite*>(item)->getNormalImage()->worldBoundingBox();
        EXPECT_TRUE(onWindow(picture)) << "cut by the window's edge: " << item->getTag();
        // Each picture is compared with those before it, so every pair is tested once and none
        // with itself.
        for (const engine::Rect& other : shown) EXPECT_FALSE(picture.intersectsRect(other)) << item->getTag();
        shown.push_back(picture);
    }

    auto* back = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(0));
    ASSERT_NE(back, nullptr);
    const engine::Node* picture = back->getNormalImage();
    // The item is half as large again as its picture each way, and the picture must sit in the
    // middle of it.
    EXPECT_FLOAT_EQ(back->getContentSize().width, 1.5f * picture->getContentSize().width);
    EXPECT_FLOAT_EQ(back->getContentSize().height, 1.5f * picture->getContentSize().height);
    // For 1024 by 768 the centre lies at 102.4 across and 725.76 up.
    EXPECT_NEAR(picture->worldBoundingBox().getMidX(), 0.1f * window.width, 0.01f) << "the touch area lies round it";
    EXPECT_NEAR(picture->worldBoundingBox().getMidY(), 0.945f * window.height, 0.01f);
}

// Two screens by eight windows make 16 cases. The factor 1.2 goes with the widths 1136, 1334 and
// 2208; 1280 by 720 has nearly the same shape and keeps 1, so the width decides and not the
// proportions.
INSTANTIATE_TEST_SUITE_P(Windows, TabButtonsTest,
                         ::testing::Combine(::testing::Values(kStore, kExtras),
                                            ::testing::Values(Window{1024, 768, 1.f}, Window{1136, 640, 1.2f},
                                                              Window{1334, 750, 1.2f}, Window{2208, 1242, 1.2f},
                                                              Window{1280, 800, 1.f}, Window{1280, 720, 1.f},
                                                              Window{800, 480, 1.f}, Window{2048, 1536, 1.f})),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // such as store_1136x640.
                             const Window& window = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" + std::to_string(window.width) +
                                    "x" + std::to_string(window.height);
                         });

}  // namespace
