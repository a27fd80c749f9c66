/*
 * Lets callers use localisation, game settings and cross-promotion without owning the managers
 * behind them. Each constructor takes shared pointers but the classes keep only weak ones, and the
 * forwarding methods lock them per call, so a destroyed manager simply yields an empty, null or
 * false result. The classes share no state with one another.
 */
#include "core/Access/ForwardingAccess.h"

#include "core/Access/AccessFields.h"
#include "core/Localisation/TextManager.h"
#include "monetisation/CrossPromotion/CrossPromotionAmbient.h"
#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace QVCore
{

// Consent and cross-promotion come with their own parts of the system; until then every
// operation answers as for an absent manager.

LocalisationAccess::LocalisationAccess(std::shared_ptr<QVLocalisation::Localisation::TextManager> textManager)
{
    detail::StoreIfEmpty(m_textManager, textManager);
}

std::string LocalisationAccess::GetLocalisedString(const std::string& key) const
{
    auto textManager = m_textManager.lock();
    // The key is not echoed back when the text manager is gone. A label filled from the result
    // shows nothing instead of the raw key.
    return textManager ? textManager->Get(key) : std::string();
}

GameSettingsAccess::GameSettingsAccess(
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> gameSettingsManager)
{
    detail::StoreIfEmpty(m_gameSettingsManager, gameSettingsManager);
}

std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GameSettingsAccess::GetGameSettings() const
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> manager = m_gameSettingsManager.lock();
    // The lock covers only the fetch. The returned settings pointer is a shared one and can be
    // used after the manager's lock is released.
    return manager ? manager->GetGameSettings() : nullptr;
}

std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> GameSettingsAccess::GetGameSettingsManager() const
{
    // Hands out ownership: whoever stores this pointer prolongs the manager's life beyond that of
    // its owner.
    return m_gameSettingsManager.lock();
}

GDPRAccess::GDPRAccess(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager)
{
    detail::StoreIfEmpty(m_gdprManager, gdprManager);
}

CrossPromotionAccess::CrossPromotionAccess(
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> crossPromotionManager,
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> crossPromotionDisplay)
{
    detail::StoreIfEmpty(m_crossPromotionManager, crossPromotionManager);
    detail::StoreIfEmpty(m_crossPromotionDisplay, crossPromotionDisplay);
}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(Platform::Transform& container)
{
    const auto display = m_crossPromotionDisplay.lock();
    return display && display->TryShowCrossPromotionAmbient(container);
}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(
    Platform::Ref<QVCrossPromotion::CrossPromotion::CrossPromotionAmbient> ambient)
{
    const auto display = m_crossPromotionDisplay.lock();
    QVCrossPromotion::CrossPromotion::CrossPromotionAmbient* widget = ambient.Get();
    // The order matters, since the widget is dereferenced only after both tests pass. False covers
    // a missing display, an empty or dead widget handle, and a display that showed nothing.
    return display && widget != nullptr && display->TryShowCrossPromotionAmbient(*widget);
}

bool CrossPromotionAccess::TryShowCrossPromotionBootInterstitial()
{
    const auto display = m_crossPromotionDisplay.lock();
    // The empty braces fill the place of the finish callback, so the caller learns only whether
    // the interstitial was shown, not when it ends.
    return display && display->TryShowBootPromotionInterstitial({});
}

}
