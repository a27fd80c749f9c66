/*
 * Presses a cosmetic button through the UI driver and checks which item gets equipped, which
 * picture the button shows and when it hides. The fixture fills the cosmetic manager's catalogue
 * first; a test then unlocks items and only after that calls Make, which builds the button and
 * steps a frame. Button and manager share their state through CosmeticManager::Instance(), so the
 * tests compare the two after each press.
 */
#include "gameplay/Cosmetics/CosmeticButton.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Upgrades/UpgradeRig.h"
#include "platform/engine/SceneObject.h"

namespace
{

using QVGameplay::CosmeticButton;
using QVGameplay::CosmeticManager;

// The name is the only thing set; the tests tell pictures apart by it.
std::shared_ptr<Platform::Sprite> Sprite(const char* name)
{
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->name = name;
    return sprite;
}

// The default truck and paints A (with a button image) and B (display image only), and a button
// that shows the next item.
class CosmeticButtonTest : public ::testing::Test
{
protected:
    static constexpr const char* BUTTON_NAME = "CosmeticButton";

    void SetUp() override
    {
        CosmeticManager::Instance()->SetCatalogue("truck",
                                                  {{.clientID = "default", .displayImage = Sprite("default-display")},
                                                   {.clientID = "A",
                                                    .displayImage = Sprite("A-display"),
                                                    .buttonImage = Sprite("A-button")},
                                                   {.clientID = "B", .displayImage = Sprite("B-display")}},
                                                  {.clientID = "default", .displayImage = Sprite("default-display")});
        m_rig.Step();
    }

    // Builds the button with its icon and count label, wires the press by hand and steps once so
    // the component can set itself up. The parts are kept as Refs for the tests to read later.
    CosmeticButton& Make()
    {
        using Kit = QVCore::UI::UITemplateKit;
        Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
        Platform::Button* button = Kit::MakeButton(*canvas, BUTTON_NAME, {0.0f, 0.0f}, {300.0f, 150.0f}, "", {});
        auto* cosmetic = button->Owner().AddComponent<CosmeticButton>();
        m_icon = Kit::MakeImage(button->Owner(), "Icon", {0.0f, 20.0f}, {100.0f, 100.0f});
        m_count = Kit::MakeLabel(button->Owner(), "Count", {0.0f, -50.0f}, {200.0f, 40.0f}, "");
        cosmetic->SetFields({.cosmeticIcon = m_icon.Get(), .unlockNumDisplay = m_count.Get()});
        // The click handler keeps a Ref instead of a raw pointer, so a press after the component
        // is gone finds null and does nothing.
        const Platform::Ref<CosmeticButton> target(cosmetic);
        button->OnClick().Add([target] {
            if (CosmeticButton* live = target.Get())
            {
                live->OnCosmticButtonPressed();
            }
        });
        m_button = cosmetic;
        m_rig.Step();
        return *cosmetic;
    }

    std::string Icon() const
    {
        const auto& sprite = m_icon.Get()->GetSprite();
        return sprite ? sprite->name : std::string("<none>");
    }

    // Declared before the Refs, so it is destroyed after them.
    GameplayTest::UpgradeRig m_rig;
    Platform::Ref<Platform::Image> m_icon;
    Platform::Ref<Platform::TextLabel> m_count;
    Platform::Ref<CosmeticButton> m_button;
};

// The default is the only item owned, so there is nothing to switch to.
TEST_F(CosmeticButtonTest, WithOnlyTheDefaultOwnedTheButtonStaysHidden)
{
    Make();
    EXPECT_FALSE(m_button.Get()->Owner().IsActiveInHierarchy());
}

TEST_F(CosmeticButtonTest, PressesCycleTheEquippedItemThroughTheUnlockedOnesShowingTheNext)
{
    // With false the item is unlocked but not put on, so "default" is still equipped when the
    // button is made.
    CosmeticManager::Instance()->UnlockItemWithClientID("A", false);
    CosmeticManager::Instance()->UnlockItemWithClientID("B", false);
    CosmeticButton& button = Make();
    ASSERT_TRUE(button.Owner().IsActiveInHierarchy());
    EXPECT_EQ(button.ActiveCosmeticID(), "default");
    // The icon shows the item the next press will equip, here A, and prefers its button image.
    EXPECT_EQ(Icon(), "A-button");
    EXPECT_EQ(m_count.Get()->GetText(), "3/3");

    struct Step
    {
        const char* equipped;
        const char* icon;
    };
    // B and the default have no button image, so their display image stands in. The third press
    // wraps from B to the default, and the icon is back at A.
    for (const Step step : {Step{"A", "B-display"}, Step{"B", "default-display"}, Step{"default", "A-button"}})
    {
        EXPECT_EQ(m_rig.Driver().PressByName(BUTTON_NAME), Platform::UiDriver::PressResult::Pressed);
        EXPECT_EQ(CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic(), step.equipped);
        EXPECT_EQ(button.ActiveCosmeticID(), step.equipped);
        EXPECT_EQ(Icon(), step.icon) << step.equipped;
    }
}

}
