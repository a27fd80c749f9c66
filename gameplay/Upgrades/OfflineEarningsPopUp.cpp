/*
 * Builds the offline-earnings pop-up in code, works out what it pays and puts the money in the
 * bank. Configure fixes the amount first, then either leaves the continue button in place or swaps
 * it for the advert buttons. Both routes pay the base through PayBase, and OnVideoSuccess adds the
 * multiplier's extra on top. Two flags, m_basePaid and m_extraPaid, keep repeated presses and
 * callbacks from paying again.
 */
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/Analytics/AnalyticsParam.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/UI/UITemplateKit.h"
#include "core/Zazoruze.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextFormat.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

namespace
{

constexpr glm::vec2 PANEL_SIZE{860.0f, 700.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};

// Configure finds its objects by the path "Panel/" plus a name, so the panel's name and its direct
// children here have to match those lookups.
void Build(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<OfflineEarningsPopUp>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
    popUp->SetAmountLabel(
        Kit::MakeLabel(panel, OfflineEarningsPopUp::AMOUNT_LABEL, {0.0f, 120.0f}, {760.0f, 200.0f}, ""));
    // Starts as an empty object; Configure fills it only when there are button settings.
    Platform::SceneObject::Create(OfflineEarningsPopUp::EARNINGS_BUTTONS, &panel);
    // The press handler resolves this reference when it runs and does nothing if the pop-up is
    // gone.
    const Platform::Ref<OfflineEarningsPopUp> target(popUp);
    Platform::Button* button =
        Kit::MakeButton(panel, OfflineEarningsPopUp::CONTINUE_BUTTON, {0.0f, -200.0f}, BUTTON_SIZE, "", [target] {
            if (OfflineEarningsPopUp* live = target.Get())
            {
                live->OnContinueButtonPressed();
            }
        });
    button->Owner().Child(0)->AddComponent<QVLocalisation::Localisation::UITextLookup>(
        std::string(QVLocalisation::Localisation::LocalisationKeys::Generic_CollectButton));
}

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}

void OfflineEarningsPopUp::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

// For 3725 seconds at 2.5 a minute, the rate rounds to 2 and the time to 62 whole minutes, giving
// 124.
std::int32_t OfflineEarningsPopUp::ComputeAmount(std::int32_t timeSeconds, float earningsPerMinute)
{
    // Halves to even; a rate beyond the 32-bit range (or not a number) is held before multiplying,
    // so a bad setting can neither wrap nor pay a debt.
    const double rate = std::nearbyint(static_cast<double>(earningsPerMinute));
    // Written as a negated comparison so that not-a-number, which fails every comparison, also
    // ends here.
    if (!(rate > 0.0) || timeSeconds < 60)
    {
        return 0;
    }
    // With the rate capped, the largest product is about 2^31 times 35.8 million minutes, well
    // inside 64 bits.
    const auto wholeRate = static_cast<std::int64_t>(std::min(rate, 2147483647.0));
    return ClampToInt32(wholeRate * static_cast<std::int64_t>(timeSeconds / 60));
}

void OfflineEarningsPopUp::OnCreated()
{
    PopUpBase::OnCreated();
    s_isShowing = true;
}

void OfflineEarningsPopUp::Configure(std::int32_t timeSeconds, float earningsPerMinute,
                                     std::shared_ptr<VideoRewardButtonSettings> videoRewardButtonSettings)
{
    // Has to come first, because both the label and the advert buttons below are given m_amount.
    m_amount = ComputeAmount(timeSeconds, earningsPerMinute);
    if (Platform::TextLabel* label = m_amountUI.Get())
    {
        label->SetText(m_symbol + Platform::TextFormat::ToString(m_amount, m_earnedAmountFormat));
    }
    s_isShowing = true;
    m_buttonSettings = std::move(videoRewardButtonSettings);
    Platform::SceneObject* holder = Owner().FindChild(std::string("Panel/") + EARNINGS_BUTTONS);
    // Returning here leaves the continue button active as the way to collect.
    if (!m_buttonSettings || holder == nullptr)
    {
        return;
    }
    // The advert subsystem's collect, double and triple buttons take the continue button's place.
    auto* buttons = QVAds::Ads::EarningsButtonsBlock::Build(*holder, {0.0f, -200.0f}, {0.0f, -50.0f});
    if (Platform::SceneObject* continueButton = Owner().FindChild(std::string("Panel/") + CONTINUE_BUTTON))
    {
        continueButton->SetActive(false);
    }
    const Platform::Ref<OfflineEarningsPopUp> self(this);
    using Pressed = QVAds::Ads::VideoEarningsButtons::ButtonTypePressed;
    buttons->Config(
        m_amount, m_buttonSettings,
        [self](Pressed type) {
            if (OfflineEarningsPopUp* popUp = self.Get())
            {
                // The advert enum is converted by number, so its values have to stay equal to
                // those of ButtonTypePressed here.
                popUp->OnButtonSelection(static_cast<ButtonTypePressed>(type));
            }
        },
        [self](Pressed type, std::int32_t multiplier) {
            if (OfflineEarningsPopUp* popUp = self.Get())
            {
                popUp->OnVideoSuccess(static_cast<ButtonTypePressed>(type), multiplier);
            }
        },
        false, {}, -1.0f);
}

