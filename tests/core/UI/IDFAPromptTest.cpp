/*
 * Drives the tracking prompt through its pop-up class and checks which buttons it offers, what its
 * analytics event holds and which texts it shows. Remote settings go into the rig before the
 * prompt is opened, since they decide which decline button appears. The tests then press buttons
 * by name and read the events collected by the rig's reporter. The core service's own entry point
 * is tested apart, because it calls back without opening the prompt.
 */
#include "core/IDFA/QVIDFAPopUp.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IDFA/QVIDFAManager.h"
#include "core/Localisation/TextManager.h"
#include "core/UI/FrameworkTemplates.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::QVIDFAPopUp;
using QVCore::UI::FrameworkTemplates;
using QVCore::UI::PopUpBase;
using PressResult = Platform::UiDriver::PressResult;

// Opens the prompt with no closed callback and runs one frame before handing it back, so callers
// can look for its buttons or press them. Callers check the result for null.
QVIDFAPopUp* ShowPrompt(PopUpRig& rig)
{
    QVIDFAPopUp* popUp = PopUpBase::ShowPopup<QVIDFAPopUp>(rig.UIInterface().GetIDFAPopUp(), {});
    rig.Step();
    return popUp;
}

bool IsShown(const char* name)
{
    return Platform::SceneObject::Find(name) != nullptr;
}

// The count is read without a step, so the callback must run during the call. The last line covers
// an empty std::function, which would throw if it were invoked.
TEST(IDFAPromptTest, TheServiceCompletesAtOnceWithoutShowingAnything)
{
    PopUpRig rig;
    int callbacks = 0;
    QVCore::Zazoruze::Core()->TryShowIDFAPopUp([&callbacks] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
    EXPECT_NO_THROW(QVCore::Zazoruze::Core()->TryShowIDFAPopUp({}));
}

TEST(IDFAPromptTest, SoftForcedAcceptSwapsTheDeclineButtonForAFakeOne)
{
    struct Case
    {
        std::optional<QVCore::UI::IDFAPromptSettings> settings;
        bool declineShown;
        bool fakeShown;
    };
    // Absent settings must behave like a setting of false. Just one of the two decline buttons is
    // found in each case.
    for (const Case& testCase : {Case{std::nullopt, true, false}, Case{QVCore::UI::IDFAPromptSettings{false}, true, false},
                                 Case{QVCore::UI::IDFAPromptSettings{true}, false, true}})
    {
        PopUpRig rig;
        rig.Remote().idfa = testCase.settings;
        ASSERT_NE(ShowPrompt(rig), nullptr);
        EXPECT_EQ(IsShown(FrameworkTemplates::IDFA_DECLINE_BUTTON), testCase.declineShown);
        EXPECT_EQ(IsShown(FrameworkTemplates::IDFA_FAKE_DECLINE_BUTTON), testCase.fakeShown);
    }
}

// Each case gets its own rig, so the reporter starts empty and the prompt's event has key 0. A
// logged list of {0} therefore means that this event was sent once and no other was.
TEST(IDFAPromptTest, EachButtonRecordsHowThePromptWasClosed)
{
    struct Case
    {
        bool softForceAccept;
        const char* button;
        const char* closeType;
    };
    for (const Case& testCase : {Case{false, FrameworkTemplates::IDFA_ACCEPT_BUTTON, "accept"},
                                 Case{false, FrameworkTemplates::IDFA_DECLINE_BUTTON, "reject"},
                                 Case{true, FrameworkTemplates::IDFA_FAKE_DECLINE_BUTTON, ""}})
    {
        PopUpRig rig;
        rig.Remote().idfa = QVCore::UI::IDFAPromptSettings{testCase.softForceAccept};
        ASSERT_NE(ShowPrompt(rig), nullptr);
        EXPECT_EQ(rig.Driver().PressByName(testCase.button), PressResult::Pressed) << testCase.button;
        EXPECT_TRUE(rig.StepUntil([] { return !PopUpBase::IsTherePopupActive(); })) << testCase.button;
        ASSERT_EQ(rig.Reporter().events.size(), 1u) << testCase.button;
        EXPECT_EQ(rig.Reporter().At(0).popupType, "QVCore.QVIDFAPopUp");
        EXPECT_EQ(rig.Reporter().At(0).closeType, testCase.closeType) << testCase.button;
        EXPECT_EQ(rig.Reporter().logged, (std::vector<std::int32_t>{0})) << testCase.button;
    }
}

TEST(IDFAPromptTest, PlacementIsRecordedAsTheEventsValue)
{
    for (const bool placement : {true, false})
    {
        PopUpRig rig;
        QVIDFAPopUp* popUp = PopUpBase::ShowPopup<QVIDFAPopUp>(rig.UIInterface().GetQuorvinIDFAPopUp(), {});
        ASSERT_NE(popUp, nullptr);
        // Init is called after the prompt is open and changes the event that already exists at key
        // 0: true is stored as 0 and false as 1.
        popUp->Init(placement);
        EXPECT_EQ(rig.Reporter().At(0).value, placement ? 0 : 1);
    }
}

TEST(IDFAPromptTest, LabelsShowTheLocalisedTexts)
{
    PopUpRig::Options options;
    // The text manager is initialised before it is handed to the core, and the rig also receives
    // the shared pointer. This is passed as a rig option so that localisation is set up by the rig
    // and not after the prompt is shown.
    options.addServices = [](PopUpRig& rig) {
        auto text = std::make_shared<QVLocalisation::Localisation::TextManager>();
        text->Initialise();
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(text);
        rig.Keep(text);
    };
    PopUpRig rig(options);
    ASSERT_NE(ShowPrompt(rig), nullptr);
    // A missing object or label yields a marker text, so the comparison fails with a readable
    // message instead of following a null pointer.
    const auto text = [](const char* name) {
        const Platform::SceneObject* object = Platform::SceneObject::Find(name);
        const auto* label = object != nullptr ? object->GetComponent<Platform::TextLabel>() : nullptr;
        return label != nullptr ? label->GetText() : "<none>";
    };
    EXPECT_EQ(text("IDFATitle"), "Allow tracking?");
    EXPECT_EQ(text("IDFAAcceptButtonLabel"), "Continue");
    EXPECT_EQ(text("IDFADeclineButtonLabel"), "Don't allow");
}

}
