#include "game/PopUps/PopUpLastChanceTemplates.h"

#include <string_view>

#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/PopUps/PopUpRespawnTransition.h"
#include "vehicle/Fuel/FuelSystem.h"

void PopUpLastChanceTemplates::Register()
{
    PopUpLastChance::RegisterTemplate();
    // The fuel system opens the refill offer by this same path.
    static_assert(std::string_view(FuelSystem::OUT_OF_FUEL_POPUP_PATH) == PopUpOutOfFuel::TEMPLATE_PATH);
    PopUpOutOfFuel::RegisterTemplate();
    PopUpRespawnTransition::RegisterTemplate();
}
