#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/ServerObjects/ServerObjectBase.h"

namespace QVServer::Server {

// A record with an identity and time stamps: the unit the object cache holds by id. Every document
// class maps "object_id", "object_type", "deleted_on", "created_on" and "updated_on" first.
class ServerObjectDocument : public ServerObjectBase {
public:
    // The document's id (its cache key).
    std::optional<std::string> objectID;
    // The registered object type of its class.
    std::optional<std::string> objectType;
    // Epoch milliseconds of the back-end's clock; non-zero marks a deleted document.
    std::int64_t deletedOn = 0;
    std::int64_t createdOn = 0;
    // Decides which of two copies is newer and gives cached answers their age.
    std::int64_t updatedOn = 0;
    // Made locally and not yet known to the back-end; has no key.
    bool isTempObject = false;

    // True when other is null or no document; false over a copy that disables overwriting;
    // otherwise true exactly when this updatedOn is greater.
    bool IsNewer(const ServerObjectBase* other) const override;
    // objectID = the id, isTempObject = true, objectType = the class's registered type (or none).
    void Initialise(const std::string& objectID) override;
    std::optional<std::string> GetObjectID() const override { return objectID; }
    // A cached copy answering true is never replaced by a newer one.
    virtual bool DisableOverwriteCache() const { return false; }

protected:
    void AddMappings() override;
    // Parses just the five document keys.
    void ParseResponePartial(const Dynamic::Table& responseData, bool initEmptyArrays) override;
    std::uint8_t SerializedFlags() const override { return isTempObject ? 1 : 0; }
    void RestoreSerializedFlags(std::uint8_t flags) override { isTempObject = (flags & 1) != 0; }
};

}
