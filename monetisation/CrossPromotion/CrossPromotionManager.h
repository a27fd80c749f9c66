#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/CrossPromotion/CrossPromotionCache.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "platform/engine/Event.h"
#include "records/CrossPromotion/CrossPromotionServer.h"

namespace QVServer::Requests
{
class Player;
}

namespace QVCrossPromotion::CrossPromotion
{

// Fetches the campaign list at start-up and for every new player, and sorts its promos into named
// locations kept for the life of the process. A failed fetch leaves what an earlier answer built.
// Main thread only.
class CrossPromotionManager : public QVServer::Requests::CrossPromotionServer::IDelegate
{
public:
    using Handler = std::shared_ptr<QVServer::Server::ResponseObjectHandler>;

    // `dataDirectory` as for the cache.
    explicit CrossPromotionManager(std::filesystem::path dataDirectory = {});
    ~CrossPromotionManager() override;

    void Initialise();
    void HandleNewPlayer(const std::shared_ptr<QVServer::Requests::Player>& player);

    void GetCrossPromotionSuccess(const Handler& handler) override;
    void GetCrossPromotionCache(const Handler& handler) override;
    void GetCrossPromotionFailed() override;

    void HandleCrossPromotionResponse(const Handler& handler);
    void ClearLocationAds();
    void AddLocation(const std::string& location, const CrossPromotionLocation::Info& info,
                     const CrossPromotionLocation::Ad& ad);
    // Null for an unknown or empty name.
    CrossPromotionLocation* GetLocationSettings(std::string_view location);
    bool CanShowCrossPromotionAtLocation(std::string_view location);

    // Whole seconds; the longest wait for a promo video to prepare and for a promo image.
    static std::int64_t MaxWaitTime() { return s_maxWaitTime; }

    // Whether this run's campaign request has been answered (from the back-end or its cache) or
    // has failed; until then the locations are not yet known.
    bool HasHeardFromServer() const { return m_heardFromServer; }
    // Raised after each answer has been sorted into the locations, and after a failed fetch.
    Platform::Event<>& CampaignHandled() { return m_campaignHandled; }

    CrossPromotionCache& Cache() { return m_cache; }
    // The location names in the order they were first seen.
    const std::vector<std::string>& LocationNames() const { return m_locationOrder; }

private:
    std::map<std::string, std::unique_ptr<CrossPromotionLocation>, std::less<>> m_locationInfo;
    std::vector<std::string> m_locationOrder;
    CrossPromotionCache m_cache;
    std::shared_ptr<QVServer::Requests::CrossPromotionServer> m_server;
    static void ReadMaxWaitTime();

    Platform::EventConnection m_newPlayer;
    Platform::EventConnection m_settingsUpdated;
    Platform::Event<> m_campaignHandled;
    bool m_heardFromServer = false;

    static inline std::int64_t s_maxWaitTime = 0;
};

}
