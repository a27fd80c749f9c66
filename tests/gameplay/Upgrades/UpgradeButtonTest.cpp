/*
 * Exercises an upgrade button together with the real upgrade manager, bank and saved values. A
 * test sets the balance, registers a price ladder, builds the button and presses it through the UI
 * driver, then reads labels, money, level and offer type. Registration comes before MakeButton,
 * because the button takes its first price and counts its first sighting during the frame that
 * MakeButton steps. The fixture's references follow the newest button, so helpers such as
 * Interactable need one that is still alive.
 */
#include "gameplay/Upgrades/UpgradeButton.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Localisation/TextManager.h"
#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "gameplay/Upgrades/UpgradeRig.h"

namespace
{

using QVGameplay::SimpleBank;
using QVGameplay::UpgradeButton;
using QVGameplay::UpgradeCost;
using QVGameplay::UpgradeData;
using QVGameplay::UpgradeManager;

constexpr const char* BUTTON_NAME = "EngineUpgradeButton";

// An engine ladder priced 100, 150, 200, ... on a start screen with one upgrade button whose
// press is bound as the screen binds it.
class UpgradeButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_texts->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(m_texts);
    }

    // Registers at level 0 with a bare "{0}" format, so the cost label holds just the number. The
    // assertion inside ends only this helper, not the calling test.
    void RegisterEngine(UpgradeCost cost, QVGameplay::UpgradeLevelCap cap = {})
    {
        UpgradeData data;
        data.SetUpgradeCostObject(std::move(cost));
        data.SetUpgradeLevelCapObject(cap);
        data.SetCostFormatString("{0}");
        ASSERT_TRUE(UpgradeManager::Instance()->Register("engine", data, 0));
    }

    // Builds the labels and arrow, hands them to the component, binds the press and steps one
    // frame. Callers can check texts and state as soon as it returns.
    UpgradeButton& MakeButton(const std::string& type = "engine", const std::string& objectName = BUTTON_NAME)
    {
        using Kit = QVCore::UI::UITemplateKit;
        Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
        Platform::Button* button = Kit::MakeButton(*canvas, objectName, {0.0f, 0.0f}, {400.0f, 150.0f}, "", {});
        auto* upgrade = button->Owner().AddComponent<UpgradeButton>();
        m_cost = Kit::MakeLabel(button->Owner(), "Cost", {0.0f, -40.0f}, {300.0f, 60.0f}, "");
        m_level = Kit::MakeLabel(button->Owner(), "Level", {0.0f, 40.0f}, {300.0f, 60.0f}, "");
        // The arrow hangs from the canvas, not from the button, so destroying a button does not
        // take its arrow along.
        m_arrow = Platform::SceneObject::Create("Arrow", canvas);
        upgrade->SetFields({.type = type,
                            .level = m_level.Get(),
                            .cost = m_cost.Get(),
                            .button = button,
                            .upgradeArrow = m_arrow.Get()});
        const Platform::Ref<UpgradeButton> target(upgrade);
        // The handler keeps a Ref and looks the component up at press time, so a press after the
        // component has gone does nothing instead of using a dead pointer.
        button->OnClick().Add([target] {
            if (UpgradeButton* live = target.Get())
            {
                live->OnPressed();
            }
        });
        m_button = button;
        // Must come after SetFields, since this frame is the first in which the component works
        // with its fields.
        m_rig.Step();
        return *upgrade;
    }

    void Press() { m_rig.Driver().PressByName(BUTTON_NAME); }
    static SimpleBank& Bank() { return *SimpleBank::Instance(); }
    bool Interactable() const { return m_button.Get()->Interactable(); }

    GameplayTest::UpgradeRig m_rig;
    // The hub holds it weakly.
    std::shared_ptr<QVLocalisation::Localisation::TextManager> m_texts =
        std::make_shared<QVLocalisation::Localisation::TextManager>();
    Platform::Ref<Platform::Button> m_button;
    Platform::Ref<Platform::TextLabel> m_cost;
    Platform::Ref<Platform::TextLabel> m_level;
    Platform::Ref<Platform::SceneObject> m_arrow;
};

// The balance goes 260 - 100 = 160, then 160 - 150 = 10, which is too little for the third price
// of 200. The label shows the stored level plus one, so level 0 reads "Level 1".
TEST_F(UpgradeButtonTest, PressesBuyLevelsWithCoinsUntilTheBankRefuses)
{
    Bank().AddMoney(260);
    RegisterEngine({.initialValue = 100, .increaseValue = 50.0f});
    MakeButton();
    EXPECT_EQ(m_cost.Get()->GetText(), "100");
    EXPECT_EQ(m_level.Get()->GetText(), "Level 1");
    EXPECT_TRUE(m_arrow.Get()->IsActiveSelf());

    Press();
    EXPECT_EQ(Bank().Money(), 160);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("engine"), 1);
    EXPECT_EQ(m_cost.Get()->GetText(), "150");
    EXPECT_EQ(m_level.Get()->GetText(), "Level 2");
    EXPECT_TRUE(Quorvin::GetBool(UpgradeButton::UPGRADE_PURCHASED, false, "engine"));
    // Bought once with money: the arrow no longer points at it.
    EXPECT_FALSE(m_arrow.Get()->IsActiveSelf());

    Press();
    EXPECT_EQ(Bank().Money(), 10);
    EXPECT_FALSE(Interactable());
    Press();
    EXPECT_EQ(Bank().Money(), 10);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("engine"), 2);

    // Any balance change redraws the button.
    Bank().AddMoney(190, std::nullopt);
    // 10 + 190 is exactly the price of 200, so a balance equal to the price counts as affordable.
    EXPECT_TRUE(Interactable());
}

