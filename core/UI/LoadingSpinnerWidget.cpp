#include "core/UI/LoadingSpinnerWidget.h"

namespace QVCore::UI
{

void LoadingSpinnerWidget::OnCreated()
{
    // A request made while the widget had never been active shows it, which runs this hook; it
    // must not hide the spinner that request asked for.
    if (m_numPendingRequests == 0)
    {
        ActivateSpinner(false);
    }
}

void LoadingSpinnerWidget::AddRequest()
{
    ++m_numPendingRequests;
    ActivateSpinner(true);
}

void LoadingSpinnerWidget::RemoveRequest()
{
    --m_numPendingRequests;
    if (m_numPendingRequests <= 0)
    {
        m_numPendingRequests = 0;
        ActivateSpinner(false);
    }
}

void LoadingSpinnerWidget::Clear()
{
    m_numPendingRequests = 0;
    ActivateSpinner(false);
}

void LoadingSpinnerWidget::ActivateSpinner(bool activate)
{
    for (const Platform::Ref<Platform::SceneObject>& object : m_turnOnObjects)
    {
        if (Platform::SceneObject* target = object.Get())
        {
            target->SetActive(activate);
        }
    }
    Owner().SetActive(activate);
}

}
