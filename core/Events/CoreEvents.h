#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QVCore::UI
{
class PopUpBase;
}

namespace QVCore::Events
{

// The framework's app-wide broadcast events. Publishers and subscribers know only this class.
// Subscribers hold a connection (`m_connection = CoreEvents::PopupShown.Connect(...)`), which ends
// the subscription when the subscriber goes; a keyed `Add` must be matched by a `Remove` before the
// subscriber is destroyed. Every publisher of this system raises on the main thread; connecting and
// removing are safe from any thread.
//
// The pop-up of `PopupShown` and `PopupClosed` comes as a checked handle: a handler may keep it, and
// it tests false once the pop-up is destroyed. During `PopupClosed` it still resolves (the pop-up is
// being destroyed, its destruction hook is running).
class CoreEvents
{
public:
    CoreEvents() = delete;

    static constinit inline Platform::Event<> SystemBackPressed;
    static constinit inline Platform::Event<Platform::Ref<UI::PopUpBase>> PopupShown;
    static constinit inline Platform::Event<Platform::Ref<UI::PopUpBase>> PopupClosed;
    // The flag is true when the app goes to the background and false when it comes back.
    static constinit inline Platform::Event<bool> highPriorityOnApplicationPause;
    static constinit inline Platform::Event<bool> lowPriorityOnApplicationPause;
    static constinit inline Platform::Event<> highPriorityOnApplicationQuit;
    static constinit inline Platform::Event<> lowPriorityOnApplicationQuit;
    static constinit inline Platform::Event<> newPlayRecorded;

    static void SendSystemBackPressedEvent();
    static void SendPopupShownEvent(Platform::Ref<UI::PopUpBase> popUp);
    static void SendPopupClosedEvent(Platform::Ref<UI::PopUpBase> popUp);
    static void SendHighPriorityOnApplicationPauseEvent(bool paused);
    static void SendLowPriorityOnApplicationPauseEvent(bool paused);
    static void SendHighPriorityOnApplicationQuitEvent();
    static void SendLowPriorityOnApplicationQuitEvent();
    static void SendNewPlayRecordedEvent();
};

}
