/*
 * Builds the object trees of the start, driving and game over screens in code and registers each
 * builder under the path that `GameScreenManager` uses for that screen. Small helpers make labels,
 * buttons, HUD images and animators, larger ones join these into groups such as the pips, the run
 * HUD and the upgrade row. A screen builder adds the screen component to the root early, so that
 * button handlers can be bound to it, then creates the parts and hands over those the component
 * needs through its setters. Texts that need translation are given as keys, the others start empty
 * or with a computed value.
 */
#include "game/Screens/GameScreenTemplates.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/UI/UIAnimator.h"
#include "core/UI/UITemplateKit.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/HUD/UILevelProgressBarWidget.h"
#include "game/HUD/UIProgressPips.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/Screens/Countdown.h"
#include "game/Screens/GameOverScreen.h"
#include "game/Screens/GameScreen.h"
#include "game/Screens/GameScreenManager.h"
#include "game/Screens/ShownWhileAnimating.h"
#include "game/Screens/StartScreen.h"
#include "game/Screens/StartScreenLayout.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Upgrades/UpgradeButton.h"
#include "monetisation/CrossPromotion/CrossPromotionTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/Toggle.h"
#include "vehicle/Truck/TruckScreenWidgets.h"

namespace
{

using Kit = QVCore::UI::UITemplateKit;
using ScreenID = GameScreenManager::ScreenID;

// Sizes are width and height in canvas units, and y grows upwards: the play button, 200 high
// around y -350, has its top edge at -250.
constexpr glm::vec2 WIDE_BUTTON_SIZE{600.0f, 200.0f};
constexpr glm::vec2 ROUND_BUTTON_SIZE{220.0f, 220.0f};
constexpr glm::vec2 LEVEL_LABEL_SIZE{180.0f, 110.0f};
constexpr glm::vec2 BANNER_LABEL_SIZE{900.0f, 160.0f};
constexpr glm::vec2 PROGRESS_BAR_SIZE{540.0f, 36.0f};
constexpr glm::vec2 STAGE_MARKER_SIZE{44.0f, 44.0f};
constexpr glm::vec2 DISTANCE_LABEL_SIZE{520.0f, 80.0f};
constexpr glm::vec2 PIPS_SIZE{700.0f, 260.0f};
constexpr glm::vec2 PIP_SIZE{70.0f, 70.0f};
constexpr glm::vec2 PIPS_ICON_SIZE{140.0f, 140.0f};
// Measured between pip centres: with pips 70 wide, 40 units stay free between neighbours.
constexpr float PIP_SPACING = 110.0f;
constexpr Platform::Colour MARK_COLOUR{0.98f, 0.82f, 0.2f, 1.0f};
// The upgrade row sits between the cross-promotion widget (bottom edge at y 42) and the play
// button (top edge at y -250), three buttons across the 1080-wide canvas.
constexpr glm::vec2 UPGRADE_ROW_CENTRE{0.0f, -110.0f};
// Around y -110 the row covers -220 to 0, which leaves 30 units above the play button and 42 below
// the cross-promotion widget.
constexpr glm::vec2 UPGRADE_ROW_SIZE{1020.0f, 220.0f};
// Three buttons of 320 and two gaps of 30 fill the row's 1020 exactly, so a wider button or gap
// needs a wider row.
constexpr glm::vec2 UPGRADE_BUTTON_SIZE{320.0f, 220.0f};
// Four text lines of 48 take 192 of the button's 220 units of height.
constexpr glm::vec2 UPGRADE_TEXT_SIZE{300.0f, 48.0f};
// The arrow stands on the button's top edge at y 0 and reaches y 40, just under the widget's lower
// edge at 42, so there is almost no room for a taller one.
constexpr glm::vec2 UPGRADE_ARROW_SIZE{60.0f, 40.0f};
constexpr float UPGRADE_SPACING = 30.0f;
constexpr float UPGRADE_PRESS_SECONDS = 0.25f;

using Keys = QVLocalisation::Localisation::LocalisationKeys;

// One animator state as the builders write it down. Fields left out give a state of zero length
// that does not loop and has no events and no tag.
struct StateSpec
{
    std::string name;
    float seconds = 0.0f;
    bool loop = false;
    std::vector<Platform::AnimationEventDefinition> events;
    std::string tag;
};

// An animator whose first state is the one it rests in, and the `UIAnimator` over it listing the
// states that code plays. `unscaled` for states that must run over a paused game.
QVCore::UI::UIAnimator* AddAnimator(Platform::SceneObject& object, const std::vector<StateSpec>& states,
                                    std::size_t firstPlayable, bool unscaled)
{
    auto controller = std::make_shared<Platform::AnimatorController>(object.Name());
    std::vector<QVCore::UI::UIAnimator::UIAnimState> listed;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        controller->AddState(0, {.name = states[i].name,
                                 .clipLengthSeconds = states[i].seconds,
                                 .loop = states[i].loop,
                                 .tag = states[i].tag,
                                 .events = states[i].events});
        // All states go into the controller, but those before `firstPlayable` stay off the list.
        // With 1, the first state is only a place to rest; with 0, code can also play its way back
        // to it.
        if (i >= firstPlayable)
        {
            listed.push_back({.animationName = states[i].name});
        }
    }
    auto* animator = object.AddComponent<Platform::Animator>();
    animator->SetUpdateMode(unscaled ? Platform::AnimatorUpdateMode::UnscaledTime
                                     : Platform::AnimatorUpdateMode::Normal);
    animator->SetController(controller);
    auto* uiAnimator = object.AddComponent<QVCore::UI::UIAnimator>();
    uiAnimator->SetAnimator(animator);
    uiAnimator->SetAnimationList(std::move(listed));
    return uiAnimator;
}

