#include "backend/ServerObjects/ServerObjectBase.h"

#include <algorithm>
#include <string>

#include "core/Debugging/PlatformLog.h"

namespace QVServer::Server {

namespace {

void LogSkippedField(std::string_view key, const char* reason)
{
    std::string line = "ServerObject: field \"";
    line += key;
    line += "\" skipped: ";
    line += reason;
    QVCore::Debugging::PlatformLog(line);
}

void ParseEntry(ServerObjectBase& object, const MapObject& mapping, const Dynamic::Table& responseData,
                bool initEmptyArrays)
{
    const Dynamic* entry = responseData.Find(mapping.serverKey);
    if (entry == nullptr || entry->IsNull()) {
        return;
    }
    // One bad value must not cost the rest of the record or of the answer.
    try {
        mapping.field->Parse(object, *entry, initEmptyArrays);
    } catch (const FieldConversionError& error) {
        LogSkippedField(mapping.serverKey, error.what());
    }
}

}

const ClassMappings& ServerObjectBase::Mappings() const
{
    const std::type_index type(typeid(*this));
    if (const ClassMappings* mappings = ServerObjectMappings::GetKeys(type)) {
        return *mappings;
    }
    if (ServerObjectMappings::CreateNewType(type)) {
        // Registration changes the process-wide registry only, never this record.
        const_cast<ServerObjectBase*>(this)->AddMappings();
    }
    return *ServerObjectMappings::GetKeys(type);
}

void ServerObjectBase::ParseResponse(std::shared_ptr<const Dynamic::Table> responseData, bool populateNow)
{
    m_responseData = std::move(responseData);
    if (!m_responseData) {
        return;
    }
    if (populateNow) {
        ParseResponseInternal(*m_responseData, false);
        m_populated = true;
    } else {
        ParseResponePartial(*m_responseData, false);
    }
}

void ServerObjectBase::ParseResponseInternal(const Dynamic::Table& responseData, bool initEmptyArrays)
{
    for (const MapObject& mapping : Mappings().Entries()) {
        ParseEntry(*this, mapping, responseData, initEmptyArrays);
    }
}

void ServerObjectBase::ParseResponseForKeys(const Dynamic::Table& responseData,
                                            const std::vector<std::string>& keysToParse, bool initEmptyArrays)
{
    for (const MapObject& mapping : Mappings().Entries()) {
        if (std::find(keysToParse.begin(), keysToParse.end(), mapping.serverKey) != keysToParse.end()) {
            ParseEntry(*this, mapping, responseData, initEmptyArrays);
        }
    }
}

void ServerObjectBase::Populate()
{
    if (!m_populated && m_responseData) {
        ParseResponseInternal(*m_responseData, false);
        m_populated = true;
    }
}

Dynamic::Table ServerObjectBase::GenerateHashTable(bool onlyUploadableFields)
{
    Populate();
    Dynamic::Table table;
    const std::vector<MapObject>& entries = Mappings().Entries();
    table.Reserve(entries.size());
    for (const MapObject& mapping : entries) {
        if (onlyUploadableFields && !mapping.uploadable) {
            continue;
        }
        table.Set(mapping.serverKey, mapping.field->ToDynamic(*this, onlyUploadableFields));
    }
    return table;
}

void ServerObjectBase::Clone(ServerObjectBase& serverObject)
{
    ParseResponseInternal(serverObject.GenerateHashTable(false), true);
}

bool ServerObjectBase::IsNewer(const ServerObjectBase*) const
{
    return true;
}

void ServerObjectBase::Initialise(const std::string&) {}

std::optional<std::string> ServerObjectBase::GetObjectID() const
{
    return std::nullopt;
}

std::optional<std::vector<std::string>> ServerObjectBase::GetCacheDependecies()
{
    Populate();
    return std::nullopt;
}

void ServerObjectBase::ParseResponePartial(const Dynamic::Table&, bool) {}

void ServerObjectBase::Print(std::string_view, int) const {}

void ServerObjectBase::WriteBinaryBody(ObjectWriter& out) const
{
    const std::vector<MapObject>& entries = Mappings().Entries();
    out.WriteByte(SerializedFlags());
    out.WriteCount(entries.size());
    for (const MapObject& mapping : entries) {
        out.WriteRawText(mapping.serverKey);
        mapping.field->Write(*this, out);
    }
}

void ServerObjectBase::ReadBinaryBody(ObjectReader& in)
{
    const ObjectReader::Depth depth(in);
    const ClassMappings& mappings = Mappings();
    RestoreSerializedFlags(in.ReadByte());
    const std::uint64_t count = in.ReadCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string_view key = in.ReadRawTextView();
        if (const MapObject* mapping = mappings.Find(key)) {
            mapping->field->Read(*this, in);
        } else {
            // A key the class no longer maps.
            in.SkipAfterTag(in.ReadTag());
        }
    }
}

}
