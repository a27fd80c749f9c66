#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "apps/gorsedale-backend/WireFormat.h"
#include "backend/JSON.h"
#include "core/Utils/Crypto.h"

// The loopback back-end's request handling on arbitrary input, without the network. The first byte
// picks the method and whether the harness signs the request itself; the rest is split at new
// lines into path, query and body. Unsigned, the three go in as they are, so the query and body
// parsers meet raw bytes. Signed, the body's text becomes the request's "args" and the harness
// builds the payload and signature of a known player, so the handlers behind the signature check
// meet the arguments too ("{me}" in the path stands for that player's id). Any answer must carry a
// wire-format body: an error {"status", "message"} or a success whose "response" decodes.
namespace {

using GorsedaleBackend::Answer;
using GorsedaleBackend::LoopbackBackend;
using GorsedaleBackend::RawRequest;

constexpr std::string_view METHODS[] = {"GET", "POST", "PUT", "HEAD", "DELETE"};

struct Harness {
    LoopbackBackend backend;
    std::string playerId;
    std::string creationKey;

    Harness()
    {
        const Answer created = backend.HandleForTest(RawRequest{"POST", "users", "", "{\"locale\": \"en\"}"});
        const Dynamic outer = QVServer::JSON::JsonDecode(created.body);
        const Dynamic inner = QVServer::JSON::JsonDecode(outer["response"].AsString());
        playerId = std::string(inner["resources"]["order"][0].AsString());
        creationKey = std::string(inner["resources"]["creation_key"].AsString());
        if (playerId.empty() || creationKey.empty()) {
            std::abort();
        }
    }
};

Harness& TheHarness()
{
    static Harness harness;
    return harness;
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void CheckAnswer(const Answer& answer)
{
    bool decoded = false;
    const Dynamic outer = QVServer::JSON::JsonDecode(answer.body, decoded);
    if (!decoded || !outer.IsTable() || outer["status"].AsInt32() != answer.status) {
        std::abort();
    }
    if (outer.Contains("message")) {
        return;
    }
    const Dynamic inner = QVServer::JSON::JsonDecode(outer["response"].AsString(), decoded);
    if (!decoded || !inner["resources"].IsTable()) {
        std::abort();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    Harness& harness = TheHarness();
    const std::string_view method = METHODS[(data[0] & 0x7F) % std::size(METHODS)];
    const bool sign = (data[0] & 0x80) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t firstBreak = rest.find('\n');
    const std::string path = Replace(std::string(rest.substr(0, firstBreak)), "{me}", harness.playerId);
    rest = firstBreak == std::string_view::npos ? std::string_view() : rest.substr(firstBreak + 1);
    const std::size_t secondBreak = rest.find('\n');
    const std::string_view query = rest.substr(0, secondBreak);
    const std::string_view body =
        secondBreak == std::string_view::npos ? std::string_view() : rest.substr(secondBreak + 1);

    GorsedaleBackend::ParseQuery(query);
    if (!sign) {
        CheckAnswer(harness.backend.HandleForTest(RawRequest{method, path, query, body}));
        return 0;
    }

    Dynamic requestData = Dynamic::MakeTable();
    requestData.Set("args", QVServer::JSON::JsonDecode(body));
    requestData.Set("time", static_cast<std::int64_t>(1));
    requestData.Set("uri", "http://127.0.0.1/" + path);
    const std::optional<std::string> requestDataText = QVServer::JSON::JsonEncode(requestData);
    if (!requestDataText) {
        return 0;
    }
    Dynamic payload = Dynamic::MakeTable();
    payload.Set("request_data", *requestDataText);
    payload.Set("request_data_hash", QVCore::Utils::Crypto::GetHMAC(harness.creationKey, *requestDataText));
    payload.Set("auth_player_id", harness.playerId);
    if (method == "GET" || method == "HEAD") {
        std::string signedQuery;
        for (const auto& [key, value] : *payload.AsTable()) {
            signedQuery += (signedQuery.empty() ? "" : "&") + GorsedaleBackend::EscapeQueryComponent(key) + "=" +
                           GorsedaleBackend::EscapeQueryComponent(value.AsString());
        }
        CheckAnswer(harness.backend.HandleForTest(RawRequest{method, path, signedQuery, {}}));
    } else {
        const std::string signedBody = QVServer::JSON::JsonEncode(payload).value_or("");
        CheckAnswer(
            harness.backend.HandleForTest(RawRequest{method, path, "auth_player_id=" + harness.playerId, signedBody}));
    }
    return 0;
}
