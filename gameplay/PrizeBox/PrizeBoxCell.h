#pragma once

#include <cstdint>

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

class PopUpPrizeBox;

// One chest of the prize box. A press spends a key of the owning pop-up and opens the chest on
// the coins or the top prize the pop-up draws for that opening; an open chest ignores presses and
// wiggles. Main thread only.
class PrizeBoxCell : public Platform::Component
{
public:
    static constexpr const char* ANIM_PRIZECHESTCELL_IDLESHAKE = "PrizeChestCell-IdleShake";
    static constexpr const char* ANIM_PRIZECHESTCELL_CHESTOPEN = "PrizeChestCell-ChestOpen";
    static constexpr const char* ANIM_PRIZECHESTCELL_DEFAULT = "PrizeChestCell-Default";
    static constexpr const char* ANIM_PRIZECHESTCELL_TOPPRIZEOPEN = "PrizeChestCell-TopPrizeOpen";
    static constexpr std::int32_t TOP_PRIZE = -1;

    struct Fields
    {
        QVCore::UI::UIAnimator* anim = nullptr;
        Platform::TextLabel* prizeAmount = nullptr;
        Platform::Image* prizeImage = nullptr;
    };
    void SetFields(const Fields& fields);

    void Config(PopUpPrizeBox& parent) { m_parent = &parent; }
    void OnPress();
    void Wiggle();

    bool IsOpen() const { return m_isOpen; }
    // The drawn content: coins, or TOP_PRIZE; meaningful once open.
    std::int32_t PrizeValue() const { return m_prizeValue; }

private:
    void OpenOnTopPrize(PopUpPrizeBox& parent);
    void OpenOnCoins(PopUpPrizeBox& parent);
    // Starts the opening animation, whose end the pop-up hears of; false when none could start.
    bool PlayOpening(PopUpPrizeBox& parent, const char* state);

    Platform::Ref<QVCore::UI::UIAnimator> m_anim;
    Platform::Ref<Platform::TextLabel> m_prizeAmount;
    Platform::Ref<Platform::Image> m_prizeImage;
    Platform::Ref<PopUpPrizeBox> m_parent;
    bool m_isOpen = false;
    std::int32_t m_prizeValue = 0;
};

}
