/*
 * Turns pedals and wheel speeds into drive, engine-braking and brake torques. Step selects the
 * gear first, because reverse decides which pedal drives, then updates the engine state, derives
 * the engine speed from the wheels, lets the automatic gearbox shift and computes the torques with
 * the resulting gear. Engine state, gear and the two countdowns carry over between steps, while
 * the torques are computed afresh.
 */
#include "platform/vehiclephysics/VehiclePowertrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {

constexpr float RAD_PER_SECOND_TO_RPM = 60.0f / 6.28318530718f;
// Below this speed (m/s) the automatic gearbox may swap between reverse and first: the vehicle
// is as good as standing, so the swap never fights its motion.
constexpr float REVERSE_SWAP_SPEED = 0.5f;

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

}

VehiclePowertrain::VehiclePowertrain(PowertrainDefinition definition)
{
    SetDefinition(std::move(definition));
}

void VehiclePowertrain::SetDefinition(PowertrainDefinition definition)
{
    m_definition = std::move(definition);
    m_state = m_definition.engineRunningAtStart ? EngineState::Running : EngineState::Off;
    // Keeps the current gear valid for the new table: fifth becomes third when three ratios are
    // left.
    m_gear = std::clamp(m_gear, -1, static_cast<int32_t>(m_definition.gearRatios.size()));
}

void VehiclePowertrain::StartEngine()
{
    if (m_state != EngineState::Off) {
        return;
    }
    m_starterSeconds = std::max(m_definition.starterSeconds, 0.0f);
    m_state = m_starterSeconds > 0.0f ? EngineState::Starting : EngineState::Running;
}

void VehiclePowertrain::StopEngine()
{
    m_state = EngineState::Off;
    m_starterSeconds = 0.0f;
}

float VehiclePowertrain::TorqueAt(float rpm) const
{
    const PowertrainDefinition& d = m_definition;
    // Written as a negated comparison so that a NaN speed also ends here, with no torque.
    if (!(rpm <= d.maxRpm)) {
        return 0.0f;
    }
    if (rpm <= d.idleRpm) {
        return d.peakTorque * d.idleTorqueFraction;
    }
    if (rpm <= d.peakTorqueRpm) {
        // With the default definition 1300 rpm gives t = 500 / 1000 = 0.5, a fraction of 0.825 and
        // so 346.5 N m.
        const float t = (rpm - d.idleRpm) / std::max(d.peakTorqueRpm - d.idleRpm, 1.0f);
        return d.peakTorque * Lerp(d.idleTorqueFraction, 1.0f, t);
    }
    const float t = (rpm - d.peakTorqueRpm) / std::max(d.maxRpm - d.peakTorqueRpm, 1.0f);
    return d.peakTorque * Lerp(1.0f, d.maxRpmTorqueFraction, t);
}

float VehiclePowertrain::RatioOf(int32_t gear) const
{
    if (gear < 0) {
        return -m_definition.reverseRatio * m_definition.finalDrive;
    }
    if (gear == 0 || static_cast<std::size_t>(gear) > m_definition.gearRatios.size()) {
        return 0.0f;
    }
    return m_definition.gearRatios[static_cast<std::size_t>(gear - 1)] * m_definition.finalDrive;
}

