/*
 * Builds and runs the prize box pop-up, where keys are spent to open cells. `RegisterTemplate`
 * registers the builders for the pop-up, its cells and its keys; `Config` then fills the grids.
 * Each `OpenBox` spends a key, and `GetNextUnlockValue` deals out the prizes in order. When the
 * keys run out, the pop-up offers a reward video for a fresh set or, once the video limit is
 * reached, closes after a delay. Winnings are paid out in `OnClosePrizePopUpPressed`, and
 * `HandleDestroyed` reports the result.
 */
#include "gameplay/PrizeBox/PopUpPrizeBox.h"

#include <utility>

#include "core/Analytics/AnalyticsParam.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "core/Utils/ListExtensions.h"
#include "core/Zazoruze.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/PrizeBox/PrizeBoxCell.h"
#include "gameplay/PrizeBox/PrizeBoxKeyCell.h"
#include "gameplay/PrizeBox/PrizeManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectangleTransform.h"

namespace QVGameplay
{

namespace
{

using Kit = QVCore::UI::UITemplateKit;

constexpr glm::vec2 PANEL_SIZE{980.0f, 1600.0f};
constexpr glm::vec2 CELL_SIZE{240.0f, 240.0f};
constexpr float CELL_SPACING = 280.0f;
constexpr glm::vec2 KEY_SIZE{120.0f, 120.0f};
constexpr float KEY_SPACING = 160.0f;
constexpr glm::vec2 BUTTON_SIZE{420.0f, 140.0f};
constexpr Platform::Colour CHEST_COLOUR{0.55f, 0.34f, 0.16f, 1.0f};
constexpr Platform::Colour KEY_COLOUR{0.98f, 0.82f, 0.25f, 1.0f};

// Clip lengths in seconds; the first state of each list is the animator's default.
constexpr float CHEST_DEFAULT_SECONDS = 0.5f;
constexpr float CHEST_SHAKE_SECONDS = 0.6f;
constexpr float CHEST_OPEN_SECONDS = 0.5f;
constexpr float CHEST_TOP_PRIZE_SECONDS = 1.0f;
constexpr float KEY_LOCKED_SECONDS = 0.3f;
constexpr float KEY_AWARDED_SECONDS = 0.6f;
constexpr float KEY_UNLOCKED_SECONDS = 0.3f;
constexpr float MORE_KEYS_IDLE_SECONDS = 0.5f;
constexpr float MORE_KEYS_INTRO_SECONDS = 0.4f;

// Builds one chest: the root's image is both the picture and the button's target graphic, and the
// prize image and amount are children laid over it.
void BuildCell(Platform::SceneObject& root)
{
    Platform::RectangleTransform::Ensure(root).SetSizeDelta(CELL_SIZE);
    auto* chest = root.AddComponent<Platform::Image>();
    chest->SetColour(CHEST_COLOUR);
    auto* cell = root.AddComponent<PrizeBoxCell>();
    auto* button = root.AddComponent<Platform::Button>();
    button->SetTargetGraphic(chest);
    // The click handler holds a reference and checks it on each press, so a press that arrives
    // after the cell has gone does nothing.
    const Platform::Ref<PrizeBoxCell> target(cell);
    button->OnClick().Add(button, [target] {
        if (PrizeBoxCell* live = target.Get())
        {
            live->OnPress();
        }
    });
    // States and lengths are matched by position, so both lists must be changed together and keep
    // the same order.
    QVCore::UI::UIAnimator* anim =
        Kit::AddAnimator(root,
                         {PrizeBoxCell::ANIM_PRIZECHESTCELL_DEFAULT, PrizeBoxCell::ANIM_PRIZECHESTCELL_IDLESHAKE,
                          PrizeBoxCell::ANIM_PRIZECHESTCELL_CHESTOPEN, PrizeBoxCell::ANIM_PRIZECHESTCELL_TOPPRIZEOPEN},
                         {CHEST_DEFAULT_SECONDS, CHEST_SHAKE_SECONDS, CHEST_OPEN_SECONDS, CHEST_TOP_PRIZE_SECONDS});
    Platform::Image* prizeImage = Kit::MakeImage(root, "PrizeImage", {0.0f, 0.0f}, {180.0f, 180.0f});
    // The prize image and the amount start hidden, so a closed chest does not give its content
    // away.
    prizeImage->Owner().SetActive(false);
    Platform::TextLabel* amount = Kit::MakeLabel(root, "PrizeAmount", {0.0f, 0.0f}, CELL_SIZE, "");
    amount->Owner().SetActive(false);
    cell->SetFields({.anim = anim, .prizeAmount = amount, .prizeImage = prizeImage});
}

void BuildKey(Platform::SceneObject& root)
{
    Platform::RectangleTransform::Ensure(root).SetSizeDelta(KEY_SIZE);
    auto* image = root.AddComponent<Platform::Image>();
    image->SetColour(KEY_COLOUR);
    // Keys are only an indicator; they take no part in hit testing and so cannot block a press
    // meant for something else.
    image->SetRaycastTarget(false);
    auto* key = root.AddComponent<PrizeBoxKeyCell>();
    key->SetAnimator(
        Kit::AddAnimator(root,
                         {PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYLOCKED, PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED,
                          PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYUNLOCKED},
                         {KEY_LOCKED_SECONDS, KEY_AWARDED_SECONDS, KEY_UNLOCKED_SECONDS}));
}

void LookUpText(Platform::SceneObject& labelObject, std::string_view key)
{
    labelObject.AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(key));
}

// Assembles the pop-up and hands the parts that change at run time to `SetFields`. Both buttons
// start with empty labels, whose texts are attached afterwards through localisation keys.
void Build(Platform::SceneObject& root)
{
    using Keys = QVLocalisation::Localisation::LocalisationKeys;
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<PopUpPrizeBox>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
    LookUpText(Kit::MakeLabel(panel, "PrizeBoxTitle", {0.0f, 740.0f}, {900.0f, 100.0f}, "")->Owner(),
               Keys::PrizeBox_Title);
    Platform::Image* best = Kit::MakeImage(panel, PopUpPrizeBox::BEST_UNLOCK_IMAGE, {0.0f, 620.0f}, {160.0f, 160.0f});
    Platform::SceneObject* cellGrid = Platform::SceneObject::Create("PrizeBoxCellGrid", &panel);
    Platform::RectangleTransform::Ensure(*cellGrid).SetAnchoredPosition({0.0f, 400.0f});
    Platform::SceneObject* keyGrid = Platform::SceneObject::Create("PrizeBoxKeyGrid", &panel);
    Platform::RectangleTransform::Ensure(*keyGrid).SetAnchoredPosition({0.0f, -360.0f});

    const Platform::Ref<PopUpPrizeBox> target(popUp);
    Platform::Button* moreKeys =
        Kit::MakeButton(panel, PopUpPrizeBox::MORE_KEYS_BUTTON, {0.0f, -520.0f}, BUTTON_SIZE, "", [target] {
            if (PopUpPrizeBox* live = target.Get())
            {
                live->OnMoreKeysPressed();
            }
        });
    // "Idle" comes first and is therefore the default state; the intro plays only when
    // `DelayedFlow` asks for it.
    QVCore::UI::UIAnimator* moreKeysAnim =
        Kit::AddAnimator(moreKeys->Owner(), {"Idle", PopUpPrizeBox::ANIM_DOUBLEBUTTON_INTRO},
                         {MORE_KEYS_IDLE_SECONDS, MORE_KEYS_INTRO_SECONDS});
    Platform::Button* close =
        Kit::MakeButton(panel, PopUpPrizeBox::CLOSE_BUTTON, {0.0f, -680.0f}, BUTTON_SIZE, "", [target] {
            if (PopUpPrizeBox* live = target.Get())
            {
                live->OnClosePrizePopUpPressed();
            }
        });
    // Relies on the button's label being its first child; a child placed before it would receive
    // the text lookup instead.
    LookUpText(*moreKeys->Owner().Child(0), Keys::PrizeBox_MoreKeys);
    LookUpText(*close->Owner().Child(0), Keys::PrizeBox_Collect);
    auto fallback = std::make_shared<Platform::Sprite>();
    fallback->name = PopUpPrizeBox::FALLBACK_SPRITE;
    // The cell and key entries are not named here, so they keep the defaults that `Fields` gives
    // them, and `Config` instantiates from those.
    popUp->SetFields({.cellGrid = cellGrid,
                      .keyGrid = keyGrid,
                      .moreKeys = &moreKeys->Owner(),
                      .moreKeysAnim = moreKeysAnim,
                      .closeButton = &close->Owner(),
                      .bestUnlock = best,
                      .bestFallback = std::move(fallback)});
}

// Lays the instance out as element `index` of a centred grid of `columns` columns.
void PlaceInGrid(Platform::SceneObject& instance, int index, int columns, float spacing)
{
    // Index 5 in three columns with spacing 280 is column 2, row 1. Half the column span is 1, so
    // it sits at (280, -280). Rows grow downwards from the grid's origin, and only the columns are
    // centred.
    const int column = index % columns;
    const int row = index / columns;
    const float half = static_cast<float>(columns - 1) / 2.0f;
    Platform::RectangleTransform::Ensure(instance).SetAnchoredPosition(
        {(static_cast<float>(column) - half) * spacing, -static_cast<float>(row) * spacing});
}

}

