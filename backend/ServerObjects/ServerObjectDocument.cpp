#include "backend/ServerObjects/ServerObjectDocument.h"

#include "backend/ServerObjects/ServerObjectFactory.h"

namespace QVServer::Server {

namespace {

const std::vector<std::string>& DocumentKeys()
{
    static const std::vector<std::string> keys = {"object_id", "object_type", "deleted_on", "created_on", "updated_on"};
    return keys;
}

}

void ServerObjectDocument::AddMappings()
{
    AddMapping("object_id", &ServerObjectDocument::objectID);
    AddMapping("object_type", &ServerObjectDocument::objectType);
    AddMapping("deleted_on", &ServerObjectDocument::deletedOn);
    AddMapping("created_on", &ServerObjectDocument::createdOn);
    AddMapping("updated_on", &ServerObjectDocument::updatedOn);
}

void ServerObjectDocument::ParseResponePartial(const Dynamic::Table& responseData, bool initEmptyArrays)
{
    ParseResponseForKeys(responseData, DocumentKeys(), initEmptyArrays);
}

bool ServerObjectDocument::IsNewer(const ServerObjectBase* other) const
{
    const auto* document = dynamic_cast<const ServerObjectDocument*>(other);
    if (document == nullptr) {
        return true;
    }
    if (document->DisableOverwriteCache()) {
        return false;
    }
    return updatedOn > document->updatedOn;
}

void ServerObjectDocument::Initialise(const std::string& id)
{
    objectID = id;
    isTempObject = true;
    objectType = ServerObjectFactory::GetObjectType(typeid(*this));
}

}
