#pragma once

#include "platform/ui/UiBehaviour.h"

namespace Platform {

class SceneObject;

// Settings shared by every UI element below its object: an alpha multiplier, whether selectable
// controls may be used, and whether graphics take touches. Groups combine down the hierarchy (alpha
// multiplies, the flags must all allow) until a group that ignores its parents. Only active and
// enabled groups count. Main thread only.
class CanvasGroup final : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(UiKind::CanvasGroup) {}

    // Kept within [0, 1].
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // What the groups on the object and above it allow.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
    static float CombinedAlpha(const SceneObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}