// Must run before anything is instantiated from these three paths.
void PopUpPrizeBox::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
    Platform::Resources::RegisterTemplate(CELL_TEMPLATE_PATH, BuildCell);
    Platform::Resources::RegisterTemplate(KEY_TEMPLATE_PATH, BuildKey);
}

void PopUpPrizeBox::SetFields(const Fields& fields)
{
    m_cell = fields.cell;
    m_key = fields.key;
    m_cellGrid = fields.cellGrid;
    m_keyGrid = fields.keyGrid;
    m_moreKeys = fields.moreKeys;
    m_moreKeysAnim = fields.moreKeysAnim;
    m_closeButton = fields.closeButton;
    m_bestUnlock = fields.bestUnlock;
    m_bestFallback = fields.bestFallback;
}

void PopUpPrizeBox::SendPopUpClosed(bool cosmeticUnlocked, std::int64_t amountEarned)
{
    if (PopUpClosed.HasHandlers())
    {
        PopUpClosed.Send(cosmeticUnlocked, amountEarned);
    }
}

// Needs the fields to be set first, as it reads the templates and grids from them. Both buttons
// are hidden until the keys are spent, and `unlocks` is copied to serve later draws.
void PopUpPrizeBox::Config(const std::array<std::int32_t, NUMBER_OF_CELLS>& unlocks)
{
    Show(m_moreKeys, false);
    Show(m_closeButton, false);
    m_cells.clear();
    m_keys.clear();
    m_unlocks = unlocks;

    if (Platform::Image* best = m_bestUnlock.Get())
    {
        const std::optional<CosmeticData> next = GetBestUnlock();
        // When no cosmetic is left to win, the fallback sprite takes the place of the next one's
        // picture.
        best->SetSprite(next ? next->displayImage : m_bestFallback);
    }

    Platform::SceneObject* cellGrid = m_cellGrid.Get();
    Platform::SceneObject* keyGrid = m_keyGrid.Get();
    // A missing grid makes the loop end at once, leaving the pop-up without cells instead of
    // failing.
    for (int i = 0; i < NUMBER_OF_CELLS && cellGrid != nullptr; ++i)
    {
        Platform::SceneObject* instance = Platform::Resources::Instantiate(m_cell, cellGrid);
        auto* cell = instance != nullptr ? instance->GetComponent<PrizeBoxCell>() : nullptr;
        // A cell that could not be made is left out of `m_cells`, while the others keep the name
        // and grid place of their own index.
        if (cell == nullptr)
        {
            continue;
        }
        instance->SetName(std::string(CELL_NAME) + std::to_string(i));
        PlaceInGrid(*instance, i, 3, CELL_SPACING);
        cell->Config(*this);
        m_cells.emplace_back(cell);
    }
    for (int i = 0; i < NUMBER_OF_KEYS && keyGrid != nullptr; ++i)
    {
        Platform::SceneObject* instance = Platform::Resources::Instantiate(m_key, keyGrid);
        auto* key = instance != nullptr ? instance->GetComponent<PrizeBoxKeyCell>() : nullptr;
        if (key == nullptr)
        {
            continue;
        }
        instance->SetName(std::string(KEY_NAME) + std::to_string(i));
        // With as many columns as keys, all keys fall in row 0 and form one centred line.
        PlaceInGrid(*instance, i, NUMBER_OF_KEYS, KEY_SPACING);
        m_keys.emplace_back(key);
    }
    // Spending walks the list from its end; a template that made fewer keys gives fewer openings.
    m_keyIndex = static_cast<std::int32_t>(m_keys.size()) - 1;

    s_isShowing = true;
    StartRoutine(WiggleLoop());
}

