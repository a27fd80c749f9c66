/*
 * Reads the publishing link from the remote settings, hides the button at start when there is
 * none, and reports a press before opening the link.
 */
#include "core/UI/PublishButton.h"

#include <optional>

#include "core/UI/ExternalLinks.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"

namespace QVCore::UI
{

std::string PublishButton::GetURL() const
{
    const std::shared_ptr<RemoteUISettings> remote = RemoteUISettings::Current();
    const std::optional<PublishingLinks> links = remote ? remote->GetLinks() : std::nullopt;
    return links ? links->publishingLink : std::string();
}

void PublishButton::OnStart()
{
    m_url = GetURL();
    if (m_url.empty())
    {
        Owner().SetActive(false);
    }
}

void PublishButton::OnPublishPressed()
{
    if (AnalyticsAccess* analytics = Zazoruze::Analytics())
    {
        analytics->SendEvent(PRESSED_EVENT);
    }
    // The link is read again, so a press follows the settings of that moment, not m_url.
    ExternalLinks::OpenRemoteLink(GetURL());
}

}
