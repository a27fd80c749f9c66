/*
 * Drives a button that steps through cosmetics: each press asks the manager for the next one,
 * equips it and redraws the icon, name and unlock count. m_activeCosmeticID carries the choice
 * into the redraw, so it must be set before UpdateButton.
 */
#include "gameplay/Cosmetics/CosmeticButton.h"

#include "core/Quorvin.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextFormat.h"

namespace QVGameplay
{

void CosmeticButton::SetFields(const Fields& fields)
{
    m_cosmeticIcon = fields.cosmeticIcon;
    m_cosmeticLabel = fields.cosmeticLabel;
    m_unlockNumDisplay = fields.unlockNumDisplay;
    m_displayNextItem = fields.displayNextItem;
}

void CosmeticButton::OnStart()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr)
    {
        // With no manager there is nothing to cycle, so the button hides itself.
        Owner().SetActive(false);
        return;
    }
    m_activeCosmeticID = cosmetics->GetClientIDOfCurrentCosmetic();
    UpdateButton();
    Owner().SetActive(cosmetics->NumberOfUnlocks() > MIN_NUM_UNLOCKS);
}

void CosmeticButton::OnCosmticButtonPressed()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr)
    {
        return;
    }
    m_activeCosmeticID = cosmetics->GetNextCosmeticID();
    cosmetics->EquipCosmetic(m_activeCosmeticID);
    // Redrawn after equipping, because the icon is looked up from the manager's current state.
    UpdateButton();
}

void CosmeticButton::UpdateButton()
{
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr)
    {
        return;
    }
    const CosmeticData& shown = m_displayNextItem ? cosmetics->GetNextCosmetic() : cosmetics->GetEquippedCosmetic();
    if (Platform::Image* icon = m_cosmeticIcon.Get())
    {
        // The display image stands in when a cosmetic has no button image.
        icon->SetSprite(shown.buttonImage ? shown.buttonImage : shown.displayImage);
    }
    if (Platform::TextLabel* label = m_cosmeticLabel.Get())
    {
        label->SetText(Quorvin::GetLocalisedText(cosmetics->GetCosmeticFromClientID(m_activeCosmeticID).localKey));
    }
    if (Platform::TextLabel* count = m_unlockNumDisplay.Get())
    {
        // With 3 unlocks and 9 cosmetics this reads 3/10.
        count->SetText(
            Platform::TextFormat::Format("{0}/{1}", cosmetics->NumberOfUnlocks(), cosmetics->NumberOfCosmetics() + 1));
    }
}

}
