#pragma once

#include <optional>
#include <string>

namespace QVCrossPromotion::CrossPromotion
{

// The widgets' named analytics events: "name" = the promo's name and, when given, "location" =
// the placement's analytics location. Nothing is sent without the analytics service.
class CrossPromotionEvents
{
public:
    CrossPromotionEvents() = delete;

    static void Send(const std::string& eventName, const std::string& name,
                     const std::optional<std::string>& location = std::nullopt);
};

}
