/*
 * Checks the world bounds of sprites and text labels, and that a label without text is not drawn.
 * The tests start a TestApp before they create scene objects, add a renderer to an object and read
 * the result back through its getters. The bounds tests run no frames, so bounds must be right as
 * soon as a setter returns. The drawing test steps the app and compares DrawCount.
 */
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldTextRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "support/TestApp.h"

namespace {

void ExpectBounds(const Platform::Bounds& bounds, glm::vec3 min, glm::vec3 max)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.Min()[axis], min[axis], 1e-4f) << "min axis " << axis;
        EXPECT_NEAR(bounds.Max()[axis], max[axis], 1e-4f) << "max axis " << axis;
    }
}

TEST(SpriteRendererTest, BoundsFollowSizeScaleAndTurn)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Flag");
    object->GetTransform().SetPosition({10, 0, 0});
    auto* sprite = object->AddComponent<Platform::SpriteRenderer>();
    EXPECT_EQ(sprite->GetColour(), Platform::Colour(1, 1, 1, 1));
    // The quad is centred on its object: a width of 4 at x = 10 spans 8 to 12, a height of 2 spans
    // -1 to 1, and it has no depth.
    sprite->SetSprite("Chequer", nullptr, {4, 2});
    ExpectBounds(sprite->WorldBounds(), {8, -1, 0}, {12, 1, 0});

    object->GetTransform().SetLocalScale({2, 1, 1});
    object->GetTransform().SetRotation(Platform::Rotation::FromEuler({0, 90, 0}));
    // Turned about y, the quad's x runs along -z or +z: its 8-unit width now spans z.
    ExpectBounds(sprite->WorldBounds(), {10, -1, -4}, {10, 1, 4});

    // A negative side is clamped to 0 by itself; the other side keeps its value.
    sprite->SetSprite("Bad", nullptr, {-1, 3});
    EXPECT_EQ(sprite->Size(), glm::vec2(0, 3));
}

TEST(WorldTextRendererTest, LayoutGivesBoundsAndOnlyTextHasGeometry)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("Best");
    auto* text = object->AddComponent<Platform::WorldTextRenderer>();
    EXPECT_FALSE(text->HasGeometry());
    text->SetFontSize(2);
    text->SetText("BEST\n123.4 m");
    text->SetColour({1, 0.8f, 0, 0.5f});
    EXPECT_EQ(text->LineCount(), 2);
    EXPECT_EQ(text->LongestLineLength(), 7);
    // The longest line sets the width: "123.4 m" has 7 characters of font size 2. Two lines of
    // height 2 make 4 units, from -2 to 2 about the object.
    const float width = 7 * 2 * Platform::WorldTextRenderer::CHARACTER_ADVANCE;
    ExpectBounds(text->WorldBounds(), {-width / 2, -2, 0}, {width / 2, 2, 0});
    text->SetAlignment(Platform::WorldTextAlignment::Left);
    ExpectBounds(text->WorldBounds(), {0, -2, 0}, {width, 2, 0});
    // Multi-byte characters count once.
    text->SetText("\xC3\xA9t\xC3\xA9");
    // The string is 5 bytes long but holds 3 characters, two of them taking two bytes each.
    EXPECT_EQ(text->LongestLineLength(), 3);
    text->SetFontSize(-3);
    EXPECT_EQ(text->FontSize(), 0.0f);
}

TEST(WorldTextRendererTest, DrawsOnlyWithText)
{
    TestSupport::TestApp app;
    Platform::SceneObject::Create("Camera")->AddComponent<Platform::Camera>();
    auto* text = Platform::SceneObject::Create("Label")->AddComponent<Platform::WorldTextRenderer>();
    text->SetSharedMaterial(std::make_shared<Platform::Material>());
    // Camera and material are already in place, so the empty text is what keeps the count at 0 in
    // this frame.
    app.Step();
    EXPECT_EQ(text->DrawCount(), 0);
    text->SetText("7");
    app.Step();
    EXPECT_EQ(text->DrawCount(), 1);
}

}
