#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <httplib.h>

#include "apps/gorsedale-backend/WireFormat.h"
#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Utils/Crypto.h"

namespace BackendTest
{

// The player identity a test holds after creating a player.
struct Identity
{
    std::string playerId;
    std::string creationKey;
};

// What came back: the HTTP status (0 when nothing did), the body, and the outer and inner
// documents decoded (null when they do not decode).
struct Reply
{
    int status = 0;
    std::string body;
    Dynamic outer;
    Dynamic inner;

    const Dynamic& Resources() const { return inner["resources"]; }
};

// Sends requests the way the game's queue builds them (auth payload, request_data and its
// signature, query escaping), with knobs to get each part wrong.
class Client
{
public:
    explicit Client(std::string host, int port, std::string caFile = {}, bool https = false)
        : m_baseUri((https ? "https://" : "http://") + host + ":" + std::to_string(port) + "/")
    {
        if (https)
        {
            auto client = std::make_unique<httplib::SSLClient>(host, port);
            if (!caFile.empty())
            {
                client->set_ca_cert_path(caFile.c_str());
            }
            client->enable_server_certificate_verification(true);
            m_client = std::move(client);
        }
        else
        {
            m_client = std::make_unique<httplib::ClientImpl>(host, port);
        }
        // The queries are escaped here already, as the game's queue does it.
        m_client->set_url_encode(false);
        m_client->set_read_timeout(10, 0);
        m_client->set_keep_alive(false);
    }

    httplib::ClientImpl& Http() { return *m_client; }
    const std::string& BaseUri() const { return m_baseUri; }

    struct Call
    {
        std::string method = "GET";
        std::string path;  // e.g. "users/abc"
        Dynamic args = Dynamic::MakeTable();
        std::optional<Identity> identity;  // signs with its key when set
        std::string signingKey;            // overrides the identity's key when not empty
        std::string uriPath;               // path named in request_data; empty: `path`
        Dynamic extraPayload;              // entries added to the payload (a table or null)
    };

    Dynamic Payload(const Call& call) const
    {
        Dynamic requestData = Dynamic::MakeTable();
        requestData.Set("args", call.args);
        requestData.Set("time", static_cast<std::int64_t>(1700000000000));
        requestData.Set("uri", m_baseUri + (call.uriPath.empty() ? call.path : call.uriPath));
        const std::string requestDataText = QVServer::JSON::JsonEncode(requestData).value_or("");

        Dynamic payload = Dynamic::MakeTable();
        payload.Set("install_id", "install-1");
        payload.Set("game_id", "gorsedale");
        payload.Set("game_edition_id", "android");
        payload.Set("game_edition_version", "1.1.0.2094");
        payload.Set("auth_resource_variant", "");
        payload.Set("utc_offset", static_cast<std::int64_t>(0));
        payload.Set("request_data", requestDataText);
        const std::string key =
            !call.signingKey.empty() ? call.signingKey : (call.identity ? call.identity->creationKey : "");
        if (!key.empty())
        {
            payload.Set("request_data_hash", QVCore::Utils::Crypto::GetHMAC(key, requestDataText));
        }
        if (call.identity)
        {
            payload.Set("auth_player_id", call.identity->playerId);
        }
        if (const DynamicTable* extra = call.extraPayload.AsTable())
        {
            for (const auto& [name, value] : *extra)
            {
                payload.Set(name, value);
            }
        }
        return payload;
    }

    Reply Send(const Call& call)
    {
        const Dynamic payload = Payload(call);
        const std::string target = "/" + call.path;
        if (call.method == "GET")
        {
            std::string query;
            for (const auto& [name, value] : *payload.AsTable())
            {
                const std::string text =
                    value.IsString() ? std::string(value.AsString()) : QVServer::JSON::JsonEncode(value).value_or("");
                query += (query.empty() ? "" : "&") + GorsedaleBackend::EscapeQueryComponent(name) + "=" +
                         GorsedaleBackend::EscapeQueryComponent(text);
            }
            return Read(m_client->Get((target + "?" + query).c_str()));
        }
        const std::string url =
            call.identity
                ? target + "?auth_player_id=" + GorsedaleBackend::EscapeQueryComponent(call.identity->playerId)
                : target;
        return SendBody(call.method, url, QVServer::JSON::JsonEncode(payload).value_or(""));
    }

    Reply SendBody(const std::string& method, const std::string& url, const std::string& body)
    {
        if (method == "PUT")
        {
            return Read(m_client->Put(url.c_str(), body, "application/json"));
        }
        if (method == "DELETE")
        {
            return Read(m_client->Delete(url.c_str(), body, "application/json"));
        }
        return Read(m_client->Post(url.c_str(), body, "application/json"));
    }

    // Creates a player; none when the back-end did not answer 201 with an id and a key.
    std::optional<Identity> CreatePlayer(Dynamic extraPayload = {})
    {
        Call call;
        call.method = "POST";
        call.path = "users";
        call.extraPayload = std::move(extraPayload);
        const Reply reply = Send(call);
        const std::string_view id = reply.Resources()["order"][0].AsString();
        const std::string_view key = reply.Resources()["creation_key"].AsString();
        if (reply.status != 201 || id.empty() || key.empty())
        {
            return std::nullopt;
        }
        return Identity{std::string(id), std::string(key)};
    }

    static Reply Read(const httplib::Result& result)
    {
        Reply reply;
        if (!result)
        {
            return reply;
        }
        reply.status = result->status;
        reply.body = result->body;
        reply.outer = QVServer::JSON::JsonDecode(reply.body);
        reply.inner = QVServer::JSON::JsonDecode(std::as_const(reply.outer)["response"].AsString());
        return reply;
    }

private:
    std::string m_baseUri;
    std::unique_ptr<httplib::ClientImpl> m_client;
};

}
