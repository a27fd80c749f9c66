/*
 * Reads the feedback constant once at construction and hands that stored value to the main view
 * for every pulse. The support test and the pulse both need a current application: without one the
 * device counts as unsupported and a pulse does nothing. Triggering does not test support itself,
 * so the caller has to.
 */
#include "core/Haptics/HapticsAndroid.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Application.h"

namespace QVHaptics::Haptics
{

HapticsAndroid::HapticsAndroid()
{
    const Platform::NativeClass constants = Platform::NativeClass::Find(HAPTIC_FEEDBACK_CONSTANTS_CLASS);
    m_hapticFeedbackConstantsKey = Platform::NativeInt(constants.GetStatic("VIRTUAL_KEY"));
}

bool HapticsAndroid::IsSupported()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::DeviceInfo>().Profile().systemMemoryMB >= MIN_SUPPORTED_MEMORY_MB;
}

std::int32_t HapticsAndroid::Trigger(HapticType type)
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->Service<Platform::NativeBridge>().CallMainView("performHapticFeedback", {m_hapticFeedbackConstantsKey});
    }
    return 0;
}

}
