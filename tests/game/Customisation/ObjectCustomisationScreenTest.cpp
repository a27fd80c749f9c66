/*
 * Drives the customisation shop as a player would, by pressing named buttons on a real screen, and
 * checks the result in the manager, the bank, the button states, the cameras and the analytics.
 * The rig sets up canvas, templates, camera callbacks, manager and money; Open then pushes the
 * screen, and Tap presses a button and steps a frame. Money has to be set before Open, because it
 * decides which tab the shop opens on. The screen is looked up anew for each query, so the helpers
 * follow it as it opens and closes.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/ScreenManager.h"
#include "game/Customisation/ObjectCustomisationScreen.h"
#include "game/Customisation/ObjectCustomisationTemplates.h"
#include "game/Customisation/ObjectCustomisationUIItem.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Screens/GameScreenManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "tests/game/Customisation/CustomisationRig.h"

namespace
{

using namespace CustomisationTest;
using Ids = std::vector<std::string>;
using Press = Platform::UiDriver::PressResult;

// Prices are chosen around the money the tests hold. After colour_d is bought from 1000, the 200
// left no longer covers colour_c at 300, and with 250 only the accessories are within reach.
const std::vector<Item> CATALOGUE = {
    {.id = "body_a", .category = Category::BODIES, .isDefault = true},
    {.id = "body_b", .category = Category::BODIES, .price = 1500},
    {.id = "body_video", .category = Category::BODIES, .price = 3000, .video = true},
    {.id = "colour_a", .category = Category::COLOURS, .isDefault = true},
    {.id = "colour_b", .category = Category::COLOURS, .isDefault = true},
    {.id = "colour_c", .category = Category::COLOURS, .price = 300},
    {.id = "colour_d", .category = Category::COLOURS, .price = 800},
    {.id = "acc_a", .category = Category::ACCESSORIES, .price = 200},
    {.id = "acc_b", .category = Category::ACCESSORIES, .price = 200},
};

// The shop over a root canvas, with the cameras and the visibility announcements recorded.
class ShopRig : public CustomisationRig
{
public:
    explicit ShopRig(std::int64_t money)
    {
        Platform::SceneObject* canvas = Platform::SceneObject::Create("GameCanvas");
        canvas->AddComponent<Platform::Canvas>();
        QVUserInterface::ScreenManager::Instance()->SetRootCanvas(canvas->GetComponent<Platform::Canvas>());
        ObjectCustomisationTemplates::Register();
        // Both callbacks hold this rig's address and are only usable while it lives. Each new
        // ShopRig installs its own.
        ObjectCustomisationScreen::SetShopCameras({
            .useCosmeticCamera = [this](Category category) { cameras.push_back(std::string(CategoryName(category))); },
            .useDrivingCamera = [this] { cameras.push_back("DRIVING"); },
        });
        m_visible =
            GameplayEvents::CosmeticScreenVisibleEvent.Connect([this](bool shown) { visible.push_back(shown); });
        manager = &Start(CATALOGUE);
        QVGameplay::SimpleBank::Instance()->OverrideMoney(money);
    }

    ObjectCustomisationScreen* Open()
    {
        GameScreenManager::PushScreen(GameScreenManager::ScreenID::CUSTOMISE_SCREEN);
        Services().Step(2);
        return Screen();
    }

    static ObjectCustomisationScreen* Screen()
    {
        return Platform::SceneManager::FindFirst<ObjectCustomisationScreen>();
    }

    // Empty when there is no screen or no current tab, so a comparison with a category fails as a
    // normal expectation instead of following a null pointer.
    static std::optional<Category> ShownCategory()
    {
        const ObjectCustomisationScreen* screen = Screen();
        const ObjectCustomisationCategoryUIItem* tab = screen != nullptr ? screen->CurrentTab() : nullptr;
        return tab != nullptr ? std::optional(tab->category()) : std::nullopt;
    }

    // Call it only while the shop is open, since the screen is used unchecked. Only the current
    // tab has buttons, so an id from another tab gives the marker text.
    static std::string State(const std::string& id)
    {
        for (ObjectCustomisationUIItem* button : Screen()->Buttons())
        {
            if (button->ClientId() == id)
            {
                return button->State();
            }
        }
        return "<no button>";
    }

    static Ids ButtonIds()
    {
        Ids ids;
        for (ObjectCustomisationUIItem* button : Screen()->Buttons())
        {
            // Reads the object's name, not the client id. Tap finds buttons by that same name,
            // which is why tests can press an item by its id.
            ids.push_back(button->Owner().Name());
        }
        return ids;
    }

    Press Tap(const std::string& name)
    {
        // The result describes the press itself; the frame after it lets the screen react before
        // the caller looks.
        const Press result = Services().Driver().PressByName(name);
        Services().Step();
        return result;
    }

    ObjectCustomisationManager* manager = nullptr;
    Ids cameras;
    std::vector<bool> visible;

private:
    // Held here because the base rig's list of connections is private.
    Platform::EventConnection m_visible;
};

TEST(ObjectCustomisationScreenTest, TheShopOpensOnTheDearestAffordableItemThatIsNoAccessory)
{
    struct Case
    {
        std::int64_t money;
        Category expected;
    };
    // No money; only an accessory affordable; a colour; a body beats a cheaper colour.
    for (const Case& c : {Case{0, Category::COLOURS}, Case{250, Category::COLOURS}, Case{1000, Category::COLOURS},
                          Case{2000, Category::BODIES}})
    {
        SCOPED_TRACE(c.money);
        ShopRig rig(c.money);
        ASSERT_NE(rig.Open(), nullptr);
        EXPECT_EQ(ShopRig::ShownCategory(), c.expected);
        // The whole list is compared, so opening must pick its camera once and not pass through
        // another category first.
        EXPECT_EQ(rig.cameras, Ids{std::string(CategoryName(c.expected))});
        EXPECT_EQ(rig.visible, std::vector<bool>{true});
    }
}

TEST(ObjectCustomisationScreenTest, BuyingPaysUnlocksEquipsAndRefreshesTheOtherButtons)
{
    ShopRig rig(1000);
    rig.Open();
    EXPECT_EQ(ShopRig::ButtonIds(), (Ids{"colour_a", "colour_b", "colour_c", "colour_d"}));
    EXPECT_EQ(ShopRig::State("colour_b"), ObjectCustomisationUIItem::ANIM_EQUIPPED);
    EXPECT_EQ(ShopRig::State("colour_a"), ObjectCustomisationUIItem::ANIM_EQUIP);
    EXPECT_EQ(ShopRig::State("colour_c"), ObjectCustomisationUIItem::ANIM_PURCHASE);

    ASSERT_EQ(rig.Tap("colour_d"), Press::Pressed);
    // 1000 less the price of 800.
    EXPECT_EQ(QVGameplay::SimpleBank::Instance()->Money(), 200);
    EXPECT_EQ(rig.manager->GetEquippedItems(Category::COLOURS), Ids{"colour_d"});
    ASSERT_EQ(rig.Logged("game_item").size(), 1u);
    EXPECT_EQ(CustomisationRig::Text(rig.Logged("game_item")[0], "game_item_context"), "shop_purchase");
    EXPECT_EQ(ShopRig::State("colour_d"), ObjectCustomisationUIItem::ANIM_EQUIPPED);
    // colour_b was replaced but stays unlocked, so its button offers to equip it again.
    EXPECT_EQ(ShopRig::State("colour_b"), ObjectCustomisationUIItem::ANIM_EQUIP);
    EXPECT_EQ(ShopRig::State("colour_c"), ObjectCustomisationUIItem::ANIM_CANT_AFFORD) << "money now short";

    // Pressing the equipped colour again keeps it: single equip.
    rig.Tap("colour_d");
    EXPECT_EQ(rig.manager->GetEquippedItems(Category::COLOURS), Ids{"colour_d"});
}

TEST(ObjectCustomisationScreenTest, TabsSwitchTheCameraAndTheButtonsAndLockedAccessoriesIgnorePresses)
{
    ShopRig rig(5000);
    rig.Open();
    ASSERT_EQ(rig.Tap("ACCESSORIES"), Press::Pressed);
    EXPECT_EQ(ShopRig::ShownCategory(), Category::ACCESSORIES);
    EXPECT_EQ(rig.cameras.back(), "ACCESSORIES");
    EXPECT_EQ(ShopRig::ButtonIds(), (Ids{"acc_a", "acc_b"}));
    // Locked although 5000 would cover the price of 200: accessories come from progress, and the
    // button shows no price.
    EXPECT_EQ(ShopRig::State("acc_a"), ObjectCustomisationUIItem::ANIM_LOCKED_NO_PRICE);
    auto* note = Platform::SceneObject::Find(ObjectCustomisationTemplates::UNLOCK_ACCESSORIES_TEXT);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsActiveSelf());
    rig.Tap("acc_a");
    EXPECT_FALSE(rig.manager->HasUnlocked(Category::ACCESSORIES, "acc_a"));
    EXPECT_EQ(QVGameplay::SimpleBank::Instance()->Money(), 5000);

    // Unlocked accessories toggle.
    rig.manager->ItemPurchased(rig.manager->FindItem("acc_a"), UnlockType::PROGRESSION);
    // The purchase above also equipped acc_a, so the first press takes it off and the second puts
    // it back.
    rig.Tap("acc_a");
    EXPECT_TRUE(rig.manager->GetEquippedItems(Category::ACCESSORIES).empty());
    rig.Tap("acc_a");
    EXPECT_EQ(rig.manager->GetEquippedItems(Category::ACCESSORIES), Ids{"acc_a"});

    ASSERT_EQ(rig.Tap("BODIES"), Press::Pressed);
    EXPECT_EQ(ShopRig::ButtonIds(), (Ids{"body_a", "body_b", "body_video"}));
    // The pointer found on the accessories tab is still good here, because changing tabs only
    // deactivates the note.
    EXPECT_FALSE(note->IsActiveSelf());
    EXPECT_EQ(ShopRig::State("body_video"), ObjectCustomisationUIItem::ANIM_RV_LOCKED);
}

TEST(ObjectCustomisationScreenTest, AVideoUnlocksOnlyWhenItFinishes)
{
    ShopRig rig(0);
    rig.Open();
    // With no money the shop opens on colours, and the video button exists only on the bodies tab.
    rig.Tap("BODIES");
    // No advert service: the video fails and nothing is unlocked.
    rig.Tap("body_video");
    EXPECT_FALSE(rig.manager->HasUnlocked(Category::BODIES, "body_video"));

    for (ObjectCustomisationUIItem* button : ShopRig::Screen()->Buttons())
    {
        if (button->ClientId() == "body_video")
        {
            button->AdSuccess();  // the finished video's callback
        }
    }
    EXPECT_TRUE(rig.manager->HasUnlocked(Category::BODIES, "body_video"));
    EXPECT_EQ(rig.manager->GetEquippedItems(Category::BODIES), Ids{"body_video"});
    // One event in all, so the failed attempt logged nothing to the shop.
    ASSERT_EQ(rig.Logged("game_item").size(), 1u);
    EXPECT_EQ(CustomisationRig::Text(rig.Logged("game_item")[0], "game_item_context"), "shop_cosmetic");
    // The three defaults each logged an unlock at the start, which makes the video's unlock the
    // fourth, at index 3.
    ASSERT_EQ(rig.Logged("item_unlocked").size(), 4u);
    EXPECT_EQ(CustomisationRig::Text(rig.Logged("item_unlocked")[3], "generic_string_2"), "reward");
}

TEST(ObjectCustomisationScreenTest, BackPopsToTheDrivingCameraAndTheScreenAnnouncesItsEnd)
{
    ShopRig rig(0);
    rig.Open();
    ASSERT_EQ(rig.Tap(ObjectCustomisationTemplates::BACK_BUTTON), Press::Pressed);
    // Tap has already stepped one frame; this second one is given before the screen is expected to
    // be gone.
    rig.Services().Step();
    EXPECT_EQ(ShopRig::Screen(), nullptr);
    EXPECT_EQ(rig.cameras, (Ids{"COLOURS", "DRIVING"}));
    EXPECT_EQ(rig.visible, (std::vector<bool>{true, false}));
}

}
