#pragma once

#include "game/PopUps/PopUpTransitionBase.h"

// The short fade around putting the truck back on the path: the opener hands the respawn in as
// the covered callback of `Config`. Its "Intro" and "Outro" run in unscaled time.
class PopUpRespawnTransition : public PopUpTransitionBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpRespawnTransition";
    static constexpr float FADE_SECONDS = 0.2f;

    static void RegisterTemplate();
};
