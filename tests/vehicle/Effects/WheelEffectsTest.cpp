#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/Flow/GameplayEvents.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WaterSurface.h"
#include "platform/vehiclephysics/WheelController.h"
#include "tests/vehicle/Truck/TruckRig.h"
#include "vehicle/Effects/MudParticles.h"
#include "vehicle/Effects/TruckEffects.h"
#include "vehicle/Effects/WheelMudManager.h"
#include "vehicle/Surfaces/MudIndenter.h"

namespace
{

constexpr glm::vec3 START{0.0f, 1.5f, 0.0f};

// Same rotation, whichever Euler triple the transform hands back.
bool SameRotation(const glm::quat& a, const glm::quat& b)
{
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

glm::quat FromEuler(glm::vec3 degrees)
{
    Platform::SceneObject* scratch = Platform::SceneObject::Create("Scratch");
    scratch->GetTransform().SetLocalEulerAngles(degrees);
    const glm::quat rotation = scratch->GetTransform().LocalRotation();
    Platform::DestroyNow(scratch);
    return rotation;
}

// The shipped truck, settled on flat ground, with one water trigger far off (entered through the
// wheels' contact hooks) and the wheels' sprays in wheel order.
class WheelEffectsRig
{
public:
    // Metres: the level of a water object is its height alone, so a trigger this far away sets the
    // water level without the chassis ever touching it.
    static constexpr float FAR_OFF = 1000.0f;

    WheelEffectsRig()
    {
        m_rig.AddGround({-200.0f, 0.0f, -200.0f});
        m_truck = m_rig.AddTruck(START);
        m_rig.Step(30);
        m_water = MakeWater("Water", 2.0f);
        for (const Platform::Ref<Platform::WheelController>& wheel : m_truck->m_wheelControllers)
        {
            Platform::SceneObject& object = wheel->Owner();
            water.push_back(object.FindChild(TruckEffects::WATER_SPRAY_NAME)->GetComponent<MudParticles>());
            mud.push_back(object.FindChild(TruckEffects::MUD_SPRAY_NAME)->GetComponent<MudParticles>());
            lumps.push_back(wheel->Visual()->GetComponent<WheelMudManager>());
        }
    }

    Platform::BoxCollider* MakeWater(const char* name, float level)
    {
        Platform::SceneObject* object = Platform::SceneObject::Create(name);
        object->GetTransform().SetPosition({FAR_OFF, level, FAR_OFF});
        auto* trigger = object->AddComponent<Platform::BoxCollider>();
        trigger->SetTrigger(true);
        object->AddComponent<Platform::WaterSurface>();
        return trigger;
    }

    void EnterWater(Platform::BoxCollider& trigger)
    {
        for (const Platform::Ref<MudIndenter>& indenter : m_truck->m_mudIndenters)
        {
            indenter->OnTriggerEnter(trigger);
        }
    }
    void LeaveWater(Platform::BoxCollider& trigger)
    {
        for (const Platform::Ref<MudIndenter>& indenter : m_truck->m_mudIndenters)
        {
            indenter->OnTriggerExit(trigger);
        }
    }
    void SetWaterLevel(float level) { m_water->Owner().GetTransform().SetPosition({FAR_OFF, level, FAR_OFF}); }

    // Rolls the free truck along z at `speed` (m/s, negative backwards) for `frames`.
    void Roll(float speed, int frames)
    {
        if (!m_truck->CountdownFinished())
        {
            GameplayEvents::CountdownFinishedEvent.Send();
        }
        for (int i = 0; i < frames; ++i)
        {
            m_truck->m_rb->SetVelocity({0.0f, 0.0f, speed});
            m_rig.Step();
        }
    }

    float SurfaceSpeed(size_t wheel) const
    {
        const Platform::WheelController& controller = *m_truck->m_wheelControllers[wheel];
        return controller.AngularVelocity() * controller.Radius();
    }

    void SetMudDepth(float depth)
    {
        for (const Platform::Ref<MudIndenter>& indenter : m_truck->m_mudIndenters)
        {
            indenter->m_depthOfMud = depth;
        }
    }

    TruckTest::TruckRig& Rig() { return m_rig; }
    QuaggerVehicle& Truck() { return *m_truck; }
    Platform::BoxCollider& Water() { return *m_water; }

    std::vector<MudParticles*> water;
    std::vector<MudParticles*> mud;
    std::vector<WheelMudManager*> lumps;

private:
    TruckTest::TruckRig m_rig;
    QuaggerVehicle* m_truck = nullptr;
    Platform::BoxCollider* m_water = nullptr;
};

// What a spray must show for surface speed v: the curves at t, spread into ranges, the emitter
// mirrored when v < 0 and this object tilted by the curve with v's sign.
void ExpectEmittingFor(const MudParticles& spray, float v, const std::string& label)
{
    const Platform::ParticleSystem& system = *spray.m_mudParticleSystem;
    const float t = MudParticles::SpeedFraction(v, spray.m_particlesMinSpeed, spray.m_particlesMaxSpeed);
    const float speed = spray.m_particlesSpeed.Evaluate(t);
    const float life = spray.m_particlesLife.Evaluate(t);
    EXPECT_TRUE(spray.IsEmitting()) << label;
    EXPECT_FLOAT_EQ(system.Emission().rateOverTime.max, spray.m_particlesEmissionRate.Evaluate(t)) << label;
    EXPECT_FLOAT_EQ(system.Shape().angleDegrees, spray.m_particlesAngle.Evaluate(t)) << label;
    EXPECT_FLOAT_EQ(system.Main().startSpeed.min, speed * (1.0f - spray.m_particlesSpeedSpread)) << label;
    EXPECT_FLOAT_EQ(system.Main().startSpeed.max, speed * (1.0f + spray.m_particlesSpeedSpread)) << label;
    EXPECT_FLOAT_EQ(system.Main().startLifetimeSeconds.min, life * (1.0f - spray.m_particlesLifeSpread)) << label;
    EXPECT_FLOAT_EQ(system.Main().startLifetimeSeconds.max, life * (1.0f + spray.m_particlesLifeSpread)) << label;

    const bool backwards = v < 0.0f;
    const glm::vec3 x0 = spray.InitialEulerAngles();
    const glm::vec3 p0 = spray.InitialPosition();
    EXPECT_TRUE(
        SameRotation(system.GetTransform().LocalRotation(), FromEuler({backwards ? -180.0f - x0.x : x0.x, x0.y, x0.z})))
        << label;
    const glm::vec3 position = system.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(position.z, backwards ? -p0.z : p0.z) << label;
    EXPECT_FLOAT_EQ(position.y, p0.y) << label;
    const float tilt = spray.m_particlesTilt.Evaluate(t) * (backwards ? -1.0f : 1.0f);
    EXPECT_TRUE(SameRotation(spray.GetTransform().LocalRotation(), FromEuler({tilt, 0.0f, 0.0f}))) << label;
}

TEST(MudParticlesTest, SpeedFractionClampsAtAndBeyondTheLimitsAndStepsOnADegenerateRange)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float v;
        float min;
        float max;
        float t;
    };
    for (const Case& c : {
             Case{0.0f, 2.0f, 10.0f, 0.0f},
             Case{2.0f, 2.0f, 10.0f, 0.0f},  // at the minimum
             Case{6.0f, 2.0f, 10.0f, 0.5f},
             Case{-6.0f, 2.0f, 10.0f, 0.5f},  // backwards counts by its size
             Case{10.0f, 2.0f, 10.0f, 1.0f},  // at the maximum
             Case{25.0f, 2.0f, 10.0f, 1.0f},  // beyond it
             Case{-25.0f, 2.0f, 10.0f, 1.0f},
             Case{1.0f, 3.0f, 3.0f, 0.0f},  // max not above min: a step at the minimum
             Case{3.0f, 3.0f, 3.0f, 1.0f},
             Case{4.0f, 5.0f, 2.0f, 0.0f},
             Case{5.0f, 5.0f, 2.0f, 1.0f},
         })
    {
        const float t = MudParticles::SpeedFraction(c.v, c.min, c.max);
        EXPECT_FALSE(std::isnan(t));
        EXPECT_FLOAT_EQ(t, c.t) << "v " << c.v << " in [" << c.min << ", " << c.max << "]";
    }
    EXPECT_FALSE(std::isnan(MudParticles::SpeedFraction(NaN, 3.0f, 3.0f)));
}

