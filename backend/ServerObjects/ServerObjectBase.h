#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/ServerObjects/ObjectBinary.h"
#include "backend/ServerObjects/ServerObjectMappings.h"

namespace QVServer::Server {

class QueueItem;

// The base of every record the back-end client reads from the back-end's JSON. A record class
// declares once, in AddMappings, which JSON key fills which of its fields:
//
//     void AddMappings() override
//     {
//         ServerObjectDocument::AddMappings();
//         AddMapping("level_index", &Level::levelIndex);
//         AddMapping("consent_id", &Consent::consentId, true);  // uploadable
//     }
//
// and the base does the rest from that one description: filling the fields from a decoded table,
// building a table back, cloning, and the cache file's encoding. Field types: std::int32_t,
// std::int64_t, float, bool, std::string, std::optional<std::string> (a text that may be null),
// std::shared_ptr<R> for a record class R, std::vector<E> and ServerDictionary<V> of any of these
// (nested too; std::optional<...> of either for one that may be null), DynamicTable, DynamicList,
// and Dynamic (any value, stored as it comes).
//
// A class's mappings are made once per process, the first time a record of the class is used
// (parsed, tabled, encoded or created by the factory); nested record classes get theirs when the
// field is mapped. Numbers convert to and from text in the invariant locale. A field whose value
// cannot be converted is skipped and logged; the rest of the record is still filled.
//
// Records are shared (std::shared_ptr) between the cache, response handlers and callers; they are
// used on the main thread only. A record class needs a constructor without arguments.
class ServerObjectBase {
public:
    ServerObjectBase() = default;
    virtual ~ServerObjectBase() = default;
    ServerObjectBase(const ServerObjectBase&) = default;
    ServerObjectBase& operator=(const ServerObjectBase&) = default;

    // Keeps the table; with populateNow parses all keys now and marks the record populated, else
    // only ParseResponePartial runs.
    void ParseResponse(std::shared_ptr<const Dynamic::Table> responseData, bool populateNow);
    // Parses every mapped key of the record's class present and non-null in the table. Leaves
    // m_populated alone.
    void ParseResponseInternal(const Dynamic::Table& responseData, bool initEmptyArrays);
    // Parses only the given keys (those the class maps), in the class's registration order.
    void ParseResponseForKeys(const Dynamic::Table& responseData, const std::vector<std::string>& keysToParse,
                              bool initEmptyArrays);
    // Parses the kept table once when not populated yet.
    void Populate();
    bool IsPopulated() const { return m_populated; }
    void SetPopulated(bool populated) { m_populated = populated; }
    const std::shared_ptr<const Dynamic::Table>& GetResponseData() const { return m_responseData; }
    void SetResponseData(std::shared_ptr<const Dynamic::Table> responseData)
    {
        m_responseData = std::move(responseData);
    }

    // A new table of the mapped values in registration order (populating first).
    Dynamic::Table GenerateHashTable(bool onlyUploadableFields);
    // Fills this record from other's full table with empty arrays kept; keeps this record's table
    // and populated flag.
    void Clone(ServerObjectBase& serverObject);

    // Base: always true.
    virtual bool IsNewer(const ServerObjectBase* cacheData) const;
    // Base: nothing.
    virtual void Initialise(const std::string& objectID);
    // Base: none (records without identity).
    virtual std::optional<std::string> GetObjectID() const;
    // Populates and returns none (no dependencies).
    virtual std::optional<std::vector<std::string>> GetCacheDependecies();

    // Only ever goes from false to true.
    void SetWriteToDisk() { m_writeToDisk = true; }
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    const std::shared_ptr<QueueItem>& GetQueueItemDependancy() const { return m_dependantQueueItem; }
    void SetQueueItemDependancy(std::shared_ptr<QueueItem> item) { m_dependantQueueItem = std::move(item); }

    void Print(std::string_view msg, int system) const;

    // The cache file's form of the record: its mapped fields as saved, without the kept table or
    // bookkeeping. ReadBinaryBody leaves the record unpopulated. Throws ObjectDecodeError.
    void WriteBinaryBody(ObjectWriter& out) const;
    void ReadBinaryBody(ObjectReader& in);

    // The class's mappings, made on first use.
    const ClassMappings& Mappings() const;

    static void SetAllMappingsShouldNowBeCreated(bool created) { s_debugMappingShouldHaveBeenSet = created; }

    static inline bool s_enableLogs = false;
    static inline bool s_debugMappingShouldHaveBeenSet = false;

protected:
    // Registers the class's keys: a derived class calls its base's AddMappings first, then AddMapping
    // once per field in field order.
    virtual void AddMappings() = 0;
    // Base: nothing.
    virtual void ParseResponePartial(const Dynamic::Table& responseData, bool initEmptyArrays);
    // Fields without a key that the cache file keeps (a document's isTempObject).
    virtual std::uint8_t SerializedFlags() const { return 0; }
    virtual void RestoreSerializedFlags(std::uint8_t flags) { (void)flags; }

    // Maps serverKey to a member of this record's class or of a base class.
    template<class C, class T>
    void AddMapping(std::string serverKey, T C::*member, bool uploadable = false);

private:
    std::shared_ptr<const Dynamic::Table> m_responseData;
    std::shared_ptr<QueueItem> m_dependantQueueItem;
    bool m_populated = false;
    bool m_writeToDisk = false;
};

}

#include "backend/ServerObjects/FieldTraits.h"

namespace QVServer::Server {

template<class C, class T>
void ServerObjectBase::AddMapping(std::string serverKey, T C::*member, bool uploadable)
{
    static_assert(std::is_base_of_v<ServerObjectBase, C>, "a mapped member belongs to a record class");
    ServerObjectMappings::AddMapping(typeid(*this), std::move(serverKey),
                                     std::make_shared<const MemberField<C, T>>(member), uploadable);
    // Nested record classes get their mappings before any parse.
    FieldTraits<T>::EnsureNested();
}

}
