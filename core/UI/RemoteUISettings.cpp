/*
 * Keeps the installed source in a service of the current application, where Install puts it and
 * Current finds it. Without a current application, Install stores nothing and Current answers
 * null.
 */
#include "core/UI/RemoteUISettings.h"

#include "platform/engine/Application.h"

namespace QVCore::UI
{

namespace
{

struct InstalledSource
{
    explicit InstalledSource(Platform::Application&) {}
    std::shared_ptr<RemoteUISettings> source;
};

}

void RemoteUISettings::Install(std::shared_ptr<RemoteUISettings> source)
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->Service<InstalledSource>().source = std::move(source);
    }
}

std::shared_ptr<RemoteUISettings> RemoteUISettings::Current()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return nullptr;
    }
    const InstalledSource* installed = app->FindService<InstalledSource>();
    // A service not found and a removed source both read as null to callers.
    return installed != nullptr ? installed->source : nullptr;
}

}
