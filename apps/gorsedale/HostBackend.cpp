/*
 * Chooses the back-end for a run and points the client at it. ParseHostBackend turns the option's
 * text into a choice, and Start applies it, either by making the network unreachable or by
 * overriding the client's base address with a given one or that of a server started in this
 * process. Stop withdraws the override before it stops that server, and the destructor calls it.
 * SummaryLines reports the choice, the client's traffic counters and what the player events
 * recorded in m_player.
 */
#include "apps/gorsedale/HostBackend.h"

#include <fstream>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "backend/Queue/ServerSettings.h"
#include "backend/Server/ServerEvents.h"
#include "core/Access/ServerAccess.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/net/NetService.h"

namespace
{

constexpr const char* EMBEDDED_DATABASE = "gorsedale-backend.sqlite";
constexpr const char* EMBEDDED_LOG = "gorsedale-backend.log";

}

std::optional<HostBackendChoice> ParseHostBackend(std::string_view value, std::string& error)
{
    HostBackendChoice choice;
    if (value == "embedded")
    {
        choice.kind = HostBackendChoice::Kind::Embedded;
        return choice;
    }
    if (value == "offline")
    {
        choice.kind = HostBackendChoice::Kind::Offline;
        return choice;
    }
    // The two keywords are tested first, so any other text, a misspelt keyword included, is judged
    // as an address. The choice keeps the normalised form, not the text as typed.
    std::optional<std::string> address = QVServer::Server::ServerSettings::NormaliseAddress(value);
    if (!address)
    {
        error = "--backend needs embedded, offline or a base address (https, or http to 127.0.0.1, localhost "
                "or [::1])";
        return std::nullopt;
    }
    choice.kind = HostBackendChoice::Kind::Address;
    choice.address = std::move(*address);
    return choice;
}

HostBackend::HostBackend() = default;

HostBackend::~HostBackend()
{
    Stop();
}

bool HostBackend::Start(const HostBackendChoice& choice, Platform::Application& app, std::string& error)
{
    m_choice = choice;
    if (!choice.trustedCertificates.empty())
    {
        Platform::NetService& net = app.Service<Platform::NetService>();
        // Starts from the current settings so that only the certificates change and the rest of
        // the network set-up survives.
        Platform::NetService::Settings settings = net.CurrentSettings();
        settings.trustedCertificates = choice.trustedCertificates;
        net.Configure(settings);
    }
    using QVServer::Server::ServerEvents;
    // Connected before the address is set below, so an answer to the first request already finds
    // the handlers in place.
    m_newPlayer = ServerEvents::NewPlayer.Connect([this](const auto&) { m_player = "created"; });
    // Every update of the player record is answered through GotPlayer too; a run that created the
    // player says so.
    m_gotPlayer = ServerEvents::GotPlayer.Connect([this](const auto&) {
        if (m_player != "created")
        {
            m_player = "fetched";
        }
    });
    switch (choice.kind)
    {
    case HostBackendChoice::Kind::Offline:
        // The client checks reachability before every send, so nothing leaves the device.
        app.Service<Platform::NetService>().SetReachability(Platform::NetworkReachability::NotReachable);
        // Returns without setting an address, so m_overrideSet stays false and Stop has no
        // override to withdraw.
        return true;
    case HostBackendChoice::Kind::Address:
        m_address = choice.address;
        break;
    case HostBackendChoice::Kind::Embedded:
    {
        const std::filesystem::path dataDir = app.Config().dataDir;
        GorsedaleBackend::LoopbackBackendOptions options;
        options.databaseFile = dataDir / EMBEDDED_DATABASE;
        // A stream cannot be copied, so the callback shares ownership of it, and the file stays
        // open for as long as the callback exists. Lines are appended to those of earlier runs and
        // flushed one by one.
        auto log = std::make_shared<std::ofstream>(dataDir / EMBEDDED_LOG, std::ios::app);
        options.log = [log](const std::string& line) { *log << line << '\n' << std::flush; };
        m_embedded = std::make_unique<GorsedaleBackend::LoopbackBackend>(std::move(options));
        if (!m_embedded->Start(error))
        {
            error = "the embedded back-end did not start: " + error;
            // Dropping the server that failed to start leaves Stop nothing to stop and makes
            // RequestsServed return 0.
            m_embedded.reset();
            return false;
        }
        m_address = m_embedded->BaseAddress();
        break;
    }
    }
    // On refusal m_overrideSet stays false; an embedded server that is already running is left to
    // Stop.
    if (!QVServer::Server::ServerSettings::SetBaseAddressOverride(m_address))
    {
        error = "the back-end address " + m_address + " is refused";
        return false;
    }
    m_overrideSet = true;
    return true;
}

// The override goes first, so the client is no longer pointed at the embedded server when that
// server stops. m_embedded is kept rather than reset, which lets SummaryLines still ask it for its
// request count afterwards.
void HostBackend::Stop()
{
    m_newPlayer.Disconnect();
    m_gotPlayer.Disconnect();
    if (m_overrideSet)
    {
        QVServer::Server::ServerSettings::SetBaseAddressOverride(std::nullopt);
        m_overrideSet = false;
    }
    if (m_embedded)
    {
        m_embedded->Stop();
    }
}

// Looks at running transfers first and then at requests whose outcome is not counted yet, as
// neither check alone covers the whole way from sending to decoding.
bool HostBackend::ClientIsWaiting(Platform::Application& app) const
{
    if (app.Service<Platform::NetService>().RunningCount() > 0)
    {
        return true;
    }
    const QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    if (server == nullptr)
    {
        return false;
    }
    // An answer that has arrived is still decoded on worker threads before it counts.
    const QVServer::Server::ServerTraffic traffic = server->GetTraffic();
    // With 10 sent, 7 succeeded, 1 failed and 1 retried, 9 are settled and one is still awaited. A
    // retried send counts as settled.
    return traffic.requestsSent > traffic.success + traffic.error + traffic.retried + traffic.timedOut;
}

std::size_t HostBackend::RequestsServed() const
{
    return m_embedded ? m_embedded->RequestCount() : 0;
}

std::vector<std::string> HostBackend::SummaryLines() const
{
    std::vector<std::string> lines;
    switch (m_choice.kind)
    {
    case HostBackendChoice::Kind::Embedded:
        lines.push_back("backend: embedded " + m_address);
        lines.push_back("backend requests served: " + std::to_string(RequestsServed()));
        break;
    case HostBackendChoice::Kind::Offline:
        lines.push_back("backend: offline");
        break;
    case HostBackendChoice::Kind::Address:
        lines.push_back("backend: " + m_address);
        break;
    }
    // Without server access the figures come from this default object, so the summary keeps the
    // same lines.
    QVServer::Server::ServerTraffic traffic;
    if (const QVCore::ServerAccess* server = QVCore::Zazoruze::Server())
    {
        traffic = server->GetTraffic();
    }
    const std::pair<const char*, std::int64_t> figures[] = {
        {"backend requests queued", traffic.requestsQueued},
        {"backend requests sent", traffic.requestsSent},
        {"backend answers from cache", traffic.answeredFromCache},
        {"backend answers succeeded", traffic.success},
        {"backend answers failed", traffic.error},
        {"backend answers retried", traffic.retried},
        {"backend answers timed out", traffic.timedOut},
    };
    for (const auto& [name, value] : figures)
    {
        lines.push_back(std::string(name) + ": " + std::to_string(value));
    }
    lines.push_back("player: " + m_player);
    return lines;
}
