/*
 * Gathers the provider's controls into one VehicleInput per poll. Poll returns a reference to the
 * stored m_input, so the next call changes what an earlier caller still refers to.
 */
#include "platform/vehiclephysics/VehicleInputHandler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// NaN is caught first because std::clamp would not replace it; 0 lies within both ranges used
// here. Throttle 1.7 becomes 1, steering -3 becomes -1.
float Clamped(float value, float low, float high)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

}

const VehicleInput& VehicleInputHandler::Poll()
{
    VehicleInputProvider* provider = m_provider.Get();
    if (!m_enabled || provider == nullptr || !provider->IsActiveAndEnabled()) {
        // Releases every control instead of holding the last values: a throttle of 0.8 drops to 0
        // once the provider is gone.
        m_input = VehicleInput{};
        return m_input;
    }
    VehicleInput input;
    input.throttle = Clamped(provider->Throttle(), 0.0f, 1.0f);
    input.brakes = Clamped(provider->Brakes(), 0.0f, 1.0f);
    input.steering = Clamped(provider->Steering(), -1.0f, 1.0f);
    input.handbrake = Clamped(provider->Handbrake(), 0.0f, 1.0f);
    input.clutch = Clamped(provider->Clutch(), 0.0f, 1.0f);
    input.engineStartStop = provider->EngineStartStop();
    input.lowBeamLights = provider->LowBeamLights();
    input.highBeamLights = provider->HighBeamLights();
    input.hazardLights = provider->HazardLights();
    input.horn = provider->Horn();
    input.leftBlinker = provider->LeftBlinker();
    input.rightBlinker = provider->RightBlinker();
    input.shiftUp = provider->ShiftUp();
    input.shiftDown = provider->ShiftDown();
    input.trailerAttachDetach = provider->TrailerAttachDetach();
    input.flipOver = provider->FlipOver();
    input.boost = provider->Boost();
    input.cruiseControl = provider->CruiseControl();
    m_input = input;
    return m_input;
}

}
