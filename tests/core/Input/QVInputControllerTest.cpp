/*
 * Checks when the input gate lets finger input through to game code and when it holds it back. A
 * probe component reads QVInput every frame and stores what it saw, while the tests queue finger
 * events in the input service, step the rig and compare the stored frames. Pop-ups of a blocking
 * class and adverts close the gate; closing, destroying or finishing them opens it again. The last
 * tests run without the rig's own gate.
 */
#include "core/Input/QVInputController.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Input/QVInput.h"
#include "core/UI/PopUpBase.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "tests/core/UI/PopUpTestRig.h"
#include "tests/core/UI/TestPopUps.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::Input::QVInput;
using QVCore::UI::PopUpBase;

// What game code saw through `QVInput` in each frame: down, held and up of fingers 0 and 1.
class FingerProbe : public Platform::Component
{
public:
    // The defaulted comparison lets whole vectors of frames be compared at once, so an extra or
    // missing frame fails a test as well as a wrong flag.
    struct Seen
    {
        bool down0, held0, up0, down1;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    // Adds one entry per frame, so the length of the vector is also the number of frames stepped
    // since it was last cleared.
    void OnFrame() override
    {
        seen.push_back({QVInput::GetMouseButtonDown(0), QVInput::GetMouseButton(0), QVInput::GetMouseButtonUp(0),
                        QVInput::GetMouseButtonDown(1)});
    }

    std::vector<Seen> seen;
};

// The flags stand in the order down, held and up of finger 0, then down of finger 1. The last is
// false in all four constants, so each comparison also proves that finger 1 did not go down.
constexpr FingerProbe::Seen NOTHING{false, false, false, false};
// In the frame a finger goes down, both down and held are true; in the frame it lifts, only up is
// true.
constexpr FingerProbe::Seen PRESSED{true, true, false, false};
constexpr FingerProbe::Seen HELD{false, true, false, false};
constexpr FingerProbe::Seen RELEASED{false, false, true, false};

// Only the plain template is named as blocking. The gate takes the class of that template's pop-up
// from it, as the tests with other templates show.
PopUpRig::Options GateOptions()
{
    PopUpRig::Options options;
    options.popUpsToStopInput = {PopUpTest::PLAIN_POPUP};
    options.registerTemplates = PopUpTest::RegisterTestPopUps;
    return options;
}

class QVInputControllerTest : public ::testing::Test
{
protected:
    QVInputControllerTest() : m_rig(GateOptions())
    {
        m_probe = Platform::SceneObject::Create("Probe")->AddComponent<FingerProbe>();
    }

    Platform::InputService& Fingers() { return m_rig.App().Service<Platform::InputService>(); }

    // Presses finger 0 for one frame and lifts it in the next; what the probe saw in each.
    std::vector<FingerProbe::Seen> Tap()
    {
        // Dropping earlier frames makes the result exactly two entries, one for the press and one
        // for the lift.
        m_probe->seen.clear();
        Fingers().QueueDown({10.0f, 10.0f});
        m_rig.Step();
        Fingers().QueueUp({10.0f, 10.0f});
        m_rig.Step();
        return m_probe->seen;
    }

