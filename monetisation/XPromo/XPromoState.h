#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

namespace QVXPromo::UI
{

class DurationTimer;

// One stage of an in-house promotional creative (a video, a playable, an end card). A stage is
// started by its delegate (`Initialise`), and ends by a skip (the skip button, or its duration
// running out) or by an exit; either end tells the delegate once and then forgets it, so a stage
// reports nothing after it ended. A click on its call to action tells the delegate and opens the
// link; the privacy link opens without telling it. Links open only for https and the store's
// scheme. The framework has no concrete stage: a promotion player derives its own. Main thread
// only; a stage's delegate must outlive the stage's start-to-end or forget it (`ReleaseDelegate`).
class XPromoState
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // `AppData` is the stage's advert data (base64) at the moment it ended or was clicked.
        virtual void OnStageSkipped(const std::string& AppData) = 0;
        virtual void OnStageExit(const std::string& AppData) = 0;
        virtual void OnUrlOpened(const std::string& AppData) = 0;
    };

    static constexpr const char* DURATION_COUNTER_NAME = "DurationCounter";

    virtual ~XPromoState() = default;
    XPromoState(const XPromoState&) = delete;
    XPromoState& operator=(const XPromoState&) = delete;

    // Keeps `del` (not owned) and runs `OnStart`.
    void Initialise(IDelegate* del);
    // Forgets the delegate when it is `del`, without ending the stage (a delegate that goes first).
    void ReleaseDelegate(const IDelegate* del);
    bool IsReady() const { return m_isReady; }
    // Makes the scene object "DurationCounter" with a `DurationTimer` of `m_duration` seconds and
    // starts it; when it runs out (at once for a duration of 0) the stage is skipped. A second call
    // replaces the first counter.
    void CreateDurationCounter();
    // Opens `privacyURL` of the remote `xPromoSettings` block, when there is one, as an information
    // link (the delegate is not told).
    void GoToPrivateURL();

    virtual void OnStart();
    virtual void OnPlay() {}
    // Ends the stage by exit: the delegate's `OnStageExit`. The delegate may drop the creative and
    // this stage with it, so an override touches nothing after calling this (nor `OnSkipped`).
    virtual void OnExit();
    // Ends the stage by skip: the delegate's `OnStageSkipped`.
    virtual void OnSkipped();
    // A click (`isInfo` false) tells the delegate; an information link does not. Both open `url`
    // when `IsOpenableLink` allows it.
    virtual void OnUrlOpened(const std::string& url, bool isInfo);

    // https or the store's scheme, the only links a promotion opens.
    static bool IsOpenableLink(const std::string& url);

    const std::string& GetUrl() const { return m_url; }
    const std::string& GetClickUrl() const { return m_click_url; }
    const std::string& GetAppAdData() const { return m_appAdData; }
    bool IsPortrait() const { return m_isPortrait; }
    bool HasCTA() const { return m_hasCTA; }
    // Whole seconds.
    std::int32_t GetSkipButtonTimer() const { return m_skipButtonTimer; }
    std::int32_t GetCloseButtonTimer() const { return m_closeButtonTimer; }
    std::int32_t GetDuration() const { return m_duration; }
    Platform::SceneObject* GetDurationCounter() const { return m_durationCounter.Get(); }

protected:
    // The three times in milliseconds, kept as whole seconds (1999 ms is 1 s).
    XPromoState(std::string url, std::int32_t skipButtonTimer, std::int32_t closeButtonTimer, std::int32_t duration,
                bool isPortait, bool hasCTA, std::string clickUrl);

    std::string m_url;
    std::string m_click_url;
    // Emptied when the stage starts and when it ends; a derived stage fills it while it plays.
    std::string m_appAdData;
    bool m_isPortrait = false;
    bool m_hasCTA = false;
    bool m_isReady = true;
    std::int32_t m_skipButtonTimer = 0;
    std::int32_t m_closeButtonTimer = 0;
    std::int32_t m_duration = 0;
    Platform::Ref<DurationTimer> m_durationTimer;
    Platform::Ref<Platform::SceneObject> m_durationCounter;
    IDelegate* m_delegate = nullptr;

private:
    enum class Ending
    {
        Exit,
        Skip,
    };
    void End(Ending ending);
    void RemoveDurationCounter();

    Platform::EventConnection m_durationEnded;
};

}
