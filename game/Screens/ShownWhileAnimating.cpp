/*
 * Makes the enabled flag of the object's graphics follow the state on the animator's layer 0.
 */
#include "game/Screens/ShownWhileAnimating.h"

#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

void ShownWhileAnimating::Apply()
{
    // Without an animator the graphics stay hidden.
    bool shown = false;
    if (const auto* animator = Owner().GetComponent<Platform::Animator>())
    {
        const Platform::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
        // A state that does not loop counts as over at exactly 1.0.
        shown = state.IsTag(SHOWN_TAG) && (state.loop || state.normalizedTime < 1.0f);
    }
    for (Platform::Graphic* graphic : Owner().GetComponents<Platform::Graphic>())
    {
        if (graphic->IsEnabled() != shown)
        {
            graphic->SetEnabled(shown);
        }
    }
}
