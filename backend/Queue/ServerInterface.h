#pragma once

#include <memory>
#include <string>

#include "backend/Player/ClientABTestScriptable.h"
#include "backend/Queue/ServerDelegate.h"
#include "platform/engine/Component.h"

namespace QVServer::Interface {

// The scene's server interface: the game's side of the back-end client. It registers the game's
// record types (a subclass in the game overrides `RegisterServerObjects`) and hands over the
// forced-upgrade template and the client A/B asset, all set by the scene builder. The start-up
// component passes it to the back-end client and the client A/B groups; both read it during
// start-up only. Main thread only.
class ServerInterface : public Platform::Component, public Server::IServerDelegate {
public:
    // Registers nothing.
    void RegisterServerObjects() override {}
    std::string GetForceUpgradePopUp() override { return m_templateForceUpgradePopUp; }
    std::string GetForceABSystemTemplate() override { return m_templateForceABSystem; }
    std::shared_ptr<const Server::ClientABTestScriptable> GetClientAB() const { return m_clientAB; }

    void SetTemplateForceUpgradePopUp(std::string path) { m_templateForceUpgradePopUp = std::move(path); }
    void SetTemplateForceABSystem(std::string path) { m_templateForceABSystem = std::move(path); }
    void SetClientAB(std::shared_ptr<const Server::ClientABTestScriptable> clientAB)
    {
        m_clientAB = std::move(clientAB);
    }

private:
    std::string m_templateForceUpgradePopUp;
    std::string m_templateForceABSystem;
    std::shared_ptr<const Server::ClientABTestScriptable> m_clientAB;
};

}
