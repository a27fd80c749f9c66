#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/animation/ParticleSystemModules.h"
#include "platform/engine/Component.h"

namespace Platform {

// A particle emitter as a state model: it births, ages and retires particles by its settings and
// keeps their start values, so that counts and parameters can be read back; nothing is drawn or
// moved. Advanced in the animation phase by the `AnimationService` while active and enabled, by
// the scaled or unscaled frame delta (`Main().useUnscaledTime`) times the simulation speed. Its
// random draws come from its own generator, seeded from the application's random source when it is
// made, so a run is reproducible. Becoming inactive or disabled stops it and clears its particles.
// Seconds throughout. Main thread only.
//
// The `withChildren` forms also act on the particle systems of active descendant objects.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // The settings, read and changed in place; changes apply from the next step.
    ParticleMainModule& Main() { return m_main; }
    const ParticleMainModule& Main() const { return m_main; }
    ParticleEmissionModule& Emission() { return m_emission; }
    const ParticleEmissionModule& Emission() const { return m_emission; }
    ParticleShapeModule& Shape() { return m_shape; }
    const ParticleShapeModule& Shape() const { return m_shape; }

    // Stopped, or playing without emitting: starts a new cycle (start delay drawn). Paused:
    // resumes. Playing and emitting: nothing.
    void Play(bool withChildren = true);
    // Ends emission; the system stops once no particle is left (at once when cleared or empty).
    void Stop(bool withChildren = true, ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    // Freezes emission and ageing until Play.
    void Pause(bool withChildren = true);
    // Removes every particle alive.
    void Clear(bool withChildren = true);
    // Births `count` particles now (up to the maximum), playing a stopped system without emission.
    void Emit(int32_t count);

    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return m_state == State::Stopped; }
    bool IsEmitting() const { return m_emitting && m_state != State::Stopped; }
    // Emitting or with particles alive.
    bool IsAlive() const { return IsEmitting() || !m_particles.empty(); }

    int32_t ParticleCount() const { return static_cast<int32_t>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Particles born since the system was made.
    int64_t EmittedCount() const { return m_emittedCount; }
    // Seconds into the current emission cycle.
    float Time() const { return static_cast<float>(m_time); }

    uint32_t RandomSeed() const { return m_seed; }
    // Restarts the random sequence from this seed.
    void SetRandomSeed(uint32_t seed);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationService;

    enum class State {
        Stopped,
        Playing,
        Paused,
    };

    template<class Action>
    void ForSelfAndChildren(bool withChildren, Action&& action);
    void PlaySelf();
    void StopSelf(ParticleStopBehaviour behaviour);
    void Step(double scaledDeltaSeconds, double unscaledDeltaSeconds);
    void Advance(double seconds);
    void EmitCycle(double step);
    void Birth(int32_t count);
    float Random01();
    void ResetCycle();

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;

    State m_state = State::Stopped;
    bool m_emitting = false;
    double m_time = 0.0;
    double m_delayRemaining = 0.0;
    double m_rateCarry = 0.0;
    std::vector<int32_t> m_burstCyclesDone;
    std::vector<Particle> m_particles;
    int64_t m_emittedCount = 0;
    uint32_t m_seed = 0;
    std::mt19937 m_random;
};

}
