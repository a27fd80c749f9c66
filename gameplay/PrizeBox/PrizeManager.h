#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"
#include "records/GameSettings/GameSettings.h"

namespace QVGameplay
{

// The prize box's rules: a key every `giveKeyEveryX` levels, a coin ladder from the remote
// `prizeBoxSettings` block that repeats its last entries past its end and grows by one multiple per
// collected visit, and the chest opening at which a visit offers the top prize. Counts are kept in
// the game's bucket under the four keys below. With the block absent or switched off nothing is
// given. Main thread only.
class PrizeManager : public QVCore::Utils::MonoSingleton<PrizeManager>
{
public:
    static constexpr int NUMBER_OF_PRIZES = 9;
    static constexpr int KEYS_NEEDED_FOR_UNLOCK = 3;
    static constexpr std::string_view PRIZE_BOX_KEYS = GameplaySaveKeys::PRIZE_BOX_KEYS;
    static constexpr std::string_view PRIZE_BOX_CURRENT_INDEX = GameplaySaveKeys::PRIZE_BOX_CURRENT_INDEX;
    static constexpr std::string_view VISITS = GameplaySaveKeys::VISITS_TO_PRIZE_BOX_SCREEN;
    static constexpr std::string_view VISITS_NO_COSMETIC = GameplaySaveKeys::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC;

    bool IsEnabled() const;
    // Level 0, and every level when the period is 0 or below, gives no key.
    bool WillLevelGiveKey(std::int32_t level) const;
    bool TryGiveKey(std::int32_t level);
    std::int32_t GetKeyCount() const;
    // The scaled amount of ladder position `index`; past the end the last `repeatLastXPrizeOrder`
    // entries (at least one) cycle; an empty ladder pays 0.
    std::int32_t GetWrappedPrize(std::int32_t index) const;
    // prizeOrderScalar x (collected visits + 1) x amount, in floats, rounded half to even.
    std::int32_t GetPrizeAmountScaled(std::int32_t prizeAmount) const;
    std::array<std::int32_t, NUMBER_OF_PRIZES> GetNextUnlocks() const;
    // The 0-based chest opening at which this visit offers the top prize; -1 when the order is
    // empty (no top prize is scheduled, though one may still be forced).
    std::int32_t GetCosmeticUnlockIndex() const;
    // The close button's delay: whole seconds of `timeBeforeNoThanksAppears` (2500 ms gives 2).
    float GetNoThanksDelayTime() const;
    // Visits in a row without a cosmetic after which the top prize is forced (0 without settings).
    std::int32_t ForceCosmeticAfterX() const;
    // The rewarded video location of the more-keys offer (empty without settings).
    std::string AdLocation() const;

    // Opens the prize box when the feature is on, at least KEYS_NEEDED_FOR_UNLOCK keys are held and
    // no box is showing; `callback` then runs when it closes. With too few keys or the feature off
    // it runs at once; while a box is showing it never runs. True when a box was opened.
    bool TryDoUnlockFlow(std::function<void()> callback);

protected:
    void Init() override {}

private:
    std::shared_ptr<const QVGameSettings::GameSettings::GameSettings::PrizeBoxSettings> Settings() const;
};

// The entry of `order` for `position`, with the last `repeatLast` entries (at least one) cycling
// past the end; none (-1 as the index) for an empty order.
std::int32_t WrappedOrderIndex(std::int32_t position, std::size_t orderSize, std::int32_t repeatLast);

}