Platform::TextLabel* MakeLocalisedLabel(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                        glm::vec2 size, std::string_view key, Kit::Role role)
{
    // Created with an empty text, because the words come from the key held by the lookup component
    // on the same object.
    Platform::TextLabel* label = Kit::MakeLabel(parent, name, centre, size, "", role);
    label->Owner().AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(key));
    return label;
}

Platform::Button* MakeLocalisedButton(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                      glm::vec2 size, std::string_view key, std::function<void()> onClick)
{
    Platform::Button* button = Kit::MakeButton(parent, name, centre, size, "", std::move(onClick));
    // Relies on the kit making the text label the button's first child; the lookup has to sit on
    // the label's object and not on the button's.
    button->Owner().Child(0)->AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(key));
    return button;
}

// A handler bound to a button of the screen, safe after the screen has gone.
template<class T>
std::function<void()> Bind(T* screen, void (T::*handler)())
{
    // The closure keeps this reference and not the raw pointer, and resolves it anew at each
    // press, so a press after the screen's destruction is dropped.
    const Platform::Ref<T> target(screen);
    return [target, handler] {
        if (T* live = target.Get())
        {
            (live->*handler)();
        }
    };
}

// A HUD image: drawn, never taking the touches meant for the throttle under it.
Platform::Image* MakeHudImage(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                              Platform::Colour colour = Kit::PANEL_COLOUR)
{
    Platform::Image* image = Kit::MakeImage(parent, name, centre, size, colour);
    image->SetRaycastTarget(false);
    return image;
}

// Makes the dot a toggle whose lit mark shows its state.
void AddMark(Platform::SceneObject& dot, glm::vec2 size)
{
    // The mark is 0.6 of the dot, so a rim of the dot stays visible around it: a 70 unit pip gets
    // a mark of 42, a 44 unit stage marker one of 26.4.
    dot.AddComponent<Platform::Toggle>()->SetMark(MakeHudImage(dot, "Mark", {0.0f, 0.0f}, size * 0.6f, MARK_COLOUR));
}

void MakeMarkToggle(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size)
{
    AddMark(MakeHudImage(parent, name, centre, size)->Owner(), size);
}

// A template builder is given the object that becomes the instance, so the image goes on the root
// itself. `MakeHudImage` would add a child instead, which is why its colour and its raycast
// setting are repeated here; keep the two alike.
void BuildStageMarker(Platform::SceneObject& root)
{
    Platform::RectangleTransform::Ensure(root).SetSizeDelta(STAGE_MARKER_SIZE);
    auto* dot = root.AddComponent<Platform::Image>();
    dot->SetColour(Kit::PANEL_COLOUR);
    dot->SetRaycastTarget(false);
    AddMark(root, STAGE_MARKER_SIZE);
}

