/*
 * Runs a truck's mud indenter and single mud lumps in a stepped scene, checking how lumps are
 * pooled, placed, replaced and animated. The pool tests build a truck on flat ground, step one
 * frame, then work on the first wheel's indenter. The lump test needs no truck: it instantiates
 * the effect template directly and compares each frame with the lump's own curve.
 */
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "tests/vehicle/Truck/TruckRig.h"
#include "vehicle/Effects/EffectTemplates.h"
#include "vehicle/Effects/MudLump.h"
#include "vehicle/Surfaces/MudIndenter.h"

namespace
{

// The first wheel's indenter of a truck on flat ground, started.
struct IndenterRig
{
    IndenterRig()
    {
        rig.AddGround({-200.0f, 0.0f, -200.0f});
        truck = rig.AddTruck({0.0f, 1.5f, 0.0f});
        rig.Step();
    }

    MudIndenter& Indenter() { return *truck->m_mudIndenters.front(); }

    TruckTest::TruckRig rig;
    QuaggerVehicle* truck = nullptr;
};

TEST(MudIndenterTest, FlungLumpsComeFromAPoolOfTenReusedInTurn)
{
    IndenterRig rig;
    MudIndenter& indenter = rig.Indenter();
    EXPECT_EQ(indenter.LumpTemplate(), EffectTemplates::MUD_LUMP_PATH);
    ASSERT_EQ(indenter.MudLumpPool().size(), static_cast<size_t>(MudIndenter::MUD_LUMP_POOL_SIZE));
    std::vector<MudLump*> pool;
    for (const Platform::Ref<MudLump>& lump : indenter.MudLumpPool())
    {
        ASSERT_TRUE(lump);
        EXPECT_FALSE(lump->Owner().IsActiveSelf()) << "pooled lumps wait inactive";
        pool.push_back(lump.Get());
    }

    // A long drive in deep mud: the pool never grows and hands its lumps out oldest first.
    for (int i = 0; i < 25; ++i)
    {
        const glm::vec3 at{static_cast<float>(i), 3.0f, 2.0f * static_cast<float>(i)};
        indenter.SpawnMudLump(at);
        MudLump* flung = indenter.MudLumpPool().back().Get();
        // Each spawn moves the lump it used to the back of the pool, so the starting order
        // predicts every turn: with ten lumps, i = 12 must fling pool[2].
        ASSERT_EQ(flung, pool[static_cast<size_t>(i) % pool.size()]) << i;
        EXPECT_TRUE(flung->Owner().IsActiveSelf());
        EXPECT_TRUE(flung->IsMoving());
        // No surface under the point: the ground counts as 0, and the lump starts just below it.
        const glm::vec3 placed = flung->GetTransform().Position();
        EXPECT_FLOAT_EQ(placed.x, at.x);
        // The height of 3 passed in plays no part; just x and z of the point are kept.
        EXPECT_FLOAT_EQ(placed.y, -MudIndenter::LUMP_SINK);
        EXPECT_FLOAT_EQ(placed.z, at.z);
        EXPECT_EQ(indenter.MudLumpPool().size(), pool.size());
    }

    // A pooled lump destroyed by someone else is made again, so the pool stays whole.
    Platform::DestroyNow(&indenter.MudLumpPool().front()->Owner());
    // The destroyed lump was at the front, so it is the next in turn, and this spawn meets its
    // dead reference at once.
    indenter.SpawnMudLump({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(indenter.MudLumpPool().size(), pool.size());
    for (const Platform::Ref<MudLump>& lump : indenter.MudLumpPool())
    {
        EXPECT_TRUE(lump);
    }
}

TEST(MudIndenterTest, DestroyingTheWheelTakesItsPooledLumpsAlong)
{
    IndenterRig rig;
    // The references are copied because the indenter that owns the pool goes with the truck; a
    // reference tests false once its object is destroyed.
    const std::vector<Platform::Ref<MudLump>> pool(rig.Indenter().MudLumpPool().begin(),
                                                   rig.Indenter().MudLumpPool().end());
    Platform::DestroyNow(&rig.truck->Owner());
    rig.rig.Step();
    for (const Platform::Ref<MudLump>& lump : pool)
    {
        EXPECT_FALSE(lump);
    }
}

TEST(MudLumpTest, HopsAlongItsCurveWithAFreshTumbleThenRests)
{
    TestSupport::TestApp app;
    EffectTemplates::Register();
    Platform::SceneObject* object = Platform::Resources::Instantiate(EffectTemplates::MUD_LUMP_PATH);
    ASSERT_NE(object, nullptr);
    MudLump* lump = object->GetComponent<MudLump>();
    ASSERT_NE(lump, nullptr);
    Platform::SceneObject& visible = *lump->m_visibleLump;
    // The duration is set before the first Reset, so that the fraction computed below holds for
    // all three hops.
    lump->m_moveUpDuration = 0.5f;
    std::set<float> yaws;
    for (int hop = 0; hop < 3; ++hop)
    {
        lump->Reset();
        const glm::vec3 tumble = visible.GetTransform().LocalEulerAngles();
        yaws.insert(tumble.y);
        float highest = 0.0f;
        // 0.5 s at 0.02 s a frame: the hop's fraction is frames / 25.
        for (int frame = 1; frame <= 30; ++frame)
        {
            app.Step();
            // Frame 10 gives 0.4. Frames 25 to 30 all give 1, which checks that the lump stays at
            // the curve's end.
            const float s = std::min(1.0f, static_cast<float>(frame) / 25.0f);
            EXPECT_NEAR(visible.GetTransform().LocalPosition().y, lump->m_moveUpAnim.Evaluate(s), 1e-4f)
                << "hop " << hop << ", frame " << frame;
            highest = std::max(highest, visible.GetTransform().LocalPosition().y);
        }
        EXPECT_FALSE(lump->IsMoving()) << hop;
        EXPECT_GT(highest, 0.2f) << "a visible hop";
        EXPECT_NEAR(visible.GetTransform().LocalPosition().y, 0.0f, 1e-4f) << "lands where it was placed";
    }
    // Two equal yaws out of three would still pass; just three equal ones fail.
    EXPECT_GT(yaws.size(), 1u) << "each hop tumbles afresh";
}

}