void VehiclePowertrain::Step(const VehicleInput& input, float drivenWheelSpeed, float groundWheelSpeed,
                             float forwardSpeed, float stepSeconds)
{
    bool reverse = false;
    SelectGear(input, forwardSpeed, reverse);
    // With the automatic gearbox in reverse the pedals swap: brakes drive backwards and the
    // throttle brakes, so one pair of controls serves both directions.
    const float drive = reverse ? input.brakes : input.throttle;
    const float brake = reverse ? input.throttle : input.brakes;
    UpdateEngineState(input, drive > 0.0f, stepSeconds);

    const float ratio = RatioOf(m_gear);
    const float coupling = 1.0f - input.clutch;
    const float wheelRpm = std::abs(drivenWheelSpeed * ratio) * RAD_PER_SECOND_TO_RPM;
    const float shiftRpm =
        std::min(std::abs(drivenWheelSpeed), std::abs(groundWheelSpeed)) * std::abs(ratio) * RAD_PER_SECOND_TO_RPM;
    // A running engine reports at least idle speed, even at a standstill. The value belongs to the
    // gear held before any shift below, so a shift shows in it one step later.
    m_rpm = IsEngineRunning() ? std::max(wheelRpm, m_definition.idleRpm) : 0.0f;
    if (ratio != 0.0f && m_definition.automaticGearbox && m_gear > 0 && IsEngineRunning()) {
        // The countdown blocks further shifts. With 0.15 s and steps of 0.02 s it passes zero on
        // the eighth step after the shift.
        if (m_shiftSeconds > 0.0f) {
            m_shiftSeconds -= stepSeconds;
        } else if (shiftRpm > m_definition.shiftUpRpm &&
                   m_gear < static_cast<int32_t>(m_definition.gearRatios.size())) {
            ++m_gear;
            m_shiftSeconds = m_definition.shiftSeconds;
        } else if (shiftRpm < m_definition.shiftDownRpm && m_gear > 1 &&
                   shiftRpm * RatioOf(m_gear - 1) / ratio < m_definition.shiftUpRpm) {
            --m_gear;
            m_shiftSeconds = m_definition.shiftSeconds;
        }
    }

    const float efficiency = std::clamp(m_definition.efficiency, 0.0f, 1.0f);
    const float finalRatio = RatioOf(m_gear);
    m_wheelDriveTorque = 0.0f;
    m_wheelEngineBrakeTorque = 0.0f;
    if (IsEngineRunning() && finalRatio != 0.0f && m_shiftSeconds <= 0.0f) {
        // The ratio's sign gives the direction. At 1800 rpm in first, with full throttle and the
        // clutch engaged, this is 420 * 16 * 0.9 = 6048 N m.
        m_wheelDriveTorque = TorqueAt(m_rpm) * drive * coupling * finalRatio * efficiency;
    }
    // Engine braking is not cut during a shift, and the absolute ratio keeps it a magnitude in
    // reverse.
    if (IsEngineRunning() && finalRatio != 0.0f && drive <= 0.0f) {
        m_wheelEngineBrakeTorque = m_definition.engineBrakeTorque * coupling * std::abs(finalRatio);
    }
    m_wheelBrakeTorque = brake * std::max(m_definition.brakeTorque, 0.0f);
    m_wheelHandbrakeTorque = input.handbrake * std::max(m_definition.handbrakeTorque, 0.0f);
}

void VehiclePowertrain::UpdateEngineState(const VehicleInput& input, bool wantsPower, float stepSeconds)
{
    // Reacts to the rising edge, so a held button toggles once. The last value is stored before
    // the early returns, or the same press would count again.
    const bool toggle = input.engineStartStop && !m_lastStartStop;
    m_lastStartStop = input.engineStartStop;
    if (toggle && m_state != EngineState::Off) {
        StopEngine();
        return;
    }
    if (m_state == EngineState::Off && (toggle || (m_definition.autoStart && wantsPower))) {
        StartEngine();
        return;
    }
    if (m_state == EngineState::Starting) {
        m_starterSeconds -= stepSeconds;
        if (m_starterSeconds <= 0.0f) {
            m_state = EngineState::Running;
        }
    }
}

void VehiclePowertrain::SelectGear(const VehicleInput& input, float forwardSpeed, bool& reverse)
{
    const int32_t topGear = static_cast<int32_t>(m_definition.gearRatios.size());
    // A manual gearbox leaves `reverse` false, so the throttle also drives in reverse gear. There
    // is no edge test: an input held for three steps moves up to three gears.
    if (!m_definition.automaticGearbox) {
        if (input.shiftUp && m_gear < topGear) {
            ++m_gear;
        } else if (input.shiftDown && m_gear > -1) {
            --m_gear;
        }
        return;
    }
    if (m_gear < 0) {
        // With both pedals pressed the gearbox stays in reverse.
        if (input.throttle > 0.0f && input.brakes <= 0.0f && forwardSpeed > -REVERSE_SWAP_SPEED) {
            m_gear = topGear > 0 ? 1 : 0;
        }
    } else if (input.brakes > 0.0f && input.throttle <= 0.0f && forwardSpeed < REVERSE_SWAP_SPEED) {
        m_gear = -1;
    } else if (m_gear == 0 && input.throttle > 0.0f && topGear > 0) {
        m_gear = 1;
    }
    reverse = m_gear < 0;
}

}
