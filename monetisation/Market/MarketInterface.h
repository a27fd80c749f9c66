#pragma once

#include <optional>
#include <string>

#include "monetisation/Market/MarketManager.h"
#include "platform/engine/Component.h"

namespace QVMarket::Interface
{

// The scene's supplier of the special-offer pop-up's template, given to the market at start-up.
// The template is named by resource path; none means no offer is ever shown. Main thread only.
class MarketInterface : public Platform::Component, public Market::MarketManager::IDelegate
{
public:
    void SetSpecialOfferTemplate(std::optional<std::string> path) { m_specialOfferTemplate = std::move(path); }
    std::optional<std::string> GetSpecialOfferTemplate() const override { return m_specialOfferTemplate; }

private:
    std::optional<std::string> m_specialOfferTemplate;
};

}
