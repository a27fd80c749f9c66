#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// The stable per-install identifier that analytics and the back end send. Main thread only.
class VendorID
{
public:
    // The value key of the save data that keeps the id.
    static constexpr std::string_view VENDOR_ID_KEY = "vendor_id";
    // Prefix of an id made up when the device has no unique identifier.
    static constexpr std::string_view GENERATED_ID_PREFIX = "com.quorvin.gorsedale:";

    // Reads the stored id (nullopt when none is stored) and stores a new one.
    using ReadStoredId = std::function<std::optional<std::string>()>;
    using WriteStoredId = std::function<void(const std::string& vendorId)>;

    VendorID() = delete;

    // Connects the id to the save data; set by start-up once the save-data manager exists. Both
    // functions must be given for the store to be used. ClearStore disconnects it.
    static void SetStore(ReadStoredId read, WriteStoredId write);
    static void ClearStore();

    // The stored id when there is one. Otherwise a new id: the upper-case MD5 of the device unique
    // identifier, or, when the device has none ("n/a"), GENERATED_ID_PREFIX followed by the MD5 of
    // the epoch milliseconds and a random number in [0, 1] as text. A new id is stored when a store
    // is connected. The device identifier and the random number come from the current
    // Platform::Application (the machine's identifier and a random device without one).
    static std::string get();

private:
    static inline ReadStoredId s_read;
    static inline WriteStoredId s_write;
};

}
