/*
 * Turns a press on a closed chest into one opening: the chest draws its content from the pop-up,
 * starts the matching animation, shows the coins or the cosmetic and reports back. An opening
 * makes two reports, OpenBox during the press and OpenAnimFinished when the animation ends, or
 * straight after OpenBox when none could start. The pop-up needs both to know that the screen is
 * resolved.
 */
#include "gameplay/PrizeBox/PrizeBoxCell.h"

#include <optional>
#include <string>

#include "core/UI/PopUpBase.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "gameplay/PrizeBox/PopUpPrizeBox.h"
#include "gameplay/PrizeBox/PrizeBoxSounds.h"

namespace QVGameplay
{

void PrizeBoxCell::SetFields(const Fields& fields)
{
    m_anim = fields.anim;
    m_prizeAmount = fields.prizeAmount;
    m_prizeImage = fields.prizeImage;
}

void PrizeBoxCell::OnPress()
{
    PopUpPrizeBox* parent = m_parent.Get();
    if (m_isOpen || parent == nullptr || !parent->CanOpenMore())
    {
        return;
    }
    // Marked open before the draw, so a further press stops at the check above and one chest never
    // takes two contents.
    m_isOpen = true;
    m_prizeValue = parent->GetNextUnlockValue();
    if (m_prizeValue == TOP_PRIZE)
    {
        OpenOnTopPrize(*parent);
    }
    else
    {
        OpenOnCoins(*parent);
    }
}

void PrizeBoxCell::OpenOnTopPrize(PopUpPrizeBox& parent)
{
    // With no cosmetic left to offer, the chest still opens with the top prize animation and
    // sound, but shows no picture, announces nothing and adds no coins.
    const std::optional<CosmeticData> prize = parent.GetBestUnlock();
    if (prize)
    {
        parent.SetUnlockID(prize->clientID);
    }
    const bool playing = PlayOpening(parent, ANIM_PRIZECHESTCELL_TOPPRIZEOPEN);
    if (Platform::Image* image = m_prizeImage.Get(); image != nullptr && prize)
    {
        image->SetSprite(prize->displayImage);
        image->Owner().SetActive(true);
    }
    if (prize)
    {
        // The item is only announced here; collecting the visit unlocks it.
        if (auto* announce =
                QVCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE_PATH, {}))
        {
            announce->Config(*prize, {}, true, false);
        }
    }
    PrizeBoxSounds::Play(PrizeBoxSounds::Sound::TopReward);
    parent.OpenBox();
    if (!playing)
    {
        // No animation to wait for: the opening is over at once, or the visit would never resolve.
        parent.OpenAnimFinished();
    }
}

void PrizeBoxCell::OpenOnCoins(PopUpPrizeBox& parent)
{
    const bool playing = PlayOpening(parent, ANIM_PRIZECHESTCELL_CHESTOPEN);
    if (Platform::TextLabel* label = m_prizeAmount.Get())
    {
        label->SetText(std::to_string(m_prizeValue));
        label->Owner().SetActive(true);
    }
    // The coins count from the press, not from the end of the animation.
    parent.AddToPrizeMoney(m_prizeValue);
    PrizeBoxSounds::Play(PrizeBoxSounds::Sound::Coins);
    parent.OpenBox();
    if (!playing)
    {
        parent.OpenAnimFinished();
    }
}

bool PrizeBoxCell::PlayOpening(PopUpPrizeBox& parent, const char* state)
{
    QVCore::UI::UIAnimator* anim = m_anim.Get();
    // The animation can outlast the pop-up, so the callback holds a Ref and checks it instead of
    // capturing the reference.
    const Platform::Ref<PopUpPrizeBox> owner(&parent);
    return anim != nullptr && anim->PlayAnimation(state, [owner] {
        if (PopUpPrizeBox* live = owner.Get())
        {
            live->OpenAnimFinished();
        }
    });
}

void PrizeBoxCell::Wiggle()
{
    QVCore::UI::UIAnimator* anim = m_anim.Get();
    if (m_isOpen || anim == nullptr)
    {
        return;
    }
    const Platform::Ref<PrizeBoxCell> self(this);
    anim->PlayAnimation(ANIM_PRIZECHESTCELL_IDLESHAKE, [self] {
        PrizeBoxCell* live = self.Get();
        // The chest may have been opened during the shake; going back to the default state would
        // then replace its opening animation.
        if (live != nullptr && !live->m_isOpen)
        {
            if (QVCore::UI::UIAnimator* again = live->m_anim.Get())
            {
                again->PlayAnimation(ANIM_PRIZECHESTCELL_DEFAULT);
            }
        }
    });
}

}
