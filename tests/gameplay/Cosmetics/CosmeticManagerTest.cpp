/*
 * Checks how the cosmetic manager unlocks, skips, equips and orders items, and how the unlock
 * pop-up hands one out. Tests set a remote order if they need one, then call Start, which gives
 * the manager its catalogue and steps a frame. The settings object is shared with the rig, so a
 * later change to it is followed by a settings update. Unlock state is saved and must come back
 * after a restart. The pop-up tests build on the same fixture and award through the same manager.
 */
#include "gameplay/Cosmetics/CosmeticManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "gameplay/Upgrades/UpgradeRig.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace
{

using QVGameplay::CosmeticData;
using QVGameplay::CosmeticManager;
using QVGameplay::UnlockManager;
using Settings = QVGameSettings::GameSettings::GameSettings;

// Keeps order and duplicates, since both are part of what the tests compare.
std::vector<std::string> Ids(const std::vector<CosmeticData>& items)
{
    std::vector<std::string> ids;
    for (const CosmeticData& item : items)
    {
        ids.push_back(item.clientID);
    }
    return ids;
}

// A scene catalogue of the default truck and four paints; the remote order, when a test sets one,
// re-orders it.
class CosmeticManagerTest : public ::testing::Test
{
protected:
    // The cosmetic settings are left null here, so a test that sets no order sees the catalogue in
    // its own order.
    void SetUp() override
    {
        m_settings->gameplaySettings = std::make_shared<Settings::GameplaySettings>();
        m_rig.InstallSettings(m_settings);
    }

    void SetOrder(std::vector<std::string> order)
    {
        // Changes the installed settings in place. Call it before Start, or send a settings update
        // afterwards so that a running manager reads the new order.
        m_settings->gameplaySettings->cosmeticSettings = std::make_shared<Settings::CosmeticSettings>();
        m_settings->gameplaySettings->cosmeticSettings->cosmeticUnlockOrder = std::move(order);
    }

    // Needed again after a restart, because the catalogue is handed over by the scene and is not
    // part of the saved state.
    CosmeticManager& Start()
    {
        CosmeticManager& manager = *CosmeticManager::Instance();
        manager.SetCatalogue(
            "truck",
            {{.clientID = "default"}, {.clientID = "A"}, {.clientID = "B"}, {.clientID = "C"}, {.clientID = "D"}},
            {.clientID = "default"});
        m_rig.Step();
        return manager;
    }

    static std::string NextId(const CosmeticManager& manager, bool ignoreProgress = false)
    {
        const std::optional<CosmeticData> next = manager.GetNextUnlock(ignoreProgress);
        // "none" stands for an empty result, so tests can compare plain strings.
        return next ? next->clientID : "none";
    }

    GameplayTest::UpgradeRig m_rig;
    std::shared_ptr<Settings> m_settings = std::make_shared<Settings>();
};

TEST_F(CosmeticManagerTest, AFirstRunOwnsTheDefaultAndTheStateSurvivesARestart)
{
    CosmeticManager& manager = Start();
    EXPECT_EQ(manager.Unlocks().GetUnlockedItems(), std::vector<std::string>{"default"});
    EXPECT_EQ(manager.GetClientIDOfCurrentCosmetic(), "default");
    EXPECT_EQ(manager.Unlocks().GetSeenCosmetics(), std::vector<std::string>{"default"});
    EXPECT_TRUE(manager.Unlocks().GetSkippedItems().empty());

    std::vector<std::string> unlocked;
    std::vector<std::string> equipped;
    // Both connections are kept in named variables so that they last through all the calls below.
    const auto a = UnlockManager::CosmeticUnlocked.Connect([&unlocked](std::string id) { unlocked.push_back(id); });
    const auto b = UnlockManager::CosmeticEquipped.Connect([&equipped](std::string id) { equipped.push_back(id); });
    manager.UnlockItemWithClientID("B", true);
    // Unlocking B again sends neither event a second time, and the unknown id on the next line is
    // ignored.
    manager.UnlockItemWithClientID("B", true);
    manager.UnlockItemWithClientID("not-in-catalogue", true);
    manager.SkipItemWithClientID("C");
    // D is not unlocked, so it is not equipped and no event is sent.
    manager.EquipCosmetic("D");
    EXPECT_EQ(unlocked, std::vector<std::string>{"B"});
    EXPECT_EQ(equipped, std::vector<std::string>{"B"});

    m_rig.Restart();
    // The settings are installed again before Start. The test also takes a new manager reference
    // and leaves the old one alone after the restart.
    m_rig.InstallSettings(m_settings);
    CosmeticManager& again = Start();
    EXPECT_EQ(again.Unlocks().GetUnlockedItems(), (std::vector<std::string>{"default", "B"}));
    EXPECT_EQ(again.GetClientIDOfCurrentCosmetic(), "B");
    EXPECT_TRUE(again.HasSkippedCosmetic("C"));
    // Skipping C marked it as seen; the refused attempt to equip D did not.
    EXPECT_EQ(again.Unlocks().GetSeenCosmetics(), (std::vector<std::string>{"default", "B", "C"}));
}

TEST_F(CosmeticManagerTest, TheNextUnlockFollowsTheRemoteOrderPastUnlockedAndSkippedItems)
{
    // D is missing from this order and so drops out of the catalogue.
    SetOrder({"default", "A", "B", "C"});
    CosmeticManager& manager = Start();
    EXPECT_EQ(Ids(manager.GetAllCosmetics()), (std::vector<std::string>{"default", "A", "B", "C"}));
    EXPECT_EQ(NextId(manager), "A");
    manager.UnlockItemWithClientID("A", false);
    manager.SkipItemWithClientID("B");
    // A is owned and B is skipped, so the walk goes on to C.
    EXPECT_EQ(NextId(manager), "C");
    // Partly won items are passed only when asked.
    Quorvin::SetFloat(CosmeticManager::PROGRESS_REWARD_CURRENT_PROGRESS, 40.0f, "C");
    // A is owned, B skipped and C partly won at 40, so nothing is left. Without the flag the
    // progress does not count and C is offered.
    EXPECT_EQ(NextId(manager, true), "none");
    EXPECT_EQ(NextId(manager), "C");
    manager.SkipItemWithClientID("C");
    // Every item offered: the skipped ones become available again.
    EXPECT_TRUE(manager.Unlocks().GetSkippedItems().empty());
    // With the skips cleared, the walk starts over and B is the first item not owned.
    EXPECT_EQ(NextId(manager), "B");
    manager.UnlockItemWithClientID("B", false);
    manager.UnlockItemWithClientID("C", false);
    EXPECT_EQ(NextId(manager), "none");
}

TEST_F(CosmeticManagerTest, TheWalkEndsOnAMerelySkippedLastItemAndAnEmptyOrShortCatalogueGivesNone)
{
    SetOrder({"A", "B"});
    CosmeticManager& manager = Start();
    manager.UnlockItemWithClientID("A", false);
    // Goes straight to the unlock manager and not through the cosmetic manager's own skip call,
    // which cleared the skipped list in the test above once every item had been offered.
    manager.Unlocks().SkipItemWithClientID("B");
    EXPECT_EQ(NextId(manager), "B");

    // The two items have indices 0 and 1, so 2 is just past the end; -1 lies before the start.
    // Both give no item.
    Quorvin::SetInt(CosmeticManager::COSMETIC_UNLOCK_INDEX, 2);
    EXPECT_EQ(NextId(manager), "none");
    Quorvin::SetInt(CosmeticManager::COSMETIC_UNLOCK_INDEX, -1);
    EXPECT_EQ(NextId(manager), "none");
    // Back in range, so that the "none" further down comes from the empty catalogue and not from
    // the index.
    Quorvin::SetInt(CosmeticManager::COSMETIC_UNLOCK_INDEX, 0);

    // An order naming no known id empties the catalogue; one naming an id twice lists it twice.
    SetOrder({"X"});
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(manager.GetAllCosmetics().empty());
    EXPECT_EQ(NextId(manager), "none");
    EXPECT_EQ(manager.NumberOfCosmetics(), 1);
    // Even with no items, lookups give the default passed to SetCatalogue, so callers still get an
    // item.
    EXPECT_EQ(manager.GetCosmeticFromClientID("A").clientID, "default");
    EXPECT_EQ(manager.GetNextCosmeticID(), "default");
    SetOrder({"C", "A", "C"});
    // Calls the handler directly, where the step above went through the event; both make the
    // manager read the order again.
    manager.OnGameSettingsUpdated();
    EXPECT_EQ(Ids(manager.GetAllCosmetics()), (std::vector<std::string>{"C", "A", "C"}));
}

TEST_F(CosmeticManagerTest, CyclingWalksTheUnlockedItemsInCatalogueOrderAndWraps)
{
    CosmeticManager& manager = Start();
    // C is unlocked before A on purpose: the lists below follow the catalogue, not the time of
    // unlocking.
    manager.UnlockItemWithClientID("C", false);
    manager.UnlockItemWithClientID("A", false);
    EXPECT_EQ(Ids(manager.GetAllCosmeticsInGame(true)), (std::vector<std::string>{"default", "A", "C"}));
    EXPECT_EQ(manager.NumberOfUnlocks(), 3);
    EXPECT_EQ(manager.NumberOfCosmetics(), 4);
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i)
    {
        manager.CycleForwardsThroughCosmetics();
        visited.push_back(manager.GetClientIDOfCurrentCosmetic());
    }
    // From the default, four steps over three owned items pass the end once: A, C, default, A.
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "C", "default", "A"}));
    EXPECT_EQ(manager.GetIndexBasedOnCurrentEquipped(true), 1);
    // An index past the end gives the default and does not wrap; 7 % 3 = 1 would have been A.
    EXPECT_EQ(manager.ClientIDFromUnlockedIndex(7, true), "default");
}

}

