#pragma once

#include "platform/engine/Event.h"

#include <cstdint>
#include <functional>

namespace QVCore::Events
{

// Pop-up count changes raised by the pop-up base on the main thread. The argument is the number
// of pop-ups open after the change.
class UIEvents
{
public:
    using BasicEvent = std::function<void()>;
    using BasicEvent1ArgInt = std::function<void(std::int32_t)>;

    UIEvents() = delete;

    static constinit inline Platform::Event<std::int32_t> PopUpShown;
    static constinit inline Platform::Event<std::int32_t> PopUpClosed;

    static void SendPopUpShownEvent(std::int32_t openPopUps) { PopUpShown.Send(openPopUps); }
    static void SendPopUpClosedEvent(std::int32_t openPopUps) { PopUpClosed.Send(openPopUps); }
};

}
