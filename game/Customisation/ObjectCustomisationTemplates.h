#pragma once

// The customisation screen's templates: the screen ("Prefabs/Screens/ObjectCustomisationScreen",
// with "BackButton", the tab row and the item panel), the category tab (renamed after its category
// when configured) and the item button (renamed after its item's id), with their animator states.
// Registered once per application. Main thread only.
class ObjectCustomisationTemplates
{
public:
    static constexpr const char* TAB_TEMPLATE_PATH = "Prefabs/UI/ObjectCustomisationCategoryTab";
    static constexpr const char* BUTTON_TEMPLATE_PATH = "Prefabs/UI/ObjectCustomisationItemButton";
    static constexpr const char* BACK_BUTTON = "BackButton";
    static constexpr const char* TABS_ROOT = "Tabs";
    static constexpr const char* PANEL_ROOT = "Items";
    static constexpr const char* UNLOCK_ACCESSORIES_TEXT = "UnlockAccessoriesText";
    static constexpr const char* VIDEO_REWARD_BUTTON = "VideoRewardButton";
    static constexpr const char* PRICE_LABEL = "Price";
    static constexpr const char* LOCKED_IMAGE = "Locked";

    ObjectCustomisationTemplates() = delete;

    static void Register();
};
