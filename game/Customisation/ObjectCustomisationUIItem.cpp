/*
 * Drives one item button from its catalogue data and the customisation manager's current state.
 * Config binds the data, and UpdateButton works out every visible part again from scratch, so
 * money events, equip events and presses can all end in that one call. A press toggles an owned
 * item, pays through the bank or starts a reward video, and both ways of unlocking finish in the
 * manager's ItemPurchased. Config and OnEnabled may come in either order, since each refreshes the
 * button once data is present.
 */
#include "game/Customisation/ObjectCustomisationUIItem.h"

#include <algorithm>
#include <vector>

#include "core/Quorvin.h"
#include "core/UI/UIAnimator.h"
#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "gameplay/Bank/SimpleBank.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace
{

// Switches the part's whole object and not just the component, and skips a part that was not
// supplied or no longer exists.
void SetShown(Platform::Component* part, bool shown)
{
    if (part != nullptr)
    {
        part->Owner().SetActive(shown);
    }
}

}

void ObjectCustomisationUIItem::SetParts(const Parts& parts)
{
    m_icon = parts.icon;
    m_lockedImage = parts.lockedImage;
    m_price = parts.price;
    m_mainButton = parts.mainButton;
    m_videoRewardButton = parts.videoRewardButton;
    m_animator = parts.animator;
}

void ObjectCustomisationUIItem::Config(std::shared_ptr<const ObjectCustomisationItemData> data)
{
    m_data = std::move(data);
    // Null data leaves the old id and category in place, but UpdateButton and OnButtonPressed both
    // return early while m_data is null.
    if (!m_data)
    {
        return;
    }
    m_clientId = m_data->clientID;
    m_upgradeCategory = m_data->category;
    if (Platform::TextLabel* price = m_price.Get())
    {
        price->SetText("$" + std::to_string(m_data->price));
    }
    UpdateButton();
}

void ObjectCustomisationUIItem::OnEnabled()
{
    Platform::Ref<ObjectCustomisationUIItem> self(this);
    // Both events share this closure; it holds a Ref, so an event that arrives after the item has
    // gone is ignored.
    auto refresh = [self] {
        if (ObjectCustomisationUIItem* item = self.Get())
        {
            item->UpdateButton();
        }
    };
    m_moneyChanged = QVGameplay::SimpleBank::MoneyValueChanged.Connect([refresh](std::int64_t) { refresh(); });
    // Equipping another item can take the equipped state away from this one, so every equip event
    // refreshes it, whichever item it names.
    m_itemEquipped = ObjectCustomisationEvents::ItemEquipped.Connect([refresh](const auto&) { refresh(); });
    if (!m_data)
    {
        return;
    }
    UpdateButton();
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    // Counts one offer each time a still locked video item is enabled with its data already set;
    // refreshes do not count again.
    if (manager != nullptr && m_data->isRewardVideo && !manager->HasUnlocked(m_upgradeCategory, m_clientId))
    {
        Quorvin::IncreaseRewardAdOfferedCount();
    }
}

void ObjectCustomisationUIItem::OnDisabled()
{
    // Events missed while disabled do no harm, because OnEnabled refreshes the button when it
    // returns.
    m_moneyChanged.Disconnect();
    m_itemEquipped.Disconnect();
}

void ObjectCustomisationUIItem::UpdateButton()
{
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (!m_data || manager == nullptr)
    {
        return;
    }
    const bool unlocked = manager->HasUnlocked(m_upgradeCategory, m_clientId);
    const bool video = m_data->isRewardVideo;
    const bool affordable = manager->CanAfford(m_clientId);
    const std::vector<std::string> equippedIds = manager->GetEquippedItems(m_upgradeCategory);
    const bool equipped = std::find(equippedIds.begin(), equippedIds.end(), m_clientId) != equippedIds.end();
    const bool multi = manager->IsItemMultiEquip(m_data);
    const bool progress = manager->IsProgressReward(m_data);

    if (Platform::Button* button = m_mainButton.Get())
    {
        // An unlocked item stays pressable whatever the balance, since a press then toggles it. A
        // locked item that is neither affordable nor multi-equip cannot be pressed.
        button->SetInteractable(unlocked || affordable || multi);
    }
    SetShown(m_videoRewardButton.Get(), video && !unlocked);
    SetShown(m_price.Get(), !video && !unlocked);
    SetShown(m_lockedImage.Get(), !unlocked);

    // The order of the tests decides the state. A locked accessory shows LockedNoPrice even if it
    // is also a progress reward, and a progress reward shows its own state even if it is
    // unaffordable. A locked, affordable item of neither kind shows RVLocked if it is a video item
    // and Purchase if not.
    if (unlocked)
    {
        m_state = equipped ? ANIM_EQUIPPED : ANIM_EQUIP;
    }
    else if (m_upgradeCategory == ObjectCustomisationCategory::ACCESSORIES)
    {
        m_state = ANIM_LOCKED_NO_PRICE;
    }
    else if (progress)
    {
        m_state = ANIM_PROGRESS_REWARD;
    }
    else if (!affordable)
    {
        m_state = ANIM_CANT_AFFORD;
    }
    else
    {
        m_state = video ? ANIM_RV_LOCKED : ANIM_PURCHASE;
    }
    // The state is stored even when there is no animator, so State() still reports the choice.
    if (QVCore::UI::UIAnimator* animator = m_animator.Get())
    {
        animator->PlayAnimation(m_state);
    }
}

void ObjectCustomisationUIItem::OnButtonPressed()
{
    ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (!m_data || manager == nullptr)
    {
        return;
    }
    // Ownership is tested first, so pressing an owned item never charges for it or plays a video.
    if (manager->HasUnlocked(m_upgradeCategory, m_clientId))
    {
        manager->ToggleEquipped(m_data);
    }
    else if (m_upgradeCategory == ObjectCustomisationCategory::ACCESSORIES)
    {
        // Accessories come from the progress-reward flow only.
    }
    else if (m_data->isRewardVideo)
    {
        // A video that finishes after the screen has closed still earns its item.
        Platform::Ref<ObjectCustomisationUIItem> self(this);
        // The callback runs after this method has returned, so it holds its own shared pointer to
        // the data, which keeps the item's entry alive even if the button is destroyed.
        Quorvin::ShowRewardAd(UNLOCK_ITEM_LOCATION, [self, data = m_data] {
            if (ObjectCustomisationUIItem* item = self.Get())
            {
                item->AdSuccess();
            }
            else if (ObjectCustomisationManager* live = ObjectCustomisationManager::Instance())
            {
                live->ItemPurchased(data, ObjectCustomisationManager::UnlockType::REWARD);
            }
        });
        // Nothing has changed yet, so there is no refresh here; AdSuccess does it once the reward
        // arrives.
        return;
    }
    else if (QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance();
             bank != nullptr && bank->Purchase(manager->GetPrice(m_clientId)))
    {
        // Reached only when the bank exists and Purchase returned true, so a refused payment
        // unlocks nothing.
        manager->ItemPurchased(m_data, ObjectCustomisationManager::UnlockType::CURRENCY);
    }
    UpdateButton();
}

void ObjectCustomisationUIItem::AdSuccess()
{
    // The manager is looked up again because the video may end long after the press that started
    // it.
    if (ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance(); manager != nullptr && m_data)
    {
        manager->ItemPurchased(m_data, ObjectCustomisationManager::UnlockType::REWARD);
    }
    UpdateButton();
}
