/*
 * Drives one tyre's particle spray from state polled every frame. OnFrame first decides whether
 * this kind of spray may emit, then either zeroes the rate through StopEmitting or passes the
 * signed tyre surface speed to Emit, which rewrites the particle system's settings. The pose taken
 * by RecordInitialPose is the base for each mirrored pose, so it has to be recorded before Emit
 * first moves the emitter.
 */
#include "vehicle/Effects/MudParticles.h"

#include <algorithm>
#include <cmath>

#include "game/Flow/GameplayEvents.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/ParticleSystemRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/vehiclephysics/WheelController.h"
#include "vehicle/Effects/EffectTemplates.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Truck/QuaggerVehicle.h"

// With limits 1 and 10, a surface speed of -5.5 gives (5.5 - 1) / 9 = 0.5; the sign is dropped
// here and Emit handles direction separately.
float MudParticles::SpeedFraction(float surfaceSpeed, float minSpeed, float maxSpeed)
{
    const float speed = std::abs(surfaceSpeed);
    // Written as a negation so that a NaN limit also takes this branch.
    if (!(maxSpeed > minSpeed))
    {
        // A degenerate range is a step at the minimum rather than a division by zero.
        return speed < minSpeed ? 0.0f : 1.0f;
    }
    return std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
}

void MudParticles::SetMudParticleColours(int32_t level)
{
    Platform::ParticleSystem* system = m_mudParticleSystem.Get();
    if (system == nullptr || m_particleStartColors.empty() || m_particleEndColors.empty())
    {
        return;
    }
    const int32_t chosen = level < 0 ? QVGameplay::GameProgressManager::CurrentLevel() : level;
    const auto entry = [chosen](const std::vector<Platform::Colour>& colours) {
        const auto count = static_cast<int32_t>(colours.size());
        // The % operator keeps the sign of its left operand, so the second step brings a negative
        // remainder back into range: with 3 colours, 7 gives 1 and -1 gives 2. The empty check
        // above rules out a modulo by zero. Each list wraps by its own length.
        return colours[static_cast<size_t>(((chosen % count) + count) % count)];
    };
    system->Main().startColour =
        Platform::ParticleMinMaxColour::Between(entry(m_particleStartColors), entry(m_particleEndColors));
}

// Reads back the rate that Emit and StopEmitting write, so it also reports false when the emission
// curve itself evaluates to 0.
bool MudParticles::IsEmitting() const
{
    const Platform::ParticleSystem* system = m_mudParticleSystem.Get();
    return system != nullptr && system->Emission().rateOverTime.max > 0.0f;
}

void MudParticles::OnCreated()
{
    RecordInitialPose();
    m_restarted = GameplayEvents::RestartedGame.Connect([this] { TakeTemplateMaterial(); });
}

void MudParticles::OnStart()
{
    // A spray wired after it was created records its system's pose here.
    RecordInitialPose();
    TakeTemplateMaterial();
}

void MudParticles::OnFrame()
{
    const MudIndenter* indenter = m_mudIndenter.Get();
    const bool under = indenter != nullptr && indenter->IsUnderWater();
    // One comparison serves both kinds: a water spray stops when out of water, a mud spray when in
    // it. Without an indenter the wheel counts as out of water.
    if (under != m_isWaterEffect)
    {
        StopEmitting();
        return;
    }
    if (!m_isWaterEffect)
    {
        const QuaggerVehicle* truck = m_quaggerVehicle.Get();
        // With an average depth of 0.5 and a truck depth of 0.3 the floating height is 0.2, so a
        // wheel depth of 0.6 leaves 0.4 and emits, while 0.45 leaves 0.25 and stops.
        const float floatingHeight = truck != nullptr ? truck->AverageMudDepth() - truck->CurrentDepthInMud() : 0.0f;
        const float depth = indenter != nullptr ? indenter->m_depthOfMud : 0.0f;
        if (!(depth - floatingHeight > DEPTH_OF_MUD_REQUIRED_FOR_PARTICLES))
        {
            StopEmitting();
            return;
        }
    }
    const Platform::WheelController* wheel = m_wheelController.Get();
    // The sign is kept because Emit reads the rolling direction from it. A missing wheel counts as
    // standing still, which still emits at the rate the curve gives for 0.
    Emit(wheel != nullptr ? wheel->AngularVelocity() * wheel->Radius() : 0.0f);
}

