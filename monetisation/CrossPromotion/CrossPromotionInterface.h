#pragma once

#include <optional>
#include <string>

#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"
#include "platform/engine/Component.h"

namespace QVCrossPromotion::Interface
{

// The boot scene's supplier of the cross-promotion widget templates, named by resource path; none
// means that placement never shows. The location names are left to the display's standard ones.
// Main thread only.
class CrossPromotionInterface : public Platform::Component, public CrossPromotion::CrossPromotionDisplay::IDelegate
{
public:
    void SetTemplateCrossPromotionAmbient(std::optional<std::string> path) { m_ambient = std::move(path); }
    void SetTemplateCrossPromotionInterstitial(std::optional<std::string> path) { m_interstitial = std::move(path); }
    void SetTemplateCrossPromotionBanner(std::optional<std::string> path) { m_banner = std::move(path); }

    std::optional<std::string> GetTemplateCrossPromotionAmbient() const override { return m_ambient; }
    std::optional<std::string> GetTemplateCrossPromotionInterstitial() const override { return m_interstitial; }
    std::optional<std::string> GetTemplateCrossPromotionBanner() const override { return m_banner; }
    std::optional<std::string> GetCrossPromotionInterstitialLocation() const override { return std::nullopt; }
    std::optional<std::string> GetCrossPromotionBootInterstitialLocation() const override { return std::nullopt; }
    std::optional<std::string> GetCrossPromotionBannerLocation() const override { return std::nullopt; }

private:
    std::optional<std::string> m_ambient;
    std::optional<std::string> m_interstitial;
    std::optional<std::string> m_banner;
};

}