// Has no end of its own; `StopAllRoutines` in `HandleDestroyed` ends it. The wait comes first, so
// the first wiggle happens one full interval after `Config`.
Platform::Routine PopUpPrizeBox::WiggleLoop()
{
    for (;;)
    {
        co_await Platform::WaitSeconds{TIME_BETWEEN_WIGGLES};
        if (PrizeBoxCell* cell = QVCore::Utils::ListExtensions::GetRandom(m_cells).Get())
        {
            cell->Wiggle();
        }
    }
}

// Each call uses up one prize slot, so call it exactly once per opened cell. Once all slots are
// used it returns 0, which also keeps the index inside the table.
std::int32_t PopUpPrizeBox::GetNextUnlockValue()
{
    if (m_unlockIndex >= NUMBER_OF_CELLS)
    {
        return 0;
    }
    PrizeManager& prizes = *PrizeManager::Instance();
    const std::int32_t scheduled = prizes.GetCosmeticUnlockIndex();
    const bool all = CosmeticManager::Instance()->HasUnlockedAllItemsInCosmeticOrder();
    const std::int32_t withoutCosmetic = Quorvin::GetInt(PrizeManager::VISITS_NO_COSMETIC, 0);
    const std::int32_t forceAfter = prizes.ForceCosmeticAfterX();
    const bool best = GetBestUnlock().has_value();
    const bool forced = withoutCosmetic >= forceAfter;
    // The top prize replaces the table value of its slot. With a scheduled index of 4 and nothing
    // forced, the first four calls return table entries 0 to 3, the fifth the top prize and the
    // sixth entry 5. If enough visits have passed without a cosmetic, the first call already
    // returns it.
    if (best && !all && !m_forceCosmeticApplied && (m_unlockIndex == scheduled || forced))
    {
        if (forced)
        {
            // The stored visit count does not change until the prizes are collected, so `forced`
            // stays true for the whole visit. This flag stops the following slots, the scheduled
            // one included, from giving the top prize again.
            m_forceCosmeticApplied = true;
        }
        ++m_unlockIndex;
        return PrizeBoxCell::TOP_PRIZE;
    }
    return m_unlocks[static_cast<std::size_t>(m_unlockIndex++)];
}

