#pragma once

#include <cstdint>
#include <string_view>

#include "core/Haptics/HapticsBase.h"

namespace QVHaptics::Haptics
{

// Pulses as the Android build gives them: every type is the platform's virtual-key feedback,
// performed on the engine's main view through the native bridge. Devices with less than
// MIN_SUPPORTED_MEMORY_MB of memory are not supported. Main thread only.
class HapticsAndroid : public HapticsBase
{
public:
    static constexpr std::int32_t MIN_SUPPORTED_MEMORY_MB = 1024;
    static constexpr std::string_view HAPTIC_FEEDBACK_CONSTANTS_CLASS = "android.view.HapticFeedbackConstants";

    // Reads the feedback constant "VIRTUAL_KEY" through the bridge.
    HapticsAndroid();

    bool IsSupported() override;
    // Performs the feedback; the view's answer is ignored and 0 returned.
    std::int32_t Trigger(HapticType type) override;

    std::int32_t HapticFeedbackConstantsKey() const { return m_hapticFeedbackConstantsKey; }

private:
    std::int32_t m_hapticFeedbackConstantsKey = 0;
};

}
