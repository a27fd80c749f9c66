#pragma once

#include "monetisation/XPromo/BaseTimerCount.h"

namespace QVXPromo::UI
{

// The close button's count-down: a press of the button sends `SendExitButtonPressedEvent`.
class CloseCounterController : public BaseTimerCount
{
public:
    void OnStart() override;
    void OnClickExit();
};

}
