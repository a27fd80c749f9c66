#pragma once

#include <string>
#include <vector>

#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVCrossPromotion::CrossPromotion
{

// A widget inside a screen that keeps playing the "Ambient" location's promos one after another
// with fades, for as long as it stays enabled. Each enable asks the display whether the location
// may show (which gives the widget its location) and starts over from the location's saved
// position. The player is the `CrossPromotion` on the same object unless one is set. Main thread
// only.
class CrossPromotionAmbient : public Platform::Component
{
public:
    static constexpr const char* CLICKED_EVENT = "ambient_video_clicked";

    void SetCrossPromotion(Platform::Ref<CrossPromotion> player) { m_crossPromotion = player; }
    void SetVisualDependencies(std::vector<CrossPromotion::VisualDependency> dependencies)
    {
        m_visualDependencies = std::move(dependencies);
    }

    // Plays when the device is online and the location may show now.
    void Init();
    // Stores the three; the next `Init` plays them.
    void Init(CrossPromotionLocation* crossPromoLocation, std::string analyticsLocation,
              std::vector<CrossPromotion::VisualDependency> dependencies);
    // The tap: the player's link, then the click event.
    void PressedButton();

    CrossPromotion* GetCrossPromotion() const { return m_crossPromotion.Get(); }
    CrossPromotionLocation* GetLocation() const { return m_crossPromoLocation; }
    const std::string& AnalyticsLocation() const { return m_analyticsLocation; }

    void OnEnabled() override;
    void OnStart() override;

private:
    Platform::Ref<CrossPromotion> m_crossPromotion;
    CrossPromotionLocation* m_crossPromoLocation = nullptr;
    std::string m_analyticsLocation;
    bool m_started = false;
    std::vector<CrossPromotion::VisualDependency> m_visualDependencies;
};

}
