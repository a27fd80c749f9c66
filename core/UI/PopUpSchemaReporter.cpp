#include "core/UI/PopUpSchemaReporter.h"

#include "platform/engine/Application.h"

namespace QVCore::UI
{

namespace
{

// The reporter lives with the application, so that each application (a test case, a host run)
// starts without one.
struct InstalledReporter
{
    explicit InstalledReporter(Platform::Application&) {}
    std::shared_ptr<PopUpSchemaReporter> reporter;
};

}

void PopUpSchemaReporter::Install(std::shared_ptr<PopUpSchemaReporter> reporter)
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->Service<InstalledReporter>().reporter = std::move(reporter);
    }
}

std::shared_ptr<PopUpSchemaReporter> PopUpSchemaReporter::Current()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return nullptr;
    }
    const InstalledReporter* installed = app->FindService<InstalledReporter>();
    return installed != nullptr ? installed->reporter : nullptr;
}

}
