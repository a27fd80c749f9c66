/*
 * Checks the process-wide event lists and their Send functions: handlers run in the order they
 * were added, receive the argument sent, and may remove themselves while the event is being
 * raised. Handlers are added under the address of a local variable, or through a connection
 * object, and mostly write to a shared call log that is compared as a whole. The fixture empties
 * the lists around each case, since a handler left behind would refer to locals and a fixture that
 * no longer exist.
 */
#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "core/GameCore/Events/GameCoreEvents.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/UI/PopUpBase.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using QVCore::Events::CoreEvents;
using QVCore::Events::UIEvents;
using QVGameCore::Events::GameCoreEvents;
using QVGameCore::Events::QVLoadEvents;

// The events are process-wide, so every case starts and ends with empty lists.
class FrameworkEventsTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }

    // An event used by a case in this fixture has to be listed here, otherwise its handlers carry
    // over into the next case.
    static void ClearAll()
    {
        CoreEvents::SystemBackPressed.Clear();
        CoreEvents::PopupShown.Clear();
        CoreEvents::PopupClosed.Clear();
        CoreEvents::highPriorityOnApplicationPause.Clear();
        CoreEvents::lowPriorityOnApplicationPause.Clear();
        CoreEvents::highPriorityOnApplicationQuit.Clear();
        CoreEvents::lowPriorityOnApplicationQuit.Clear();
        CoreEvents::newPlayRecorded.Clear();
        UIEvents::PopUpShown.Clear();
        UIEvents::PopUpClosed.Clear();
        GameCoreEvents::LevelCompleted.Clear();
        QVLoadEvents::LoadScreenClosedEvent.Clear();
    }

    // One log for all handlers of a case: comparing the whole vector checks order, number of calls
    // and arguments together.
    std::vector<std::string> m_calls;
};

class PlainPopUp : public QVCore::UI::PopUpBase
{
};

TEST_F(FrameworkEventsTest, PopupShownCallsBothHandlersInOrderWithThePopUp)
{
    TestSupport::TestApp app;
    auto* popUp = Platform::SceneObject::Create("PopUp")->AddComponent<PlainPopUp>();
    // Just the addresses of these integers matter: each is a distinct key for its handler, and the
    // values are never read.
    int first = 0;
    int second = 0;
    using PopUpRef = Platform::Ref<QVCore::UI::PopUpBase>;
    // A wrong pop-up is logged as "?", so the final comparison also fails when the order is right
    // but the argument is not.
    CoreEvents::PopupShown.Add(&first, [&](PopUpRef p) { m_calls.push_back(p.Get() == popUp ? "first" : "?"); });
    CoreEvents::PopupShown.Add(&second, [&](PopUpRef p) { m_calls.push_back(p.Get() == popUp ? "second" : "?"); });

    CoreEvents::SendPopupShownEvent(PopUpRef(popUp));
    // No handler was added for the closed event, so the log must stay at two entries; a third
    // would mean the two events share a list.
    CoreEvents::SendPopupClosedEvent(PopUpRef(popUp));

    EXPECT_EQ(m_calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FrameworkEventsTest, APopUpKeptFromTheEventTestsFalseOnceItIsDestroyed)
{
    TestSupport::TestApp app;
    Platform::SceneObject* object = Platform::SceneObject::Create("PopUp");
    object->AddComponent<PlainPopUp>();
    Platform::Ref<QVCore::UI::PopUpBase> kept;
    // Connect takes no key and hands back a connection, which is kept in a local so that it is
    // still held when the event is sent.
    Platform::EventConnection connection =
        CoreEvents::PopupShown.Connect([&kept](Platform::Ref<QVCore::UI::PopUpBase> p) { kept = p; });
    CoreEvents::SendPopupShownEvent(object->GetComponent<PlainPopUp>());
    ASSERT_TRUE(kept);
    // `kept` is not assigned again after this. It turns false because the reference follows the
    // life of the component, which goes with its object.
    Platform::DestroyNow(object);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(FrameworkEventsTest, HandlerRemovingItselfLetsTheOthersRunAndIsNotCalledAgain)
{
    int self = 0;
    int other = 0;
    // The removal happens while the list is being run. The first send must still reach the next
    // handler ("self", "other"), and the second finds that one alone ("other").
    CoreEvents::newPlayRecorded.Add(&self, [&] {
        m_calls.push_back("self");
        CoreEvents::newPlayRecorded.Remove(&self);
    });
    CoreEvents::newPlayRecorded.Add(&other, [&] { m_calls.push_back("other"); });

    CoreEvents::SendNewPlayRecordedEvent();
    CoreEvents::SendNewPlayRecordedEvent();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"self", "other", "other"}));
}

TEST_F(FrameworkEventsTest, LoadScreenClosedAfterTheListenerRemovedItselfCallsNothing)
{
    int consent = 0;
    int calls = 0;
    QVLoadEvents::LoadScreenClosedEvent.Add(&consent, [&] {
        ++calls;
        QVLoadEvents::LoadScreenClosedEvent.Remove(&consent);
    });

    QVLoadEvents::SendLoadScreenClosedEvent();
    QVLoadEvents::SendLoadScreenClosedEvent();

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QVLoadEvents::LoadScreenClosedEvent.HasHandlers());
}

TEST_F(FrameworkEventsTest, EachSendRaisesOnlyItsOwnEventWithItsArgument)
{
    // One key serves all eight events, because each event has its own list and the key needs to be
    // unique within that list only.
    int key = 0;
    // The argument is written into the log entry, so true on the high event and false on the low
    // one give "high:1" and "low:0"; swapped events or a lost value would show.
    CoreEvents::highPriorityOnApplicationPause.Add(&key, [&](bool p) { m_calls.push_back(p ? "high:1" : "high:0"); });
    CoreEvents::lowPriorityOnApplicationPause.Add(&key, [&](bool p) { m_calls.push_back(p ? "low:1" : "low:0"); });
    CoreEvents::highPriorityOnApplicationQuit.Add(&key, [&] { m_calls.push_back("highQuit"); });
    CoreEvents::lowPriorityOnApplicationQuit.Add(&key, [&] { m_calls.push_back("lowQuit"); });
    CoreEvents::SystemBackPressed.Add(&key, [&] { m_calls.push_back("back"); });
    UIEvents::PopUpShown.Add(&key, [&](int n) { m_calls.push_back("shown:" + std::to_string(n)); });
    UIEvents::PopUpClosed.Add(&key, [&](int n) { m_calls.push_back("closed:" + std::to_string(n)); });
    GameCoreEvents::LevelCompleted.Add(&key, [&] { m_calls.push_back("level"); });

    CoreEvents::SendHighPriorityOnApplicationPauseEvent(true);
    CoreEvents::SendLowPriorityOnApplicationPauseEvent(false);
    CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    CoreEvents::SendLowPriorityOnApplicationQuitEvent();
    CoreEvents::SendSystemBackPressedEvent();
    UIEvents::SendPopUpShownEvent(2);
    UIEvents::SendPopUpClosedEvent(1);
    GameCoreEvents::SendLevelCompletedEvent();
    // The last two sends have no handlers here: they must be harmless with an empty list and leave
    // the log at eight entries.
    QVLoadEvents::SendLoadScreenClosedEvent();
    CoreEvents::SendNewPlayRecordedEvent();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"high:1", "low:0", "highQuit", "lowQuit", "back", "shown:2",
                                                 "closed:1", "level"}));
}

}
