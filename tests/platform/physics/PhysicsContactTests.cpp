/*
 * Drops bodies onto solid ground and through triggers, then checks the contact events the
 * simulation reports for chosen collider pairs. The expected life of a pair is Enter on the first
 * step of touching, Stay while it lasts and one Exit afterwards. Tests that need a particular
 * phase step the shared simulation until it appears and then inspect the stored event; others step
 * a fixed number of times and read the events of the last step. Tests of layers and static pairs
 * build their own simulation, so the fixture's ground cannot add pairs.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

class PhysicsContacts : public ::testing::Test
{
protected:
    // The ground is one metre thick and centred at y -0.5, so its top lies at y 0 and a unit box
    // comes to rest with its centre at y 0.5.
    PhysicsContacts()
    {
        m_ground = AddStatic(m_sim, BoxShapeDesc{glm::vec3(40.0f, 1.0f, 40.0f)}, glm::vec3(0.0f, -0.5f, 0.0f));
    }

    // Steps until the pair reports `phase`, at most `limit` steps; the number of steps taken, or -1.
    int StepUntil(PhysicsColliderId a, PhysicsColliderId b, ContactPhase phase, int limit = 200)
    {
        // Counting starts at 1, so an event on the very first step returns 1 and callers can test
        // for a result above 0.
        for (int i = 1; i <= limit; ++i)
        {
            m_sim.Step(STEP);
            for (const ContactEvent& event : EventsOf(m_sim, a, b))
            {
                if (event.phase == phase)
                {
                    // Only a match writes m_last; after a return of -1 it still holds whatever an
                    // earlier call left there.
                    m_last = event;
                    return i;
                }
            }
        }
        return -1;
    }

    PhysicsSimulation m_sim;
    PhysicsColliderId m_ground;
    ContactEvent m_last;
};

// The box starts with its underside one metre above the ground, so the first contact comes from a
// real fall.
TEST_F(PhysicsContacts, LandingEntersWithAnUpwardImpulseStaysAndExitsWhenLifted)
{
    const float mass = 2.0f;
    const auto box = AddDynamic(m_sim, BoxShapeDesc{}, glm::vec3(0.0f, 1.5f, 0.0f), mass);
    ASSERT_GT(StepUntil(box.collider, m_ground, ContactPhase::Enter), 0);
    EXPECT_FALSE(m_last.isTrigger);
    EXPECT_FALSE(m_last.points.empty());

    StepFor(m_sim, 60);
    const auto resting = EventsOf(m_sim, box.collider, m_ground);
    ASSERT_EQ(resting.size(), 1u);
    EXPECT_EQ(resting[0].phase, ContactPhase::Stay);
    // At rest the ground carries the weight: m g per step, on the box, upwards.
    const glm::vec3 onBox = resting[0].first == box.collider ? resting[0].impulse : -resting[0].impulse;
    // For 2 kg the expected impulse is 19.62 times STEP, with a tenth of that as tolerance.
    // Impulse and normal are given relative to the event's first collider, hence the sign flip
    // when the box comes second.
    EXPECT_NEAR(onBox.y, mass * 9.81f * STEP, mass * 9.81f * STEP * 0.1f);
    const glm::vec3 normalToBox =
        resting[0].first == box.collider ? resting[0].points[0].normal : -resting[0].points[0].normal;
    EXPECT_NEAR(normalToBox.y, 1.0f, 1.0e-3f);

    // Setting the pose moves the box away at once, but the Exit is only reported by the next step.
    // The step after that must report nothing, as an Exit is given once and not repeated.
    m_sim.Body(box.body)->SetPose({glm::vec3(0.0f, 10.0f, 0.0f), glm::quat(1, 0, 0, 0)});
    m_sim.Step(STEP);
    const auto lifted = EventsOf(m_sim, box.collider, m_ground);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].phase, ContactPhase::Exit);
    m_sim.Step(STEP);
    EXPECT_TRUE(EventsOf(m_sim, box.collider, m_ground).empty());
}

TEST_F(PhysicsContacts, AHarderLandingGivesALargerImpulse)
{
    // A fresh simulation for each height keeps the two drops from influencing each other. The
    // function returns 0 if no Enter arrives within 300 steps, which the check on the soft landing
    // would catch.
    auto landingImpulse = [this](float height) {
        PhysicsSimulation sim;
        const auto ground = AddStatic(sim, BoxShapeDesc{glm::vec3(40.0f, 1.0f, 40.0f)}, glm::vec3(0.0f, -0.5f, 0.0f));
        const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f, height, 0.0f));
        for (int i = 0; i < 300; ++i)
        {
            sim.Step(STEP);
            for (const ContactEvent& event : EventsOf(sim, box.collider, ground))
            {
                if (event.phase == ContactPhase::Enter)
                {
                    return glm::length(event.impulse);
                }
            }
        }
        return 0.0f;
    };
    const float soft = landingImpulse(1.0f);
    const float hard = landingImpulse(20.0f);
    EXPECT_GT(soft, 0.0f);
    // The undersides fall 0.5 m and 19.5 m, so the landing speeds are about 3.1 and 19.6 m/s. A
    // factor of two is well within that ratio of about six.
    EXPECT_GT(hard, soft * 2.0f);
}

TEST_F(PhysicsContacts, TriggerReportsEnterStayExitWithoutPushing)
{
    // The trigger spans y 4.5 to 5.5. With a radius of 0.25 the ball touches it from a centre
    // height of 5.75 down to 4.25.
    const auto trigger = AddStatic(m_sim, BoxShapeDesc{glm::vec3(4.0f, 1.0f, 4.0f)}, glm::vec3(0.0f, 5.0f, 0.0f), 0, true);
    const auto ball = AddDynamic(m_sim, SphereShapeDesc{0.25f}, glm::vec3(0.0f, 8.0f, 0.0f));

    const int enter = StepUntil(ball.collider, trigger, ContactPhase::Enter);
    ASSERT_GT(enter, 0);
    EXPECT_TRUE(m_last.isTrigger);
    EXPECT_EQ(m_last.impulse, glm::vec3(0.0f));
    m_sim.Step(STEP);
    const auto inside = EventsOf(m_sim, ball.collider, trigger);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].phase, ContactPhase::Stay);

    ASSERT_GT(StepUntil(ball.collider, trigger, ContactPhase::Exit), 0);
    // Free fall through the trigger: nothing held the ball back.
    const float fallen = 8.0f - m_sim.Body(ball.body)->Pose().position.y;
    // The step count equals the ball's fall time only because the ball was added before the first
    // step; stepping the simulation earlier in this test would break the comparison.
    const float t = static_cast<float>(m_sim.StepCount()) * STEP;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * t * t, 0.1f);
}

TEST_F(PhysicsContacts, EachColliderOfABodyIsItsOwnPair)
{
    // One body carries two solid unit boxes at x -1.5 and 1.5 and a small trigger sphere in the
    // middle. Events are keyed by collider, so both boxes must show up separately against the same
    // ground.
    PhysicsBodyDef def;
    def.pose.position = glm::vec3(0.0f, 2.0f, 0.0f);
    const PhysicsBodyId body = m_sim.CreateBody(def);
    PhysicsColliderDef part;
    part.shape = BoxShapeDesc{glm::vec3(1.0f)};
    const PhysicsColliderId left = m_sim.CreateCollider(part, body, {glm::vec3(-1.5f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0)});
    const PhysicsColliderId right = m_sim.CreateCollider(part, body, {glm::vec3(1.5f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0)});
    PhysicsColliderDef sensor;
    sensor.shape = SphereShapeDesc{0.3f};
    sensor.isTrigger = true;
    const PhysicsColliderId probe = m_sim.CreateCollider(sensor, body, {glm::vec3(0.0f), glm::quat(1, 0, 0, 0)});
    // The water fills y 0 to 0.5. Once the body rests at y 0.5 the probe spans 0.2 to 0.8, so it
    // reaches into the water yet stays clear of the ground.
    const auto water = AddStatic(m_sim, BoxShapeDesc{glm::vec3(10.0f, 0.5f, 10.0f)}, glm::vec3(0.0f, 0.25f, 0.0f), 0, true);

    StepFor(m_sim, 120);
    ASSERT_EQ(EventsOf(m_sim, left, m_ground).size(), 1u);
    ASSERT_EQ(EventsOf(m_sim, right, m_ground).size(), 1u);
    EXPECT_EQ(EventsOf(m_sim, left, m_ground)[0].phase, ContactPhase::Stay);
    EXPECT_TRUE(EventsOf(m_sim, probe, m_ground).empty()) << "the trigger sits above the ground";
    // The body's trigger follows it into the static water trigger; its solid parts do too.
    ASSERT_EQ(EventsOf(m_sim, probe, water).size(), 1u);
    EXPECT_TRUE(EventsOf(m_sim, probe, water)[0].isTrigger);
    EXPECT_EQ(EventsOf(m_sim, left, water).size(), 1u);
    // Its own parts never touch each other.
    EXPECT_TRUE(EventsOf(m_sim, left, probe).empty());
}

TEST_F(PhysicsContacts, ADestroyedColliderLeavesItsPartnersWithAnExit)
{
    // The trigger spans y 0 to 4 and the box begins inside it. Gravity is turned off so that the
    // box stays there and the later Exit can only come from the destroyed collider.
    const auto trigger = AddStatic(m_sim, BoxShapeDesc{glm::vec3(4.0f)}, glm::vec3(0.0f, 2.0f, 0.0f), 0, true);
    const auto box = AddDynamic(m_sim, BoxShapeDesc{}, glm::vec3(0.0f, 3.0f, 0.0f));
    m_sim.Body(box.body)->SetUseGravity(false);
    ASSERT_GT(StepUntil(box.collider, trigger, ContactPhase::Enter), 0);
    m_sim.DestroyCollider(trigger);
    m_sim.Step(STEP);
    // The destroyed trigger's id is still used to find the event, so ids in events must remain
    // comparable after their collider is gone.
    const auto events = EventsOf(m_sim, box.collider, trigger);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
}

struct LayerCase
{
    // Value written to the layer table for "Props" against the terrain layer.
    bool collide;
    // Whether the box must still be above the ground's top at the end.
    bool expectContact;
};

class PhysicsLayerCollisions : public ::testing::TestWithParam<LayerCase>
{
};

TEST_P(PhysicsLayerCollisions, TheLayerTableDecidesWhetherBodiesMeet)
{
    PhysicsSimulation sim;
    const int32_t props = sim.Layers().AddLayer("Props");
    sim.Layers().SetLayersCollide(props, PhysicsLayers::TERRAIN_LAYER, GetParam().collide);
    AddStatic(sim, BoxShapeDesc{glm::vec3(20.0f, 1.0f, 20.0f)}, glm::vec3(0.0f, -0.5f, 0.0f), PhysicsLayers::TERRAIN_LAYER);
    const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f, 2.0f, 0.0f), 1.0f, props);
    StepFor(sim, 100);
    // A box that is held rests at y 0.5, while one that passes through has its centre below 0
    // after 100 steps, so the sign of y tells the cases apart.
    EXPECT_EQ(sim.Body(box.body)->Pose().position.y > 0.0f, GetParam().expectContact);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsLayerCollisions,
                         ::testing::Values(LayerCase{true, true}, LayerCase{false, false}));

TEST(PhysicsStaticPairs, StaticAndKinematicCollidersReportNothingAmongThemselves)
{
    PhysicsSimulation sim;
    AddStatic(sim, BoxShapeDesc{glm::vec3(4.0f)}, glm::vec3(0.0f));
    AddStatic(sim, BoxShapeDesc{glm::vec3(4.0f)}, glm::vec3(1.0f, 0.0f, 0.0f), 0, true);
    // This box covers x 0 to 1 and overlaps both the solid static (-2 to 2) and the trigger (-1 to
    // 3), which also overlap each other. Three overlapping pairs therefore exist, and just one may
    // be reported.
    const auto mover = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.5f, 0.0f, 0.0f));
    sim.Body(mover.body)->SetKinematic(true);
    StepFor(sim, 3);
    // Only the kinematic body inside the static trigger is a pair worth reporting.
    ASSERT_EQ(sim.ContactEvents().size(), 1u);
    EXPECT_TRUE(sim.ContactEvents()[0].isTrigger);
}

}
