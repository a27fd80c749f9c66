/*
 * Tells a missing bootstrap object from one that stopped with an error text; an empty error text
 * counts as a completed start.
 */
#include "apps/gorsedale/HostStartup.h"

#include "core/Bootstrap.h"

std::optional<std::string> HostStartupFailure()
{
    const QVCore::Bootstrap* bootstrap = QVCore::Bootstrap::Instance().Get();
    if (bootstrap == nullptr)
    {
        return "the first scene did not start the framework";
    }
    if (!bootstrap->GetStartupError().empty())
    {
        return "start-up stopped: " + bootstrap->GetStartupError();
    }
    return std::nullopt;
}
