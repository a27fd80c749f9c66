/*
 * Answers the prize box's questions from two sources, the remote settings block and the saved
 * counters, and opens the pop-up when enough keys are held. Ladder amounts go from the saved index
 * through WrappedOrderIndex to an entry, which is then scaled by the visit count. Only giving keys
 * and opening the box look at the enabled switch; the other queries need just the block and fall
 * back to neutral values without it.
 */
#include "gameplay/PrizeBox/PrizeManager.h"

#include <algorithm>
#include <cmath>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/PrizeBox/PopUpPrizeBox.h"
#include "platform/engine/Resources.h"

namespace QVGameplay
{

using SettingsDocument = QVGameSettings::GameSettings::GameSettings;

std::int32_t WrappedOrderIndex(std::int32_t position, std::size_t orderSize, std::int32_t repeatLast)
{
    if (orderSize == 0)
    {
        return -1;
    }
    const auto last = static_cast<std::int64_t>(orderSize) - 1;
    // A repeat count below 1 counts as 1, so the walk back always ends; taken in one step rather
    // than a subtraction at a time, so a huge position costs nothing.
    const std::int64_t repeat = std::clamp<std::int64_t>(repeatLast, 1, last + 1);
    std::int64_t index = position;
    if (index > last)
    {
        // Rounds the overshoot up to whole cycles, which lands the index among the last `repeat`
        // entries. With 5 entries and a repeat of 2, position 7 overshoots by 3, so 2 cycles or 4
        // places come off and the result is 3; positions 5, 6 and 7 give 3, 4 and 3.
        index -= ((index - last + repeat - 1) / repeat) * repeat;
    }
    // The clamp matters for a negative position, which gives the first entry.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(index, 0, last));
}

// Looked up again on every call; the shared pointer keeps the block alive while the caller reads
// it.
std::shared_ptr<const SettingsDocument::PrizeBoxSettings> PrizeManager::Settings() const
{
    const std::shared_ptr<SettingsDocument> settings = Quorvin::GetGameSettings();
    if (!settings || !settings->gameplaySettings)
    {
        return nullptr;
    }
    return settings->gameplaySettings->prizeBoxSettings;
}

bool PrizeManager::IsEnabled() const
{
    const auto settings = Settings();
    return settings != nullptr && settings->enabled;
}

bool PrizeManager::WillLevelGiveKey(std::int32_t level) const
{
    const auto settings = Settings();
    if (settings == nullptr || !settings->enabled || level == 0 || settings->giveKeyEveryX <= 0)
    {
        return false;
    }
    return level % settings->giveKeyEveryX == 0;
}

bool PrizeManager::TryGiveKey(std::int32_t level)
{
    if (!WillLevelGiveKey(level))
    {
        return false;
    }
    // The level is not remembered, so a second call for the same level adds a second key.
    Quorvin::IncrementAndSetInt(PRIZE_BOX_KEYS);
    return true;
}

std::int32_t PrizeManager::GetKeyCount() const
{
    return Quorvin::GetInt(PRIZE_BOX_KEYS, 0);
}

std::int32_t PrizeManager::GetPrizeAmountScaled(std::int32_t prizeAmount) const
{
    const auto settings = Settings();
    const float scalar = settings != nullptr ? settings->prizeOrderScalar : 1.0f;
    const auto visits = static_cast<float>(Quorvin::GetInt(VISITS, 0));
    // With a scalar of 0.5 and no visits yet, an amount of 5 gives 2.5 and pays 2, while 7 gives
    // 3.5 and pays 4.
    const float scaled = scalar * (visits + 1.0f) * static_cast<float>(prizeAmount);
    // The default rounding mode rounds halves to even.
    const float rounded = std::nearbyint(scaled);
    // Converting a float outside the int32 range is undefined, so such values stop at the nearest
    // limit. The test is negated so that NaN, which fails every comparison, also enters here and
    // becomes 0.
    if (!(std::fabs(rounded) < 2147483648.0f))
    {
        return rounded > 0.0f ? INT32_MAX : (rounded < 0.0f ? INT32_MIN : 0);
    }
    return static_cast<std::int32_t>(rounded);
}

std::int32_t PrizeManager::GetWrappedPrize(std::int32_t index) const
{
    const auto settings = Settings();
    if (settings == nullptr)
    {
        return 0;
    }
    const std::int32_t position =
        WrappedOrderIndex(index, settings->prizeOrder.size(), settings->repeatLastXPrizeOrder);
    if (position < 0)
    {
        return 0;
    }
    return GetPrizeAmountScaled(settings->prizeOrder[static_cast<std::size_t>(position)]);
}

std::array<std::int32_t, PrizeManager::NUMBER_OF_PRIZES> PrizeManager::GetNextUnlocks() const
{
    const std::int32_t start = Quorvin::GetInt(PRIZE_BOX_CURRENT_INDEX, 0);
    std::array<std::int32_t, NUMBER_OF_PRIZES> unlocks{};
    for (int i = 0; i < NUMBER_OF_PRIZES; ++i)
    {
        // The nine amounts may run past the end: with 12 entries, a repeat of 3 and a start of 8,
        // the positions are 8, 9, 10, 11, 9, 10, 11, 9, 10.
        unlocks[static_cast<std::size_t>(i)] = GetWrappedPrize(start + i);
    }
    return unlocks;
}

std::int32_t PrizeManager::GetCosmeticUnlockIndex() const
{
    const auto settings = Settings();
    if (settings == nullptr)
    {
        return -1;
    }
    const std::int32_t position = WrappedOrderIndex(Quorvin::GetInt(VISITS, 0), settings->cosmeticUnlockOrder.size(),
                                                    settings->repeatLastCosmeticUnlockOrder);
    return position < 0 ? -1 : settings->cosmeticUnlockOrder[static_cast<std::size_t>(position)];
}

float PrizeManager::GetNoThanksDelayTime() const
{
    const auto settings = Settings();
    return settings != nullptr ? static_cast<float>(settings->timeBeforeNoThanksAppears / 1000) : 0.0f;
}

std::int32_t PrizeManager::ForceCosmeticAfterX() const
{
    const auto settings = Settings();
    return settings != nullptr ? settings->forceCosmeticAfterX : 0;
}

std::string PrizeManager::AdLocation() const
{
    const auto settings = Settings();
    return settings != nullptr ? settings->adLocation.value_or(std::string()) : std::string();
}

bool PrizeManager::TryDoUnlockFlow(std::function<void()> callback)
{
    if (PopUpPrizeBox::IsShowing())
    {
        return false;
    }
    if (IsEnabled() && GetKeyCount() >= KEYS_NEEDED_FOR_UNLOCK)
    {
        // The template comes with the class: a scene that never registered it still gets its box.
        if (!Platform::Resources::HasTemplate(PopUpPrizeBox::TEMPLATE_PATH))
        {
            PopUpPrizeBox::RegisterTemplate();
        }
        // The callback is not moved, since it is still needed when no pop-up comes back: it then
        // runs at once below and the result is false.
        if (auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpPrizeBox>(PopUpPrizeBox::TEMPLATE_PATH, callback))
        {
            popUp->Config(GetNextUnlocks());
            return true;
        }
    }
    if (callback)
    {
        callback();
    }
    return false;
}

}
