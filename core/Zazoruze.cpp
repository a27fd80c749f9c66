/*
 * Puts one access object per service behind static calls on the current application's hub. Each
 * Initialise method passes its managers and a pointer to its slot member to Fill, and the matching
 * getter reads the same member through Slot, so the fill-once rule and the null checks are written
 * just once. Both templates look the hub up again on every call, so no hub pointer outlives its
 * application here.
 */
#include "core/Zazoruze.h"

#include <utility>

#include "platform/engine/Application.h"

namespace QVCore
{

namespace
{

// Fills a slot of the current hub unless it is already filled; the access object is made only when
// it will be kept.
template<class Access, class... Managers>
void Fill(std::unique_ptr<Access> Zazoruze::*slot, Managers&&... managers)
{
    Zazoruze* hub = Zazoruze::Instance();
    // The null test must come first, as the slot is read through the hub. The inner parentheses
    // are needed because ! binds tighter than ->*.
    if (hub != nullptr && !(hub->*slot))
    {
        // The managers are forwarded only here. On a second InitialiseAudioZazoruze call this line
        // is skipped, so the first access object stays and the new audioManager reference is
        // dropped when the caller's parameter ends.
        hub->*slot = std::make_unique<Access>(std::forward<Managers>(managers)...);
    }
}

// A slot of the current hub; null without an application or before the slot's registration.
template<class Access>
Access* Slot(std::unique_ptr<Access> Zazoruze::*slot)
{
    Zazoruze* hub = Zazoruze::Instance();
    // The unique_ptr keeps ownership; callers borrow the raw pointer and must not delete it.
    return hub != nullptr ? (hub->*slot).get() : nullptr;
}
}

Zazoruze* Zazoruze::Instance()
{
    Platform::Application* app = Platform::Application::Current();
    // Service returns a reference, so a missing application is the one case that gives null here.
    return app != nullptr ? &app->Service<Zazoruze>() : nullptr;
}

AdsAccess* Zazoruze::Ads()
{
    // The private member can be named here, inside the class. Slot is a free function and reaches
    // it only through this pointer, which also fixes Access as AdsAccess.
    return Slot(&Zazoruze::m_adsAccess);
}

AnalyticsAccess* Zazoruze::Analytics()
{
    return Slot(&Zazoruze::m_analyticsAccess);
}

AudioAccess* Zazoruze::Audio()
{
    return Slot(&Zazoruze::m_audioAccess);
}

CoreAccess* Zazoruze::Core()
{
    return Slot(&Zazoruze::m_coreAccess);
}

CrossPromotionAccess* Zazoruze::CrossPromotion()
{
    return Slot(&Zazoruze::m_crossPromotionAccess);
}

GDPRAccess* Zazoruze::GDPR()
{
    return Slot(&Zazoruze::m_gdprAccess);
}

GameCoreAccess* Zazoruze::GameCore()
{
    return Slot(&Zazoruze::m_gameCoreAccess);
}

GameSettingsAccess* Zazoruze::GameSettings()
{
    return Slot(&Zazoruze::m_gameSettingsAccess);
}

HapticsAccess* Zazoruze::Haptics()
{
    return Slot(&Zazoruze::m_hapticsAccess);
}

LocalisationAccess* Zazoruze::Localisation()
{
    return Slot(&Zazoruze::m_localisationAccess);
}

MarketAccess* Zazoruze::Market()
{
    return Slot(&Zazoruze::m_marketAccess);
}

RatingAccess* Zazoruze::Rating()
{
    return Slot(&Zazoruze::m_ratingAccess);
}

ServerAccess* Zazoruze::Server()
{
    return Slot(&Zazoruze::m_serverAccess);
}

void Zazoruze::InitialiseCoreZazoruze(CoreServices services)
{
    Fill(&Zazoruze::m_coreAccess, std::move(services));
}

void Zazoruze::InitialiseGameCoreZazoruze(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager,
                                          Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager)
{
    // loadManager goes in as an lvalue, so Fill forwards it as an lvalue reference, while
    // progressManager is moved on.
    Fill(&Zazoruze::m_gameCoreAccess, std::move(progressManager), loadManager);
}

void Zazoruze::InitialiseServerZazoruze(std::shared_ptr<QVServer::Server::Server> server,
                                        std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                                        std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler)
{
    // The order must suit the ServerAccess constructor, since Fill passes the arguments through
    // unchanged.
    Fill(&Zazoruze::m_serverAccess, std::move(server), std::move(clientABTestSystem), std::move(playerHandler));
}

void Zazoruze::InitialiseLocalisationZazoruze(std::shared_ptr<QVLocalisation::Localisation::TextManager> textManager)
{
    Fill(&Zazoruze::m_localisationAccess, std::move(textManager));
}

void Zazoruze::InitialiseGameSettingsZazoruze(
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> gameSettingsManager)
{
    Fill(&Zazoruze::m_gameSettingsAccess, std::move(gameSettingsManager));
}

void Zazoruze::InitialiseAnalyticsZazoruze(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler,
                                           std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> analyticsManager)
{
    // Both objects must be ready at this one call; a filled slot takes no later addition.
    Fill(&Zazoruze::m_analyticsAccess, std::move(analyticsHandler), std::move(analyticsManager));
}

void Zazoruze::InitialiseGDPRZazoruze(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager)
{
    Fill(&Zazoruze::m_gdprAccess, std::move(gdprManager));
}

void Zazoruze::InitialiseAdsZazoruze(Platform::Ref<QVAds::Ads::AdsManager> adsManager)
{
    Fill(&Zazoruze::m_adsAccess, adsManager);
}

void Zazoruze::InitialiseCrossPromotionZazoruze(
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> crossPromotionManager,
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> crossPromotionDisplay)
{
    // The manager and its display share one slot, so they are registered together or not at all.
    Fill(&Zazoruze::m_crossPromotionAccess, std::move(crossPromotionManager), std::move(crossPromotionDisplay));
}

void Zazoruze::InitialiseMarketZazoruze(std::shared_ptr<QVMarket::Market::MarketManager> marketManager)
{
    Fill(&Zazoruze::m_marketAccess, std::move(marketManager));
}

void Zazoruze::InitialiseRatingZazoruze(std::shared_ptr<QVRating::Rating::RatingsManager> ratingsManager)
{
    Fill(&Zazoruze::m_ratingAccess, std::move(ratingsManager));
}

void Zazoruze::InitialiseAudioZazoruze(std::shared_ptr<QVAudio::AudioManager> audioManager)
{
    Fill(&Zazoruze::m_audioAccess, std::move(audioManager));
}

void Zazoruze::InitialiseHapticsZazoruze(Platform::Ref<QVHaptics::Haptics::HapticsManager> hapticsManager)
{
    Fill(&Zazoruze::m_hapticsAccess, hapticsManager);
}

}
