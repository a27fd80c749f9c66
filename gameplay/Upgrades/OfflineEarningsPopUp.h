#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/UI/PopUpBase.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/GameSettings.h"

namespace QVGameplay
{

// Pays what the offline-earnings upgrade earned while the app was away. `UpgradeManager` opens it
// from TEMPLATE_PATH and configures it with the paid seconds and the rate. Collect pays the base
// amount once; the earnings buttons of the advert subsystem (collect, double, triple) call
// `OnButtonSelection` on any press and `OnVideoSuccess` once their video was watched, so a double
// pays the base twice and a triple three times in all. The base is paid at the first press; a
// multiplier press keeps the pop-up up until its video was watched (a failed or skipped video
// leaves the buttons, and collect then closes without paying again). The pop-up's own continue
// button collects the base amount. Each payment is made at most once per pop-up.
//
// `IsShowing` holds from creation until the pop-up is gone by any path: a pop-up closed another
// way (the back button) pays nothing and leaves the stamp, so the next resume offers the earnings
// again. Main thread only.
class OfflineEarningsPopUp : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/OfflineEarningsPopUp";
    static constexpr const char* AMOUNT_LABEL = "OfflineEarningsAmount";
    static constexpr const char* CONTINUE_BUTTON = "OfflineEarningsContinueButton";
    // The holder of the advert subsystem's earnings buttons.
    static constexpr const char* EARNINGS_BUTTONS = "OfflineEarningsButtons";
    static constexpr const char* CONTEXT = "offline_earnings";
    static constexpr const char* REWARD_TYPE = "collect";

    // The button kinds of the earnings buttons.
    enum class ButtonTypePressed : std::int32_t
    {
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
    };

    using VideoRewardButtonSettings = QVGameSettings::GameSettings::GameSettings::VideoRewardButtonSettings;

    static bool IsShowing() { return s_isShowing; }

    // The base amount = the rate rounded to a whole number (halves to even) times the whole minutes
    // of `timeSeconds`, computed in 64 bits and held to [0, 2^31 - 1].
    static std::int32_t ComputeAmount(std::int32_t timeSeconds, float earningsPerMinute);

    // Sets the amount and its text; with button settings the earnings buttons (when the template
    // has them) are configured, else only the continue button collects.
    void Configure(std::int32_t timeSeconds, float earningsPerMinute,
                   std::shared_ptr<VideoRewardButtonSettings> videoRewardButtonSettings);

    // Any earnings button: restamps the time away and pays the base amount (once); collect closes.
    void OnButtonSelection(ButtonTypePressed buttonType);
    // A watched video (collect counts as one with `mult` 1): pays the base amount `mult` - 1 more
    // times, reports `mult` times the base amount and closes.
    void OnVideoSuccess(ButtonTypePressed buttonType, std::int32_t mult);
    // The continue button: restamps, pays the base amount, closes and reports a collect.
    void OnContinueButtonPressed();

    std::int32_t Amount() const { return m_amount; }
    // The template's amount text.
    void SetAmountLabel(Platform::TextLabel* label) { m_amountUI = label; }

    void OnCreated() override;

    static void RegisterTemplate();

protected:
    void HandleDestroyed() override;

private:
    bool PayBase();
    static void SendAnalytics(ButtonTypePressed buttonType, std::int64_t amount);

    Platform::Ref<Platform::TextLabel> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    std::shared_ptr<VideoRewardButtonSettings> m_buttonSettings;
    std::int32_t m_amount = 0;
    bool m_basePaid = false;
    bool m_extraPaid = false;

    static inline bool s_isShowing = false;
};

}
