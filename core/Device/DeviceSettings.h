#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace QVCore::Utils
{

// The device's language, country, installed keyboards and storage permission, with platform-neutral
// defaults; `AndroidDeviceSettings` asks the maker's plug-ins instead. Answers that arrive later
// are raised as the static events below. Owned by the `DeviceSettingsManager` component; main
// thread only.
class DeviceSettings
{
public:
    struct InstalledKeyboard
    {
        std::string languageID;           // "en-GB" style (the base default is "en_GB")
        std::string languageDisplayName;  // the language's own name for itself ("English")

        friend bool operator==(const InstalledKeyboard&, const InstalledKeyboard&) = default;
    };

    // The country code of the store's product locale, or of the device.
    static constinit inline Platform::Event<std::string> RecievedCountryCode;
    static constinit inline Platform::Event<std::string> RecievedCountryCodeNetwork;
    // Whether the user allows tracking by the advertising identifier.
    static constinit inline Platform::Event<bool> IDFAReceived;

    static void SendRecievedCountryCodeEvent(const std::string& code);
    static void SendRecievedCountryCodeNetworkEvent(const std::string& code);
    static void SendIDFAReceivedEvent(bool trackingEnabled);

    virtual ~DeviceSettings() = default;

    // Made on the first call and kept; later calls give the same list.
    virtual std::vector<InstalledKeyboard> GetKeyboards();
    // "en_GB" style.
    virtual std::string GetLanguageCode();
    // Raises RecievedCountryCode with the country of the product locale.
    virtual void RequestProductLocale(const std::string& productID);
    virtual void RequestCountryCodeFromNetwork();
    // Asks the user for the storage permission, explaining it with the three texts.
    virtual void RequestStoragePermision(const std::string& title, const std::string& body, const std::string& okay);
    virtual void RequestIDFA();
    virtual void SetAdvertiserTrackingEnabled(bool trackingEnabled);
    virtual bool IsIDFAAvailable();
    virtual bool HasStoragePermission();
    virtual float OSVersionNumberAsFloat();
    virtual std::string ShortOSVersionNumber();
    // The device's country code; empty when unknown.
    virtual std::string GetRegion();
    // The advertising-identifier answer of the plug-in, as its message text.
    virtual void HandleIDFAResponseReceived(const std::string& result);

protected:
    std::vector<InstalledKeyboard> m_keyboards;
    bool m_keyboardsMade = false;
};

}
