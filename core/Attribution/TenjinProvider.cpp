/*
 * Looks up the SDK instance by the configured key, connects it at start and relays pauses to a
 * conversion-value component when one is referenced.
 */
#include "core/Attribution/TenjinProvider.h"

#include "core/Attribution/TenjinConversionValue.h"
#include "platform/engine/Application.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SdkConfiguration.h"

namespace QVAttribution::Attribution
{

std::string TenjinProvider::ApiKey()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr
               ? app->Service<Platform::SdkConfiguration>().Value(Platform::SdkConfiguration::ATTRIBUTION_API_KEY)
               : std::string();
}

// Static, so TenjinConversionValue obtains its instance through the same key without holding a
// provider; callers must handle null.
Platform::AttributionInstance* TenjinProvider::GetInstance()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::AttributionSdk>().GetInstance(ApiKey()) : nullptr;
}

void TenjinProvider::Initialise()
{
    if (Platform::AttributionInstance* instance = GetInstance())
    {
        instance->Connect();
    }
}

void TenjinProvider::DoOnApplicationPause(bool pause)
{
    // An empty reference yields null, and the pause ends here.
    if (TenjinConversionValue* conversionValue = m_tenjinConversionValue.Get())
    {
        conversionValue->DoOnApplicationPause(pause);
    }
}

}
