/*
 * Links a rolling counter to one resource: it takes the current value at the start and follows the
 * manager's event from then on.
 */
#include "gameplay/Resources/ResourcesWidget.h"

#include "gameplay/Resources/ResourcesManager.h"

namespace QVGameplay
{

void ResourcesWidget::OnCreated()
{
    m_valueChanged =
        ResourcesManager::ResourceValueChanged.Connect([this](const std::string& resource, std::int64_t newValue) {
            // The event is shared by all resources, so changes to other ids are filtered out here.
            if (resource == m_resource)
            {
                SetValue(newValue, true);
            }
        });
}

void ResourcesWidget::OnStart()
{
    // Reads the current value before the rolling starts.
    Init();
    StartRoll();
}

void ResourcesWidget::Init()
{
    ResourcesManager* manager = ResourcesManager::Instance();
    m_value = manager != nullptr ? manager->GetResource(m_resource) : 0;
    SetValue(m_value, false);
}

std::string ResourcesWidget::CounterText(std::int64_t shown) const
{
    return m_prefix + FormatGroupedCount(shown) + m_suffix;
}

}
