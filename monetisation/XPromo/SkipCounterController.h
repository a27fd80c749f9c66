#pragma once

#include "monetisation/XPromo/BaseTimerCount.h"

namespace QVXPromo::UI
{

// The skip button's count-down: a press of the button sends `SendSkipButtonPressedEvent`.
class SkipCounterController : public BaseTimerCount
{
public:
    void OnStart() override;
    void OnClickExit();
};

}
