#pragma once

#include <memory>
#include <string_view>

#include "core/Device/DeviceSettings.h"
#include "platform/engine/Component.h"

namespace QVCore::Utils
{

// Holds the device settings for the framework, on the scene object "DeviceSettingsManager" that
// the start-up component makes and keeps across scene loads. The plug-ins answer asynchronous
// requests by messages to that object: "_OnProductLocaleFetched" (country code) raises
// `DeviceSettings::RecievedCountryCode`, "_OnIDFAReceived" (result text) goes to the settings'
// `HandleIDFAResponseReceived`. Main thread only.
class DeviceSettingsManager : public Platform::Component
{
public:
    static constexpr std::string_view OBJECT_NAME = "DeviceSettingsManager";
    static constexpr std::string_view PRODUCT_LOCALE_FETCHED_MESSAGE = "_OnProductLocaleFetched";
    static constexpr std::string_view IDFA_RECEIVED_MESSAGE = "_OnIDFAReceived";

    // Makes the Android device settings.
    DeviceSettingsManager();

    // The settings, owned by this component; valid for its lifetime.
    DeviceSettings& Settings() const { return *m_settings; }

private:
    std::unique_ptr<DeviceSettings> m_settings;
};

}
