/*
 * Supplies the platform-neutral answers that a derived class can override, and the static senders
 * that raise the shared events. Most requests do nothing here and raise no event, so a caller must
 * not wait for an answer from them.
 */
#include "core/Device/DeviceSettings.h"

namespace QVCore::Utils
{

void DeviceSettings::SendRecievedCountryCodeEvent(const std::string& code)
{
    RecievedCountryCode.Send(code);
}

void DeviceSettings::SendRecievedCountryCodeNetworkEvent(const std::string& code)
{
    RecievedCountryCodeNetwork.Send(code);
}

void DeviceSettings::SendIDFAReceivedEvent(bool trackingEnabled)
{
    IDFAReceived.Send(trackingEnabled);
}

std::vector<DeviceSettings::InstalledKeyboard> DeviceSettings::GetKeyboards()
{
    // The flag, not the list's size, marks the list as made. Callers get a copy, so changing it
    // leaves the kept list alone.
    if (!m_keyboardsMade)
    {
        m_keyboards = {InstalledKeyboard{"en_GB", "English"}};
        m_keyboardsMade = true;
    }
    return m_keyboards;
}

std::string DeviceSettings::GetLanguageCode()
{
    return "en_GB";
}

void DeviceSettings::RequestProductLocale(const std::string& productID)
{
    // Raised before this call returns, so a subscriber must be connected before it makes the
    // request.
    SendRecievedCountryCodeEvent("GB");
}

void DeviceSettings::RequestCountryCodeFromNetwork() {}

void DeviceSettings::RequestStoragePermision(const std::string& title, const std::string& body,
                                             const std::string& okay)
{
}

void DeviceSettings::RequestIDFA() {}

void DeviceSettings::SetAdvertiserTrackingEnabled(bool trackingEnabled) {}

bool DeviceSettings::IsIDFAAvailable()
{
    return false;
}

bool DeviceSettings::HasStoragePermission()
{
    return false;
}

float DeviceSettings::OSVersionNumberAsFloat()
{
    return 0.0f;
}

std::string DeviceSettings::ShortOSVersionNumber()
{
    return {};
}

std::string DeviceSettings::GetRegion()
{
    return {};
}

void DeviceSettings::HandleIDFAResponseReceived(const std::string& result) {}

}
