#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UI/Screen.h"
#include "core/UI/UIAnimator.h"
#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

class ObjectCustomisationScreen;
class ObjectCustomisationUIItem;

// A category tab of the customisation screen, named after its category for pressing.
class ObjectCustomisationCategoryUIItem : public Platform::Component
{
public:
    static constexpr const char* ANIM_NORMAL = "Normal";
    static constexpr const char* ANIM_SELECTED = "Selected";

    // Template data.
    void SetParts(Platform::Image* displayImage, QVCore::UI::UIAnimator* animator, Platform::Button* button);

    void Config(ObjectCustomisationScreen* screen, const ObjectCustomisationCategoryData& data);
    void TabClicked();
    void SetSelected();
    void SetDeselected();

    ObjectCustomisationCategory category() const { return m_category; }
    Platform::Button* button() const { return m_button.Get(); }
    // The animator state played last.
    const std::string& State() const { return m_state; }

private:
    void Play(const char* state);

    Platform::Ref<Platform::Image> m_displayImage;
    Platform::Ref<QVCore::UI::UIAnimator> m_animator;
    Platform::Ref<Platform::Button> m_button;
    Platform::Ref<ObjectCustomisationScreen> m_screen;
    ObjectCustomisationCategory m_category = ObjectCustomisationCategory::BODIES;
    std::string m_state;
};

// The shop: one tab per category asset of the customisation manager and the item buttons of the
// selected category, rebuilt on each tab change, while a shop camera shows the truck. It opens on
// the category of the most expensive affordable item that is no accessory (colours when none);
// back pops it and returns to the driving camera. It announces itself visible when it first runs
// and hidden when destroyed. Main thread only.
class ObjectCustomisationScreen : public QVUserInterface::Screen
{
public:
    static constexpr ObjectCustomisationCategory DEFAULT_SELECTED_CATEGORY = ObjectCustomisationCategory::COLOURS;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Screens/ObjectCustomisationScreen";

    // The camera rig's side of the shop, set by the cameras when they exist; either may be empty.
    struct ShopCameras
    {
        std::function<void(ObjectCustomisationCategory)> useCosmeticCamera;
        std::function<void()> useDrivingCamera;
    };
    static void SetShopCameras(ShopCameras cameras);

    // Template data: the roots the tabs and buttons are made under, the template paths they are made
    // from, and the note shown on the accessories tab while accessories are locked.
    void SetParts(Platform::SceneObject* tabsRoot, Platform::SceneObject* panelRoot, std::string tabTemplate,
                  std::string buttonTemplate, Platform::SceneObject* unlockAccessoriesText);

    void CategoryTabPressed(ObjectCustomisationCategoryUIItem* tabPressed);
    void SelectUpgradePanel(ObjectCustomisationCategory category);
    void EnableUpgradePanel(ObjectCustomisationCategory category);
    void UpdateUpgradePanels();
    void OnBackPressed() override;

    ObjectCustomisationCategoryUIItem* CurrentTab() const { return m_currentSelectedTab.Get(); }
    std::vector<ObjectCustomisationUIItem*> Buttons() const;

    void OnStart() override;
    void OnDestroyed() override;

private:
    Platform::Ref<Platform::SceneObject> m_tabsRoot;
    Platform::Ref<Platform::SceneObject> m_panelRoot;
    std::string m_tabTemplate;
    std::string m_buttonTemplate;
    Platform::Ref<Platform::SceneObject> m_unlockAccessoriesText;
    Platform::Ref<ObjectCustomisationCategoryUIItem> m_currentSelectedTab;
    std::map<ObjectCustomisationCategory, Platform::Ref<ObjectCustomisationCategoryUIItem>> m_spawnedTabs;
    std::vector<Platform::Ref<ObjectCustomisationUIItem>> m_spawnedButtons;
    bool m_shown = false;
};
