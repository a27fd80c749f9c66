#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

class PhysicsBody;
class VehicleController;

struct DownforcePoint {
    glm::vec3 position{0.0f};  // m, vehicle frame
    float maxForce = 0.0f;     // N at the maximum downforce speed, >= 0
};

struct AerodynamicsDefinition {
    bool active = true;
    bool simulateDrag = true;
    float frontalDragCoefficient = 0.6f;  // unitless, >= 0
    float sideDragCoefficient = 1.1f;     // unitless, >= 0
    float airDensity = 1.225f;            // kg/m^3, >= 0
    float damageDragEffect = 0.5f;        // extra drag at full damage, as a fraction, >= 0
    bool simulateDownforce = false;
    float maxDownforceSpeed = 30.0f;      // m/s at which each point pushes with its maxForce, > 0
    std::vector<DownforcePoint> downforcePoints;
};

// Air drag and downforce, stepped once per physics step while active. The drag areas come from the
// vehicle's dimensions: frontal width x height x 0.85, side height x length x 0.8.
class VehicleAerodynamics {
public:
    static constexpr float FRONTAL_AREA_FACTOR = 0.85f;
    static constexpr float SIDE_AREA_FACTOR = 0.8f;

    // What an aerodynamics step works with. Valid only during the step; it must not be kept.
    class StepContext {
    public:
        StepContext(VehicleController& vehicle, VehicleAerodynamics& module, PhysicsBody& body, float stepSeconds)
            : m_vehicle(vehicle), m_module(module), m_body(body), m_stepSeconds(stepSeconds)
        {
        }

        VehicleController& Vehicle() const { return m_vehicle; }
        VehicleAerodynamics& Module() const { return m_module; }
        float StepSeconds() const { return m_stepSeconds; }

        // Forces for this step: in the vehicle's frame through its centre of mass, or in the world
        // at a world point.
        void AddRelativeForce(glm::vec3 localForce) const;
        void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint) const;

    private:
        VehicleController& m_vehicle;
        VehicleAerodynamics& m_module;
        PhysicsBody& m_body;
        float m_stepSeconds;
    };

    explicit VehicleAerodynamics(AerodynamicsDefinition definition = {}) : m_definition(std::move(definition)) {}

    const AerodynamicsDefinition& Definition() const { return m_definition; }
    AerodynamicsDefinition& Definition() { return m_definition; }
    bool IsActive() const { return m_definition.active; }
    void SetActive(bool active) { m_definition.active = active; }

    // Drag forces of the last step, N, in the vehicle's frame (negative opposes forward motion).
    float LongitudinalDragForce() const { return m_longitudinalDrag; }
    float LateralDragForce() const { return m_lateralDrag; }
    void RecordDragForces(float longitudinal, float lateral);

    static float FrontalArea(glm::vec3 dimensions) { return dimensions.x * dimensions.y * FRONTAL_AREA_FACTOR; }
    static float SideArea(glm::vec3 dimensions) { return dimensions.y * dimensions.z * SIDE_AREA_FACTOR; }

    // The package's own step: drag against each local axis of motion, 0.5 x density x area x
    // coefficient x speed^2 (the longitudinal part grows with damage when damage is enabled), and
    // downforce (speed / maximum speed)^2 x maxForce at each point, the ratio capped at 1.
    void DefaultStep(const StepContext& context);

private:
    AerodynamicsDefinition m_definition;
    float m_longitudinalDrag = 0.0f;
    float m_lateralDrag = 0.0f;
};

}