// Spends keys from the end of the list: with three keys the index goes 2, 1, 0 and then -1.
// Reaching -1 is the signal that this round is over.
void PopUpPrizeBox::OpenBox()
{
    ++m_cellsWaitingToOpenFinish;
    if (m_keyIndex >= 0 && m_keyIndex < static_cast<std::int32_t>(m_keys.size()))
    {
        if (PrizeBoxKeyCell* key = m_keys[static_cast<std::size_t>(m_keyIndex)].Get())
        {
            // The key cell may be gone, yet the index still moves on below, so the number of
            // openings does not depend on it.
            key->UseKey();
        }
    }
    --m_keyIndex;
    if (m_keyIndex >= 0)
    {
        return;
    }
    if (m_numberOfRewardVideosWatched < MAX_REWARD_VIDEOS)
    {
        // Stops an earlier reveal before its handle is overwritten; otherwise it could still show
        // the close button ahead of the new delay.
        m_closeDelay.Stop();
        Show(m_closeButton, false);
        m_closeDelay = StartRoutine(DelayedFlow(GetNoThanksDelayTime()));
    }
    else
    {
        m_closeDelay = StartRoutine(DelayedClose(CLOSE_DELAY));
    }
}

// Holds the offer back until the screen is resolved, so it does not cover a chest that is still
// opening. The offer is counted at the moment it is shown, and the close button follows only after
// the delay.
Platform::Routine PopUpPrizeBox::DelayedFlow(float delaySeconds)
{
    co_await Platform::WaitUntil{[this] { return IsScreenResolved(); }};
    Quorvin::IncreaseRewardAdOfferedCount();
    Show(m_moreKeys, true);
    if (QVCore::UI::UIAnimator* anim = m_moreKeysAnim.Get())
    {
        anim->PlayAnimation(ANIM_DOUBLEBUTTON_INTRO);
    }
    co_await Platform::WaitSeconds{delaySeconds};
    Show(m_closeButton, true);
}

Platform::Routine PopUpPrizeBox::DelayedClose(float delaySeconds)
{
    co_await Platform::WaitUntil{[this] { return IsScreenResolved(); }};
    co_await Platform::WaitSeconds{delaySeconds};
    // Goes through the same handler as the button, so closing by itself pays out in the same way.
    OnClosePrizePopUpPressed();
}

void PopUpPrizeBox::OnMoreKeysPressed()
{
    // One video at a time, only once the keys are spent, and never past the limit.
    if (m_collected || m_videoPending || m_keyIndex >= 0 || m_numberOfRewardVideosWatched >= MAX_REWARD_VIDEOS)
    {
        return;
    }
    const auto settings = PrizeManager::Instance()->AdLocation();
    // Set before the ad is requested, because either callback may run before `ShowRewardAd`
    // returns and must find the flag set in order to clear it.
    m_videoPending = true;
    const Platform::Ref<PopUpPrizeBox> self(this);
    Quorvin::ShowRewardAd(
        settings,
        [self] {
            if (PopUpPrizeBox* live = self.Get())
            {
                live->OnRewardVideoWatched();
            }
        },
        [self] {
            if (PopUpPrizeBox* live = self.Get())
            {
                live->OnRewardVideoFailed();
            }
        });
    // Still pending means that neither callback has run, so the player gets a way out while
    // waiting. If the video has already been credited, the close button was hidden for the new
    // round and must stay hidden.
    if (m_videoPending)
    {
        Show(m_closeButton, true);
    }
}

