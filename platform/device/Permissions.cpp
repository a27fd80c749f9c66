/*
 * Passes permission queries through to the device profile and records requests; a refusal leaves
 * the profile untouched, so a permission granted earlier stays granted after it.
 */
#include "platform/device/Permissions.h"

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"

namespace Platform
{

Permissions::Permissions(Application& app) : m_app(app) {}

bool Permissions::IsGranted(std::string_view permission) const
{
    return m_app.Service<DeviceInfo>().IsPermissionGranted(permission);
}

void Permissions::Request(const std::string& permission)
{
    m_requested.push_back(permission);
    if (m_userAnswer && m_userAnswer(permission))
    {
        m_app.Service<DeviceInfo>().SetPermissionGranted(permission, true);
    }
}

}