namespace
{

using QVGameplay::PopUpCosmeticUnlock;

// Takes over the rig, the settings and Start from the manager tests and adds a count of close
// callbacks.
class PopUpCosmeticUnlockTest : public CosmeticManagerTest
{
protected:
    // Returns null when the pop-up cannot be shown, so the tests assert on the result before they
    // go on. The callback writes to the fixture, which must outlive the pop-up.
    PopUpCosmeticUnlock* Show(bool autoClose, bool award)
    {
        auto* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE_PATH, {});
        if (popUp != nullptr)
        {
            popUp->Config(
                {.clientID = "B", .localKey = "Theme.Unlocked"}, [this] { ++m_closeCallbacks; }, autoClose, award);
        }
        return popUp;
    }

    int m_closeCallbacks = 0;
};

// Start has to run first, because awarding needs B to be in the catalogue.
TEST_F(PopUpCosmeticUnlockTest, TheButtonAwardsWithoutTheCallbackAndTheTimedCloseAwardsWithIt)
{
    CosmeticManager& manager = Start();
    ASSERT_NE(Show(true, true), nullptr);
    EXPECT_EQ(m_rig.Driver().PressByName(PopUpCosmeticUnlock::CLOSE_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // Long enough for the timed close to have come due, which shows that it does not fire the
    // callback after the button has closed the pop-up.
    m_rig.StepSeconds(2.5);
    EXPECT_TRUE(manager.HasUnlockedCosmetic("B"));
    EXPECT_EQ(manager.GetClientIDOfCurrentCosmetic(), "B");
    EXPECT_EQ(m_closeCallbacks, 0);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);

    // Takes B away again; otherwise the later check that the second pop-up awards nothing would
    // fail.
    manager.RemoveUnlock("B");
    ASSERT_NE(Show(true, false), nullptr);
    // The timed close falls between 1.9 and 2.5 seconds: no callback yet here, exactly one after a
    // further 0.6.
    m_rig.StepSeconds(1.9);
    EXPECT_EQ(m_closeCallbacks, 0);
    m_rig.StepSeconds(0.6);
    EXPECT_EQ(m_closeCallbacks, 1);
    // Award was false this time, so the timed close calls back but leaves B locked.
    EXPECT_FALSE(manager.HasUnlockedCosmetic("B"));
    // Gives the closing pop-up time to leave the active count.
    m_rig.StepSeconds(0.5);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
}

}
