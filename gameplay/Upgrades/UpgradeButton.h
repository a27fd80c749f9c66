#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// The on-screen button of one upgrade ladder of `UpgradeManager`: shows its name, level, benefit
// and price, buys the next level with money from `SimpleBank`, and at times turns into a free offer
// paid by a rewarded video. It drives a hint arrow towards an affordable upgrade and an optional
// input blocker raised while every hint shows. Every balance change redraws it.
//
// The level cap is tested before the bank is asked, so a press at the cap takes no money.
// "Affordable" is the balance against the upgrade's real next price, also on the first start.
// The game tells it when a run starts (`OnGameStarted`). Main thread only.
class UpgradeButton : public Platform::Component
{
public:
    enum class CostType : std::int32_t
    {
        MONEY = 0,
        VIDEO = 1,
    };

    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_VIDEOREWARD = "VideoReward";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr double VFX_PRESS_SPAWN_TIME = 1.0;  // seconds a press effect lives
    static constexpr const char* DEFAULT_COST_FORMAT = "#,##0";

    static constexpr std::string_view UPGRADE_AFFORD_COST = "upgrade_afford_cost";
    static constexpr std::string_view UPGRADE_UNAFFORD_COST = "upgrade_unafford_cost";
    static constexpr std::string_view UPGRADE_PURCHASED = "upgrade_purchased";

    // The designer's fields; set before the first frame. Texts other than the cost, the arrow,
    // the blocker, the animator and the effect template are optional.
    struct Fields
    {
        std::string type;                       // upgrade name, e.g. "engine"
        std::string levelString = "Level {0}";  // placeholder {0}; a localisation key when localised
        Platform::TextLabel* level = nullptr;
        Platform::TextLabel* cost = nullptr;
        Platform::TextLabel* name = nullptr;
        Platform::TextLabel* value = nullptr;
        Platform::Button* button = nullptr;
        Platform::SceneObject* upgradeArrow = nullptr;
        Platform::SceneObject* uiBlocker = nullptr;
        QVCore::UI::UIAnimator* uiAnimator = nullptr;
        std::string onPressVFX;       // template path of the press effect; empty: none
        std::string costValueFormat;  // number format of the price; "#,##0" when empty
    };

    void SetFields(const Fields& fields);

    // The button's press: a video offer plays its video, otherwise a coin purchase.
    void OnPressed();
    // Plays "Press", then the default state.
    void PlayPressAnim();
    // A run started: an offer that does not persist stops counting towards the next one.
    void OnGameStarted();

    CostType GetCostType() const { return m_costType; }
    std::int64_t CachedCost() const { return m_upgradeCost; }

    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    bool Affordable() const;
    void UpdateUI();
    void UpdateHint(bool affordable);
    void EnableUpgradeHint(bool enable);
    void SetMaxLevelVisual();
    void SetToDefaultState();
    void TrySetUpVideoReward();
    void OfferVideo();
    void CoinPurchase();
    void VideoPurchase();
    void OnVideoSuccess();
    void SpawnPressEffect();
    void SetInteractable(bool interactable);
    void Play(const char* state, std::function<void()> finished = {});

    std::string m_type;
    std::string m_levelString = "Level {0}";
    Platform::Ref<Platform::TextLabel> m_level;
    Platform::Ref<Platform::TextLabel> m_cost;
    Platform::Ref<Platform::TextLabel> m_name;
    Platform::Ref<Platform::TextLabel> m_value;
    Platform::Ref<Platform::Button> m_button;
    Platform::Ref<Platform::SceneObject> m_FTUEUpgradeArrow;
    Platform::Ref<Platform::SceneObject> m_uiBlocker;
    Platform::Ref<QVCore::UI::UIAnimator> m_uiAnimator;
    std::string m_onPressVFX;
    std::string m_costValueFormat;

    std::int64_t m_upgradeCost = 0;
    CostType m_costType = CostType::MONEY;
    bool m_started = false;
    Platform::EventConnection m_moneyConnection;
};

}