// Returns true only for the call that made the payment, which lets OnContinueButtonPressed ignore
// a repeated press.
bool OfflineEarningsPopUp::PayBase()
{
    if (m_basePaid)
    {
        return false;
    }
    // Set before the manager and bank are called, so a press arriving from inside either call
    // finds the base already paid.
    m_basePaid = true;
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
    {
        upgrades->ResetOfflineTime();
    }
    if (SimpleBank* bank = SimpleBank::Instance())
    {
        bank->AddMoney(m_amount, std::string(CONTEXT), std::string(REWARD_TYPE));
    }
    return true;
}

void OfflineEarningsPopUp::OnButtonSelection(ButtonTypePressed buttonType)
{
    // The result is ignored on purpose: a collect after an unfinished video pays nothing more but
    // must still close the pop-up.
    PayBase();
    // The buttons deliver a multiplier video's result to their own component, which dies with the
    // pop-up: closing at the press would lose the extra of every video that outlives the close
    // animation. So the pop-up stays up behind the video and closes when it was watched; a failed
    // or skipped one leaves the buttons for another try or a collect.
    if (buttonType == ButtonTypePressed::COLLECT)
    {
        Close();
    }
}

// Needs a press to have paid the base first. With a base of 500 and a multiplier of 3, PayBase
// gave 500, this adds 1000 and 1500 is reported; a multiplier of 1 adds 0 and still reports.
void OfflineEarningsPopUp::OnVideoSuccess(ButtonTypePressed buttonType, std::int32_t mult)
{
    if (!m_basePaid || m_extraPaid)
    {
        return;
    }
    m_extraPaid = true;
    // Held to at least 1 so that times - 1 cannot turn negative and take money away.
    const std::int32_t times = std::max(mult, 1);
    if (SimpleBank* bank = SimpleBank::Instance())
    {
        // Widened before multiplying, since a base of 2,000,000,000 taken twice no longer fits in
        // 32 bits.
        bank->AddMoney(static_cast<std::int64_t>(m_amount) * (times - 1), std::string(CONTEXT),
                       std::string(REWARD_TYPE));
    }
    SendAnalytics(buttonType, static_cast<std::int64_t>(m_amount) * times);
    Close();
}

void OfflineEarningsPopUp::OnContinueButtonPressed()
{
    if (PayBase())
    {
        Close();
        SendAnalytics(ButtonTypePressed::COLLECT, m_amount);
    }
}

// Sends the same amount and choice twice, once as a named event and once as a player-interaction
// schema. Without analytics it returns quietly; the payment has been made by then.
void OfflineEarningsPopUp::SendAnalytics(ButtonTypePressed buttonType, std::int64_t amount)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    using QVAnalytics::Analytics::PlayerInteractionSchema;
    // A triple of a large base amount can pass the 32-bit range; report it held at the edge.
    const auto amount32 =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
    // These starting values also serve a number outside the enum, which would match no case below.
    const char* choice = "";
    PlayerInteractionSchema::InteractionAction action = PlayerInteractionSchema::InteractionAction::COLLECT;
    switch (buttonType)
    {
    case ButtonTypePressed::COLLECT:
        choice = "collect";
        break;
    case ButtonTypePressed::DOUBLE:
        choice = "double";
        action = PlayerInteractionSchema::InteractionAction::DOUBLE;
        break;
    case ButtonTypePressed::TRIPLE:
        choice = "triple";
        action = PlayerInteractionSchema::InteractionAction::TRIPLE;
        break;
    }
    analytics->SendEvent("offline_earnings_collected",
                         std::vector<QVAnalytics::Analytics::Param>{{"amount", Dynamic(amount32)},
                                                                    {"choice", Dynamic(choice)}});
    analytics->AddEvent(std::static_pointer_cast<QVAnalytics::Analytics::ClosedSchema>(
        std::make_shared<PlayerInteractionSchema>("reward_offline_earnings", action, amount32)));
}

void OfflineEarningsPopUp::HandleDestroyed()
{
    PopUpBase::HandleDestroyed();
    // Calling Close does not clear the flag; in this class only destruction does.
    s_isShowing = false;
}

}
