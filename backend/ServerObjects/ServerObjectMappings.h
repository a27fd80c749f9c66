#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "backend/Dynamic.h"

namespace QVServer::Server {

class ServerObjectBase;
class ObjectWriter;
class ObjectReader;

// The declared kind of a mapped field.
enum class FieldKind : std::uint8_t { Int, Long, Float, Bool, Text, Record, Array, Dictionary, RawTable, RawList, Any };

// How one mapped field is read and written on a record: the one description from which parsing,
// table building, cloning (through the table) and the cache file's encoding all work. Made by
// ServerObjectBase::AddMapping from a member pointer; shared by every record of the class.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual FieldKind Kind() const = 0;
    // Fills the field from a non-null table entry (the record model's parse rules). Throws
    // FieldConversionError when a value cannot be converted; the field may then be partly filled.
    virtual void Parse(ServerObjectBase& object, const Dynamic& entry, bool initEmptyArrays) const = 0;
    // The field's value in a record table.
    virtual Dynamic ToDynamic(ServerObjectBase& object, bool onlyUploadableFields) const = 0;
    virtual void Write(const ServerObjectBase& object, ObjectWriter& out) const = 0;
    // Reads one tagged value into the field; a value of another kind is skipped.
    virtual void Read(ServerObjectBase& object, ObjectReader& in) const = 0;
};

// One mapped key of a class.
struct MapObject {
    std::string serverKey;
    std::shared_ptr<const FieldAccess> field;
    bool uploadable = false;
};

// The keys of one class in registration order.
class ClassMappings {
public:
    const std::vector<MapObject>& Entries() const { return m_entries; }
    const MapObject* Find(std::string_view serverKey) const;

private:
    friend class ServerObjectMappings;
    std::vector<MapObject> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

// The registry of key-to-field mappings, one map per concrete record class, for the life of the
// process. A class's map is made on first use of a record of the class and filled by its
// AddMappings; it never changes afterwards. Safe to call from any thread.
class ServerObjectMappings {
public:
    ServerObjectMappings() = delete;

    // False when the class has a map already; else adds an empty one and returns true.
    static bool CreateNewType(std::type_index type);
    // Adds serverKey unless the class already has it (the first registration stays); nothing for
    // a class without a map.
    static void AddMapping(std::type_index type, std::string serverKey, std::shared_ptr<const FieldAccess> field,
                           bool uploadable);
    // The class's map, or null for a class without one. The map lives for the process.
    static const ClassMappings* GetKeys(std::type_index type);
    static const FieldAccess* GetValue(std::type_index type, std::string_view serverKey);
    static bool GetUploadable(std::type_index type, std::string_view serverKey);

private:
    struct Registry {
        std::mutex mutex;
        std::unordered_map<std::type_index, std::unique_ptr<ClassMappings>> map;
    };
    static Registry& Get();
};

}
