#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "support/TestApp.h"
#include "vehicle/Course/FinishLineVisuals.h"

namespace
{

using Platform::SceneObject;

constexpr double DT = 0.02;

// A finish line across z = 0 with two sprites (one already half faded), a text and a force field.
class FinishLineVisualsTest : public ::testing::Test
{
protected:
    FinishLineVisuals& Line(float duration, float startAlphaMult)
    {
        SceneObject* line = SceneObject::Create("FinishLine");
        auto* gate = line->AddComponent<Platform::BoxCollider>();
        gate->SetTrigger(true);
        gate->SetSize({10, 6, 2});
        auto* visuals = line->AddComponent<FinishLineVisuals>();
        visuals->m_fadeDuration = duration;
        visuals->m_forceFieldStartAlphaMult = startAlphaMult;
        for (const float alpha : {1.0f, 0.5f})
        {
            auto* sprite = SceneObject::Create("Sprite", line)->AddComponent<Platform::SpriteRenderer>();
            sprite->SetColour({1, 1, 1, alpha});
            FinishLineVisuals::SpriteRendererFade fade{.spriteRenderer =
                                                           Platform::Ref<Platform::SpriteRenderer>(sprite)};
            fade.Init();
            visuals->m_spriteRenderers.push_back(fade);
        }
        auto* text = SceneObject::Create("Text", line)->AddComponent<Platform::WorldTextRenderer>();
        text->SetText("FINISH");
        visuals->m_text = Platform::Ref<Platform::WorldTextRenderer>(text);
        m_material = std::make_shared<Platform::Material>();
        m_material->SetFloat(FinishLineVisuals::MAT_ALPHA_VAR, 0.9f);
        visuals->m_forceFieldMat = m_material;
        return *visuals;
    }

    // A floating body that appears inside the line, its collider on a child object; with the
    // vehicle controller on the body's object when `vehicle`.
    Platform::RigidBody* Mover(bool vehicle, float x = 0.0f)
    {
        SceneObject* root = SceneObject::Create(vehicle ? "Truck" : "Rock");
        root->GetTransform().SetPosition({x, 0, 0});
        auto* body = root->AddComponent<Platform::RigidBody>();
        body->SetUseGravity(false);
        if (vehicle)
        {
            root->AddComponent<Platform::VehicleController>();
        }
        SceneObject::Create("Cab", root)->AddComponent<Platform::BoxCollider>();
        return body;
    }

    float Alpha(const FinishLineVisuals& line, std::size_t sprite) const
    {
        return line.m_spriteRenderers[sprite].spriteRenderer->GetColour().a;
    }
    float TextAlpha(const FinishLineVisuals& line) const { return line.m_text->GetColour().a; }
    float AlphaMult() const { return m_material->GetFloat(FinishLineVisuals::MAT_ALPHA_VAR); }

    TestSupport::TestApp m_app;
    std::shared_ptr<Platform::Material> m_material;
};

TEST_F(FinishLineVisualsTest, TheTruckStartsOneFadeToZeroOverTheDuration)
{
    FinishLineVisuals& line = Line(1.0f, 0.521f);
    // A body without the vehicle controller and a loose collider pass without effect.
    Mover(false, 0.0f);
    SceneObject::Create("Loose")->AddComponent<Platform::SphereCollider>();
    m_app.Step(5, DT);
    EXPECT_FALSE(line.FadeStarted());
    EXPECT_EQ(Alpha(line, 0), 1.0f);
    EXPECT_EQ(AlphaMult(), 0.9f) << "untouched before the fade";

    Platform::RigidBody* truck = Mover(true, 3.0f);
    m_app.Step(1, DT);
    ASSERT_TRUE(line.FadeStarted());
    m_app.Step(24, DT);
    // About halfway through the second.
    EXPECT_NEAR(Alpha(line, 0), 0.5f, 0.05f);
    EXPECT_NEAR(Alpha(line, 1), 0.25f, 0.03f) << "from its own start alpha";
    EXPECT_NEAR(TextAlpha(line), 0.5f, 0.05f);
    EXPECT_NEAR(AlphaMult(), 0.521f * 0.5f, 0.03f) << "from the start value, not the material's";
    m_app.Step(30, DT);
    EXPECT_EQ(Alpha(line, 0), 0.0f);
    EXPECT_EQ(Alpha(line, 1), 0.0f);
    EXPECT_EQ(TextAlpha(line), 0.0f);
    EXPECT_EQ(AlphaMult(), 0.0f);

    // Once only: put back and crossed again, the line stays as it is.
    line.m_spriteRenderers[0].spriteRenderer->SetColour({1, 1, 1, 1});
    truck->SetPosition({3, 0, -20});
    m_app.Step(2, DT);
    truck->SetPosition({3, 0, 0});
    Mover(true, -3.0f);
    m_app.Step(60, DT);
    EXPECT_EQ(Alpha(line, 0), 1.0f);

    // Leaving the stage puts the shared force field back for the next load.
    Platform::Destroy(&line.Owner());
    m_app.Step(1, DT);
    EXPECT_EQ(AlphaMult(), 0.521f);
}

TEST_F(FinishLineVisualsTest, EndStateForEachDurationAndStartValue)
{
    struct Case
    {
        float duration;
        float startAlphaMult;
        float alphaMultAfter;
    };
    // A zero or negative duration fades in one step (never NaN); a negative start value leaves the
    // material alone.
    for (const Case c :
         {Case{0.5f, 0.521f, 0.0f}, Case{0.0f, 0.521f, 0.0f}, Case{-1.0f, 0.4f, 0.0f}, Case{0.5f, -1.0f, 0.9f}})
    {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.startAlphaMult);
        FinishLineVisuals& line = Line(c.duration, c.startAlphaMult);
        line.StartRoutine(line.HideRoutine());
        m_app.Step(c.duration > 0.0f ? 40 : 1, DT);
        EXPECT_EQ(Alpha(line, 0), 0.0f);
        EXPECT_EQ(Alpha(line, 1), 0.0f);
        EXPECT_EQ(TextAlpha(line), 0.0f);
        EXPECT_EQ(AlphaMult(), c.alphaMultAfter);
        Platform::DestroyNow(&line.Owner());
    }
}

}
