#pragma once

#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderTypes.h"

namespace Platform {

// A value that is either a constant (min == max) or drawn uniformly between two constants for
// each particle.
struct ParticleMinMax {
    float min = 0.0f;
    float max = 0.0f;

    static constexpr ParticleMinMax Constant(float value) { return {value, value}; }
    static constexpr ParticleMinMax Between(float a, float b) { return {a, b}; }
    // `random01` in [0, 1].
    float Evaluate(float random01) const { return min + (max - min) * random01; }
    bool IsConstant() const { return min == max; }
};

// A colour that is either constant or drawn between two colours (component-wise blend).
struct ParticleMinMaxColour {
    Colour min = Colours::WHITE;
    Colour max = Colours::WHITE;

    static constexpr ParticleMinMaxColour Constant(const Colour& colour) { return {colour, colour}; }
    static constexpr ParticleMinMaxColour Between(const Colour& a, const Colour& b) { return {a, b}; }
    Colour Evaluate(float random01) const { return glm::mix(min, max, random01); }
};

// `count` particles at `timeSeconds` of each cycle, repeated `cycles` times `intervalSeconds`
// apart.
struct ParticleBurst {
    float timeSeconds = 0.0f;
    int32_t count = 30;
    int32_t cycles = 1;
    float intervalSeconds = 0.01f;
};

// The system's timing and what every particle starts with. Seconds, metres per second, metres.
struct ParticleMainModule {
    float durationSeconds = 5.0f;        // one emission cycle, > 0
    bool looping = true;                 // cycles repeat until stopped
    ParticleMinMax startDelaySeconds{};  // drawn at each play from a stop
    ParticleMinMax startLifetimeSeconds = ParticleMinMax::Constant(5.0f);
    ParticleMinMax startSpeed = ParticleMinMax::Constant(5.0f);
    ParticleMinMax startSize = ParticleMinMax::Constant(1.0f);
    ParticleMinMaxColour startColour{};
    float simulationSpeed = 1.0f;        // >= 0
    bool useUnscaledTime = false;
    bool playOnAwake = true;             // plays each time the system becomes active and enabled
    int32_t maxParticles = 1000;         // emission stops while this many are alive
};

// How many particles are born: `rateOverTime` per second (drawn once per frame) plus bursts.
struct ParticleEmissionModule {
    bool enabled = true;
    ParticleMinMax rateOverTime = ParticleMinMax::Constant(10.0f);
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
    Sphere,
    Hemisphere,
    Cone,
    Box,
    Circle,
    Edge,
};

// Where particles are born and which way they go; kept as settings (nothing is drawn).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angleDegrees = 25.0f;  // cone half-angle, 0 to 90
    float radius = 1.0f;         // metres
    glm::vec3 scale{1.0f};
};

// One live particle.
struct Particle {
    float ageSeconds = 0.0f;
    float lifetimeSeconds = 0.0f;
    float startSpeed = 0.0f;
    float startSize = 0.0f;
    Colour startColour = Colours::WHITE;
};

enum class ParticleStopBehaviour {
    StopEmitting,          // particles alive finish their life
    StopEmittingAndClear,  // particles alive are removed at once
};

}
