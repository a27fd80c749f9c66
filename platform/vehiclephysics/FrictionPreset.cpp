#include "platform/vehiclephysics/FrictionPreset.h"

#include <cmath>

namespace Platform {

float FrictionPreset::Evaluate(float slip) const
{
    const float b = coefficients.x;
    const float c = coefficients.y;
    const float d = coefficients.z;
    const float e = coefficients.w;
    const float bs = b * slip;
    return d * std::sin(c * std::atan(bs - e * (bs - std::atan(bs))));
}

std::shared_ptr<const FrictionPreset> FrictionPreset::Default()
{
    static const std::shared_ptr<const FrictionPreset> s_default =
        std::make_shared<const FrictionPreset>(FrictionPreset{"Default", {10.0f, 1.9f, 1.0f, 0.97f}});
    return s_default;
}

WheelFrictionData WheelFrictionData::FromPreset(const std::shared_ptr<const FrictionPreset>& preset)
{
    if (!preset) {
        return {};
    }
    // The curve keeps the preset alive, so data fetched once stays valid whatever happens to the
    // ground-detection preset that named it.
    return WheelFrictionData{[preset](float slip) { return preset->Evaluate(slip); }, preset->Peak()};
}

}
