#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// One campaign of the in-house promotion query; nested in XPromoStruct, not an object type of its
// own. No constructor sets a value. Main thread only.
class XPromoCampaign : public Server::ServerObjectDocument
{
public:
    std::string creativeID;
    std::string campaignID;
    std::string type;  // "ml", "testing", "boost"; see XPromoCampaignExtensions::GetCampaignType
    std::string clickUrl;
    std::string tenjinCampaignName;
    std::int32_t impressionIndex = 0;
    float probability = 0.0f;
    float minLtv = 0.0f;
    float bid = 0.0f;

protected:
    void AddMappings() override;
};

// The answer of the in-house promotion query (object type "xpromo_struct"). Main thread only.
class XPromoStruct : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "xpromo_struct";

    float currentLtv = 0.0f;
    std::int32_t maxImpressionsPerSession = 0;
    std::int32_t cooldownCount = 0;
    std::int32_t cooldownMs = 0;
    std::vector<std::shared_ptr<XPromoCampaign>> orderedCampaigns;
    std::vector<std::shared_ptr<XPromoCampaign>> weightedCampaigns;

protected:
    void AddMappings() override;
};

}
