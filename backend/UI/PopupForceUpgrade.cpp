/*
 * Shows the forced-upgrade pop-up, reports its creation to analytics and opens the store link when
 * the button is pressed. The path given to Show selects the template, and the registered one adds
 * this component to its root object. The link is looked up at each press, so it comes from the
 * settings current at that moment, and it must pass the scheme check before it is opened.
 */
#include "backend/UI/PopupForceUpgrade.h"

#include <memory>
#include <optional>

#include "core/Quorvin.h"
#include "core/Utils/Application.h"
#include "core/Zazoruze.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettings.h"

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
    // Analytics may be absent; the pop-up is then created without an event.
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics()) {
        analytics->SendEvent(std::string(EVENT_NAME), std::string(EVENT_PARAMETER),
                             Dynamic(QVCore::Utils::Application::GetApplicationVersion()));
    }
}

bool PopupForceUpgrade::IsStorePageAddress(const std::string& url)
{
    const std::optional<std::string> scheme = Platform::UrlLauncher::SchemeOf(url);
    // A list of permitted schemes: anything else is refused, including an address in which no
    // scheme is found.
    return scheme && (*scheme == "https" || *scheme == "http" || *scheme == Platform::UrlLauncher::STORE_SCHEME);
}

void PopupForceUpgrade::OnUpgradePressed()
{
    // This local pointer keeps the settings document alive while the address below refers into it.
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    if (!settings || !settings->links || !settings->links->appstoreAndroidURL) {
        return;
    }
    // The address is remote data: only a web or store page may be opened from it.
    const std::string& url = *settings->links->appstoreAndroidURL;
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr || !IsStorePageAddress(url)) {
        return;
    }
    app->Service<Platform::UrlLauncher>().OpenURL(url);
}

}
