/*
 * Tests the points, width and bounds of a LineRenderer in one sequence, where later checks rely on
 * the points set earlier.
 */
#include "platform/render/LineRenderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace {

TEST(LineRendererTest, PointsWidthAndBounds)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Line");
    object->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    auto* line = object->AddComponent<Platform::LineRenderer>();
    EXPECT_FALSE(line->HasGeometry());

    line->SetPositionCount(3);
    // Four points for three slots, so the last is dropped. The length is 3 + 4 = 7.
    line->SetPositions({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {9, 9, 9}});
    EXPECT_EQ(line->PositionCount(), 3) << "the bulk setter fills the points there are";
    EXPECT_TRUE(line->HasGeometry());
    EXPECT_FLOAT_EQ(line->Length(), 7.0f);
    // Index 7 is out of range: the write changes nothing and the read gives zero.
    line->SetPosition(7, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0.0f));

    line->SetWidthCurve(Platform::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.0f));
    line->SetWidthMultiplier(0.5f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.0f), 1.0f);
    // Halfway the curve gives 1, halved by the multiplier. Past its end it holds the last value,
    // 0.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(line->WidthAt(3.0f), 0.0f);

    EXPECT_EQ(line->WorldBounds().Max(), glm::vec3(3, 4, 0)) << "world points by default";
    line->SetUseWorldSpace(false);
    // The object's z of 5 now counts.
    EXPECT_EQ(line->WorldBounds().Max(), glm::vec3(3, 4, 5));
    line->SetPositionCount(-2);
    EXPECT_EQ(line->PositionCount(), 0);
}

}