TEST(MudParticlesTest, UnderWaterTheWaterSprayFollowsTheSurfaceSpeedAndTheMudSprayStops)
{
    WheelEffectsRig rig;
    ASSERT_EQ(rig.water.size(), 4u);
    rig.Roll(0.0f, 2);
    for (size_t i = 0; i < rig.water.size(); ++i)
    {
        EXPECT_FALSE(rig.water[i]->IsEmitting()) << "out of the water, wheel " << i;
        EXPECT_FALSE(rig.mud[i]->IsEmitting()) << "no mud, wheel " << i;
    }

    rig.EnterWater(rig.Water());
    struct Case
    {
        const char* name;
        float speed;
    };
    for (const Case& c : {Case{"forwards", 7.0f}, Case{"backwards", -7.0f}, Case{"fast", 16.0f}})
    {
        rig.Roll(c.speed, 25);
        for (size_t i = 0; i < rig.water.size(); ++i)
        {
            const float v = rig.SurfaceSpeed(i);
            ASSERT_GT(std::abs(v), 1.0f) << c.name << ": the wheel rolls";
            EXPECT_EQ(v < 0.0f, c.speed < 0.0f) << c.name;
            ExpectEmittingFor(*rig.water[i], v, std::string(c.name) + ", wheel " + std::to_string(i));
            EXPECT_FALSE(rig.mud[i]->IsEmitting()) << c.name << ", wheel " << i;
        }
        EXPECT_GT(rig.water[0]->m_mudParticleSystem->ParticleCount(), 0) << c.name;
    }

    // Inside the trigger but with the water below the hubs: nothing sprays, the particles alive
    // finish their life.
    rig.SetWaterLevel(0.1f);
    rig.Roll(7.0f, 2);
    for (size_t i = 0; i < rig.water.size(); ++i)
    {
        EXPECT_FALSE(rig.water[i]->IsEmitting()) << "above the surface, wheel " << i;
        EXPECT_FALSE(rig.mud[i]->IsEmitting()) << "above the surface, wheel " << i;
    }
    EXPECT_GT(rig.water[0]->m_mudParticleSystem->ParticleCount(), 0);
}

