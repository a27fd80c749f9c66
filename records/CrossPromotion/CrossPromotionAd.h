#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// One promotion of another game at one location (object type "cross_promotion_ad"). No constructor
// sets a value; every field comes from the back-end's answer. Main thread only.
class CrossPromotionAd : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "cross_promotion_ad";

    std::string locationId;  // the location the promotion belongs to
    std::string name;
    std::int32_t adIndex = 0;
    std::string videoUrl;
    std::int32_t loopCount = 0;
    std::string status;
    std::string actionUrl;  // opened when the promotion is tapped
    std::string backupImageUrl;
    std::int64_t timer = 0;  // milliseconds

protected:
    void AddMappings() override;
};

}
