#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

// A sound switch: shows its "on" object exactly while music is on, and its button turns music and
// sound effects both to the opposite of the music state. Main thread only.
class SoundToggleWidget : public Platform::Component
{
public:
    void SetStateObjects(Platform::SceneObject* on, Platform::SceneObject* off)
    {
        m_on = on;
        m_off = off;
    }
    void OnMusicTooglePressed();
    void OnStart() override { Refresh(); }

private:
    void Refresh();

    Platform::Ref<Platform::SceneObject> m_on;
    Platform::Ref<Platform::SceneObject> m_off;
};

}
