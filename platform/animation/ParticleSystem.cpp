/*
 * Simulates the emission, ageing and expiry of particles. Each Step scales the chosen frame delta
 * and hands it to Advance, which ages the living particles, uses up the start delay and then walks
 * through the emission cycles, with EmitCycle turning time into calls of Birth. The play state and
 * the emitting flag work together: a system that is playing but no longer emitting lets its
 * remaining particles live out and then stops. Play, Stop, Pause and Clear change the same state,
 * for this system alone or for its children too.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationService.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {

// A frame far longer than a very short looping cycle would otherwise walk its cycles one by one.
constexpr int MAX_CYCLES_PER_STEP = 64;

}

// The seed is one draw from the application's generator. With no current application it is 0,
// which gives the same sequence each time.
ParticleSystem::ParticleSystem()
{
    Application* app = Application::Current();
    SetRandomSeed(app != nullptr ? static_cast<uint32_t>(app->Random()()) : 0u);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetRandomSeed(uint32_t seed)
{
    m_seed = seed;
    m_random.seed(seed);
}

float ParticleSystem::Random01()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
}

template<class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action&& action)
{
    if (!withChildren) {
        action(*this);
        return;
    }
    // The targets are collected before the first action runs and each reference is resolved just
    // before its turn, so a system that is gone by then is skipped.
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) {
        systems.emplace_back(system);
    }
    // This system is put first when the search did not return it, so the action reaches it in
    // either case.
    if (std::none_of(systems.begin(), systems.end(), [this](const Ref<ParticleSystem>& r) { return r.Get() == this; })) {
        systems.insert(systems.begin(), Ref<ParticleSystem>(this));
    }
    for (const Ref<ParticleSystem>& system : systems) {
        if (ParticleSystem* live = system.Get()) {
            action(*live);
        }
    }
}

void ParticleSystem::Play(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour)
{
    ForSelfAndChildren(withChildren, [behaviour](ParticleSystem& system) { system.StopSelf(behaviour); });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system.m_state == State::Playing) {
            system.m_state = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.m_particles.clear();
        // While emission is on, the system stays in its state and goes on producing particles;
        // otherwise nothing is left to simulate.
        if (!system.m_emitting) {
            system.m_state = State::Stopped;
        }
    });
}

void ParticleSystem::PlaySelf()
{
    // Resuming keeps the cycle time, the remaining delay and the burst counters. A system that
    // plays without emitting falls through both tests and starts a new cycle beside its surviving
    // particles.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    if (m_state == State::Playing && m_emitting) {
        return;
    }
    m_state = State::Playing;
    m_emitting = true;
    ResetCycle();
    m_time = 0.0;
    // A constant delay is read directly and so uses up no random number. A negative delay counts
    // as 0.
    m_delayRemaining = std::max(m_main.startDelaySeconds.IsConstant() ? m_main.startDelaySeconds.min
                                                                      : m_main.startDelaySeconds.Evaluate(Random01()),
                                0.0f);
}

void ParticleSystem::StopSelf(ParticleStopBehaviour behaviour)
{
    m_emitting = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) {
        m_particles.clear();
    }
    // With particles still alive the state is left as it is, so that Advance can age them until
    // the last one expires.
    if (m_particles.empty()) {
        m_state = State::Stopped;
    }
}

void ParticleSystem::ResetCycle()
{
    m_rateCarry = 0.0;
    m_burstCyclesDone.assign(m_emission.bursts.size(), 0);
}

void ParticleSystem::Emit(int32_t count)
{
    if (count <= 0) {
        return;
    }
    // A stopped system has to be playing for Advance to age the new particles, but emission stays
    // off, so it stops again once they have expired.
    if (m_state == State::Stopped) {
        m_state = State::Playing;
        m_emitting = false;
    }
    Birth(count);
}

void ParticleSystem::Birth(int32_t count)
{
    // Births beyond the limit are dropped, not postponed: with a maximum of 100 and 98 alive, a
    // request for 5 yields 2. Room is negative when the limit was lowered below the living count;
    // the loop then does nothing, and the total below is kept from shrinking.
    const int32_t room = std::max(m_main.maxParticles, 0) - ParticleCount();
    const int32_t born = std::min(count, room);
    for (int32_t i = 0; i < born; ++i) {
        Particle particle;
        // The order of these draws is part of what a seed reproduces; swapping them changes the
        // particles it gives.
        particle.lifetimeSeconds = m_main.startLifetimeSeconds.Evaluate(Random01());
        particle.startSpeed = m_main.startSpeed.Evaluate(Random01());
        particle.startSize = m_main.startSize.Evaluate(Random01());
        particle.startColour = m_main.startColour.Evaluate(Random01());
        m_particles.push_back(particle);
    }
    m_emittedCount += std::max(born, 0);
}

void ParticleSystem::Step(double scaledDeltaSeconds, double unscaledDeltaSeconds)
{
    const double delta = m_main.useUnscaledTime ? unscaledDeltaSeconds : scaledDeltaSeconds;
    // A negative simulation speed is taken as 0, so time never runs backwards.
    Advance(delta * std::max(static_cast<double>(m_main.simulationSpeed), 0.0));
}

void ParticleSystem::Advance(double seconds)
{
    if (m_state != State::Playing) {
        return;
    }
    const auto age = static_cast<float>(seconds);
    // Ageing comes before emission, so particles born in this step are first aged in the next one.
    for (Particle& particle : m_particles) {
        particle.ageSeconds += age;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });

    double remaining = seconds;
    // Only what is left after the delay reaches the emission: a step of 0.5 s against a delay of
    // 0.2 s emits for 0.3 s.
    if (m_emitting && m_delayRemaining > 0.0) {
        const double waited = std::min(remaining, m_delayRemaining);
        m_delayRemaining -= waited;
        remaining -= waited;
    }
    // The lower bound keeps a cycle from having no length, which would leave the loop below
    // without progress.
    const double duration = std::max(static_cast<double>(m_main.durationSeconds), 1e-3);
    for (int cycles = 0; m_emitting && remaining > 0.0 && cycles < MAX_CYCLES_PER_STEP; ++cycles) {
        // Steps are cut at the cycle's end: at time 0.9 of a 1 s loop, 0.3 s becomes 0.1 s here
        // and 0.2 s in the next cycle.
        const double step = std::min(remaining, duration - m_time);
        EmitCycle(step);
        m_time += step;
        remaining -= step;
        if (m_time >= duration) {
            if (m_main.looping) {
                m_time = 0.0;
                ResetCycle();
            } else {
                m_time = duration;
                m_emitting = false;
            }
        }
    }
    if (!m_emitting && m_particles.empty()) {
        m_state = State::Stopped;
    }
}

void ParticleSystem::EmitCycle(double step)
{
    if (!m_emission.enabled) {
        return;
    }
    const float rate = m_emission.rateOverTime.IsConstant() ? m_emission.rateOverTime.min
                                                            : m_emission.rateOverTime.Evaluate(Random01());
    // The fraction is carried over so that low rates still emit: at 10 per second, a step of 0.25
    // s gives 2.5, so 2 are born and 0.5 waits; the next such step makes 3.
    m_rateCarry += std::max(static_cast<double>(rate), 0.0) * step;
    const double whole = std::floor(m_rateCarry);
    m_rateCarry -= whole;
    // Capped because converting a double beyond the range of int32_t is undefined.
    Birth(static_cast<int32_t>(std::min(whole, static_cast<double>(INT32_MAX))));

    // The burst list may change size during a cycle; existing counters are kept and added bursts
    // start at 0.
    if (m_burstCyclesDone.size() != m_emission.bursts.size()) {
        m_burstCyclesDone.resize(m_emission.bursts.size(), 0);
    }
    // Advance adds the step to m_time only after this call, so m_time is still the step's start
    // here.
    const double end = m_time + step;
    for (std::size_t i = 0; i < m_emission.bursts.size(); ++i) {
        const ParticleBurst& burst = m_emission.bursts[i];
        int32_t& done = m_burstCyclesDone[i];
        // One step can fire several repeats: with time 0.5, interval 0.25 and 3 cycles, a first
        // step ending at 0.8 fires those due at 0.5 and 0.75, and the last waits for 1.0.
        while (done < burst.cycles &&
               static_cast<double>(burst.timeSeconds) + done * static_cast<double>(burst.intervalSeconds) <= end) {
            Birth(burst.count);
            ++done;
        }
    }
}

void ParticleSystem::OnEnabled()
{
    if (AnimationService* service = AnimationService::Current()) {
        service->Register(*this);
    }
    if (m_main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisabled()
{
    if (AnimationService* service = AnimationService::Existing()) {
        service->Unregister(*this);
    }
    // Clearing also ends a pause, so the next Play begins a fresh cycle rather than resuming.
    StopSelf(ParticleStopBehaviour::StopEmittingAndClear);
}

}
