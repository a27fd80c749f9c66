#pragma once

#include "platform/engine/Component.h"

namespace QVUserInterface
{

// A settings button on the game's screens: a press shows the settings pop-up (from its template,
// without a closed callback). Main thread only.
class SettingsButton : public Platform::Component
{
public:
    void OnPress();
};

}
