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
    if (hub != nullptr && !(hub->*slot))
    {
        hub->*slot = std::make_unique<Access>(std::forward<Managers>(managers)...);
    }
}

}

Zazoruze* Zazoruze::Instance()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Zazoruze>() : nullptr;
}

AdsAccess* Zazoruze::Ads()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_adsAccess.get() : nullptr;
}

AnalyticsAccess* Zazoruze::Analytics()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_analyticsAccess.get() : nullptr;
}

AudioAccess* Zazoruze::Audio()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_audioAccess.get() : nullptr;
}

CoreAccess* Zazoruze::Core()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_coreAccess.get() : nullptr;
}

CrossPromotionAccess* Zazoruze::CrossPromotion()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_crossPromotionAccess.get() : nullptr;
}

GDPRAccess* Zazoruze::GDPR()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_gdprAccess.get() : nullptr;
}

GameCoreAccess* Zazoruze::GameCore()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_gameCoreAccess.get() : nullptr;
}

GameSettingsAccess* Zazoruze::GameSettings()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_gameSettingsAccess.get() : nullptr;
}

HapticsAccess* Zazoruze::Haptics()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_hapticsAccess.get() : nullptr;
}

LocalisationAccess* Zazoruze::Localisation()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_localisationAccess.get() : nullptr;
}

MarketAccess* Zazoruze::Market()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_marketAccess.get() : nullptr;
}

RatingAccess* Zazoruze::Rating()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_ratingAccess.get() : nullptr;
}

ServerAccess* Zazoruze::Server()
{
    Zazoruze* hub = Instance();
    return hub != nullptr ? hub->m_serverAccess.get() : nullptr;
}
void Zazoruze::InitialiseCoreZazoruze(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                      std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                      Platform::Ref<Utils::DeviceSettingsManager> deviceSettingsManager,
                                      std::shared_ptr<Utils::LocalPushNotification> localPushNotification,
                                      std::shared_ptr<UI::CoreUI> coreUI,
                                      std::shared_ptr<Utils::NetworkSettingsManager> networkSettingsManager,
                                      std::shared_ptr<WebResources::WebResourcesManager> webResourcesManager,
                                      Platform::Ref<Input::QVInputController> inputController,
                                      std::shared_ptr<IDFA::QVIDFAManager> idfaManager)
{
    Fill(&Zazoruze::m_coreAccess, std::move(saveDataManager), std::move(useStatsManager), deviceSettingsManager,
         std::move(localPushNotification), std::move(coreUI), std::move(networkSettingsManager),
         std::move(webResourcesManager), inputController, std::move(idfaManager));
}

void Zazoruze::InitialiseGameCoreZazoruze(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager,
                                          Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager)
{
    Fill(&Zazoruze::m_gameCoreAccess, std::move(progressManager), loadManager);
}

void Zazoruze::InitialiseServerZazoruze(std::shared_ptr<QVServer::Server::Server> server,
                                        std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                                        std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler)
{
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
