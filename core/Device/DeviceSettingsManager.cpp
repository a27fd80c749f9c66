/*
 * Creates the settings object first and then registers the message handlers, since the second
 * handler forwards to it. The first needs no instance, because it raises a static event.
 */
#include "core/Device/DeviceSettingsManager.h"

#include <string>

#include "core/Device/AndroidDeviceSettings.h"

namespace QVCore::Utils
{

DeviceSettingsManager::DeviceSettingsManager() : m_settings(std::make_unique<AndroidDeviceSettings>())
{
    RegisterMessageHandler(std::string(PRODUCT_LOCALE_FETCHED_MESSAGE), [](const std::string& countryCode) {
        DeviceSettings::SendRecievedCountryCodeEvent(countryCode);
    });
    RegisterMessageHandler(std::string(IDFA_RECEIVED_MESSAGE),
                           [this](const std::string& result) { m_settings->HandleIDFAResponseReceived(result); });
}

}
