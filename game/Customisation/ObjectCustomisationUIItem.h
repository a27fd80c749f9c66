#pragma once

#include <memory>
#include <string>

#include "core/UI/UIAnimator.h"
#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// One item button of the customisation screen: shows the item's price or video badge, its locked
// state and one animator state, refreshed on every money change and equip change while enabled;
// a press equips an unlocked item, buys a priced one, or plays the video of a video reward. A
// locked accessory can be neither bought nor won here. Main thread only.
class ObjectCustomisationUIItem : public Platform::Component
{
public:
    static constexpr const char* ANIM_EQUIPPED = "Equipped";
    static constexpr const char* ANIM_EQUIP = "Equip";
    static constexpr const char* ANIM_LOCKED = "Locked";
    static constexpr const char* ANIM_PURCHASE = "Purchase";
    static constexpr const char* ANIM_RV_LOCKED = "RVLocked";
    static constexpr const char* ANIM_CANT_AFFORD = "CantAfford";
    static constexpr const char* ANIM_LOCKED_NO_PRICE = "LockedNoPrice";
    static constexpr const char* ANIM_PROGRESS_REWARD = "ProgressReward";
    // The rewarded-advert location of an item unlock.
    static constexpr const char* UNLOCK_ITEM_LOCATION = "unlock_item";

    struct Parts
    {
        Platform::Image* icon = nullptr;
        Platform::Image* lockedImage = nullptr;
        Platform::TextLabel* price = nullptr;
        Platform::Button* mainButton = nullptr;
        Platform::Button* videoRewardButton = nullptr;
        QVCore::UI::UIAnimator* animator = nullptr;
    };
    // Template data.
    void SetParts(const Parts& parts);

    void Config(std::shared_ptr<const ObjectCustomisationItemData> data);
    void UpdateButton();
    void OnButtonPressed();
    void AdSuccess();

    const std::string& ClientId() const { return m_clientId; }
    // The animator state the last update chose.
    const std::string& State() const { return m_state; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Platform::Ref<Platform::Image> m_icon;
    Platform::Ref<Platform::Image> m_lockedImage;
    Platform::Ref<Platform::TextLabel> m_price;
    Platform::Ref<Platform::Button> m_mainButton;
    Platform::Ref<Platform::Button> m_videoRewardButton;
    Platform::Ref<QVCore::UI::UIAnimator> m_animator;
    std::shared_ptr<const ObjectCustomisationItemData> m_data;
    std::string m_clientId;
    ObjectCustomisationCategory m_upgradeCategory = ObjectCustomisationCategory::BODIES;
    std::string m_state;
    Platform::EventConnection m_moneyChanged;
    Platform::EventConnection m_itemEquipped;
};
