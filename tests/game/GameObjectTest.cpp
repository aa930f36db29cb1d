/*
 * Checks what a freshly created character reports and how the two adjusted boxes follow from
 * position, scale and parent. The fixture sets the window size before each test and drains the
 * autorelease pool after it. The box tests start from one helper object, so every expected
 * rectangle can be worked out from a 40 x 80 box at (100, 200). The world-space cases run the same
 * check under different parents.
 */
#include "Classes/services/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/services/GameCharacter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/CapturedLog.h"

namespace {

using engine::Point;
using engine::Rect;

// Float comparison allows a few units in the last place, which the products of fractional factors
// such as 0.8 need.
void expectRect(const Rect& expected, const Rect& actual) {
    EXPECT_FLOAT_EQ(expected.origin.x, actual.origin.x);
    EXPECT_FLOAT_EQ(expected.origin.y, actual.origin.y);
    EXPECT_FLOAT_EQ(expected.size.width, actual.size.width);
    EXPECT_FLOAT_EQ(expected.size.height, actual.size.height);
}

class GameObjectTest : public ::testing::Test {
protected:
    // Has to precede any create(): the character reports this window size as its screen size.
    void SetUp() override { engine::Director::sharedDirector()->setWinSize(engine::Size(1024, 768)); }
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    // An object whose bounding box in its parent is (100, 200, 40, 80) x scale.
    static GameObject* objectAt100x200(float scale) {
        GameObject* object = GameObject::create();
        object->setTextureRect(Rect(0, 0, 40, 80));
        // With the anchor in the lower-left corner the position is the box's origin at any scale.
        // A centred anchor would put the unscaled box at (80, 160).
        object->setAnchorPoint(Point(0, 0));
        object->setPosition(Point(100, 200));
        object->setScale(scale);
        return object;
    }
};

TEST_F(GameObjectTest, PlainSetUpKnowsTheWindowAndLogs) {
    // Capturing starts before create(), because the line looked for is logged during creation.
    const testsupport::CapturedLog log;
    engine::RefPtr<GameCharacter> character = GameCharacter::create();
    const std::vector<std::string> lines = log.take();

    ASSERT_TRUE(character);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GameObject init"), lines.end());
    EXPECT_EQ(engine::Size(1024, 768), character->getScreenSize());
    EXPECT_EQ(kObjectTypeNone, character->getGameObjectType());
    EXPECT_FALSE(character->getReactsToScreenBoundaries());
    EXPECT_EQ(kStateIdle, character->getCharacterState());
    EXPECT_EQ(kDirectionNone, character->getCharacterDirection());
    EXPECT_EQ(kFriendNotSaved, character->getfriendStates());
    EXPECT_EQ(kEnemyStateNone, character->getenemyStates());
    EXPECT_EQ(nullptr, character->getTexture());
}

// The hit box keeps the lower-left corner and shrinks towards it.
TEST_F(GameObjectTest, AdjustedBoxHugsTheLowerLeftOfTheBoundingBox) {
    // The factors are 0.35 and 0.45: 40 x 80 gives 14 x 36, and at scale 2 the 80 x 160 box gives
    // 28 x 72.
    expectRect(Rect(100, 200, 14, 36), objectAt100x200(1.f)->adjustedBoundingBox());
    // The box as the parent sees it: a scaled object has a scaled box.
    expectRect(Rect(100, 200, 28, 72), objectAt100x200(2.f)->adjustedBoundingBox());
}

struct WorldBoxCase {
    const char* name;
    bool hasParent;
    Point parentPosition;
    float parentScale;
    Rect expected;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the case's
// name.
std::ostream& operator<<(std::ostream& os, const WorldBoxCase& c) { return os << c.name; }

class WorldBoxTest : public GameObjectTest, public ::testing::WithParamInterface<WorldBoxCase> {};

// Only the corner goes to world space: the size is the local box's, cut to 0.8.
TEST_P(WorldBoxTest, CornerInWorldSpaceSizeCutToEightTenths) {
    const WorldBoxCase& c = GetParam();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->setPosition(c.parentPosition);
    parent->setScale(c.parentScale);
    GameObject* object = objectAt100x200(1.f);
    if (c.hasParent) parent->addChild(object);

    expectRect(c.expected, object->adjustedBoundingBoxWorldCordinates());
}

// In the last case the corner is 10 + 2 x 100 = 210 and 20 + 2 x 200 = 420, while the size stays
// 32 x 64 although the parent doubles it on screen.
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldBoxTest,
    ::testing::Values(WorldBoxCase{"NoParent", false, Point(), 1.f, Rect(100, 200, 32, 64)},
                      WorldBoxCase{"ParentAtOrigin", true, Point(), 1.f, Rect(100, 200, 32, 64)},
                      WorldBoxCase{"ParentMoved", true, Point(-30, 50), 1.f, Rect(70, 250, 32, 64)},
                      WorldBoxCase{"ParentMovedAndScaled", true, Point(10, 20), 2.f, Rect(210, 420, 32, 64)}),
    [](const ::testing::TestParamInfo<WorldBoxCase>& info) { return std::string(info.param.name); });

}  // namespace