// Makes a bare rectangle without an image, so it draws nothing and takes no touches itself. It
// serves to place its children together, whose positions are then given relative to the group.
Platform::SceneObject& MakeGroup(Platform::SceneObject& parent, const std::string& name, glm::vec2 centre,
                                 glm::vec2 size)
{
    Platform::SceneObject* group = Platform::SceneObject::Create(name, &parent);
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(*group);
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
    return *group;
}

// The level label, the next theme's icon and one pip per stage.
void AddProgressPips(Platform::SceneObject& root)
{
    using Templates = GameScreenTemplates;
    Platform::SceneObject& pips = MakeGroup(root, Templates::PROGRESS_PIPS, {0.0f, 200.0f}, PIPS_SIZE);
    Platform::TextLabel* level =
        Kit::MakeLabel(pips, Templates::PIPS_LEVEL_LABEL, {0.0f, 80.0f}, LEVEL_LABEL_SIZE * 2.0f, "", Kit::Role::Value);
    // 3.5 spacings put the centre at x 385, so the icon, 140 wide, begins at 315. A row of six
    // pips ends at 310 and still clears it; a seventh would run into it.
    Platform::Image* icon = MakeHudImage(pips, Templates::PIPS_NEXT_ICON, {PIP_SPACING * 3.5f, -60.0f}, PIPS_ICON_SIZE);
    for (int i = 0; i < Templates::PIP_COUNT; ++i)
    {
        // Centres the row on zero for any count: five pips would stand at -220, -110, 0, 110 and
        // 220.
        const float x = PIP_SPACING * (static_cast<float>(i) - static_cast<float>(Templates::PIP_COUNT - 1) * 0.5f);
        MakeMarkToggle(pips, "Pip" + std::to_string(i), {x, -60.0f}, PIP_SIZE);
    }
    pips.AddComponent<UIProgressPips>()->SetParts(icon, level);
}

