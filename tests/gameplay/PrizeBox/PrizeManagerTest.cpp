/*
 * Checks how PrizeManager hands out keys by level, walks a prize ladder, scales amounts by visits,
 * picks a cosmetic and keeps its keys across a restart. PrizeRig installs a settings document and
 * keeps a pointer to its prize box block, so tests edit that block in place and expect the next
 * call to follow. The visit count and ladder position are driven separately, by writing saved
 * integers through Quorvin.
 */
#include "gameplay/PrizeBox/PrizeManager.h"

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "gameplay/ExtrasRig.h"

namespace
{

using QVGameplay::PrizeManager;
using Settings = QVGameSettings::GameSettings::GameSettings;

struct PrizeRig
{
    GameplayTest::ExtrasRig rig;
    std::shared_ptr<Settings> document = std::make_shared<Settings>();
    std::shared_ptr<Settings::PrizeBoxSettings> box = std::make_shared<Settings::PrizeBoxSettings>();
    // Members initialise in declaration order, so the instance is fetched once the rig stands and
    // before the constructor body installs the settings.
    PrizeManager& manager = *PrizeManager::Instance();

    PrizeRig()
    {
        document->gameplaySettings = std::make_shared<Settings::GameplaySettings>();
        document->gameplaySettings->prizeBoxSettings = box;
        box->enabled = true;
        box->giveKeyEveryX = 5;
        box->prizeOrder = {10, 20, 30};
        box->repeatLastXPrizeOrder = 2;
        rig.InstallSettings(document);
    }
};

TEST(PrizeManagerTest, KeysEveryXLevelsOnlyWhenSwitchedOn)
{
    struct Case
    {
        int period;
        bool enabled;
        std::vector<int> keyLevels;  // of levels 0 to 15
    };
    // Level 0 earns no key even though it divides by 5, and a period of zero or below gives none
    // at all.
    const Case cases[] = {
        {5, true, {5, 10, 15}}, {0, true, {}},
        {-3, true, {}},         {1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {5, false, {}},
    };
    for (const Case& c : cases)
    {
        PrizeRig p;
        p.box->giveKeyEveryX = c.period;
        p.box->enabled = c.enabled;
        std::vector<int> keyLevels;
        for (int level = 0; level <= 15; ++level)
        {
            if (p.manager.TryGiveKey(level))
            {
                keyLevels.push_back(level);
            }
        }
        EXPECT_EQ(keyLevels, c.keyLevels) << "every " << c.period << ", enabled " << c.enabled;
        EXPECT_EQ(p.manager.GetKeyCount(), static_cast<int>(c.keyLevels.size()));
    }

    GameplayTest::ExtrasRig bare;
    EXPECT_FALSE(PrizeManager::Instance()->IsEnabled()) << "no settings block";
    EXPECT_FALSE(PrizeManager::Instance()->TryGiveKey(5));
}

TEST(PrizeManagerTest, TheLadderRepeatsItsLastEntriesAndGrowsWithVisits)
{
    PrizeRig p;
    std::vector<int> ladder;
    // With three entries and a repeat of 2, index 3 goes back to entry 1 (20), index 4 to entry 2
    // (30), and so on.
    for (int index = 0; index < 7; ++index)
    {
        ladder.push_back(p.manager.GetWrappedPrize(index));
    }
    EXPECT_EQ(ladder, (std::vector<int>{10, 20, 30, 20, 30, 20, 30}));
    EXPECT_EQ(p.manager.GetWrappedPrize(2'000'000'000), 30) << "far past the end at once";

    // Nine unlocks from index 1 cover indexes 1 to 9, so the list starts at 20 and alternates.
    Quorvin::SetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, 1);
    EXPECT_EQ(p.manager.GetNextUnlocks(), (std::array<int, 9>{20, 30, 20, 30, 20, 30, 20, 30, 20}));

    Quorvin::SetInt(PrizeManager::VISITS, 1);
    EXPECT_EQ(p.manager.GetPrizeAmountScaled(25), 50) << "the second visit pays twice";
    p.box->prizeOrderScalar = 0.25f;
    Quorvin::SetInt(PrizeManager::VISITS, 0);
    // 10 times 0.25 is 2.5 and 14 times 0.25 is 3.5; rounding halves up would give 3 for the
    // first.
    EXPECT_EQ(p.manager.GetPrizeAmountScaled(10), 2) << "2.5 rounds half to even";
    EXPECT_EQ(p.manager.GetPrizeAmountScaled(14), 4) << "3.5 rounds half to even";

    p.box->repeatLastXPrizeOrder = 0;
    // The 0.25 scalar still applies to ladder prizes, so the last entry is compared in its scaled
    // form, not as 30.
    EXPECT_EQ(p.manager.GetWrappedPrize(5), p.manager.GetPrizeAmountScaled(30)) << "a repeat below 1 counts as 1";
    p.box->prizeOrder.clear();
    EXPECT_EQ(p.manager.GetWrappedPrize(0), 0) << "an empty ladder pays nothing";
}

TEST(PrizeManagerTest, TopPrizeScheduleAndCloseDelay)
{
    PrizeRig p;
    p.box->cosmeticUnlockOrder = {4, 2, 7};
    p.box->repeatLastCosmeticUnlockOrder = 1;
    std::vector<int> openings;
    for (int visit = 0; visit < 5; ++visit)
    {
        Quorvin::SetInt(PrizeManager::VISITS, visit);
        openings.push_back(p.manager.GetCosmeticUnlockIndex());
    }
    // A repeat of 1 holds visits 3 and 4 on the last entry, 7.
    EXPECT_EQ(openings, (std::vector<int>{4, 2, 7, 7, 7}));
    p.box->cosmeticUnlockOrder.clear();
    EXPECT_EQ(p.manager.GetCosmeticUnlockIndex(), -1);

    // The delay is cut to whole seconds, so 2500 ms gives 2 and 999 ms gives 0.
    for (const auto& [milliseconds, seconds] : std::vector<std::pair<std::int64_t, float>>{{2500, 2.0f}, {999, 0.0f}})
    {
        p.box->timeBeforeNoThanksAppears = milliseconds;
        EXPECT_EQ(p.manager.GetNoThanksDelayTime(), seconds) << milliseconds;
    }
}

TEST(PrizeManagerTest, KeysSurviveARestart)
{
    PrizeRig p;
    p.manager.TryGiveKey(5);
    p.manager.TryGiveKey(10);
    p.rig.Restart();
    EXPECT_EQ(PrizeManager::Instance()->GetKeyCount(), 2);
}

}
