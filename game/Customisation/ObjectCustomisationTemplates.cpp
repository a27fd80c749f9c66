/*
 * Builds the object trees behind the customisation screen, its category tabs and its item buttons
 * in code, and registers each builder under a template path. Every builder receives an empty root,
 * adds the component that drives it, creates the child parts and then hands them over through
 * SetParts. Clicks run the other way: each button calls back into that component through a Ref, so
 * a press that comes after the component has gone does nothing. Register has to run before the
 * templates are asked for by path.
 */
#include "game/Customisation/ObjectCustomisationTemplates.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/UI/UITemplateKit.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/Customisation/ObjectCustomisationScreen.h"
#include "game/Customisation/ObjectCustomisationUIItem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace
{

using Kit = QVCore::UI::UITemplateKit;

// Sizes are shared with the layout in BuildScreen: three tabs need 3 * 300 + 2 * 20 = 940 of the
// 1000 wide row, and eight items need 8 * 150 + 7 * 20 = 1340 of the 1400 high panel. A fourth tab
// or a ninth item would run past its container.
constexpr glm::vec2 TAB_SIZE{300.0f, 160.0f};
constexpr glm::vec2 ITEM_SIZE{900.0f, 150.0f};
constexpr float ITEM_SPACING = 20.0f;
// Short state changes, so a tap reads at once; unscaled, as the shop may sit over a paused run.
constexpr float STATE_SECONDS = 0.2f;

// Kept as an application service instead of a static flag, so that "already registered" is
// remembered for each application and not for the whole process.
struct CustomisationTemplatesRegistration
{
    explicit CustomisationTemplatesRegistration(Platform::Application&) {}
    bool done = false;
};

// The template root as a button of its own, so that it is pressed by its (renamed) name.
Platform::Button* MakeRootButton(Platform::SceneObject& root, glm::vec2 size)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(root);
    rect.SetSizeDelta(size);
    // The image has to exist before the button, which takes it as its target graphic.
    auto* image = root.AddComponent<Platform::Image>();
    image->SetColour(Kit::BUTTON_COLOUR);
    auto* button = root.AddComponent<Platform::Button>();
    button->SetTargetGraphic(image);
    return button;
}

void BuildTab(Platform::SceneObject& root)
{
    Platform::Button* button = MakeRootButton(root, TAB_SIZE);
    auto* tab = root.AddComponent<ObjectCustomisationCategoryUIItem>();
    // The icon takes 0.6 of the tab, 180 by 96, which leaves a margin of the root's button colour
    // around it.
    Platform::Image* icon = Kit::MakeImage(root, "Icon", {0.0f, 0.0f}, TAB_SIZE * 0.6f);
    // With raycasts off the icon does not catch the tap, which goes to the button on the root.
    icon->SetRaycastTarget(false);
    // States and durations are matched by position, so both lists must keep the same length.
    QVCore::UI::UIAnimator* animator = Kit::AddAnimator(root,
                                                        {ObjectCustomisationCategoryUIItem::ANIM_NORMAL,
                                                         ObjectCustomisationCategoryUIItem::ANIM_SELECTED},
                                                        {STATE_SECONDS, STATE_SECONDS});
    tab->SetParts(icon, animator, button);
    const Platform::Ref<ObjectCustomisationCategoryUIItem> target(tab);
    button->OnClick().Add(button, [target] {
        if (ObjectCustomisationCategoryUIItem* live = target.Get())
        {
            live->TabClicked();
        }
    });
}