    PopUpRig m_rig;
    FingerProbe* m_probe = nullptr;
};

TEST_F(QVInputControllerTest, FingersPassWhileNothingBlocks)
{
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
    // A finger kept down reads as held, not as going down again, in the frames after it went down.
    m_probe->seen.clear();
    Fingers().QueueDown({10.0f, 10.0f});
    // Two frames pass with no new event: the first reads as pressed, the second as held.
    m_rig.Step(2);
    Fingers().QueueUp({10.0f, 10.0f});
    m_rig.Step();
    EXPECT_EQ(m_probe->seen, (std::vector<FingerProbe::Seen>{PRESSED, HELD, RELEASED}));
    m_probe->seen.clear();
    Fingers().QueueDown({10.0f, 10.0f}, 1);
    m_rig.Step();
    EXPECT_TRUE(m_probe->seen.back().down1);
}

TEST_F(QVInputControllerTest, FingersOutsideTheConfiguredCountAnswerFalse)
{
    auto* oneFinger = Platform::SceneObject::Create("Settings")->AddComponent<QVCore::Interface::CoreInputInterface>();
    // Initialising again replaces the settings the rig gave the gate. This component is left at
    // its defaults, with which only finger 0 is answered.
    m_rig.InputController()->Initialise(oneFinger);
    m_probe->seen.clear();
    Fingers().QueueDown({10.0f, 10.0f}, 0);
    Fingers().QueueDown({20.0f, 20.0f}, 1);
    m_rig.Step();
    // Finger 1 really is down in the platform, yet its flag in this entry is false.
    EXPECT_EQ(m_probe->seen, (std::vector<FingerProbe::Seen>{PRESSED}));
    // Valid indexes run from 0 to the count less one, so with one finger both -1 and 1 lie just
    // outside and must answer false.
    EXPECT_FALSE(m_rig.InputController()->GetMouseButton(-1));
    EXPECT_FALSE(m_rig.InputController()->GetMouseButton(1));
}

TEST_F(QVInputControllerTest, BlockingPopUpStopsEveryFingerUntilItCloses)
{
    const Platform::Ref<PopUpTest::TestPopUp> popUp(
        PopUpBase::ShowPopup<PopUpTest::TestPopUp>(PopUpTest::PLAIN_POPUP, {}));
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(m_rig.InputController()->ShowingPopUp());
    // Neither the press nor the lift reaches the probe; a blocked tap is lost and not delivered
    // later.
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{NOTHING, NOTHING}));

    popUp->Close();
    // The pop-up is given a frame to finish closing before the gate is asked again.
    m_rig.Step();
    EXPECT_FALSE(m_rig.InputController()->ShowingPopUp());
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
}

TEST_F(QVInputControllerTest, OnlyPopUpsOfABlockingClassBlock)
{
    ASSERT_NE(PopUpBase::ShowPopup<PopUpTest::ReportingPopUp>(PopUpTest::REPORTING_POPUP, {}), nullptr);
    // A framework information pop-up is open together with the reporting one here, and neither
    // belongs to the blocking class.
    QVCore::Zazoruze::Core()->ShowPopUpInfo({});
    EXPECT_FALSE(m_rig.InputController()->ShowingPopUp());
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));

    // Another template of the blocking class blocks as well.
    ASSERT_NE(PopUpBase::ShowPopup<PopUpTest::TestPopUp>(PopUpTest::ANIMATED_POPUP, {}), nullptr);
    // The animated template was never named in the options. It blocks because its pop-up has the
    // same class as the plain one.
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{NOTHING, NOTHING}));
}

TEST_F(QVInputControllerTest, BlockingPopUpDestroyedWithoutClosingStopsBlocking)
{
    PopUpBase* popUp = PopUpBase::ShowPopup<PopUpTest::TestPopUp>(PopUpTest::PLAIN_POPUP, {});
    ASSERT_NE(popUp, nullptr);
    // Close is never called, so the gate has to notice the pop-up's end through its destruction.
    Platform::Destroy(&popUp->Owner());
    m_rig.Step();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
}

TEST_F(QVInputControllerTest, AdvertAboutToShowBlocksUntilItEnds)
{
    QVCore::Input::QVInputController& gate = *m_rig.InputController();
    // The tests call the advert handlers directly, so no real advert is needed. A failed show must
    // end the block just as a completed one does.
    gate.HandleAdStartedShow();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{NOTHING, NOTHING}));
    gate.HandleAdFailedShow();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));

    // A finger held through the advert is not taken as held once it has shown.
    gate.HandleAdStartedShow();
    Fingers().QueueDown({10.0f, 10.0f});
    m_rig.Step();
    gate.HandleAdShown("GameWon");
    m_probe->seen.clear();
    m_rig.Step();
    // The gate is open again and the finger still down, but the press happened while blocked, so
    // the probe sees nothing rather than HELD.
    EXPECT_EQ(m_probe->seen, (std::vector<FingerProbe::Seen>{NOTHING}));
    // The finger is lifted before the last tap, so that tap starts from a clean press.
    Fingers().QueueUp({10.0f, 10.0f});
    m_rig.Step();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
}

