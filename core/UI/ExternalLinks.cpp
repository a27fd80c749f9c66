/*
 * Checks an address's scheme before the platform launcher sees it: each public opener runs its own
 * test, then either reports a refusal or passes the address to Open.
 */
#include "core/UI/ExternalLinks.h"

#include <optional>

#include "core/Debugging/Debugger.h"
#include "core/Debugging/SharedSystems.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"

namespace QVCore::UI
{

namespace
{

bool Open(const std::string& url)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return false;
    }
    // Any outcome but Refused counts as handed over, so true does not prove that a page was shown.
    return app->Service<Platform::UrlLauncher>().OpenURL(url) != Platform::UrlLauncher::Outcome::Refused;
}

// The warning names just the kind of link, so the address itself stays out of the message.
void ReportRefused(const std::string& kind)
{
    Debugging::Debugger::Warning("Refused to open a " + kind + " address", Debugging::SharedSystems::CORE);
}

}

bool ExternalLinks::IsRemoteLink(const std::string& url)
{
    const std::optional<std::string> scheme = Platform::UrlLauncher::SchemeOf(url);
    // When no scheme is found, the empty optional makes the answer false.
    return scheme && (*scheme == "http" || *scheme == "https");
}

bool ExternalLinks::IsMailLink(const std::string& address)
{
    const std::optional<std::string> scheme = Platform::UrlLauncher::SchemeOf(address);
    return scheme && *scheme == "mailto";
}

bool ExternalLinks::OpenRemoteLink(const std::string& url)
{
    if (!IsRemoteLink(url))
    {
        ReportRefused("remote link");
        return false;
    }
    return Open(url);
}

bool ExternalLinks::OpenMailLink(const std::string& address)
{
    if (!IsMailLink(address))
    {
        ReportRefused("mail");
        return false;
    }
    return Open(address);
}

}
