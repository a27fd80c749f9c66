#pragma once

#include "platform/engine/Ref.h"
#include "platform/vehiclephysics/VehicleInput.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"

namespace Platform {

// Polls a vehicle's input provider. While the handler is disabled, or the provider is gone or not
// active and enabled, the input is neutral and the provider is not called. Main thread only.
class VehicleInputHandler {
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    const Ref<VehicleInputProvider>& Provider() const { return m_provider; }
    void SetProvider(Ref<VehicleInputProvider> provider) { m_provider = provider; }

    // Asks every slot of the provider once, in slot order, and keeps the clamped answers.
    const VehicleInput& Poll();
    // The input of the last poll.
    const VehicleInput& Input() const { return m_input; }

private:
    Ref<VehicleInputProvider> m_provider;
    VehicleInput m_input;
    bool m_enabled = true;
};

}
