#pragma once

#include <functional>
#include <memory>

#include "core/Interface/CoreUIInterface.h"
#include "core/Network/NetworkSettings.h"
#include "platform/engine/Ref.h"

namespace QVCore::Utils
{

// The connection rule before play. `CheckCanPlay` lets play go on unless, in this order, the device
// is offline, the framework UI's interface names a forced-connection template, the remote
// `forceConnectionSettings` exist and are enabled, and the use statistics reach all three
// thresholds (total plays, boots, sessions). Then it sends "no_internet_connection", shows the
// forced-connection pop-up with the callback as its closed callback (the pop-up closes itself once
// the device is reachable again) and refuses play.
//
// Registered in `Zazoruze.Core`; the interface is held by checked handle. Main thread only.
class NetworkSettingsManager
{
public:
    static constexpr const char* NO_CONNECTION_EVENT = "no_internet_connection";

    void Initialise(Platform::Ref<Interface::CoreUIInterface> coreUIDelegate) { m_delegate = coreUIDelegate; }

    // Whether play may go on.
    bool CheckCanPlay(std::function<void()> closeCallback);
    // False without network settings.
    bool IsInAirplaneMode() const { return m_settings && m_settings->IsAirplaneMode(); }

    const std::shared_ptr<NetworkSettings>& Settings() const { return m_settings; }
    void SetSettings(std::shared_ptr<NetworkSettings> settings) { m_settings = std::move(settings); }

private:
    std::shared_ptr<NetworkSettings> m_settings;
    Platform::Ref<Interface::CoreUIInterface> m_delegate;
};

}
