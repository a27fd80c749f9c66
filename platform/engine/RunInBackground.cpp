/*
 * Stores a switch per application, with static calls that reach it through the current one.
 */
#include "platform/engine/RunInBackground.h"

#include "platform/engine/Application.h"

namespace Platform {

RunInBackground::RunInBackground(Application&) {}

void RunInBackground::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_switches.push_back(enabled);
}

void RunInBackground::Set(bool enabled)
{
    if (Application* app = Application::Current()) {
        app->Service<RunInBackground>().SetEnabled(enabled);
    }
}

bool RunInBackground::Get()
{
    const Application* app = Application::Current();
    // A setting that was not found reads as false, which matches the value `m_enabled` starts
    // with.
    const RunInBackground* setting = app != nullptr ? app->FindService<RunInBackground>() : nullptr;
    return setting != nullptr && setting->IsEnabled();
}

}
