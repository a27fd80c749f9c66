/*
 * Works out the combined effect of the canvas groups on an object and its ancestors. The three
 * static queries share one upward walk, ForEachGroup, and differ in their visitor: the flag
 * queries stop at the first refusal, while alpha is multiplied along the whole walk.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace Platform {

namespace {

// Walks the groups from the object up; `visit` returns false to stop. Groups on one object are all
// visited before a group there that ignores its parents ends the walk.
template<class Visit>
void ForEachGroup(const SceneObject& object, Visit&& visit)
{
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < current->ComponentCount(); ++i) {
            UiBehaviour* ui = UiBehaviour::Cast(current->ComponentAt(i));
            // A group skipped here can't end the walk either, even if it ignores its parents.
            if (ui == nullptr || ui->Kind() != UiKind::CanvasGroup || !ui->IsActiveAndEnabled()) {
                continue;
            }
            const auto* group = static_cast<const CanvasGroup*>(ui);
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}

void CanvasGroup::SetAlpha(float alpha)
{
    // Clamping would let NaN through, so non-finite values leave the old alpha in place.
    if (std::isfinite(alpha)) {
        m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.Interactable();
        // Stopping at the first refusal keeps a permissive group higher up from overwriting it.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; no groups give 1.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

}
