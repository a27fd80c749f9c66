/*
 * Fills the bridge with small functions that answer from the application's services. Register runs
 * one helper per group, and each helper binds class and method names to lambdas. The lambdas hold
 * the application by reference and look their service up when called, so the application must
 * outlive their use by the bridge.
 */
#include "platform/device/DesktopPlugins.h"

#include <string>
#include <vector>

#include "platform/device/AppEventBroadcast.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/HapticFeedback.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/Permissions.h"
#include "platform/engine/Application.h"

namespace Platform
{
namespace
{

void RegisterDeviceLocation(NativeBridge& bridge, Application& app)
{
    const std::string cls(DesktopPlugins::DEVICE_LOCATION_CLASS);
    bridge.RegisterStaticMethod(cls, "GetLanguageCode", [&app](const NativeArguments&) -> NativeValue {
        return app.Service<DeviceInfo>().LanguageTag();
    });
    bridge.RegisterStaticMethod(cls, "GetCountry", [&app](const NativeArguments&) -> NativeValue {
        return app.Service<DeviceInfo>().Country();
    });
    bridge.RegisterStaticMethod(cls, "GetNumKeyboards", [&app](const NativeArguments&) -> NativeValue {
        // With a count of 2, GetKeyboardLanguage accepts the indexes 0 and 1.
        return static_cast<std::int32_t>(app.Service<DeviceInfo>().Profile().keyboardLanguages.size());
    });
    bridge.RegisterStaticMethod(cls, "GetKeyboardLanguage", [&app](const NativeArguments& arguments) -> NativeValue {
        const std::vector<std::string>& keyboards = app.Service<DeviceInfo>().Profile().keyboardLanguages;
        // A call without arguments becomes -1, which the range check turns into empty text. The
        // check is needed even after GetNumKeyboards, because a profile change between the two
        // calls can shorten the list.
        const std::int32_t index = arguments.empty() ? -1 : NativeInt(arguments.front(), -1);
        if (index < 0 || static_cast<std::size_t>(index) >= keyboards.size())
        {
            // An explicit empty text, so that the caller still gets a string and not the default
            // value that `{}` would make.
            return std::string();
        }
        return keyboards[static_cast<std::size_t>(index)];
    });
}

void RegisterDevicePermissions(NativeBridge& bridge, Application& app)
{
    const std::string cls(DesktopPlugins::DEVICE_PERMISSIONS_CLASS);
    bridge.RegisterStaticMethod(cls, "CheckWriteExternalPermission", [&app](const NativeArguments&) -> NativeValue {
        // Uses the same permission constant as the request below, so both methods speak of one
        // permission.
        return app.Service<Permissions>().IsGranted(DesktopPlugins::WRITE_EXTERNAL_STORAGE_PERMISSION);
    });
    // The title, body and button texts would explain the request in the device's dialog; the
    // desktop's user answer sees only the permission.
    bridge.RegisterStaticMethod(cls, "RequestWriteExternalStoragePermission",
                                [&app](const NativeArguments&) -> NativeValue {
                                    app.Service<Permissions>().Request(
                                        std::string(DesktopPlugins::WRITE_EXTERNAL_STORAGE_PERMISSION));
                                    // The outcome is not returned to the caller;
                                    // CheckWriteExternalPermission is the method that answers with
                                    // a state.
                                    return {};
                                });
}

void RegisterBroadcast(NativeBridge& bridge, Application& app)
{
    bridge.RegisterStaticMethod(std::string(DesktopPlugins::BROADCAST_CLASS), "Start",
                                [&app](const NativeArguments&) -> NativeValue {
                                    // This is the application's one AppEventBroadcast, so the call
                                    // also lets a host's Feed through from now on.
                                    app.Service<AppEventBroadcast>().Start();
                                    return {};
                                });
}

void RegisterHaptics(NativeBridge& bridge, Application& app)
{
    // A field's value is handed over once, at registration, unlike the methods, which work out
    // their answer on each call.
    bridge.RegisterStaticField(std::string(DesktopPlugins::HAPTIC_FEEDBACK_CONSTANTS_CLASS), "VIRTUAL_KEY",
                               HapticFeedback::VIRTUAL_KEY);
    bridge.RegisterMainViewMethod("performHapticFeedback", [&app](const NativeArguments& arguments) -> NativeValue {
        // A missing argument becomes 0, which is still passed on to HapticFeedback.
        const std::int32_t constant = arguments.empty() ? 0 : NativeInt(arguments.front());
        return app.Service<HapticFeedback>().Perform(constant);
    });
}

}

void DesktopPlugins::Register(NativeBridge& bridge, Application& app)
{
    // These steps only register: none looks up a service or uses another's result.
    RegisterDeviceLocation(bridge, app);
    RegisterDevicePermissions(bridge, app);
    RegisterBroadcast(bridge, app);
    RegisterHaptics(bridge, app);
}

}
