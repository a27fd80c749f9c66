/*
 * Sends a promo's named analytics event through the hub's analytics service. The service is looked
 * up at each call, so events sent before it exists are dropped, not queued.
 */
#include "monetisation/CrossPromotion/CrossPromotionEvents.h"

#include <vector>

#include "core/Analytics/AnalyticsParam.h"
#include "core/Zazoruze.h"

namespace QVCrossPromotion::CrossPromotion
{

void CrossPromotionEvents::Send(const std::string& eventName, const std::string& name,
                                const std::optional<std::string>& location)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    std::vector<QVAnalytics::Analytics::Param> parameters{{"name", Dynamic(name)}};
    // An absent location leaves the parameter out altogether, while an empty string is still sent
    // as a value.
    if (location)
    {
        parameters.emplace_back("location", Dynamic(*location));
    }
    analytics->SendEvent(eventName, parameters);
}

}
