/*
 * Answers the offline question from the current application's reachability service, asking it
 * afresh on each call.
 */
#include "core/Network/NetworkSettings.h"

#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"

namespace QVCore::Utils
{

bool NetworkSettings::IsAirplaneMode() const
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && !app->Service<Platform::Reachability>().IsReachable();
}

}