TEST(MudParticlesTest, DrivingThroughAWaterCrossingPutsTheWheelsInAndOutOfTheWater)
{
    WheelEffectsRig rig;
    // A ford 10 m long across the way, its surface a little above the hubs.
    Platform::BoxCollider* ford = rig.MakeWater("Ford", 0.8f);
    ford->Owner().GetTransform().SetPosition({0.0f, 0.8f, 30.0f});
    ford->SetSize({20.0f, 3.0f, 10.0f});
    struct Sample
    {
        float z;
        bool over;
    };
    std::vector<Sample> samples;
    for (int frame = 0; frame < 260; ++frame)
    {
        rig.Roll(10.0f, 1);
        samples.push_back(
            {rig.Truck().Owner().GetTransform().Position().z, rig.Truck().m_mudIndenters[0]->IsOverWater()});
        if (std::abs(samples.back().z - 30.0f) < 2.0f)
        {
            for (size_t i = 0; i < rig.water.size(); ++i)
            {
                EXPECT_TRUE(rig.Truck().m_mudIndenters[i]->IsUnderWater()) << "mid-ford, wheel " << i;
                EXPECT_TRUE(rig.water[i]->IsEmitting()) << "mid-ford, wheel " << i;
            }
        }
    }
    ASSERT_GT(samples.back().z, 45.0f) << "the truck crossed";
    for (const Sample& sample : samples)
    {
        // Inside the box by a margin either side for the chassis' length.
        if (sample.z < 20.0f || sample.z > 40.0f)
        {
            EXPECT_FALSE(sample.over) << "dry at z " << sample.z;
        }
        else if (sample.z > 23.0f && sample.z < 37.0f)
        {
            EXPECT_TRUE(sample.over) << "in the ford at z " << sample.z;
        }
    }
    EXPECT_FALSE(rig.water[0]->IsEmitting()) << "out on the far bank";
}

