#pragma once

namespace Platform {

class PhysicsBody;
class VehicleController;

struct FlipOverDefinition {
    bool active = true;
    float flippedAngle = 100.0f;         // degrees between the vehicle's up axis and world up, 0..180
    float maxSpeed = 3.0f;               // m/s; a faster vehicle never counts as flipped
    float timeoutSeconds = 2.0f;         // seconds slow and past the angle before it counts
    bool autoRight = false;              // right a flipped vehicle without being asked
    float rightingSpeed = 1.5f;          // rad/s of the righting turn, >= 0
    float uprightAngle = 30.0f;          // degrees at which righting stops
};

// Detects a vehicle lying on its side or back and, when asked (the FlipOver input or autoRight),
// turns it back upright. Its frame step runs in the vehicle's frame hook; the righting runs in the
// physics step.
class VehicleFlipOver {
public:
    // What a flip-over frame step works with. Valid only during the step; it must not be kept.
    class FrameContext {
    public:
        FrameContext(VehicleController& vehicle, VehicleFlipOver& module, float deltaSeconds)
            : m_vehicle(vehicle), m_module(module), m_deltaSeconds(deltaSeconds)
        {
        }

        VehicleController& Vehicle() const { return m_vehicle; }
        VehicleFlipOver& Module() const { return m_module; }
        // The scaled frame time, seconds.
        float DeltaSeconds() const { return m_deltaSeconds; }

    private:
        VehicleController& m_vehicle;
        VehicleFlipOver& m_module;
        float m_deltaSeconds;
    };

    explicit VehicleFlipOver(FlipOverDefinition definition = {}) : m_definition(definition) {}

    const FlipOverDefinition& Definition() const { return m_definition; }
    FlipOverDefinition& Definition() { return m_definition; }
    bool IsActive() const { return m_definition.active; }
    void SetActive(bool active) { m_definition.active = active; }

    // Degrees between the vehicle's up axis and world up, as of the last frame step.
    float TiltDegrees() const { return m_tilt; }
    void SetTiltDegrees(float degrees) { m_tilt = degrees; }
    bool IsFlipped() const { return m_flipped; }
    float FlippedSeconds() const { return m_flippedSeconds; }
    // Starts righting at the next physics step; it stops once the vehicle is upright.
    void RequestRighting() { m_righting = true; }
    bool IsRighting() const { return m_righting; }

    // The package's own frame step: counts the time slow and past the angle, flags the vehicle as
    // flipped after the timeout, and requests righting when asked.
    void DefaultFrameStep(const FrameContext& context);
    // Righting; does nothing unless requested.
    void PhysicsStep(PhysicsBody& body);

private:
    FlipOverDefinition m_definition;
    float m_tilt = 0.0f;
    float m_flippedSeconds = 0.0f;
    bool m_flipped = false;
    bool m_righting = false;
};

}
