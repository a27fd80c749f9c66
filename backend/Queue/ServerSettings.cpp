/*
 * Decides which base addresses the back-end client uses. Load prefers the process-wide override,
 * then the entries of the settings asset, then the built-in defaults, entry by entry. Asset
 * entries and overrides both pass through NormaliseAddress, so what reaches the caller from them
 * has a permitted scheme and a closing slash. The override lives in a function-local static that
 * is read and written under one mutex.
 */
#include "backend/Queue/ServerSettings.h"

#include <mutex>

#include "backend/JSON.h"
#include "platform/engine/Resources.h"

namespace QVServer::Server {
namespace {

std::mutex& OverrideMutex()
{
    // A local static is built on first use, so the override can be set even while other static
    // objects are being initialised.
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& OverrideSlot()
{
    static std::optional<std::string> address;
    return address;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The host part of "scheme://host[:port]/...", without the port.
std::string_view HostOf(std::string_view afterScheme)
{
    // The authority ends at the first "/", "?" or "#": "localhost:8080/v1" gives "localhost:8080",
    // and later the host "localhost".
    const std::size_t end = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, end);
    if (authority.find('@') != std::string_view::npos) {
        return {};  // credentials in an address are refused
    }
    if (StartsWith(authority, "[")) {
        // An IPv6 host contains colons itself, so it is cut at its bracket and not at the first
        // colon: "[::1]:8080" gives "[::1]".
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}

ServerAddresses ServerSettings::Defaults()
{
    ServerAddresses addresses;
    addresses.live = "https://api.gorsedale-backend.example:8443/v1/";
    addresses.test = "https://test.gorsedale-backend.example:9443/v1/";
    return addresses;
}

std::optional<std::string> ServerSettings::NormaliseAddress(std::string_view address)
{
    std::string_view rest;
    bool secure = false;
    if (StartsWith(address, "https://")) {
        rest = address.substr(8);
        secure = true;
    } else if (StartsWith(address, "http://")) {
        rest = address.substr(7);
    } else {
        return std::nullopt;
    }
    const std::string_view host = HostOf(rest);
    // Request paths are appended to the base, so a query, a fragment or white space in it is
    // refused.
    if (host.empty() || address.find_first_of("?# \t\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    if (!secure && host != "127.0.0.1" && host != "localhost" && host != "[::1]") {
        return std::nullopt;
    }
    std::string normalised(address);
    if (normalised.back() != '/') {
        normalised.push_back('/');
    }
    return normalised;
}

ServerAddresses ServerSettings::Load()
{
    if (std::optional<std::string> address = GetBaseAddressOverride()) {
        // One override serves both environments, and the asset is not read at all.
        return ServerAddresses{*address, *address};
    }
    ServerAddresses addresses = Defaults();
    const std::optional<std::string> text = Platform::Resources::LoadText(std::string(RESOURCE_PATH));
    if (!text) {
        return addresses;
    }
    const Dynamic document = JSON::JsonDecode(*text);
    if (std::optional<std::string> live = NormaliseAddress(document["live"].AsString())) {
        addresses.live = *live;
    }
    if (std::optional<std::string> test = NormaliseAddress(document["test"].AsString())) {
        addresses.test = *test;
    }
    return addresses;
}

bool ServerSettings::SetBaseAddressOverride(std::optional<std::string> address)
{
    std::optional<std::string> normalised;
    if (address) {
        normalised = NormaliseAddress(*address);
        if (!normalised) {
            return false;
        }
    }
    // The address has been checked before the lock is taken, so a refused one leaves the old
    // override untouched; an empty optional clears it.
    const std::lock_guard<std::mutex> lock(OverrideMutex());
    OverrideSlot() = std::move(normalised);
    return true;
}

std::optional<std::string> ServerSettings::GetBaseAddressOverride()
{
    const std::lock_guard<std::mutex> lock(OverrideMutex());
    return OverrideSlot();
}

}
