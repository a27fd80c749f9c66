/*
 * Listens for cosmetic unlocks from creation to destruction and passes on to ItemPurchased those
 * that the customisation manager knows as progress rewards.
 */
#include "game/Customisation/ProjectObjectCustomisationHandler.h"

#include "game/Customisation/ObjectCustomisationManager.h"
#include "gameplay/Cosmetics/UnlockManager.h"

void ProjectObjectCustomisationHandler::OnCreated()
{
    // The handler keeps no state, so the static function needs no handle back to it.
    m_cosmeticUnlocked = QVGameplay::UnlockManager::CosmeticUnlocked.Connect(&UnlockManager_CosmeticUnlocked);
}

void ProjectObjectCustomisationHandler::OnDestroyed()
{
    m_cosmeticUnlocked.Disconnect();
}

void ProjectObjectCustomisationHandler::UnlockManager_CosmeticUnlocked(const std::string& clientID)
{
    ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    const ObjectCustomisationManager::ItemData item = manager->FindItem(clientID);
    // The item is tested first, so an id that the catalogue lacks never reaches IsProgressReward.
    if (item && manager->IsProgressReward(item))
    {
        manager->ItemPurchased(item, ObjectCustomisationManager::UnlockType::PROGRESSION);
    }
}