void PopUpPrizeBox::OnRewardVideoWatched()
{
    m_videoPending = false;
    // The player may have closed the pop-up while the video was pending; the prizes are then
    // already paid, so no new keys are given.
    if (m_collected)
    {
        return;
    }
    ++m_attempts;
    ++m_numberOfRewardVideosWatched;
    // The offer's pending close-button reveal belongs to the phase just left.
    m_closeDelay.Stop();
    Show(m_moreKeys, false);
    Show(m_closeButton, false);
    // Puts the index back on the last key, giving a full new set of openings. The prize slot index
    // is not touched, so the draws go on from where they stopped.
    m_keyIndex = static_cast<std::int32_t>(m_keys.size()) - 1;
    for (const Platform::Ref<PrizeBoxKeyCell>& key : m_keys)
    {
        if (PrizeBoxKeyCell* live = key.Get())
        {
            live->ShowKey();
        }
    }
}

void PopUpPrizeBox::OnRewardVideoFailed()
{
    m_videoPending = false;
    // The offer stays visible and the pending flag is cleared, so the player can either try again
    // or leave.
    Show(m_closeButton, true);
}

// Reached from the close button and from `DelayedClose`. `m_collected` is set before anything is
// paid, so a second call cannot pay the prizes twice.
void PopUpPrizeBox::OnClosePrizePopUpPressed()
{
    if (m_collected || IsClosing())
    {
        return;
    }
    m_collected = true;
    m_closeDelay.Stop();
    // `m_unlockIndex` equals the number of prize slots drawn during this visit.
    Quorvin::IncrementAndSetInt(PrizeManager::PRIZE_BOX_CURRENT_INDEX, {}, m_unlockIndex);
    if (SimpleBank* bank = SimpleBank::Instance())
    {
        bank->AddMoney(static_cast<std::int64_t>(m_prizeMoney), std::string("prize_box"), std::string("collect"));
    }
    // An empty ID means that no cosmetic was won. The visit then adds to the count that
    // `GetNextUnlockValue` compares with its limit; a win sets the count back to 0 and unlocks the
    // item.
    if (m_clientIDOfUnlock.empty())
    {
        Quorvin::IncrementAndSetInt(PrizeManager::VISITS_NO_COSMETIC);
    }
    else
    {
        Quorvin::SetInt(PrizeManager::VISITS_NO_COSMETIC, 0);
        CosmeticManager::Instance()->UnlockItemWithClientID(m_clientIDOfUnlock, true);
    }
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent("prize_screen",
                             std::vector<QVAnalytics::Analytics::Param>{{"attempts", Dynamic(m_attempts)},
                                                                        {"currency_earned", Dynamic(m_prizeMoney)},
                                                                        {"cosmetic_id", Dynamic(m_clientIDOfUnlock)}});
    }
    Quorvin::IncrementAndSetInt(PrizeManager::VISITS);
    // The stored keys are used up by this visit, so the next one starts counting from zero.
    Quorvin::SetInt(PrizeManager::PRIZE_BOX_KEYS, 0);
    Close();
}

std::optional<CosmeticData> PopUpPrizeBox::GetBestUnlock() const
{
    // An empty result has two effects: `Config` shows the fallback picture and
    // `GetNextUnlockValue` never returns the top prize.
    return CosmeticManager::Instance()->GetNextUnlock(true);
}

float PopUpPrizeBox::GetNoThanksDelayTime() const
{
    return PrizeManager::Instance()->GetNoThanksDelayTime();
}

// Sends the closing event while the prize members are still valid and before `s_isShowing` is
// cleared, so handlers that read the flag still see the pop-up as showing. Stopping the routines
// ends the wiggle loop and any pending delay, which use this object.
void PopUpPrizeBox::HandleDestroyed()
{
    SendPopUpClosed(!m_clientIDOfUnlock.empty(), static_cast<std::int64_t>(m_prizeMoney));
    s_isShowing = false;
    PopUpBase::HandleDestroyed();
    StopAllRoutines();
}

// Does nothing when the object is gone or was never set, so callers need no checks of their own.
void PopUpPrizeBox::Show(const Platform::Ref<Platform::SceneObject>& object, bool shown)
{
    if (Platform::SceneObject* live = object.Get())
    {
        live->SetActive(shown);
    }
}

}