// The level progress bar with its stage markers, the remaining distance and the first-time prompt.
void AddRunHud(Platform::SceneObject& root)
{
    using Templates = GameScreenTemplates;
    // The bar ends at x -270 and 270, 20 units short of the level labels, which are 180 wide
    // around -380 and 380.
    Platform::SceneObject& bar =
        MakeHudImage(root, Templates::PROGRESS_BAR, {0.0f, 820.0f}, PROGRESS_BAR_SIZE)->Owner();
    Platform::Image* fill = MakeHudImage(bar, Templates::PROGRESS_FILL, {0.0f, 0.0f}, PROGRESS_BAR_SIZE, MARK_COLOUR);
    // A filled image keeps its full size and draws only a fraction of itself, so progress needs no
    // resizing: an amount of 0.25 shows 135 of the 540 units. It starts at zero so that no full
    // bar shows before the first update.
    fill->SetType(Platform::ImageType::Filled);
    fill->SetFillMethod(Platform::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    Platform::SceneObject& markers = MakeGroup(bar, Templates::STAGE_MARKERS, {0.0f, 0.0f}, PROGRESS_BAR_SIZE);
    auto* layout = markers.AddComponent<Platform::HorizontalLayoutGroup>();
    // Shares the spare width among the markers, so they spread along the bar however many there
    // are and nobody has to compute positions.
    layout->SetChildForceExpandWidth(true);
    // The one marker later ones are made after; kept hidden when a level needs none.
    Platform::Resources::Instantiate(Templates::STAGE_MARKER_TEMPLATE, &markers);
    bar.AddComponent<UILevelProgressBarWidget>()->SetParts(fill, &markers, Templates::STAGE_MARKER_TEMPLATE);

    // Covers y 710 to 790, between the bar's lower edge at 802 and the top of the speed panel at
    // 705. A taller label or panel would make them overlap.
    Platform::TextLabel* distance =
        Kit::MakeLabel(root, Templates::DISTANCE_PANEL, {0.0f, 750.0f}, DISTANCE_LABEL_SIZE, "", Kit::Role::Value);
    distance->Owner().AddComponent<PanelDistanceRemaining>()->Set(std::string(Keys::UI_DistanceRemaining), distance);

    // The prompt's holder switches itself off outside the first-time stage.
    Platform::SceneObject& prompt = MakeGroup(root, Templates::FTUE_PROMPT, {0.0f, -250.0f}, BANNER_LABEL_SIZE);
    prompt.AddComponent<FTUESequencer>()->SetMessage(
        Kit::MakeLabel(prompt, Templates::FTUE_MESSAGE, {0.0f, 0.0f}, BANNER_LABEL_SIZE, "", Kit::Role::Body));
}

// One framework upgrade button, named "UpgradeButton_<upgrade>" so that scripts can press it. The
// hint arrow hangs just above it and never takes a touch.
void AddUpgradeButton(Platform::SceneObject& row, const std::string& upgrade)
{
    using QVGameplay::UpgradeButton;
    // Made without a click handler, because the handler needs the `UpgradeButton`, and that can
    // only be added once the button's object exists. The binding follows at the end, after the
    // fields are set.
    Platform::Button* button =
        Kit::MakeButton(row, "UpgradeButton_" + upgrade, {0.0f, 0.0f}, UPGRADE_BUTTON_SIZE, "", {});
    Platform::SceneObject& owner = button->Owner();
    auto* upgradeButton = owner.AddComponent<UpgradeButton>();
    // The lines stand one step of 48 apart, from the top: name at 72, level at 24, value at -24
    // and cost at -72.
    const float step = UPGRADE_TEXT_SIZE.y;
    Platform::SceneObject* arrow =
        &MakeHudImage(owner, "UpgradeArrow", {0.0f, UPGRADE_BUTTON_SIZE.y * 0.5f + UPGRADE_ARROW_SIZE.y * 0.5f},
                      UPGRADE_ARROW_SIZE, MARK_COLOUR)
             ->Owner();
    arrow->SetActive(false);
    // Braced initialisers are evaluated in written order, so the labels become children as level,
    // cost, name and value, whatever their place on the button. Moving a line here changes the
    // child order. The animator is created in the same list, rests in its default state and has
    // all its states open to play; only the press has a length.
    upgradeButton->SetFields({
        .type = upgrade,
        .levelString = std::string(Keys::UI_Level),
        .level = Kit::MakeLabel(owner, "Level", {0.0f, step * 0.5f}, UPGRADE_TEXT_SIZE, "", Kit::Role::Value),
        .cost = Kit::MakeLabel(owner, "Cost", {0.0f, -step * 1.5f}, UPGRADE_TEXT_SIZE, "", Kit::Role::Value),
        .name = Kit::MakeLabel(owner, "Name", {0.0f, step * 1.5f}, UPGRADE_TEXT_SIZE, "", Kit::Role::Value),
        .value = Kit::MakeLabel(owner, "Value", {0.0f, -step * 0.5f}, UPGRADE_TEXT_SIZE, "", Kit::Role::Value),
        .button = button,
        .upgradeArrow = arrow,
        .uiAnimator = AddAnimator(owner,
                                  {{.name = UpgradeButton::ANIM_DEFAULT},
                                   {.name = UpgradeButton::ANIM_VIDEOREWARD, .loop = true},
                                   {.name = UpgradeButton::ANIM_DISABLED},
                                   {.name = UpgradeButton::ANIM_MAX},
                                   {.name = UpgradeButton::ANIM_PRESS, .seconds = UPGRADE_PRESS_SECONDS}},
                                  0, true),
    });
    button->OnClick().Add(Bind<UpgradeButton>(upgradeButton, &UpgradeButton::OnPressed));
}

// The game's three upgrades in a row; each button orders itself by its ladder's display order.
void AddUpgradeButtons(Platform::SceneObject& root)
{
    Platform::SceneObject& row = MakeGroup(root, "UpgradeButtons", UPGRADE_ROW_CENTRE, UPGRADE_ROW_SIZE);
    // The layout sets the buttons' positions, which is why each of them is created at 0, 0.
    // Positions given by hand would not last.
    auto* layout = row.AddComponent<Platform::HorizontalLayoutGroup>();
    layout->SetSpacing(UPGRADE_SPACING);
    layout->SetChildAlignment(Platform::UiAlignment::MiddleCenter);
    for (const char* upgrade : {ProjectUpgradeManager::ENGINE_UPGRADE, ProjectUpgradeManager::FUEL_UPGRADE,
                                ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE})
    {
        AddUpgradeButton(row, upgrade);
    }
}

// The screen component sits on the outer root, which is stretched over its parent, while the
// visible parts are children of the design box inside it. Coordinates below are therefore design
// coordinates, whatever the size of the window.
void BuildStartScreen(Platform::SceneObject& screenRoot)
{
    Kit::StretchOverParent(screenRoot);
    auto* screen = screenRoot.AddComponent<StartScreen>();
    // Everything below sits in the design box, which stays inside the safe area in any window.
    Platform::SceneObject& root = *Platform::SceneObject::Create(StartScreenLayout::CONTENT_NAME, &screenRoot);
    StartScreenLayout::PlaceAtDesign(root);
    root.AddComponent<StartScreenLayout>();
    MakeLocalisedLabel(root, GameScreenTemplates::TITLE_LABEL, {0.0f, 600.0f}, BANNER_LABEL_SIZE,
                       Keys::Generic_GameName, Kit::Role::Title);
    MakeLocalisedButton(root, StartScreen::PLAY_BUTTON, {0.0f, -350.0f}, WIDE_BUTTON_SIZE, Keys::Screens_Play,
                        Bind<StartScreen>(screen, &StartScreen::StartGame));
    Platform::Button* shop =
        MakeLocalisedButton(root, StartScreen::CUSTOMISE_BUTTON, {-380.0f, -750.0f}, ROUND_BUTTON_SIZE,
                            Keys::Screens_Garage, Bind<StartScreen>(screen, &StartScreen::OnCustomisePressed));
    // The animator goes on the garage button itself. It rests in the unavailable state until code
    // plays the looping pulse, and since both states are listed, code can also stop the pulse by
    // playing the first one again.
    screen->SetShopButtonAnimator(AddAnimator(shop->Owner(),
                                              {{.name = StartScreen::ANIM_SHOPBUTTON_UNAVAILABLE},
                                               {.name = StartScreen::ANIM_SHOPBUTTON_AVAILABLE,
                                                .seconds = GameScreenTemplates::SHOP_PULSE_SECONDS,
                                                .loop = true}},
                                              0, true));
    AddProgressPips(root);
    AddUpgradeButtons(root);
    // The upgrade row is fitted under this widget's lower edge, so moving it from y 150 means
    // checking the row and its hint arrows too.
    QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::PlaceAmbient(root, {0.0f, 150.0f});
}

void BuildGameScreen(Platform::SceneObject& root)
{
    using Templates = GameScreenTemplates;
    Kit::StretchOverParent(root);
    auto* screen = root.AddComponent<GameScreen>();
    Platform::TextLabel* current =
        Kit::MakeLabel(root, Templates::CURRENT_LEVEL_LABEL, {-380.0f, 820.0f}, LEVEL_LABEL_SIZE, "", Kit::Role::Value);
    Platform::TextLabel* next =
        Kit::MakeLabel(root, Templates::NEXT_LEVEL_LABEL, {380.0f, 820.0f}, LEVEL_LABEL_SIZE, "", Kit::Role::Value);
    // The setters here and below have to run before the screen's `OnCreated`, which writes the
    // level numbers and hides the speed panel through these references. A part set later would
    // miss that step without any error, as null references are skipped there.
    screen->SetLevelLabels(current, next);

    Platform::SceneObject& speedPanel =
        Kit::MakeImage(root, Templates::SPEED_PANEL, {0.0f, 650.0f}, {420.0f, 110.0f})->Owner();
    screen->SetSpeedPanel(&speedPanel);
    // The first text comes from the same formatter as the later updates, so the panel reads
    // "Speed: 0.00" if it is opened before any speed event.
    screen->SetSpeedLabel(Kit::MakeLabel(speedPanel, Templates::SPEED_LABEL, {0.0f, 0.0f}, {400.0f, 100.0f},
                                         GameScreen::FormatSpeed(0.0f), Kit::Role::Value));

    Platform::TextLabel* respawn = MakeLocalisedLabel(root, Templates::RESPAWN_TEXT, {0.0f, 300.0f}, BANNER_LABEL_SIZE,
                                                      Keys::Screens_BackOnTrack, Kit::Role::Title);
    // "Hidden" is left off the playable list by the 1 at the end. "Flashing" alone carries the tag
    // defined by `ShownWhileAnimating`, the component added to the same object below. A new state
    // that should be visible needs that tag as well.
    screen->SetRespawnTextAnimator(AddAnimator(respawn->Owner(),
                                               {{.name = "Hidden"},
                                                {.name = GameScreen::ANIM_FLASHING,
                                                 .seconds = Templates::FLASHING_SECONDS,
                                                 .tag = ShownWhileAnimating::SHOWN_TAG}},
                                               1, false));
    respawn->Owner().AddComponent<ShownWhileAnimating>();

    Platform::TextLabel* countdownText =
        MakeLocalisedLabel(root, Templates::COUNTDOWN_OBJECT, {0.0f, 0.0f}, BANNER_LABEL_SIZE, Keys::Screens_GetReady,
                           Kit::Role::Title);
    Platform::SceneObject& countdownObject = countdownText->Owner();
    // Shares its object with the animator, whose event names are the constants that `OnCreated`
    // registers handlers for. The events lie at 0, 1/3 and 2/3 of the clip, so the three counts
    // stay equally long when `COUNTDOWN_SECONDS` changes: a clip of 3 s would fire them at 0, 1
    // and 2 s.
    auto* countdown = countdownObject.AddComponent<Countdown>();
    // Game time: the countdown stands still while the game is paused, as its LIGHT pulses do.
    countdown->SetCountdownAnimator(
        AddAnimator(countdownObject,
                    {{.name = "Idle"},
                     {.name = Countdown::ANIM_COUNTDOWN,
                      .seconds = Templates::COUNTDOWN_SECONDS,
                      .events = {{.normalizedTime = 0.0f, .functionName = Countdown::EVENT_ON_THREE},
                                 {.normalizedTime = 1.0f / 3.0f, .functionName = Countdown::EVENT_ON_TWO},
                                 {.normalizedTime = 2.0f / 3.0f, .functionName = Countdown::EVENT_ON_ONE}},
                      .tag = ShownWhileAnimating::SHOWN_TAG},
                     {.name = Countdown::ANIM_COUNTDOWN_GO,
                      .seconds = Templates::COUNTDOWN_GO_SECONDS,
                      .tag = ShownWhileAnimating::SHOWN_TAG}},
                    1, false));
    countdownObject.AddComponent<ShownWhileAnimating>();
    screen->SetCountdown(countdown);
    TruckScreenWidgets::AddTo(root);
    AddRunHud(root);
}

void BuildGameOverScreen(Platform::SceneObject& root)
{
    Kit::StretchOverParent(root);
    auto* screen = root.AddComponent<GameOverScreen>();
    // Made before the label and the button so that these, as later children, lie in front of it
    // and the button can still be pressed.
    Kit::MakeBlocker(root);
    MakeLocalisedLabel(root, GameScreenTemplates::GAME_OVER_LABEL, {0.0f, 300.0f}, BANNER_LABEL_SIZE,
                       Keys::Screens_GameOver, Kit::Role::Title);
    MakeLocalisedButton(root, GameOverScreen::RESET_BUTTON, {0.0f, -300.0f}, WIDE_BUTTON_SIZE, Keys::Screens_TryAgain,
                        Bind<GameOverScreen>(screen, &GameOverScreen::ResetGame));
}

}

// Paths come from `GetScreenDir`, as they do for push and replace, so a path changed in the table
// stays in step on both sides. This has to run before the first of these screens is asked for. The
// stage marker must be known by then too, since building the driving screen instantiates it by
// path.
void GameScreenTemplates::Register()
{
    Platform::Resources::RegisterTemplate(GameScreenTemplates::STAGE_MARKER_TEMPLATE, BuildStageMarker);
    Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(ScreenID::START_SCREEN), BuildStartScreen);
    Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(ScreenID::GAME_SCREEN), BuildGameScreen);
    Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(ScreenID::GAME_OVER), BuildGameOverScreen);
    PopUpTransition::RegisterTemplate();
}
