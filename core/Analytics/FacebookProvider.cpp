/*
 * Turns named events into app events of the social SDK. The constructor starts the SDK and leaves
 * the activation report to a completion callback. Until the SDK is initialised, both logging
 * methods return early, and the events they drop are not kept for later.
 */
#include "core/Analytics/FacebookProvider.h"

#include "platform/engine/Application.h"
#include "platform/sdk/SocialSdk.h"

namespace QVAnalytics::Analytics
{

namespace
{

Platform::SocialSdk* Sdk()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::SocialSdk>() : nullptr;
}

Platform::SdkValue SdkValueOf(const Dynamic& value)
{
    // Both integer widths become a 64-bit integer and both float widths a double. A kind without a
    // case, such as null, becomes `monostate`, so its key stays in the map without a value.
    switch (value.GetKind())
    {
    case Dynamic::Kind::Bool:
        return value.AsBool();
    case Dynamic::Kind::Int32:
    case Dynamic::Kind::Int64:
        return value.AsInt64();
    case Dynamic::Kind::Float:
    case Dynamic::Kind::Double:
        return value.AsDouble();
    case Dynamic::Kind::String:
        return std::string(value.AsString());
    default:
        return std::monostate{};
    }
}

}

FacebookProvider::FacebookProvider() : Provider(PROVIDER_NAME)
{
    Platform::SocialSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    // The completion belongs to the SDK's application, so it can never outlive the SDK it calls.
    sdk->Init(Platform::SocialInitOptions{}, [sdk] {
        // The completion is given no result, so success is read from the SDK itself; if
        // initialisation failed, no activation is reported.
        if (sdk->IsInitialized())
        {
            sdk->ActivateApp(sdk->AppId());
        }
    });
}

void FacebookProvider::LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters)
{
    Platform::SocialSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsInitialized())
    {
        return;
    }
    // A null table takes the call without a map, while an empty table goes on and sends an empty
    // map.
    if (parameters == nullptr)
    {
        sdk->LogAppEvent(eventName);
        return;
    }
    Platform::SdkParameters map;
    for (const auto& [key, value] : *parameters)
    {
        map.emplace(std::string(key), SdkValueOf(value));
    }
    sdk->LogAppEvent(eventName, std::nullopt, std::move(map));
}

void FacebookProvider::LogAdEventInternal(const std::string& eventName)
{
    Platform::SocialSdk* sdk = Sdk();
    if (sdk != nullptr && sdk->IsInitialized())
    {
        sdk->LogAppEvent(eventName);
    }
}

}
