#pragma once

namespace Platform
{
class SceneObject;
}

// The truck's widgets on the game screen, built under the screen's root: the steering wheel (one
// child per mode), the fuel gauge (a filled image with the states "Fuel", "Fuel-LowIntro",
// "Fuel-LowIdle" and the gradient of assets/Vehicle/FuelGaugeGradient.json) and the refill button
// "RefillButton". Main thread only.
class TruckScreenWidgets
{
public:
    TruckScreenWidgets() = delete;

    static constexpr const char* GAUGE_NAME = "FuelGauge";
    static constexpr const char* GRADIENT_PATH = "Vehicle/FuelGaugeGradient";

    static void AddTo(Platform::SceneObject& screenRoot);
};
