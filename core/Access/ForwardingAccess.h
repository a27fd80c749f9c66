#pragma once

#include <memory>
#include <string>

#include "core/Access/RatingAccess.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class Transform;
}
namespace QVLocalisation::Localisation
{
class TextManager;
}
namespace QVGameSettings::GameSettings
{
class GameSettingsManager;
class GameSettings;
}
namespace QVRating::Rating
{
class RatingsManager;
}
namespace QVGDPR::GDPR
{
class GDPRManager;
}
namespace QVCrossPromotion::CrossPromotion
{
class CrossPromotionManager;
class CrossPromotionDisplay;
class CrossPromotionAmbient;
}

// The small access objects of the hub, each forwarding one to one to its manager, which it holds
// weakly. Every operation is safe without its manager: it does nothing and returns false, empty
// or null. Main thread only.
namespace QVCore
{

class LocalisationAccess
{
public:
    explicit LocalisationAccess(std::shared_ptr<QVLocalisation::Localisation::TextManager> textManager);

    // The text of a dotted key in the current language; empty without a text manager.
    std::string GetLocalisedString(const std::string& key) const;

private:
    std::weak_ptr<QVLocalisation::Localisation::TextManager> m_textManager;
};

class GameSettingsAccess
{
public:
    explicit GameSettingsAccess(std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> gameSettingsManager);

    // The manager's document in force (a read that may start a refresh), or null without one.
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GetGameSettings() const;
    // The manager itself, for services that keep it and for diagnostics; null without one.
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> GetGameSettingsManager() const;

private:
    std::weak_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_gameSettingsManager;
};

// Holds the consent manager only; consent is reached by the services it was handed to.
class GDPRAccess
{
public:
    explicit GDPRAccess(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager);

private:
    std::weak_ptr<QVGDPR::GDPR::GDPRManager> m_gdprManager;
};

class CrossPromotionAccess
{
public:
    CrossPromotionAccess(std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> crossPromotionManager,
                         std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> crossPromotionDisplay);

    // Whether an ambient promotion was placed in the container / shown by the ambient component.
    bool TryShowCrossPromotionAmbient(Platform::Transform& container);
    bool TryShowCrossPromotionAmbient(Platform::Ref<QVCrossPromotion::CrossPromotion::CrossPromotionAmbient> ambient);
    // Whether the boot promotion interstitial was shown; it has no finish callback.
    bool TryShowCrossPromotionBootInterstitial();

private:
    std::weak_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> m_crossPromotionManager;
    std::weak_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> m_crossPromotionDisplay;
};

}