void MudParticles::RecordInitialPose()
{
    Platform::ParticleSystem* system = m_mudParticleSystem.Get();
    // Only the first successful call counts, since a later one could record an already mirrored
    // pose. A missing system leaves the flag unset, so a later call can try again.
    if (m_initialPoseRecorded || system == nullptr)
    {
        return;
    }
    m_initialPos = system->GetTransform().LocalPosition();
    m_initialRot = system->GetTransform().LocalEulerAngles();
    m_initialPoseRecorded = true;
}

void MudParticles::TakeTemplateMaterial()
{
    if (m_isWaterEffect)
    {
        return;
    }
    const std::shared_ptr<const EffectTemplates::SurfaceEffects> effects = EffectTemplates::Current();
    if (effects == nullptr)
    {
        return;
    }
    std::shared_ptr<Platform::Material> material = EffectTemplates::MudParticleMaterial(effects->mudParticles);
    Platform::ParticleSystem* system = m_mudParticleSystem.Get();
    auto* renderer = system != nullptr ? system->GetComponent<Platform::ParticleSystemRenderer>() : nullptr;
    if (material != nullptr && renderer != nullptr)
    {
        // The member takes its copy before the pointer is moved into the renderer; the other order
        // would store null.
        m_simplifiedParticleMaterial = material;
        renderer->SetSharedMaterial(std::move(material));
    }
}

void MudParticles::Emit(float surfaceSpeed)
{
    Platform::ParticleSystem* system = m_mudParticleSystem.Get();
    if (system == nullptr)
    {
        return;
    }
    // Rolling backwards throws the spray the other way: the emitter turns round and moves to the
    // other side of the tyre.
    const bool backwards = surfaceSpeed < 0.0f;
    Platform::Transform& emitter = system->GetTransform();
    // Both poses are computed from the recorded one, so nothing accumulates over frames: a
    // recorded pitch of -160 becomes -20 when rolling backwards, and a z of -0.45 becomes 0.45.
    emitter.SetLocalEulerAngles(
        {backwards ? -180.0f - m_initialRot.x : m_initialRot.x, m_initialRot.y, m_initialRot.z});
    emitter.SetLocalPosition({m_initialPos.x, m_initialPos.y, backwards ? -m_initialPos.z : m_initialPos.z});

    const float t = SpeedFraction(surfaceSpeed, m_particlesMinSpeed, m_particlesMaxSpeed);
    const float speed = m_particlesSpeed.Evaluate(t);
    const float life = m_particlesLife.Evaluate(t);
    Platform::ParticleMainModule& main = system->Main();
    // A curve speed of 4 with a spread of 0.2 gives start speeds from 3.2 to 4.8.
    main.startSpeed = Platform::ParticleMinMax::Between(speed * (1.0f - m_particlesSpeedSpread),
                                                        speed * (1.0f + m_particlesSpeedSpread));
    main.startLifetimeSeconds =
        Platform::ParticleMinMax::Between(life * (1.0f - m_particlesLifeSpread), life * (1.0f + m_particlesLifeSpread));
    GetTransform().SetLocalEulerAngles({m_particlesTilt.Evaluate(t) * (backwards ? -1.0f : 1.0f), 0.0f, 0.0f});
    // The curve may dip below zero, so the rate is floored at 0.
    system->Emission().rateOverTime =
        Platform::ParticleMinMax::Constant(std::max(0.0f, m_particlesEmissionRate.Evaluate(t)));
    system->Shape().angleDegrees = std::clamp(m_particlesAngle.Evaluate(t), 0.0f, 90.0f);
    if (!system->IsPlaying())
    {
        system->Play(false);
    }
}

void MudParticles::StopEmitting()
{
    if (Platform::ParticleSystem* system = m_mudParticleSystem.Get())
    {
        system->Emission().rateOverTime = Platform::ParticleMinMax::Constant(0.0f);
    }
}
