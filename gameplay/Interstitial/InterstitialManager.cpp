/*
 * Each request gets a number, and each way it can end comes back through a FinishHandler carrying
 * that number. Finish compares it with the current one, takes the cover down and hands control to
 * the stored callback. The cover is either a waiting routine or an open pop-up, and StopCover
 * deals with both.
 */
#include "gameplay/Interstitial/InterstitialManager.h"

#include <utility>

#include "core/Zazoruze.h"

namespace QVGameplay
{

void InterstitialManager::TryShowAd(const std::string& location, std::function<void()> callBack)
{
    if (m_closed)
    {
        return;
    }
    // A cover left from a request without callback belongs to nobody now.
    StopCover();
    const std::uint64_t requestId = ++m_requestId;
    // Callback and cover are in place before the service is asked, because it may answer within
    // the call.
    m_closed = std::move(callBack);
    StartCover();
    AskAdvertService(location, FinishHandler(requestId));
}

void InterstitialManager::AskAdvertService(const std::string& location, std::function<void()> finished)
{
    if (QVCore::AdsAccess* ads = QVCore::Zazoruze::Ads())
    {
        ads->ShowInterstitialAd(location, std::move(finished));
    }
    else
    {
        finished();
    }
}

void InterstitialManager::OnInterstitialShown()
{
    StartCover();
}

void InterstitialManager::StartCover()
{
    if (m_coverRoutine.IsRunning())
    {
        m_coverRoutine.Stop();
    }
    m_coverRoutine = StartRoutine(ShowCover(m_requestId));
}

Platform::Routine InterstitialManager::ShowCover(std::uint64_t requestId)
{
    co_await Platform::WaitSeconds{AD_POP_UP_WAIT_TIME};
    // The handle is cleared first, so a StopCover reached from the pop-up's handlers does not stop
    // the routine that is still executing.
    m_coverRoutine = {};
    PopupClearInterstitial* popUp =
        QVCore::UI::PopUpBase::ShowPopup<PopupClearInterstitial>(PopupClearInterstitial::TEMPLATE_PATH,
                                                                 FinishHandler(requestId));
    if (popUp != nullptr)
    {
        popUp->SetGoneCallback(FinishHandler(requestId));
        m_initPopup = popUp;
    }
}

void InterstitialManager::StopCover()
{
    if (m_coverRoutine.IsRunning())
    {
        m_coverRoutine.Stop();
    }
    m_coverRoutine = {};
    // The reference is emptied before Close, so a Finish that re-enters through the pop-up's
    // handlers finds nothing left to close.
    if (PopupClearInterstitial* popUp = std::exchange(m_initPopup, {}).Get())
    {
        popUp->Close();
    }
}

void InterstitialManager::Finish(std::uint64_t requestId)
{
    // If request 4 is answered while 5 is running, the numbers differ and 5 keeps its cover and
    // callback.
    if (requestId != m_requestId)
    {
        return;
    }
    StopCover();
    // Cleared before the call, so that the callback may ask for the next advert at once.
    if (std::function<void()> callBack = std::exchange(m_closed, {}))
    {
        callBack();
    }
}

std::function<void()> InterstitialManager::FinishHandler(std::uint64_t requestId)
{
    const Platform::Ref<InterstitialManager> self(this);
    return [self, requestId] {
        if (InterstitialManager* live = self.Get())
        {
            live->Finish(requestId);
        }
    };
}

}
