#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderTypes.h"

namespace Platform
{
class Material;
class ParticleSystem;
class WheelController;
}

class MudIndenter;
class QuaggerVehicle;

// The spray of one tyre, water or mud, on an object of the wheel whose child holds the particle
// system. Each frame a water spray emits only while its wheel is under water and a mud spray only
// out of it and deep enough in mud (beyond the truck's floating height); emitting sets the
// system's start speed, lifetime, cone angle and rate from the tyre's surface speed, and mirrors
// the system backwards while the wheel rolls backwards. Stopping only zeroes the rate, so the
// particles alive finish their life; no object is ever made. A mud spray takes its material from
// the current stage's surface template at start and on each restart. Main thread only.
class MudParticles : public Platform::Component
{
public:
    static constexpr float DEPTH_OF_MUD_REQUIRED_FOR_PARTICLES = 0.3f;

    Platform::Ref<Platform::WheelController> m_wheelController;
    Platform::Ref<MudIndenter> m_mudIndenter;
    Platform::Ref<QuaggerVehicle> m_quaggerVehicle;
    // On a child of this component's object: its pose is mirrored, this object's is tilted.
    Platform::Ref<Platform::ParticleSystem> m_mudParticleSystem;
    bool m_isWaterEffect = false;

    // Tyre surface speeds (m/s, >= 0) that map to 0 and 1 of the curves below.
    float m_particlesMinSpeed = 1.0f;
    float m_particlesMaxSpeed = 10.0f;
    // Fractions, 0 to 1: the start speed and lifetime of a particle lie within value x (1 +- spread).
    float m_particlesSpeedSpread = 0.2f;
    float m_particlesLifeSpread = 0.2f;
    // Over the speed fraction t, 0 to 1: start speed (m/s), lifetime (s), tilt of this object about
    // x (degrees), cone half-angle (degrees) and particles per second.
    Platform::AnimationCurve m_particlesSpeed = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 6.0f);
    Platform::AnimationCurve m_particlesLife = Platform::AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 0.8f);
    Platform::AnimationCurve m_particlesTilt = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 20.0f);
    Platform::AnimationCurve m_particlesAngle = Platform::AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 25.0f);
    Platform::AnimationCurve m_particlesEmissionRate = Platform::AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 60.0f);
    // Per level (index level mod length): a particle starts between the start and the end colour.
    std::vector<Platform::Colour> m_particleStartColors;
    std::vector<Platform::Colour> m_particleEndColors;
    // What a mud spray copies from the template's `MudParticles`; a water spray keeps its own.
    std::shared_ptr<Platform::Material> m_simplifiedParticleMaterial;

    // The speed fraction of a surface speed: (|v| - min) / (max - min) clamped to 0..1; when max is
    // not above min, 0 below min and 1 otherwise.
    static float SpeedFraction(float surfaceSpeed, float minSpeed, float maxSpeed);

    // Sets the start colour to a blend between the level's start and end colours; a negative level
    // stands for the current one. Nothing with an empty list.
    void SetMudParticleColours(int32_t level);
    // The system's rate over time is above 0.
    bool IsEmitting() const;
    // The system's local pose when this component was created.
    glm::vec3 InitialPosition() const { return m_initialPos; }
    glm::vec3 InitialEulerAngles() const { return m_initialRot; }

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void RecordInitialPose();
    void TakeTemplateMaterial();
    void Emit(float surfaceSpeed);
    void StopEmitting();

    glm::vec3 m_initialPos{0.0f};
    glm::vec3 m_initialRot{0.0f};
    bool m_initialPoseRecorded = false;
    Platform::EventConnection m_restarted;
};