void BuildItemButton(Platform::SceneObject& root)
{
    using Item = ObjectCustomisationUIItem;
    using Templates = ObjectCustomisationTemplates;
    Platform::Button* mainButton = MakeRootButton(root, ITEM_SIZE);
    auto* item = root.AddComponent<Item>();
    Platform::Image* icon = Kit::MakeImage(root, "Icon", {-350.0f, 0.0f}, {130.0f, 130.0f});
    icon->SetRaycastTarget(false);
    // The lock has the icon's exact position and size, so it covers the icon while the item is
    // locked.
    Platform::Image* locked = Kit::MakeImage(root, Templates::LOCKED_IMAGE, {-350.0f, 0.0f}, {130.0f, 130.0f});
    locked->SetRaycastTarget(false);
    // The price spans x 100 to 400 and the video button 180 to 420, so they overlap. That works
    // because UpdateButton never shows both: one needs a video item, the other an item that is not
    // one.
    Platform::TextLabel* price =
        Kit::MakeLabel(root, Templates::PRICE_LABEL, {250.0f, 0.0f}, {300.0f, 120.0f}, "", Kit::Role::Value);
    const Platform::Ref<Item> target(item);
    // The video button and the main button call the same OnButtonPressed, which picks the action
    // from the item's state and not from the button that was pressed.
    Platform::Button* video =
        Kit::MakeButton(root, Templates::VIDEO_REWARD_BUTTON, {300.0f, 0.0f}, {240.0f, 120.0f}, "", [target] {
            if (Item* live = target.Get())
            {
                live->OnButtonPressed();
            }
        });
    // An offer button hidden from the start (no video item) never runs, so it reports no offer.
    video->Owner().AddComponent<InGameRVOfferedAnalytics>()->SetOfferReward(Item::UNLOCK_ITEM_LOCATION);
    // The round brackets make eight durations of 0.2, one for each state listed; a new state needs
    // the count raised with it.
    QVCore::UI::UIAnimator* animator =
        Kit::AddAnimator(root,
                         {Item::ANIM_PURCHASE, Item::ANIM_EQUIPPED, Item::ANIM_EQUIP, Item::ANIM_LOCKED,
                          Item::ANIM_RV_LOCKED, Item::ANIM_CANT_AFFORD, Item::ANIM_LOCKED_NO_PRICE,
                          Item::ANIM_PROGRESS_REWARD},
                         std::vector<float>(8, STATE_SECONDS));
    // Designated initialisers must follow the order in which Parts declares its fields.
    item->SetParts({.icon = icon,
                    .lockedImage = locked,
                    .price = price,
                    .mainButton = mainButton,
                    .videoRewardButton = video,
                    .animator = animator});
    mainButton->OnClick().Add(mainButton, [target] {
        if (Item* live = target.Get())
        {
            live->OnButtonPressed();
        }
    });
}

void BuildScreen(Platform::SceneObject& root)
{
    using Templates = ObjectCustomisationTemplates;
    Kit::StretchOverParent(root);
    auto* screen = root.AddComponent<ObjectCustomisationScreen>();
    // MakeImage returns the image component, so Owner() is taken to get the object that carries
    // the layout group and receives the tabs.
    Platform::SceneObject& tabs =
        Kit::MakeImage(root, Templates::TABS_ROOT, {0.0f, 700.0f}, {1000.0f, 180.0f})->Owner();
    auto* tabRow = tabs.AddComponent<Platform::HorizontalLayoutGroup>();
    tabRow->SetSpacing(ITEM_SPACING);
    tabRow->SetChildAlignment(Platform::UiAlignment::MiddleCenter);
    Platform::SceneObject& items =
        Kit::MakeImage(root, Templates::PANEL_ROOT, {0.0f, -150.0f}, {1000.0f, 1400.0f})->Owner();
    auto* column = items.AddComponent<Platform::VerticalLayoutGroup>();
    column->SetSpacing(ITEM_SPACING);
    column->SetChildAlignment(Platform::UiAlignment::UpperCenter);
    using Keys = QVLocalisation::Localisation::LocalisationKeys;
    // The label starts empty because the lookup component supplies the text from its localisation
    // key.
    Kit::MakeLabel(root, "Title", {0.0f, 850.0f}, {600.0f, 140.0f}, "", Kit::Role::Title)
        ->Owner()
        .AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(Keys::Customisation_Title));
    Platform::TextLabel* note =
        Kit::MakeLabel(root, Templates::UNLOCK_ACCESSORIES_TEXT, {0.0f, 560.0f}, {900.0f, 90.0f}, "", Kit::Role::Hint);
    note->Owner().AddComponent<QVLocalisation::Localisation::UITextLookup>(
        std::string(Keys::Customisation_UnlockAccessories));
    // The note starts hidden; the screen gets this object from SetParts below and can switch it
    // on.
    note->Owner().SetActive(false);
    const Platform::Ref<ObjectCustomisationScreen> target(screen);
    Kit::MakeButton(root, Templates::BACK_BUTTON, {-400.0f, 850.0f}, {180.0f, 140.0f}, "<", [target] {
        if (ObjectCustomisationScreen* live = target.Get())
        {
            live->OnBackPressed();
        }
    });
    // The tab and item templates are passed as paths, the same ones Register ties to BuildTab and
    // BuildItemButton, so the two places must stay in step.
    screen->SetParts(&tabs, &items, Templates::TAB_TEMPLATE_PATH, Templates::BUTTON_TEMPLATE_PATH, &note->Owner());
}

}

void ObjectCustomisationTemplates::Register()
{
    Platform::Application* app = Platform::Application::Current();
    // Without a current application nothing is registered and nothing is marked as done, so a
    // later call can still do the work.
    if (app == nullptr || app->Service<CustomisationTemplatesRegistration>().done)
    {
        return;
    }
    app->Service<CustomisationTemplatesRegistration>().done = true;
    // The builders are handed over as functions and are not called here.
    Platform::Resources::RegisterTemplate(ObjectCustomisationScreen::TEMPLATE_PATH, &BuildScreen);
    Platform::Resources::RegisterTemplate(TAB_TEMPLATE_PATH, &BuildTab);
    Platform::Resources::RegisterTemplate(BUTTON_TEMPLATE_PATH, &BuildItemButton);
}
