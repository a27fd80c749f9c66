#pragma once

#include <functional>

#include "core/Interface/CoreUIInterface.h"
#include "platform/engine/Ref.h"

namespace QVCore::Utils
{
class DeviceSettingsManager;
}

namespace QVCore::IDFA
{

// The advertising-identifier prompt service. The app runs as its Android build, where the
// platform has no tracking prompt: the service keeps no state and completes every request at
// once without showing anything. Registered in `Zazoruze.Core`. Main thread only.
class QVIDFAManager
{
public:
    // Keeps nothing.
    void Initialise(Platform::Ref<Interface::CoreUIInterface> coreUIDelegate,
                    Platform::Ref<Utils::DeviceSettingsManager> deviceSettingsManager)
    {
    }
    void SetExistingTrackingEnabled() {}
    // Calls the callback at once, when one is given.
    void TryShowIDFAPopUp(const std::function<void()>& finishedCallback);
};

}
