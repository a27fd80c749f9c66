#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/Utils/BaseBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::UI
{

// A spinner shown while requests are pending: it and its companion objects are shown together
// while the count of pending requests is above 0, and hidden at creation (unless a request came
// first) and whenever the count falls to 0. The count never goes below 0. Main thread only.
class LoadingSpinnerWidget : public Utils::BaseBehaviour
{
public:
    void AddRequest();
    void RemoveRequest();
    void Clear();
    // Shows or hides the companion objects and the widget's own object.
    void ActivateSpinner(bool activate);

    void SetTurnOnObjects(std::vector<Platform::Ref<Platform::SceneObject>> objects)
    {
        m_turnOnObjects = std::move(objects);
    }
    std::int32_t GetNumPendingRequests() const { return m_numPendingRequests; }

    void OnCreated() override;

private:
    std::vector<Platform::Ref<Platform::SceneObject>> m_turnOnObjects;
    std::int32_t m_numPendingRequests = 0;
};

}