TEST(MudParticlesTest, LeavingOneOfTwoOverlappingTriggersEndsTheWaterSpray)
{
    WheelEffectsRig rig;
    Platform::BoxCollider* second = rig.MakeWater("Water2", 2.0f);
    rig.EnterWater(rig.Water());
    rig.EnterWater(*second);
    rig.Roll(7.0f, 10);
    ASSERT_TRUE(rig.water[0]->IsEmitting());
    rig.LeaveWater(rig.Water());
    rig.Roll(7.0f, 2);
    for (size_t i = 0; i < rig.water.size(); ++i)
    {
        EXPECT_FALSE(rig.Truck().m_mudIndenters[i]->IsOverWater()) << "wheel " << i;
        EXPECT_FALSE(rig.water[i]->IsEmitting()) << "still inside the second trigger, wheel " << i;
    }
}

TEST(MudParticlesTest, MudSpraysNeedMudDeeperThanTheFloatingHeight)
{
    WheelEffectsRig rig;
    struct Case
    {
        float depth;
        int frames;
        bool sprays;
    };
    // The truck sinks into the mean depth at 0.4 m/s: right after the change it floats high, so
    // only a deep wheel that has sunk in throws mud, and at the threshold itself none.
    for (const Case& c : {Case{0.0f, 60, false}, Case{0.5f, 2, false}, Case{0.5f, 90, true}, Case{0.3f, 60, false}})
    {
        rig.SetMudDepth(c.depth);
        rig.Roll(7.0f, c.frames);
        EXPECT_EQ(rig.mud[0]->IsEmitting(), c.sprays) << "depth " << c.depth << " after " << c.frames;
        EXPECT_FALSE(rig.water[0]->IsEmitting()) << "depth " << c.depth;
        if (c.sprays)
        {
            ExpectEmittingFor(*rig.mud[0], rig.SurfaceSpeed(0), "mud");
        }
    }
}

TEST(WheelMudManagerTest, LumpsStickInDeepMudUpToTheCapAndComeOffUnderWater)
{
    WheelEffectsRig rig;
    rig.SetMudDepth(0.5f);
    rig.Roll(12.0f, 50);
    const size_t stuck = rig.lumps[0]->LumpCount();
    EXPECT_GT(stuck, 5u) << "12 m of mud, a lump every 0.4 to 1 m";
    const Platform::SceneObject* visual = rig.Truck().m_wheelControllers[0]->Visual();
    for (const Platform::Ref<Platform::SceneObject>& lump : rig.lumps[0]->MudLumps())
    {
        ASSERT_TRUE(lump);
        EXPECT_EQ(lump->Parent(), visual) << "lumps turn with the tyre";
        const float scale = lump->GetTransform().LocalScale().x;
        EXPECT_GE(scale, 0.25f);
        EXPECT_LE(scale, 0.4f);
    }
    rig.Roll(14.0f, 500);
    EXPECT_EQ(rig.lumps[0]->LumpCount(), static_cast<size_t>(WheelMudManager::MAX_LUMPS));

    // Under water the mud depth no longer matters: lumps only wash off, the oldest first. At
    // 0.2 m a frame counted twice, one goes every 3 to 5 counts of a 0.5 to 1 m draw: 20 to 34
    // in 50 frames (half that if the distance were counted once).
    rig.EnterWater(rig.Water());
    const Platform::Ref<Platform::SceneObject> oldest = rig.lumps[0]->MudLumps().front();
    rig.Roll(10.0f, 3);
    EXPECT_FALSE(oldest) << "the oldest lump goes first";
    rig.Roll(10.0f, 47);
    const size_t washed = WheelMudManager::MAX_LUMPS - rig.lumps[0]->LumpCount();
    EXPECT_GE(washed, 18u);
    EXPECT_LE(washed, 36u);
    size_t previous = rig.lumps[0]->LumpCount();
    for (int second = 0; second < 8 && previous > 0; ++second)
    {
        rig.Roll(10.0f, 50);
        EXPECT_LT(rig.lumps[0]->LumpCount(), previous);
        previous = rig.lumps[0]->LumpCount();
    }
    EXPECT_EQ(rig.lumps[0]->LumpCount(), 0u);
}

}
