#pragma once

#include <cstdint>
#include <vector>

#include "platform/vehiclephysics/VehicleInput.h"

namespace Platform {

struct PowertrainDefinition {
    float idleRpm = 800.0f;             // rev/min, > 0
    float peakTorqueRpm = 1800.0f;      // rev/min, idle..max
    float maxRpm = 3200.0f;             // rev/min; no torque above it (the limiter)
    float peakTorque = 420.0f;          // N m at the crankshaft, >= 0
    float idleTorqueFraction = 0.65f;   // torque at idle as a fraction of the peak, 0..1
    float maxRpmTorqueFraction = 0.7f;  // torque at max rpm as a fraction of the peak, 0..1
    float engineBrakeTorque = 40.0f;    // N m at the crankshaft with the throttle closed, >= 0
    std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.1f, 0.9f};  // forward gears, each > 0
    float reverseRatio = 3.6f;          // > 0
    float finalDrive = 5.0f;            // > 0
    float efficiency = 0.9f;            // share of the torque that reaches the wheels, 0..1
    bool automaticGearbox = true;
    float shiftUpRpm = 2800.0f;         // rev/min (automatic)
    float shiftDownRpm = 1300.0f;       // rev/min (automatic); taken only when the lower gear stays below shiftUpRpm
    float shiftSeconds = 0.15f;         // no drive torque while a shift lasts
    float brakeTorque = 3000.0f;        // N m per wheel at full brakes (times the wheel's factor)
    float handbrakeTorque = 5000.0f;    // N m per wheel at full handbrake (times the wheel's factor)
    // True: the drive torque is shared in proportion to each wheel's drive factor times its load,
    // so a wheel that lifts or unloads gets less and none runs away spinning; false: an open
    // differential, shared by drive factor alone.
    bool loadSensingDifferential = true;
    bool engineRunningAtStart = false;
    bool autoStart = true;              // throttle or brakes start an engine that is off
    float starterSeconds = 0.5f;        // how long the starter turns before the engine runs, >= 0
};

// Engine, clutch, gearbox and an open differential. Gears: -1 reverse, 0 neutral, 1..N forward.
// Stepped once per physics step by its vehicle. Main thread only.
class VehiclePowertrain {
public:
    enum class EngineState : uint8_t {
        Off,
        Starting,
        Running,
    };

    explicit VehiclePowertrain(PowertrainDefinition definition = {});

    const PowertrainDefinition& Definition() const { return m_definition; }
    void SetDefinition(PowertrainDefinition definition);

    EngineState State() const { return m_state; }
    bool IsEngineRunning() const { return m_state == EngineState::Running; }
    // The starter is turning the engine; no drive torque meanwhile.
    bool IsStarterActive() const { return m_state == EngineState::Starting; }
    void StartEngine();
    void StopEngine();

    int32_t Gear() const { return m_gear; }
    float EngineRpm() const { return m_rpm; }
    // Total torque the engine sends to the driven wheels this step, N m, signed (positive drives
    // forward); and the total braking torque of the closed throttle, N m, >= 0.
    float WheelDriveTorque() const { return m_wheelDriveTorque; }
    float WheelEngineBrakeTorque() const { return m_wheelEngineBrakeTorque; }
    // Per-wheel service-brake torque at full factor, N m, >= 0, after reverse selection took the
    // brakes for throttle.
    float WheelBrakeTorque() const { return m_wheelBrakeTorque; }
    float WheelHandbrakeTorque() const { return m_wheelHandbrakeTorque; }

    // One step: `drivenWheelSpeed` is the mean angular velocity of the driven wheels (rad/s,
    // positive rolling forward), `groundWheelSpeed` the angular velocity they would have rolling
    // without slip at the vehicle's speed, `forwardSpeed` the vehicle's speed along its forward
    // axis (m/s). The engine turns with the wheels; the automatic gearbox shifts by the slower of
    // the two wheel speeds, so spinning tyres never shift it up.
    void Step(const VehicleInput& input, float drivenWheelSpeed, float groundWheelSpeed, float forwardSpeed,
              float stepSeconds);

    // Crankshaft torque at `rpm` with the throttle open, N m.
    float TorqueAt(float rpm) const;
    // Overall ratio of a gear (0 for neutral or an unknown gear), sign included.
    float RatioOf(int32_t gear) const;

private:
    void UpdateEngineState(const VehicleInput& input, bool wantsPower, float stepSeconds);
    void SelectGear(const VehicleInput& input, float forwardSpeed, bool& reverseRequested);

    PowertrainDefinition m_definition;
    EngineState m_state = EngineState::Off;
    float m_starterSeconds = 0.0f;
    float m_shiftSeconds = 0.0f;
    int32_t m_gear = 0;
    float m_rpm = 0.0f;
    float m_wheelDriveTorque = 0.0f;
    float m_wheelEngineBrakeTorque = 0.0f;
    float m_wheelBrakeTorque = 0.0f;
    float m_wheelHandbrakeTorque = 0.0f;
    bool m_lastStartStop = false;
};

}
