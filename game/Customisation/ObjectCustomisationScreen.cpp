/*
 * Runs the cosmetics shop: it makes the tabs once at start and remakes the item buttons whenever a
 * category is selected. A tab click goes from the tab to the screen, which moves the selection,
 * refills the panel from the manager's catalogue and turns the shop camera to the category. The
 * parts have to be set before the start, since the tabs are made from them. Tabs and buttons are
 * held as `Ref`s and tested before use, because the scene can destroy them independently. The
 * camera callbacks belong to the application, not to a screen.
 */
#include "game/Customisation/ObjectCustomisationScreen.h"

#include "core/UI/UIAnimator.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Customisation/ObjectCustomisationUIItem.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Screens/GameScreenManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace
{

// Per application, so that no test's cameras reach the next one.
struct ShopCameraSlot
{
    explicit ShopCameraSlot(Platform::Application&) {}
    ObjectCustomisationScreen::ShopCameras cameras;
};

// Null when no application is current, so callers test it; cameras set at such a time are dropped.
ObjectCustomisationScreen::ShopCameras* Cameras()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<ShopCameraSlot>().cameras : nullptr;
}

}

void ObjectCustomisationCategoryUIItem::SetParts(Platform::Image* displayImage, QVCore::UI::UIAnimator* animator,
                                                 Platform::Button* button)
{
    m_displayImage = displayImage;
    m_animator = animator;
    m_button = button;
}

void ObjectCustomisationCategoryUIItem::Config(ObjectCustomisationScreen* screen,
                                               const ObjectCustomisationCategoryData& data)
{
    m_screen = screen;
    m_category = data.category;
    Owner().SetName(std::string(CategoryName(data.category)));
}

void ObjectCustomisationCategoryUIItem::TabClicked()
{
    // A click that arrives after the screen is gone does nothing.
    if (ObjectCustomisationScreen* screen = m_screen.Get())
    {
        screen->CategoryTabPressed(this);
    }
}

void ObjectCustomisationCategoryUIItem::SetSelected()
{
    Play(ANIM_SELECTED);
}

void ObjectCustomisationCategoryUIItem::SetDeselected()
{
    Play(ANIM_NORMAL);
}

void ObjectCustomisationCategoryUIItem::Play(const char* state)
{
    // Recorded before the animator is looked up, so `State` follows the selection even on a tab
    // without an animator.
    m_state = state;
    if (QVCore::UI::UIAnimator* animator = m_animator.Get())
    {
        animator->PlayAnimation(state);
    }
}

void ObjectCustomisationScreen::SetShopCameras(ShopCameras cameras)
{
    if (ShopCameras* slot = Cameras())
    {
        *slot = std::move(cameras);
    }
}

void ObjectCustomisationScreen::SetParts(Platform::SceneObject* tabsRoot, Platform::SceneObject* panelRoot,
                                         std::string tabTemplate, std::string buttonTemplate,
                                         Platform::SceneObject* unlockAccessoriesText)
{
    m_tabsRoot = tabsRoot;
    m_panelRoot = panelRoot;
    m_tabTemplate = std::move(tabTemplate);
    m_buttonTemplate = std::move(buttonTemplate);
    m_unlockAccessoriesText = unlockAccessoriesText;
}

void ObjectCustomisationScreen::OnStart()
{
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (manager != nullptr)
    {
        for (const auto& data : manager->Categories())
        {
            // A null category asset makes no tab.
            Platform::SceneObject* made =
                data ? Platform::Resources::Instantiate(m_tabTemplate, m_tabsRoot.Get()) : nullptr;
            auto* tab = made != nullptr ? made->GetComponent<ObjectCustomisationCategoryUIItem>() : nullptr;
            if (tab != nullptr)
            {
                tab->Config(this, *data);
                // The tab has to be in this map before `SelectUpgradePanel` runs below, which
                // finds the tab to highlight by its category.
                m_spawnedTabs[data->category] = tab;
            }
        }
    }
    const ObjectCustomisationManager::ItemData best =
        manager != nullptr ? manager->FindMostExpensiveAffordableItem({ObjectCustomisationCategory::ACCESSORIES})
                           : nullptr;
    // If the best buy is a body, the shop opens on BODIES; with nothing affordable it opens on
    // COLOURS.
    SelectUpgradePanel(best ? best->category : DEFAULT_SELECTED_CATEGORY);
    if (ObjectCustomisationCategoryUIItem* tab = m_currentSelectedTab.Get())
    {
        tab->SetSelected();
    }
    // Pairs the two announcements: a screen destroyed before it started was not announced visible,
    // so `OnDestroyed` sends no hidden event for it.
    m_shown = true;
    GameplayEvents::SendCosmeticScreenVisibleEvent(true);
}

