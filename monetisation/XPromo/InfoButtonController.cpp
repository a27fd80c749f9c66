/*
 * Flips a stored flag on each call and shows or hides the policy panel to match.
 */
#include "monetisation/XPromo/InfoButtonController.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

namespace QVXPromo::UI
{

// The panel's visibility is left as it is, so it must already be hidden to agree with the flag,
// which starts false.
void InfoButtonController::SetPolicy(Platform::Ref<Platform::SceneObject> policyObject,
                                     Platform::Ref<Platform::Button> policyClickButton)
{
    m_policyObject = policyObject;
    m_policyClickButton = policyClickButton;
}

void InfoButtonController::OpenPolicy()
{
    m_policyIsEnabled = !m_policyIsEnabled;
    if (Platform::SceneObject* policy = m_policyObject.Get())
    {
        policy->SetActive(m_policyIsEnabled);
    }
}

}
