#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Interface/CoreInputInterface.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QVCore::UI
{
class PopUpBase;
}

namespace QVCore::Input
{

// The input gate: hands out the platform's finger state of the frame only while no blocking
// pop-up is open and no advert is about to show or showing. A pop-up blocks when its class is
// exactly the class of one of the interface's blocking templates. Fingers are numbered from 0
// (the primary pointer) below the interface's finger count; any other index answers false.
//
// The finger state is read once per frame, at the first query or the frame hook, whichever comes
// first, so the answers do not depend on the order of components; the went-down and went-up
// states are cleared in the late hook. It follows `CoreEvents.PopupShown` and `PopupClosed` from
// `Initialise` until it is destroyed; any pop-up's close also ends the advert block, and a blocking
// pop-up that is destroyed without a close event stops blocking too.
//
// Lives on the scene object "QVInputController" made by the start-up component when the scene
// has an input interface, reached through `Zazoruze.Core` and `QVInput`. Main thread only.
class QVInputController : public Platform::Component
{
public:
    static constexpr const char* OBJECT_NAME = "QVInputController";

    // Copies the interface's settings (read during the call only; null keeps the defaults) and
    // starts following the pop-up events. The blocking templates are looked at once, here, so
    // they must be registered before.
    void Initialise(const Interface::CoreInputInterface* inputInterface);

    bool GetMouseButtonDown(std::int32_t fingerIndex);
    bool GetMouseButton(std::int32_t fingerIndex);
    bool GetMouseButtonUp(std::int32_t fingerIndex);

    // A blocking pop-up is open.
    bool ShowingPopUp() const;
    bool IsInterstitialShowing() const { return m_interstitialShowing; }
    std::int32_t GetMaxFingerCount() const { return m_maxFingerCount; }

    // The advert layer's three advert events, which it delivers here: about to show (blocks when
    // the interface asks for it), shown (the platform's input axes are reset, so a finger held
    // through the advert is not taken as a press) and failed.
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& location);
    void HandleAdFailedShow();

    void HandlePopupShown(Platform::Ref<UI::PopUpBase> popUp);
    void HandlePopupClosed(Platform::Ref<UI::PopUpBase> popUp);

    void OnFrame() override { SampleFingers(); }
    void OnLateFrame() override;

private:
    void Subscribe();
    void SampleFingers();
    bool AllowInput(const std::vector<bool>& fingers, std::int32_t fingerIndex);

    std::vector<bool> m_mouseDown = std::vector<bool>(1, false);
    std::vector<bool> m_mouseDownThisFrame = std::vector<bool>(1, false);
    std::vector<bool> m_mouseUpThisFrame = std::vector<bool>(1, false);
    bool m_interstitialShowing = false;
    std::vector<Platform::Ref<UI::PopUpBase>> m_showingPopUps;
    std::int32_t m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<std::string> m_popUpsToStopInput;
    std::vector<std::type_index> m_popUpClassesToStopInput;
    std::int32_t m_sampledFrame = -1;
    // Members, so the handlers end with the controller whichever way it goes.
    Platform::EventConnection m_popupShownConnection;
    Platform::EventConnection m_popupClosedConnection;
};

}
