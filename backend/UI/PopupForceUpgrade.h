#pragma once

#include <string>
#include <string_view>

#include "core/UI/PopUpBase.h"

namespace QVServer::UI {

// The pop-up a 426 answer brings up: it tells the player to update, reports "forced_upgrade_popup"
// when created, and its upgrade button opens the store page of the remote settings' links. It stays
// open; the game runs on with no further back-end traffic. Main thread only.
class PopupForceUpgrade : public QVCore::UI::PopUpBase {
public:
    // The framework's own minimal template: the pop-up on a plain object under the canvas.
    static constexpr const char* TEMPLATE_PATH = "Framework/PopUps/PopupForceUpgrade";
    static constexpr std::string_view EVENT_NAME = "forced_upgrade_popup";
    static constexpr std::string_view EVENT_PARAMETER = "game_edition_version";

    // Shows the pop-up from the template at `path` with no closed callback; null when it cannot.
    static PopupForceUpgrade* Show(const std::string& path);
    // Registers the minimal template under TEMPLATE_PATH.
    static void RegisterTemplate();

    void OnCreated() override;
    // Opens `links.appstoreAndroidURL` of the settings document in force when both exist and the
    // address is an https, http or store-scheme address; else nothing.
    void OnUpgradePressed();
    // Whether remote data may name this address as the store page.
    static bool IsStorePageAddress(const std::string& url);
};

}
