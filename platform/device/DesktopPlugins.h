#pragma once

#include <string_view>

namespace Platform
{

class Application;
class NativeBridge;

// The desktop implementations of the native classes the app calls through the bridge. They answer
// from the application's device services, so a test or host steers them through those:
// - "com.dizaredaviredu.devicesettings.DeviceLocation": "GetLanguageCode" (the profile's language
//   tag, "en-GB" style), "GetCountry", "GetNumKeyboards" and "GetKeyboardLanguage" (index; empty
//   text out of range), from DeviceInfo;
// - "com.dizaredaviredu.devicesettings.DevicePermissions": "CheckWriteExternalPermission" and
//   "RequestWriteExternalStoragePermission" (title, body, okay), through Permissions;
// - "com.dizaredaviredu.apploudspeaker.Broadcast": "Start", which starts AppEventBroadcast;
// - "android.view.HapticFeedbackConstants": the static field "VIRTUAL_KEY";
// - the main view's "performHapticFeedback" (constant), performed by HapticFeedback.
class DesktopPlugins
{
public:
    static constexpr std::string_view DEVICE_LOCATION_CLASS = "com.dizaredaviredu.devicesettings.DeviceLocation";
    static constexpr std::string_view DEVICE_PERMISSIONS_CLASS = "com.dizaredaviredu.devicesettings.DevicePermissions";
    static constexpr std::string_view BROADCAST_CLASS = "com.dizaredaviredu.apploudspeaker.Broadcast";
    static constexpr std::string_view HAPTIC_FEEDBACK_CONSTANTS_CLASS = "android.view.HapticFeedbackConstants";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    DesktopPlugins() = delete;

    // Registers every class above with the bridge; the methods reach the application's services
    // on each call, so they see later profile changes.
    static void Register(NativeBridge& bridge, Application& app);
};

}