// With a cap of 1 a single purchase reaches the top. Plenty of money is left, so it is the cap and
// not the balance that disables the button.
TEST_F(UpgradeButtonTest, AtTheVisibleCapTheButtonShowsMaxAndAPressTakesNoMoney)
{
    Bank().AddMoney(1000);
    RegisterEngine({.initialValue = 100, .increaseValue = 0.0f}, {.isCapped = true, .maxLevel = 1});
    UpgradeButton& button = MakeButton();
    Press();
    EXPECT_EQ(Bank().Money(), 900);
    EXPECT_EQ(m_cost.Get()->GetText(), "MAX");
    EXPECT_EQ(m_level.Get()->GetText(), "MAX");
    EXPECT_FALSE(Interactable());
    EXPECT_FALSE(m_arrow.Get()->IsActiveSelf());
    // Even a press that reaches the handler while at the cap pays nothing.
    button.OnPressed();
    EXPECT_EQ(Bank().Money(), 900);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("engine"), 1);
}

// A balance of 50 lies between nothing and the price of 100. The affordable counter staying at 0
// shows that the button did not judge itself against a price of 0 before the real one was known.
TEST_F(UpgradeButtonTest, TheFirstAffordableSightingIsJudgedAgainstTheRealPrice)
{
    Bank().AddMoney(50);
    RegisterEngine({.initialValue = 100, .increaseValue = 10.0f});
    MakeButton();
    EXPECT_EQ(Quorvin::GetInt(UpgradeButton::UPGRADE_AFFORD_COST, 0, "engine"), 0);
    EXPECT_FALSE(Interactable());
}

// The bank is empty, so each button built counts as one more unaffordable start. The count is kept
// per type outside the button, and the third start reaches the configured limit of 3.
TEST_F(UpgradeButtonTest, TheThirdUnaffordableStartTurnsTheButtonIntoAFreeVideoOfferThatAFailedVideoKeeps)
{
    RegisterEngine({.initialValue = 100,
                    .increaseValue = 10.0f,
                    .numberOfUpgradesUnaffordableBeforeFreeOffer = 3,
                    .videoRewardAdLocation = "UpgradeVideo"});
    for (int start = 1; start <= 3; ++start)
    {
        UpgradeButton& button = MakeButton();
        EXPECT_EQ(Quorvin::GetInt(UpgradeButton::UPGRADE_UNAFFORD_COST, 0, "engine"), start);
        EXPECT_EQ(button.GetCostType(), start < 3 ? UpgradeButton::CostType::MONEY : UpgradeButton::CostType::VIDEO)
            << start;
        if (start < 3)
        {
            EXPECT_FALSE(Interactable());
            // Removing the button makes the next one a new start and leaves only one object with
            // this name for the later press and lookup.
            Platform::DestroyNow(&m_button.Get()->Owner());
        }
    }
    EXPECT_TRUE(Interactable());
    // No advert manager: the video fails, the offer stays and no level is given.
    Press();
    // Gives the failed video time to report back before the offer is checked.
    m_rig.Step(30);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("engine"), 0);
    EXPECT_EQ(Bank().Money(), 0);
    EXPECT_EQ(Platform::SceneObject::Find(BUTTON_NAME)->GetComponent<UpgradeButton>()->GetCostType(),
              UpgradeButton::CostType::VIDEO);
}

// The first price is 100 and the next 200. From 150 the purchase leaves 50, so an offer is
// possible; from 400 it leaves 300, which pays for the next level. Chances of 100 and 0 fix the
// outcome of the roll, so the test does not depend on luck.
TEST_F(UpgradeButtonTest, AFreeOfferFollowsAPurchaseOnlyWhenTheNextLevelIsOutOfReachTheRollPassesAndAnAdIsSet)
{
    struct Case
    {
        const char* what;
        std::int64_t money;
        std::int32_t chance;
        const char* location;
        bool offered;
    };
    const Case cases[] = {
        {"next level out of reach", 150, 100, "UpgradeVideo", true},
        {"next level affordable", 400, 100, "UpgradeVideo", false},
        {"the roll never passes", 150, 0, "UpgradeVideo", false},
        {"no advert location", 150, 100, "", false},
    };
    int index = 0;
    for (const Case& test : cases)
    {
        // A fresh type per case starts at level 0 with its own counters, and avoids the refusal of
        // a name already registered.
        const std::string type = "engine" + std::to_string(++index);
        Bank().OverrideMoney(test.money);
        UpgradeData data;
        data.SetUpgradeCostObject({.initialValue = 100,
                                   .increaseValue = 100.0f,
                                   .videoRewardAdLocation = test.location,
                                   .freeUpgradeAfterUpgradingChance = test.chance});
        data.SetFreeUpgradeAfterUpgrading(true);
        ASSERT_TRUE(UpgradeManager::Instance()->Register(type, data, 0));
        UpgradeButton& button = MakeButton(type, type + "Button");
        m_rig.Driver().PressByName(type + "Button");
        EXPECT_EQ(UpgradeManager::Instance()->GetLevel(type), 1) << test.what;
        EXPECT_EQ(button.GetCostType() == UpgradeButton::CostType::VIDEO, test.offered) << test.what;
        // Without an offer the button stays usable only if the balance covered both prices, 100 +
        // 200 = 300.
        EXPECT_EQ(Interactable(), test.offered || test.money >= 300) << test.what;
        Platform::DestroyNow(&button.Owner());
    }
}

}
