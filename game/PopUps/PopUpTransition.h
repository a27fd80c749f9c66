#pragma once

#include <functional>

#include "game/PopUps/PopUpTransitionBase.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class Camera;
}

// The fade that covers level loads. While it covers, the global time scale is 0 and the main camera
// is switched off: `FadeIn` covers, `FadeOut` uncovers and then destroys the pop-up. At most one is
// open: one that opens closes the older one and takes over the camera that one switched off, so the
// camera comes back on with the newer fade's `FadeOut`. A fade destroyed while it still covers
// (a scene change) gives the time scale and the camera back.
//
// The back button never closes it: closing it by hand would drop the load waiting on "Intro" and
// leave the game frozen behind it. Shown with `PopUpBase::ShowPopup<PopUpTransition>(TEMPLATE_PATH,
// {})`; its template runs "Intro" and "Outro" in unscaled time. Main thread only.
class PopUpTransition : public PopUpTransitionBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpTransition";
    // Seconds of each of "Intro" and "Outro".
    static constexpr float FADE_SECONDS = 0.35f;

    // The one transition now open, or null.
    static PopUpTransition* Instance() { return s_instance.Get(); }

    // Remembers the main camera and switches it off, sets the time scale to 0 and plays "Intro";
    // `finished` (may be empty) runs once the screen is covered.
    void FadeIn(std::function<void()> finished);
    // Sets the time scale to 1, switches the remembered camera back on and plays "Outro"; when it
    // ends `finished` (may be empty) runs and the pop-up's object is destroyed.
    void FadeOut(std::function<void()> finished);
    // Forgets the open instance, then the framework close.
    void ClosePopUp();

    // Whether `FadeIn` has covered (or is covering) and `FadeOut` has not yet been called.
    bool IsCovering() const { return m_covering; }

    bool AllowHardBackButtonPress() const override { return false; }

    // Registers the template under `TEMPLATE_PATH` with the current application.
    static void RegisterTemplate();

    void OnCreated() override;

protected:
    void HandleDestroyed() override;

private:
    // Hands the camera over to `newer` and stops holding the time scale, then closes.
    void SupersededBy(PopUpTransition& newer);

    static inline Platform::Ref<PopUpTransition> s_instance;

    Platform::Ref<Platform::Camera> m_mainCamera;
    bool m_covering = false;
};
