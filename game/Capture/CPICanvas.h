#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// The interface of an advert-capture scene: hides its completion screen when created and shows it
// when the capture's completion event arrives. Set the screen before the object first becomes
// active. Main thread only.
class CPICanvas : public Platform::Component
{
public:
    // Scene data.
    void SetLevelCompleteScreen(Platform::SceneObject* screen) { m_levelCompleteScreen = screen; }

    void OnCreated() override;
    void OnDestroyed() override { m_completed.Disconnect(); }

private:
    Platform::Ref<Platform::SceneObject> m_levelCompleteScreen;
    Platform::EventConnection m_completed;
};

// On the completion screen of an advert-capture scene. Main thread only.
class CPILevelCompleteScreen : public Platform::Component
{
public:
    // Bound to the continue button: loads the active scene again by its name, as a single scene,
    // which replaces everything loaded and starts the capture over (at the end of the frame when
    // called during one).
    void PressedContinue();
};