TEST_F(QVInputControllerTest, AdvertsDoNotBlockWhenTheInterfaceSaysSo)
{
    auto* settings = Platform::SceneObject::Create("Settings")->AddComponent<QVCore::Interface::CoreInputInterface>();
    settings->SetStopInputDuringAds(false);
    // The setting is changed before Initialise, so the gate has it from the moment it takes the
    // settings.
    m_rig.InputController()->Initialise(settings);
    m_rig.InputController()->HandleAdStartedShow();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
}

TEST_F(QVInputControllerTest, AnyPopUpClosingEndsTheAdvertBlock)
{
    PopUpBase* popUp = PopUpBase::ShowPopup<PopUpTest::ReportingPopUp>(PopUpTest::REPORTING_POPUP, {});
    m_rig.InputController()->HandleAdStartedShow();
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{NOTHING, NOTHING}));
    // DestroyNow acts at once, so the advert flag is checked without stepping a frame. This
    // pop-up's class does not block input, yet its end still clears the flag.
    Platform::DestroyNow(&popUp->Owner());
    EXPECT_FALSE(m_rig.InputController()->IsInterstitialShowing());
    EXPECT_EQ(Tap(), (std::vector<FingerProbe::Seen>{PRESSED, RELEASED}));
}

TEST_F(QVInputControllerTest, WentDownAndUpAreClearedInTheGatesLateHook)
{
    // Made after the gate, so its late hook runs after the gate's.
    struct LateProbe : Platform::Component
    {
        void OnLateFrame() override { down = QVInput::GetMouseButtonDown(0); }
        // Starts as true, so a false value at the end proves that the late hook ran and read the
        // cleared state.
        bool down = true;
    };
    auto* late = Platform::SceneObject::Create("LateProbe")->AddComponent<LateProbe>();
    m_probe->seen.clear();
    Fingers().QueueDown({10.0f, 10.0f});
    m_rig.Step();
    // Within the same frame the ordinary frame hook still saw the press; only late hooks find it
    // cleared.
    EXPECT_EQ(m_probe->seen, (std::vector<FingerProbe::Seen>{PRESSED}));
    EXPECT_FALSE(late->down) << "went-down is cleared in the gate's late hook";
}

TEST(QVInputWithoutGateTest, EveryQueryAnswersFalse)
{
    PopUpRig::Options options;
    // No gate exists in this rig, so QVInput has nothing to ask and must answer false instead of
    // failing.
    options.withInputGate = false;
    PopUpRig rig(options);
    auto* probe = Platform::SceneObject::Create("Probe")->AddComponent<FingerProbe>();
    rig.App().Service<Platform::InputService>().QueueDown({10.0f, 10.0f});
    rig.Step();
    EXPECT_EQ(probe->seen, (std::vector<FingerProbe::Seen>{NOTHING}));
    EXPECT_TRUE(Platform::Input::GetMouseButton(0)) << "the platform itself saw the finger";
}

TEST(QVInputControllerLifetimeTest, AGateDestroyedBeforeItCameAliveStopsFollowingThePopUps)
{
    // Its object was never active, so its destruction hook never runs; only its subscriptions
    // ending with it keep the pop-up events from calling a destroyed gate.
    PopUpRig::Options options = GateOptions();
    // The rig makes no gate of its own, leaving the one below as the only possible listener.
    options.withInputGate = false;
    PopUpRig rig(options);
    Platform::SceneObject* holder = Platform::SceneObject::Create("Inactive");
    // The parent is switched off before the gate is added beneath it, so the gate is never active
    // at any moment.
    holder->SetActive(false);
    auto* gate = Platform::SceneObject::Create("Gate", holder)->AddComponent<QVCore::Input::QVInputController>();
    gate->Initialise(nullptr);
    Platform::DestroyNow(holder);

    // Showing and then closing a pop-up covers both events that a leftover subscription could
    // receive.
    const Platform::Ref<PopUpBase> popUp(PopUpBase::ShowPopup<PopUpTest::TestPopUp>(PopUpTest::PLAIN_POPUP, {}));
    ASSERT_TRUE(popUp);
    popUp->Close();
    rig.Step();
    // The reference reads as empty once the closed pop-up has been destroyed, which shows that the
    // close ran to its end.
    EXPECT_FALSE(popUp);
}
}
