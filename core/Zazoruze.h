#pragma once

#include <memory>

#include "core/Access/AdsAccess.h"
#include "core/Access/AnalyticsAccess.h"
#include "core/Access/AudioAccess.h"
#include "core/Access/CoreAccess.h"
#include "core/Access/ForwardingAccess.h"
#include "core/Access/GameCoreAccess.h"
#include "core/Access/HapticsAccess.h"
#include "core/Access/MarketAccess.h"
#include "core/Access/ServerAccess.h"

namespace Platform
{
class Application;
}

namespace QVCore
{

// The service hub: thirteen slots, one access object per service. Each slot is empty until its
// registration and is then filled once; a later registration for a filled slot is ignored and no
// slot is ever cleared or replaced, so callers may keep the access pointers a getter hands out for
// as long as the application lives. Registrations are made by the start-up component, in its
// fixed order; a getter called before its slot's registration gives null.
//
// The hub belongs to the current application (made on first use by any static accessor), so that
// every application, a test case or a fresh host run, starts with empty slots. Without a current
// application the getters give null and registrations do nothing. Main thread only; no locks.
class Zazoruze
{
public:
    // Made by the application as one of its services; use the static accessors.
    explicit Zazoruze(Platform::Application& app) {}
    Zazoruze(const Zazoruze&) = delete;
    Zazoruze& operator=(const Zazoruze&) = delete;

    // The current application's hub, or null when no application exists.
    static Zazoruze* Instance();

    static AdsAccess* Ads();
    static AnalyticsAccess* Analytics();
    static AudioAccess* Audio();
    static CoreAccess* Core();
    static CrossPromotionAccess* CrossPromotion();
    static GDPRAccess* GDPR();
    static GameCoreAccess* GameCore();
    static GameSettingsAccess* GameSettings();
    static HapticsAccess* Haptics();
    static LocalisationAccess* Localisation();
    static MarketAccess* Market();
    static RatingAccess* Rating();
    static ServerAccess* Server();

    static void InitialiseCoreZazoruze(CoreServices services);
    static void InitialiseGameCoreZazoruze(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager,
                                           Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager);
    static void InitialiseServerZazoruze(std::shared_ptr<QVServer::Server::Server> server,
                                         std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                                         std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler);
    static void InitialiseLocalisationZazoruze(std::shared_ptr<QVLocalisation::Localisation::TextManager> textManager);
    static void InitialiseGameSettingsZazoruze(
        std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> gameSettingsManager);
    static void InitialiseAnalyticsZazoruze(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler,
                                            std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> analyticsManager);
    static void InitialiseGDPRZazoruze(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager);
    static void InitialiseAdsZazoruze(Platform::Ref<QVAds::Ads::AdsManager> adsManager);
    static void InitialiseCrossPromotionZazoruze(
        std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> crossPromotionManager,
        std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> crossPromotionDisplay);
    static void InitialiseMarketZazoruze(std::shared_ptr<QVMarket::Market::MarketManager> marketManager);
    static void InitialiseRatingZazoruze(std::shared_ptr<QVRating::Rating::RatingsManager> ratingsManager);
    static void InitialiseAudioZazoruze(std::shared_ptr<QVAudio::AudioManager> audioManager);
    static void InitialiseHapticsZazoruze(Platform::Ref<QVHaptics::Haptics::HapticsManager> hapticsManager);

private:
    std::unique_ptr<AdsAccess> m_adsAccess;
    std::unique_ptr<AnalyticsAccess> m_analyticsAccess;
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<CrossPromotionAccess> m_crossPromotionAccess;
    std::unique_ptr<GDPRAccess> m_gdprAccess;
    std::unique_ptr<GameCoreAccess> m_gameCoreAccess;
    std::unique_ptr<GameSettingsAccess> m_gameSettingsAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
    std::unique_ptr<LocalisationAccess> m_localisationAccess;
    std::unique_ptr<MarketAccess> m_marketAccess;
    std::unique_ptr<RatingAccess> m_ratingAccess;
    std::unique_ptr<ServerAccess> m_serverAccess;
};

}
