/*
 * Copies the platform's finger state into three flag arrays once per frame and shows a set flag to
 * a query only while no blocking pop-up or advert stands in the way. The queries and both frame
 * hooks share one sampling step, so whichever runs first fills the arrays. The pop-up and advert
 * handlers change the block state and leave the samples alone, so a block counts from the next
 * query, even within the same frame.
 */
#include "core/Input/QVInputController.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpBase.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace QVCore::Input
{

void QVInputController::Initialise(const Interface::CoreInputInterface* inputInterface)
{
    if (inputInterface != nullptr)
    {
        // A negative count becomes 0, which leaves the arrays empty and every finger index
        // refused: -2 gives 0, 3 stays 3.
        m_maxFingerCount = std::max<std::int32_t>(0, inputInterface->GetMaxFingerCount());
        m_stopInputDuringAds = inputInterface->GetStopInputDuringAds();
        m_popUpsToStopInput = inputInterface->GetPopUpsToStopInput();
    }
    // Cleared first, so a repeated call rebuilds the list instead of growing it. A path that
    // yields no class is skipped and blocks nothing.
    m_popUpClassesToStopInput.clear();
    for (const std::string& path : m_popUpsToStopInput)
    {
        if (std::optional<std::type_index> popUpClass = UI::PopUpBase::PopUpClassOf(path))
        {
            m_popUpClassesToStopInput.push_back(*popUpClass);
        }
    }
    const auto count = static_cast<std::size_t>(m_maxFingerCount);
    m_mouseDown.assign(count, false);
    m_mouseDownThisFrame.assign(count, false);
    m_mouseUpThisFrame.assign(count, false);
    // Forgets the last sampled frame, so the arrays just cleared are not taken for this frame's
    // sample.
    m_sampledFrame = -1;
    Subscribe();
}

void QVInputController::Subscribe()
{
    // A repeated Initialise keeps the first connections; connecting again would run each handler
    // twice per event.
    if (m_popupShownConnection.IsConnected())
    {
        return;
    }
    m_popupShownConnection =
        Events::CoreEvents::PopupShown.Connect([this](Platform::Ref<UI::PopUpBase> popUp) { HandlePopupShown(popUp); });
    m_popupClosedConnection = Events::CoreEvents::PopupClosed.Connect(
        [this](Platform::Ref<UI::PopUpBase> popUp) { HandlePopupClosed(popUp); });
}

void QVInputController::SampleFingers()
{
    const std::int32_t frame = Platform::Time::FrameCount();
    if (frame == m_sampledFrame)
    {
        return;
    }
    m_sampledFrame = frame;
    for (std::int32_t finger = 0; finger < m_maxFingerCount; ++finger)
    {
        const auto index = static_cast<std::size_t>(finger);
        m_mouseDownThisFrame[index] = Platform::Input::GetMouseButtonDown(finger);
        m_mouseDown[index] = Platform::Input::GetMouseButton(finger);
        m_mouseUpThisFrame[index] = Platform::Input::GetMouseButtonUp(finger);
    }
}

void QVInputController::OnLateFrame()
{
    // Sampling first marks the frame as read, so a later query in the same frame cannot bring back
    // the flags cleared below. The held flags stay until the next sample.
    SampleFingers();
    std::fill(m_mouseDownThisFrame.begin(), m_mouseDownThisFrame.end(), false);
    std::fill(m_mouseUpThisFrame.begin(), m_mouseUpThisFrame.end(), false);
}

bool QVInputController::GetMouseButtonDown(std::int32_t fingerIndex)
{
    SampleFingers();
    return AllowInput(m_mouseDownThisFrame, fingerIndex);
}

bool QVInputController::GetMouseButton(std::int32_t fingerIndex)
{
    SampleFingers();
    return AllowInput(m_mouseDown, fingerIndex);
}

bool QVInputController::GetMouseButtonUp(std::int32_t fingerIndex)
{
    SampleFingers();
    return AllowInput(m_mouseUpThisFrame, fingerIndex);
}

bool QVInputController::AllowInput(const std::vector<bool>& fingers, std::int32_t fingerIndex)
{
    // With two fingers tracked, indexes 0 and 1 pass, while -1 and 2 answer false before the array
    // is touched.
    if (fingerIndex < 0 || static_cast<std::size_t>(fingerIndex) >= fingers.size())
    {
        return false;
    }
    return fingers[static_cast<std::size_t>(fingerIndex)] && !m_interstitialShowing && !ShowingPopUp();
}

bool QVInputController::ShowingPopUp() const
{
    return std::any_of(m_showingPopUps.begin(), m_showingPopUps.end(),
                       [](const Platform::Ref<UI::PopUpBase>& popUp) { return popUp.IsAlive(); });
}

void QVInputController::HandlePopupShown(Platform::Ref<UI::PopUpBase> popUp)
{
    const UI::PopUpBase* shown = popUp.Get();
    if (shown == nullptr)
    {
        return;
    }
    const std::type_index shownClass(typeid(*shown));
    if (std::find(m_popUpClassesToStopInput.begin(), m_popUpClassesToStopInput.end(), shownClass) !=
        m_popUpClassesToStopInput.end())
    {
        m_showingPopUps.push_back(popUp);
    }
}

void QVInputController::HandlePopupClosed(Platform::Ref<UI::PopUpBase> popUp)
{
    const Platform::ObjectId closed = popUp.Id();
    // Removes every entry with the closed id, so a pop-up listed twice needs only one close.
    // Entries whose pop-up is gone are dropped on the way.
    std::erase_if(m_showingPopUps, [closed](const Platform::Ref<UI::PopUpBase>& shown) {
        return !shown.IsAlive() || shown.Id() == closed;
    });
    m_interstitialShowing = false;
}

void QVInputController::HandleAdStartedShow()
{
    if (m_stopInputDuringAds)
    {
        m_interstitialShowing = true;
    }
}

void QVInputController::HandleAdShown(const std::string& location)
{
    Platform::Input::ResetInputAxes();
    m_interstitialShowing = false;
}

void QVInputController::HandleAdFailedShow()
{
    m_interstitialShowing = false;
}

}
