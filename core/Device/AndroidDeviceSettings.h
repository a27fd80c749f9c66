#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Device/DeviceSettings.h"
#include "platform/device/NativeBridge.h"

namespace QVCore::Utils
{

// The device settings as the maker's plug-ins answer them, through the platform's native bridge:
// "com.dizaredaviredu.devicesettings.DeviceLocation" for language, country and keyboards and
// "com.dizaredaviredu.devicesettings.DevicePermissions" for the storage permission. Each class is
// looked up on its first use and the handle kept. Main thread only.
class AndroidDeviceSettings : public DeviceSettings
{
public:
    static constexpr std::string_view DEVICE_LOCATION_CLASS = "com.dizaredaviredu.devicesettings.DeviceLocation";
    static constexpr std::string_view DEVICE_PERMISSIONS_CLASS = "com.dizaredaviredu.devicesettings.DevicePermissions";

    // Asked once: every keyboard whose language is a known culture ("_" written "-"), with the
    // native name of its neutral culture; empty and unknown languages are skipped.
    std::vector<InstalledKeyboard> GetKeyboards() override;
    // The plug-in's language tag as a language id: any tag containing "zh" gives "zh_Hant" when it
    // also contains "Hant", else "zh_Hans"; otherwise the first two "-"-separated parts joined by
    // "_" ("pt-BR" gives "pt_BR"), or the tag itself when it has one part.
    std::string GetLanguageCode() override;
    // Raises RecievedCountryCode with the device's country; the product is not used.
    void RequestProductLocale(const std::string& productID) override;
    void RequestStoragePermision(const std::string& title, const std::string& body, const std::string& okay) override;
    bool HasStoragePermission() override;
    std::string GetRegion() override;

    // The language-id rule of GetLanguageCode applied to a tag.
    static std::string LanguageIdFromTag(const std::string& tag);

private:
    const Platform::NativeClass& Location();
    const Platform::NativeClass& Permissions();

    Platform::NativeClass m_locationClass;
    Platform::NativeClass m_permissionsClass;
};

}
