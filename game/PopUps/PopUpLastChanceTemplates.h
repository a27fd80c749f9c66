#pragma once

// Registers the templates of the failure offers and the respawn fade (last chance after a flip,
// out of fuel, respawn transition). Called once by the main scene's registration.
class PopUpLastChanceTemplates
{
public:
    PopUpLastChanceTemplates() = delete;

    static void Register();
};
