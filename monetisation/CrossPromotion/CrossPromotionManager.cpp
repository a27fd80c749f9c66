/*
 * Sorts the promos of each campaign answer into named locations and tells whether a location may
 * show one. Requests go out from Initialise and again for a new player; answers come back through
 * the delegate methods, where the network and cache answers share one path. That path empties the
 * known locations, refills them from the hits, loads the cache list, initialises the locations it
 * touched and then raises the campaign event. Initialise has to run first, since the server object
 * does not exist before it.
 */
#include "monetisation/CrossPromotion/CrossPromotionManager.h"

#include <algorithm>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Server/ServerEvents.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace QVCrossPromotion::CrossPromotion
{

using QVServer::Requests::CrossPromotionAd;
using QVServer::Requests::CrossPromotionLocationInfo;

CrossPromotionManager::CrossPromotionManager(std::filesystem::path dataDirectory) : m_cache(std::move(dataDirectory)) {}

CrossPromotionManager::~CrossPromotionManager() = default;

void CrossPromotionManager::Initialise()
{
    m_newPlayer = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>& player) { HandleNewPlayer(player); });
    // The settings in force at start-up are often the offline ones: the remote document's wait
    // applies from its arrival on.
    m_settingsUpdated =
        QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect([] { ReadMaxWaitTime(); });
    m_server = std::make_shared<QVServer::Requests::CrossPromotionServer>(this);
    m_server->GetCrossPromotion(0);
    ReadMaxWaitTime();
}

void CrossPromotionManager::ReadMaxWaitTime()
{
    if (const auto settings = Quorvin::GetGameSettings())
    {
        if (settings->crossPromotionSettings)
        {
            // Whole seconds, with the fraction dropped: 2500 gives 2 and 999 gives 0. Without
            // settings the earlier value stays, which is 0 at first.
            s_maxWaitTime = settings->crossPromotionSettings->maxAdDownloadTime / 1000;
        }
    }
}

void CrossPromotionManager::HandleNewPlayer(const std::shared_ptr<QVServer::Requests::Player>&)
{
    // The event is connected before the server object is made, so a new player in between finds
    // null here.
    if (m_server)
    {
        m_server->GetCrossPromotion(0);
    }
}

void CrossPromotionManager::GetCrossPromotionSuccess(const Handler& handler)
{
    HandleCrossPromotionResponse(handler);
}

void CrossPromotionManager::GetCrossPromotionCache(const Handler& handler)
{
    HandleCrossPromotionResponse(handler);
}

void CrossPromotionManager::GetCrossPromotionFailed()
{
    // Set before the event, so a listener that asks HasHeardFromServer gets true. The locations
    // and their promos are left alone.
    m_heardFromServer = true;
    m_campaignHandled.Send();
}

void CrossPromotionManager::HandleCrossPromotionResponse(const Handler& handler)
{
    if (!handler)
    {
        return;
    }
    // Emptied only once an answer is in hand, so a null one changes nothing. A location absent
    // from this answer stays known but holds no promos.
    ClearLocationAds();
    std::vector<std::string> seen;
    const int count = handler->GetNumHits();
    for (int i = 0; i < count; ++i)
    {
        const std::shared_ptr<CrossPromotionAd> ad = handler->GetHitFromIndex<CrossPromotionAd>(i);
        if (!ad)
        {
            continue;
        }
        const auto info = handler->GetHelperObject<CrossPromotionLocationInfo>(ad->locationId);
        // A promo whose location record is missing has no rules to show under and no name.
        if (!info || info->name.empty())
        {
            QVCore::Debugging::PlatformLog("Cross-promotion promo without a location record skipped");
            continue;
        }
        // Keeps one entry per name, so that Init runs once per location: promos for Banner,
        // Ambient and Banner again leave Banner, Ambient.
        if (std::find(seen.begin(), seen.end(), info->name) == seen.end())
        {
            seen.push_back(info->name);
        }
        AddLocation(info->name, info, ad);
    }
    // Comes before the Init calls below, because the locations were given a pointer to this cache.
    m_cache.LoadListFromDisk();
    for (const std::string& name : seen)
    {
        if (CrossPromotionLocation* location = GetLocationSettings(name))
        {
            location->Init();
        }
    }
    m_heardFromServer = true;
    m_campaignHandled.Send();
}

void CrossPromotionManager::ClearLocationAds()
{
    for (auto& [name, location] : m_locationInfo)
    {
        location->ClearAds();
    }
}

void CrossPromotionManager::AddLocation(const std::string& location, const CrossPromotionLocation::Info& info,
                                        const CrossPromotionLocation::Ad& ad)
{
    // A location is built once; further promos, also those of later answers, join the existing
    // object, so pointers handed out by GetLocationSettings stay valid.
    if (const auto found = m_locationInfo.find(location); found != m_locationInfo.end())
    {
        found->second->AddAd(ad);
        return;
    }
    m_locationInfo.emplace(location,
                           std::make_unique<CrossPromotionLocation>(location, info,
                                                                    std::vector<CrossPromotionLocation::Ad>{ad},
                                                                    &m_cache));
    // Reached only for a new name, so the order list holds no duplicates.
    m_locationOrder.push_back(location);
}

CrossPromotionLocation* CrossPromotionManager::GetLocationSettings(std::string_view location)
{
    if (location.empty())
    {
        return nullptr;
    }
    // The map's transparent comparison takes the view as it is, without building a string.
    const auto found = m_locationInfo.find(location);
    return found != m_locationInfo.end() ? found->second.get() : nullptr;
}

bool CrossPromotionManager::CanShowCrossPromotionAtLocation(std::string_view location)
{
    const CrossPromotionLocation* found = GetLocationSettings(location);
    return found != nullptr && found->CanShow();
}

}
