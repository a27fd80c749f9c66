#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/UI/UIAnimator.h"
#include "gameplay/Cosmetics/CosmeticData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

class PopUpProgressReward;

// The bar of the progress-reward pop-up: it takes the next cosmetic to offer, fills from the item's
// saved progress by the level's share (over `fillLerpTime` of real time, after half a second of
// game time) and tells the pop-up whether the item reached 100 %. An item already at 100 % when
// the bar opens is skipped and reset, and the next one fills instead. Main thread only.
class ProgressRewardItem : public Platform::Component
{
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;                // seconds of game time before the fill
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;  // seconds between ticks while filling

    struct Fields
    {
        Platform::Image* displayImage = nullptr;  // optional
        Platform::Image* fillImageDisplay = nullptr;
        Platform::Image* fillImageBar = nullptr;  // optional
        Platform::TextLabel* progressDisplayText = nullptr;
        QVCore::UI::UIAnimator* uiAnimator = nullptr;  // optional
        std::string percentageFormat = "{0}%";
    };
    void SetFields(const Fields& fields);

    // Picks the item and starts the fill; false when no item is left to offer (nothing starts).
    bool Config(std::int32_t levelForOverride, PopUpProgressReward& popup);

    // Shows a percentage: the text (rounded half to even), the bar's fill and the image's remainder.
    void UpdateDisplay(float progress);

    float CurrentProgress() const { return m_currentProgress; }
    const std::optional<CosmeticData>& Item() const { return m_cosmeticData; }

private:
    Platform::Routine Fill();
    void FinishFill();

    Platform::Ref<Platform::Image> m_displayImage;
    Platform::Ref<Platform::Image> m_fillImageDisplay;
    Platform::Ref<Platform::Image> m_fillImageBar;
    Platform::Ref<Platform::TextLabel> m_progressDisplayText;
    Platform::Ref<QVCore::UI::UIAnimator> m_uiAnimator;
    std::string m_percentageFormat = "{0}%";

    Platform::Ref<PopUpProgressReward> m_progressRewardPopup;
    std::optional<CosmeticData> m_cosmeticData;
    float m_currentProgress = 0.0f;
    std::int32_t m_levelForOverride = 0;
};

}
