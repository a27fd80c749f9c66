#include "backend/UI/PopupForceUpgrade.h"

#include "core/Utils/Application.h"
#include "core/Zazoruze.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVServer::UI {

PopupForceUpgrade* PopupForceUpgrade::Show(const std::string& path)
{
    return QVCore::UI::PopUpBase::ShowPopup<PopupForceUpgrade>(path, {});
}

void PopupForceUpgrade::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH,
                                          [](Platform::SceneObject& root) { root.AddComponent<PopupForceUpgrade>(); });
}

void PopupForceUpgrade::OnCreated()
{
    QVCore::UI::PopUpBase::OnCreated();
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics()) {
        analytics->SendEvent(std::string(EVENT_NAME), std::string(EVENT_PARAMETER),
                             Dynamic(QVCore::Utils::Application::GetApplicationVersion()));
    }
}

void PopupForceUpgrade::OnUpgradePressed()
{
    // The settings document and its links block come with the remote settings; until a document
    // carries them there is no store page to open.
}

}
