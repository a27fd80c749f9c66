#pragma once

#include "platform/engine/Event.h"

namespace QVCore::UI
{
class PopUpBase;
}

namespace QVCore::Events
{

// The framework's app-wide broadcast events. Publishers and subscribers know only this class.
// Subscribers add and remove themselves on the events directly (`CoreEvents::PopupShown.Add(this, ...)`)
// and must remove themselves before they are destroyed. Every publisher of this system raises on the
// main thread; adding and removing are safe from any thread.
//
// A pop-up passed to a handler is borrowed for the duration of the call only; handlers must not keep
// the pointer.
class CoreEvents
{
public:
    CoreEvents() = delete;

    static constinit inline Platform::Event<> SystemBackPressed;
    static constinit inline Platform::Event<UI::PopUpBase*> PopupShown;
    static constinit inline Platform::Event<UI::PopUpBase*> PopupClosed;
    // The flag is true when the app goes to the background and false when it comes back.
    static constinit inline Platform::Event<bool> highPriorityOnApplicationPause;
    static constinit inline Platform::Event<bool> lowPriorityOnApplicationPause;
    static constinit inline Platform::Event<> highPriorityOnApplicationQuit;
    static constinit inline Platform::Event<> lowPriorityOnApplicationQuit;
    static constinit inline Platform::Event<> newPlayRecorded;

    static void SendSystemBackPressedEvent();
    static void SendPopupShownEvent(UI::PopUpBase* popUp);
    static void SendPopupClosedEvent(UI::PopUpBase* popUp);
    static void SendHighPriorityOnApplicationPauseEvent(bool paused);
    static void SendLowPriorityOnApplicationPauseEvent(bool paused);
    static void SendHighPriorityOnApplicationQuitEvent();
    static void SendLowPriorityOnApplicationQuitEvent();
    static void SendNewPlayRecordedEvent();
};

}
