#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
class Button;
}

namespace QVXPromo::UI
{

// The promotion's information button: `OpenPolicy` toggles the policy panel (hidden at first);
// the panel's own button (`GetPolicyClickButton`) is the one a stage binds to its privacy link.
// Main thread only.
class InfoButtonController : public Platform::Component
{
public:
    void SetPolicy(Platform::Ref<Platform::SceneObject> policyObject,
                   Platform::Ref<Platform::Button> policyClickButton);
    void OpenPolicy();
    // The panel's button, or null.
    Platform::Button* GetPolicyClickButton() const { return m_policyClickButton.Get(); }
    bool IsPolicyEnabled() const { return m_policyIsEnabled; }

private:
    Platform::Ref<Platform::SceneObject> m_policyObject;
    Platform::Ref<Platform::Button> m_policyClickButton;
    bool m_policyIsEnabled = false;
};

}
