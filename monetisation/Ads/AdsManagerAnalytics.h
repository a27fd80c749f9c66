#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Analytics/AnalyticsParam.h"
#include "core/Analytics/Schemas/BaseSchema.h"
#include "core/Zazoruze.h"

// The advert layer's two ways into analytics; nothing happens without an analytics service.
namespace QVAds::Ads::detail
{

// A named event with text parameters, in the order given.
inline void SendNamedEvent(const std::string& eventName,
                           const std::vector<std::pair<std::string, std::string>>& parameters = {})
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    if (parameters.empty())
    {
        analytics->SendEvent(eventName);
        return;
    }
    std::vector<QVAnalytics::Analytics::Param> params;
    params.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
    {
        params.emplace_back(name, Dynamic(value));
    }
    analytics->SendEvent(eventName, params);
}

inline void AddSchemaEvent(std::shared_ptr<QVAnalytics::Analytics::ClosedSchema> schema)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->AddEvent(std::move(schema));
    }
}

}
