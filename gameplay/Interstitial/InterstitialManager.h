#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Interstitial/PopupClearInterstitial.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QVGameplay
{

// The one door through which the game asks for an interstitial advert and goes on in a callback.
// One request runs at a time: while a callback is pending, further requests are dropped (their
// callbacks never run). An accepted request asks the advert service and, `AD_POP_UP_WAIT_TIME`
// seconds of game time later, covers the screen with `PopupClearInterstitial`, which the player
// can close when no advert comes. Whichever comes first of the advert's answer and the cover's
// close (or its destruction by any path) ends the request: the cover routine stops, the cover
// closes and the callback runs, exactly once; later answers for that request do nothing, even
// when a new request runs by then. Without an advert manager the advert service refuses at once,
// so the callback runs within the request. A request without callback blocks nothing and calls
// nothing. Main thread only.
class InterstitialManager : public QVCore::Utils::MonoSingleton<InterstitialManager>
{
public:
    static constexpr float AD_POP_UP_WAIT_TIME = 0.5f;

    void TryShowAd(const std::string& location, std::function<void()> callBack);
    // Starts the cover routine again for the pending request (nothing calls it).
    void OnInterstitialShown();
    // Ends the pending request, as the advert's answer does.
    void ShowInterstitialAdFinished() { Finish(m_requestId); }

    bool IsRequestPending() const { return static_cast<bool>(m_closed); }

protected:
    void Init() override {}
    // Asks the advert service for an interstitial at `location`; the service calls `finished` when
    // the advert is over or may not be shown, or never (no advert loaded, another one pending).
    // Through the hub's advert access; refused at once without one.
    virtual void AskAdvertService(const std::string& location, std::function<void()> finished);

private:
    Platform::Routine ShowCover(std::uint64_t requestId);
    void StartCover();
    void StopCover();
    void Finish(std::uint64_t requestId);
    // A handler that ends the request `requestId`, safe after this manager is gone.
    std::function<void()> FinishHandler(std::uint64_t requestId);

    Platform::RoutineHandle m_coverRoutine;
    std::function<void()> m_closed;
    Platform::Ref<PopupClearInterstitial> m_initPopup;
    // Tells each request's answers from a later request's.
    std::uint64_t m_requestId = 0;
};

}
