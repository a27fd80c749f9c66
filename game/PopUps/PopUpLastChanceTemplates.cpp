#include "game/PopUps/PopUpLastChanceTemplates.h"

#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/PopUps/PopUpRespawnTransition.h"
#include "vehicle/Fuel/FuelSystem.h"

void PopUpLastChanceTemplates::Register()
{
    PopUpLastChance::RegisterTemplate();
    // The fuel system opens the offer by its own path; both reach the same template.
    PopUpOutOfFuel::RegisterTemplate(FuelSystem::OUT_OF_FUEL_POPUP_PATH);
    PopUpRespawnTransition::RegisterTemplate();
}
