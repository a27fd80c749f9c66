#pragma once

#include <string>

namespace QVServer::Server {

// `Server.IDelegate`: what the game's server component hands the back-end client. Implemented by
// the scene's server interface; kept apart from Server.h so that the interface need not include the
// queue. Templates are named by resource path; an empty path means none.
class IServerDelegate {
public:
    virtual ~IServerDelegate() = default;

    // Registers the game's own record types; runs before the framework's, so the game's names win.
    virtual void RegisterServerObjects() = 0;
    // The forced-upgrade pop-up's template, or empty.
    virtual std::string GetForceUpgradePopUp() = 0;
    // The template of a forced A/B mode; never asked for by this client.
    virtual std::string GetForceABSystemTemplate() = 0;
};

}
