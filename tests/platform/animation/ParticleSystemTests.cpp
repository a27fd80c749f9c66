/*
 * Checks the life cycle of a ParticleSystem by counting its particles frame by frame: births,
 * ageing, stopping, pausing and seeding. Tests build a prepared but idle system, change its main
 * or emission settings, start it with Play() or Emit(), and compare the counts after each Step().
 * A step is an eighth of a second, so rates and times chosen in eighths give exact whole counts.
 * Playing and emitting are separate: a system that no longer emits still plays until its last
 * particle dies, and then stops by itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestFixture.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/ParticleSystemRenderer.h"
#include "platform/engine/Time.h"

namespace Platform::AnimationTest {
namespace {

class ParticleSystemTest : public AnimationTest {
protected:
    // A looping system that births one particle per frame (8 per second) living half a second, so
    // four are alive at a time; it is not playing yet.
    ParticleSystem* MakeSystem(const std::string& name = "Spray", SceneObject* parent = nullptr)
    {
        // The object is inactive while the component is added and set up, because activation is
        // what triggers playOnAwake. Clearing that flag after activation would be too late, and
        // the system would already be running.
        SceneObject* object = SceneObject::Create(name, parent);
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().startLifetimeSeconds = ParticleMinMax::Constant(0.5f);
        system->Emission().rateOverTime = ParticleMinMax::Constant(8.0f);
        object->SetActive(true);
        return system;
    }

    // The particle count after each of `frames` frames.
    std::vector<int32_t> Counts(ParticleSystem& system, int frames)
    {
        std::vector<int32_t> counts;
        for (int i = 0; i < frames; ++i) {
            Step();
            counts.push_back(system.ParticleCount());
        }
        return counts;
    }
};

TEST_F(ParticleSystemTest, BirthsAtItsRateAndRetiresParticlesAtTheEndOfTheirLife)
{
    ParticleSystem* system = MakeSystem();
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsEmitting());
    // A particle is born at age 0 and is retired once its age reaches 0.5 s, four frames later. In
    // the fifth frame the first one leaves as the fifth is born, so the count stays at 4.
    EXPECT_EQ(Counts(*system, 6), (std::vector<int32_t>{1, 2, 3, 4, 4, 4}));
    // Counts births, including particles that have already died.
    EXPECT_EQ(system->EmittedCount(), 6);
    for (const Particle& particle : system->Particles()) {
        EXPECT_EQ(particle.lifetimeSeconds, 0.5f);
        EXPECT_LT(particle.ageSeconds, 0.5f);
    }
}

TEST_F(ParticleSystemTest, FractionalRatesCarryOverBetweenFrames)
{
    ParticleSystem* system = MakeSystem();
    // A lifetime far beyond the test keeps deaths out of the count, so it shows births alone.
    system->Main().startLifetimeSeconds = ParticleMinMax::Constant(100.0f);
    system->Emission().rateOverTime = ParticleMinMax::Constant(2.0f);  // a quarter per frame
    system->Play();
    // The quarters add up across frames, giving a whole particle in frames 4 and 8.
    EXPECT_EQ(Counts(*system, 8), (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 2}));
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesForEachCycle)
{
    ParticleSystem* system = MakeSystem();
    system->Main().durationSeconds = 1.0f;
    system->Main().startLifetimeSeconds = ParticleMinMax::Constant(100.0f);
    system->Emission().rateOverTime = ParticleMinMax::Constant(0.0f);
    // The burst's cycles are repeats within one run of the system's duration: 5 particles at 0.25
    // s and again at 0.5 s, which are frames 2 and 4. The system loops after 1 s, so they return
    // in frames 10 and 12.
    system->Emission().bursts = {{.timeSeconds = 0.25f, .count = 5, .cycles = 2, .intervalSeconds = 0.25f}};
    system->Play();
    EXPECT_EQ(Counts(*system, 8), (std::vector<int32_t>{0, 5, 5, 10, 10, 10, 10, 10}));
    EXPECT_EQ(Counts(*system, 4), (std::vector<int32_t>{10, 15, 15, 20})) << "the next cycle bursts again";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirths)
{
    ParticleSystem* system = MakeSystem();
    system->Main().maxParticles = 2;
    system->Main().startLifetimeSeconds = ParticleMinMax::Constant(100.0f);
    system->Play();
    // The cap applies to direct Emit() calls as well as to the rate: of the five requested, two
    // are born.
    system->Emit(5);
    EXPECT_EQ(system->ParticleCount(), 2);
    EXPECT_EQ(Counts(*system, 5), (std::vector<int32_t>{2, 2, 2, 2, 2}));
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAfterItsDurationAndStopsWhenEmpty)
{
    ParticleSystem* system = MakeSystem();
    system->Main().looping = false;
    system->Main().durationSeconds = 0.5f;
    system->Play();
    // The duration of 0.5 s spans four frames, and the fourth still gives birth before emission
    // ends. The particles then die one per frame in order of birth, and the system counts as
    // playing until the last is gone.
    EXPECT_EQ(Counts(*system, 4), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(Counts(*system, 4), (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, StopBehaviourDecidesWhetherLiveParticlesFinishTheirLife)
{
    struct Case {
        const char* name;
        ParticleStopBehaviour behaviour;
        int32_t countAfterStop;
        bool stoppedAtOnce;
    };
    const Case cases[] = {
        {"stop emitting", ParticleStopBehaviour::StopEmitting, 4, false},
        {"stop and clear", ParticleStopBehaviour::StopEmittingAndClear, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = MakeSystem(c.name);
        system->Play();
        Step(4);
        // The first argument includes child systems; the second decides the fate of living
        // particles. With StopEmitting the system is not yet stopped, since four particles still
        // have to age out.
        system->Stop(true, c.behaviour);
        EXPECT_FALSE(system->IsEmitting());
        EXPECT_EQ(system->ParticleCount(), c.countAfterStop);
        EXPECT_EQ(system->IsStopped(), c.stoppedAtOnce);
        Step(4);
        EXPECT_EQ(system->ParticleCount(), 0);
        EXPECT_TRUE(system->IsStopped());

        system->Play();
        Step();
        EXPECT_EQ(system->ParticleCount(), 1) << "playing again starts a new cycle";
        Destroy(&system->Owner());
    }
}

TEST_F(ParticleSystemTest, PauseFreezesAgeingAndEmissionUntilPlay)
{
    ParticleSystem* system = MakeSystem();
    system->Play();
    Step(2);
    system->Pause();
    EXPECT_TRUE(system->IsPaused());
    // Ten frames exceed the 0.5 s lifetime, so both particles would be gone if they still aged.
    Step(10);
    EXPECT_EQ(system->ParticleCount(), 2);
    system->Play();
    // The sequence carries on as if the pause had not happened: 1, 2, then 3, 4, 4.
    EXPECT_EQ(Counts(*system, 3), (std::vector<int32_t>{3, 4, 4}));
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesItUnlessItUsesUnscaledTime)
{
    struct Case {
        const char* name;
        bool unscaled;
        float simulationSpeed;
        int32_t expected;  // particles after two frames at time scale 0
    };
    const Case cases[] = {
        {"scaled", false, 1.0f, 0},
        {"unscaled", true, 1.0f, 2},
        {"unscaled, double speed", true, 2.0f, 4},
    };
    Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = MakeSystem(c.name);
        system->Main().useUnscaledTime = c.unscaled;
        system->Main().simulationSpeed = c.simulationSpeed;
        system->Play();
        Step(2);
        EXPECT_EQ(system->ParticleCount(), c.expected);
        Destroy(&system->Owner());
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsBackTheFirstBirths)
{
    ParticleSystem* system = MakeSystem();
    system->Main().startDelaySeconds = ParticleMinMax::Constant(0.25f);
    system->Play();
    // The 0.25 s delay uses up the first two frames; births then run at the normal rate.
    EXPECT_EQ(Counts(*system, 4), (std::vector<int32_t>{0, 0, 1, 2}));
}

TEST_F(ParticleSystemTest, StartValuesAreDrawnWithinTheirRangesAndRepeatForTheSameSeed)
{
    auto configure = [](ParticleSystem& system, uint32_t seed) {
        system.SetRandomSeed(seed);
        system.Main().startSpeed = ParticleMinMax::Between(2.0f, 4.0f);
        system.Main().startLifetimeSeconds = ParticleMinMax::Between(1.0f, 1.5f);
        system.Main().startColour = ParticleMinMaxColour::Between({1, 0, 0, 1}, {0, 0, 1, 1});
        system.Play();
    };
    // A and B share a seed and must match particle by particle; C has another seed and has to
    // differ in at least one speed.
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* c = MakeSystem("C");
    configure(*a, 7);
    configure(*b, 7);
    configure(*c, 8);
    Step(4);

    // Fatal checks, because the loop below indexes both particle lists. Lifetimes of at least 1 s
    // ensure that none has died after four frames.
    ASSERT_EQ(a->ParticleCount(), 4);
    ASSERT_EQ(b->ParticleCount(), 4);
    bool differs = false;
    for (int32_t i = 0; i < a->ParticleCount(); ++i) {
        const Particle& p = a->Particles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.startSpeed, b->Particles()[static_cast<std::size_t>(i)].startSpeed);
        EXPECT_EQ(p.startColour, b->Particles()[static_cast<std::size_t>(i)].startColour);
        EXPECT_GE(p.startSpeed, 2.0f);
        EXPECT_LE(p.startSpeed, 4.0f);
        EXPECT_GE(p.lifetimeSeconds, 1.0f);
        EXPECT_LE(p.lifetimeSeconds, 1.5f);
        // One random factor mixes the whole colour from red to blue: at 0.25 it gives r = 0.75 and
        // b = 0.25. Channels drawn separately would not sum to 1.
        EXPECT_FLOAT_EQ(p.startColour.r + p.startColour.b, 1.0f);
        differs = differs || p.startSpeed != c->Particles()[static_cast<std::size_t>(i)].startSpeed;
    }
    EXPECT_TRUE(differs) << "another seed draws other values";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears)
{
    SceneObject* object = Make("Confetti");
    object->SetActive(false);
    // Adding the component to an inactive object does not start it, even with playOnAwake left at
    // its default; activation does.
    auto* system = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(system->IsStopped());
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    Step(2);
    EXPECT_GT(system->ParticleCount(), 0);

    object->SetActive(false);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(Service().ParticleSystems().empty());
}

TEST_F(ParticleSystemTest, WithChildrenActsOnTheSystemsBelowTheObject)
{
    ParticleSystem* gun = MakeSystem("Gun");
    ParticleSystem* left = MakeSystem("Left", &gun->Owner());
    // Right hangs below Left, not directly below Gun, so Gun's Play() must reach through more than
    // one level.
    ParticleSystem* right = MakeSystem("Right", &left->Owner());
    gun->Play(false);
    EXPECT_TRUE(gun->IsPlaying());
    EXPECT_TRUE(left->IsStopped());

    gun->Play();
    EXPECT_TRUE(left->IsPlaying());
    EXPECT_TRUE(right->IsPlaying());
    // Stopping works downwards from Left, so its parent Gun keeps playing.
    left->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_TRUE(gun->IsPlaying());
    EXPECT_TRUE(left->IsStopped());
    EXPECT_TRUE(right->IsStopped());
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemAgesThoseParticlesWithoutEmitting)
{
    ParticleSystem* system = MakeSystem();
    system->Emit(3);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    // The particles age from the moment of the call and reach 0.5 s in the fourth frame. No new
    // ones replace them, so the system then stops.
    EXPECT_EQ(Counts(*system, 4), (std::vector<int32_t>{3, 3, 3, 0}));
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, ItsRendererHasGeometryOnlyWhileParticlesAreAlive)
{
    ParticleSystem* system = MakeSystem();
    auto* renderer = system->Owner().AddComponent<ParticleSystemRenderer>();
    // The answer follows the particle count directly: it changes right after Emit() and Clear(),
    // with no step in between.
    EXPECT_FALSE(renderer->HasGeometry());
    system->Emit(1);
    EXPECT_TRUE(renderer->HasGeometry());
    system->Clear();
    EXPECT_FALSE(renderer->HasGeometry());
}

}
}