void ObjectCustomisationScreen::OnDestroyed()
{
    if (m_shown)
    {
        GameplayEvents::SendCosmeticScreenVisibleEvent(false);
    }
}

void ObjectCustomisationScreen::CategoryTabPressed(ObjectCustomisationCategoryUIItem* tabPressed)
{
    if (tabPressed != nullptr)
    {
        SelectUpgradePanel(tabPressed->category());
    }
}

void ObjectCustomisationScreen::SelectUpgradePanel(ObjectCustomisationCategory category)
{
    // The old tab is released before the new one is looked up. Pressing the selected tab again
    // plays "Normal" and then "Selected", and rebuilds its buttons.
    if (ObjectCustomisationCategoryUIItem* current = m_currentSelectedTab.Get())
    {
        current->SetDeselected();
    }
    const auto found = m_spawnedTabs.find(category);
    // A category without a tab leaves no current tab, but its items and camera are still shown.
    m_currentSelectedTab = found != m_spawnedTabs.end() ? found->second.Get() : nullptr;
    EnableUpgradePanel(category);
    if (ObjectCustomisationCategoryUIItem* current = m_currentSelectedTab.Get())
    {
        current->SetSelected();
    }
    // Both callbacks may be empty, and calling an empty `std::function` throws, hence the second
    // test.
    if (const ShopCameras* cameras = Cameras(); cameras != nullptr && cameras->useCosmeticCamera)
    {
        cameras->useCosmeticCamera(category);
    }
}

void ObjectCustomisationScreen::EnableUpgradePanel(ObjectCustomisationCategory category)
{
    // The old buttons go before the manager is looked up, so without a manager the panel ends up
    // empty rather than showing the previous category.
    for (const Platform::Ref<ObjectCustomisationUIItem>& button : m_spawnedButtons)
    {
        if (ObjectCustomisationUIItem* live = button.Get())
        {
            Platform::Destroy(&live->Owner());
        }
    }
    // Cleared at once, so that `Buttons` and `UpdateUpgradePanels` deal with the new category's
    // buttons alone.
    m_spawnedButtons.clear();
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    // Buttons follow catalogue order, locked and unlocked items alike.
    for (const ObjectCustomisationManager::ItemData& item : manager->GetDataForCategory(category))
    {
        Platform::SceneObject* made = Platform::Resources::Instantiate(m_buttonTemplate, m_panelRoot.Get());
        auto* button = made != nullptr ? made->GetComponent<ObjectCustomisationUIItem>() : nullptr;
        if (button != nullptr)
        {
            made->SetName(item->clientID);
            button->Config(item);
            m_spawnedButtons.emplace_back(button);
        }
    }
    if (Platform::SceneObject* note = m_unlockAccessoriesText.Get())
    {
        // The category is tested first, so the saved unlocked list is read for the accessories tab
        // alone.
        note->SetActive(category == ObjectCustomisationCategory::ACCESSORIES &&
                        !manager->GetLockedItems(ObjectCustomisationCategory::ACCESSORIES).empty());
    }
}

// Refreshes the existing buttons in place; the set of buttons, the selected tab and the camera
// stay as they are.
void ObjectCustomisationScreen::UpdateUpgradePanels()
{
    for (const Platform::Ref<ObjectCustomisationUIItem>& button : m_spawnedButtons)
    {
        if (ObjectCustomisationUIItem* live = button.Get())
        {
            live->UpdateButton();
        }
    }
}

void ObjectCustomisationScreen::OnBackPressed()
{
    GameScreenManager::PopScreen();
    // The callbacks live with the application and no member of the screen is used from here on, so
    // this step does not depend on the screen outliving the pop.
    if (const ShopCameras* cameras = Cameras(); cameras != nullptr && cameras->useDrivingCamera)
    {
        cameras->useDrivingCamera();
    }
}

// The pointers are for immediate use: the next tab change destroys these buttons. Buttons that are
// already gone are left out, so the result can be shorter than the category's item list.
std::vector<ObjectCustomisationUIItem*> ObjectCustomisationScreen::Buttons() const
{
    std::vector<ObjectCustomisationUIItem*> buttons;
    for (const Platform::Ref<ObjectCustomisationUIItem>& button : m_spawnedButtons)
    {
        if (ObjectCustomisationUIItem* live = button.Get())
        {
            buttons.push_back(live);
        }
    }
    return buttons;
}
