#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class Dynamic;

namespace QVServer {
class JSON;
}

// An insertion-ordered table of text keys to dynamic values.
// Enumeration order is the order in which keys were first set; setting an existing key replaces its
// value in place, removing a key keeps the order of the others. Lookups are linear for small tables;
// from LARGE_TABLE_SIZE entries on, a hash index of the keys is kept beside the entries.
// Not thread-safe for writing; concurrent readers are fine.
class DynamicTable {
public:
    // One member. The key is read-only through the table so that the index stays true;
    // supports structured bindings: `for (auto& [key, value] : table)`.
    class Entry;

    static constexpr std::size_t LARGE_TABLE_SIZE = 16;

    DynamicTable() noexcept = default;
    DynamicTable(const DynamicTable& other);
    DynamicTable(DynamicTable&& other) noexcept = default;
    DynamicTable& operator=(const DynamicTable& other);
    DynamicTable& operator=(DynamicTable&& other) noexcept = default;
    ~DynamicTable();

    std::size_t Size() const noexcept;
    bool Empty() const noexcept;
    void Reserve(std::size_t count);
    void Clear() noexcept;

    // The value under key, or null when the key is absent. The pointer stays valid until the
    // table is next changed.
    const Dynamic* Find(std::string_view key) const noexcept;
    Dynamic* Find(std::string_view key) noexcept;
    bool Contains(std::string_view key) const noexcept { return Find(key) != nullptr; }

    // Stores value under key (replacing an earlier value in place) and returns the stored value.
    Dynamic& Set(std::string_view key, Dynamic value);
    Dynamic& Set(std::string&& key, Dynamic value);
    // The value under key, inserting a null value at the end when the key is absent.
    Dynamic& operator[](std::string_view key);
    // Removes key; false when it was absent.
    bool Remove(std::string_view key);

    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;
    iterator begin() noexcept;
    iterator end() noexcept;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;

    // Tables are maps: equal when they hold the same keys with equal values, in any order.
    friend bool operator==(const DynamicTable& a, const DynamicTable& b);

private:
    // The JSON reader appends members it knows to be new without a lookup.
    friend class QVServer::JSON;

    // Open addressing with linear probing over entry positions; the load stays at or below one half.
    struct KeyIndex {
        struct Slot {
            std::uint32_t hash;
            std::uint32_t entryPlusOne;
        };
        std::vector<Slot> slots;
        std::size_t mask = 0;

        void Insert(std::uint32_t hash, std::size_t entry) noexcept;
    };

    // The value under key, appending a null value when absent, for the reader, which cannot
    // always prove a key new: one hash serves both the lookup and the insertion into the index.
    Dynamic& FindOrAppend(std::string_view key);
    // Append a null value under a key known to be absent; the slow form grows the storage and
    // keeps the index.
    Dynamic& AppendKey(std::string_view key);
    Dynamic& Append(std::string&& key);
    Dynamic& AppendSlow(std::string&& key);
    std::ptrdiff_t IndexOf(std::string_view key) const noexcept;
    std::ptrdiff_t IndexedFind(std::string_view key) const noexcept;
    void RebuildIndex();
    // Doubles the index from the hashes it holds, without reading the keys again.
    void GrowIndex();

    std::vector<Entry> m_entries;
    std::unique_ptr<KeyIndex> m_index;
};

// The dynamic value: the value model of both JSON readers and of the save buckets.
// One of null, boolean, 32-bit integer, 64-bit integer, 32-bit float, 64-bit float (built by code
// only; no reader produces it), UTF-8 text, table (DynamicTable) or list. A default value is null.
// Values own their children; copies are deep, moves are cheap and leave the source null.
class Dynamic {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int32, Int64, Float, Double, String, Table, List };
    using Table = DynamicTable;
    using List = std::vector<Dynamic>;

    Dynamic() noexcept : m_kind(Kind::Null) {}
    Dynamic(std::nullptr_t) noexcept : m_kind(Kind::Null) {}
    template <std::same_as<bool> B>
    Dynamic(B value) noexcept : m_kind(Kind::Bool) { m_bool = value; }
    // Signed integers of up to 32 bits and unsigned ones below 32 bits become Int32, every other
    // integer Int64 (an unsigned 64-bit value above the Int64 range wraps, as a cast does).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Dynamic(T value) noexcept
    {
        if constexpr ((std::is_signed_v<T> && sizeof(T) <= 4) || sizeof(T) < 4) {
            m_kind = Kind::Int32;
            m_int32 = static_cast<std::int32_t>(value);
        } else {
            m_kind = Kind::Int64;
            m_int64 = static_cast<std::int64_t>(value);
        }
    }
    Dynamic(float value) noexcept : m_kind(Kind::Float) { m_float = value; }
    Dynamic(double value) noexcept : m_kind(Kind::Double) { m_double = value; }
    // A null pointer gives a null value.
    Dynamic(const char* text) : m_kind(Kind::Null)
    {
        if (text != nullptr) {
            new (&m_string) std::string(text);
            m_kind = Kind::String;
        }
    }
    Dynamic(std::string_view text) : m_kind(Kind::String) { new (&m_string) std::string(text); }
    Dynamic(const std::string& text) : m_kind(Kind::String) { new (&m_string) std::string(text); }
    Dynamic(std::string&& text) noexcept : m_kind(Kind::String) { new (&m_string) std::string(std::move(text)); }
    Dynamic(Table table) noexcept;
    Dynamic(List list) noexcept : m_kind(Kind::List) { new (&m_list) List(std::move(list)); }

    static Dynamic MakeTable();
    static Dynamic MakeList() { return Dynamic(List()); }
    // A shared null value, for returning "absent" by reference.
    static const Dynamic& NullValue() noexcept;

    Dynamic(const Dynamic& other);
    Dynamic(Dynamic&& other) noexcept { MoveFrom(other); }
    Dynamic& operator=(const Dynamic& other);
    Dynamic& operator=(Dynamic&& other) noexcept;
    ~Dynamic()
    {
        if (m_kind >= Kind::String) {
            Reset();
        }
    }

    Kind GetKind() const noexcept { return m_kind; }
    bool IsNull() const noexcept { return m_kind == Kind::Null; }
    bool IsBool() const noexcept { return m_kind == Kind::Bool; }
    bool IsInt32() const noexcept { return m_kind == Kind::Int32; }
    bool IsInt64() const noexcept { return m_kind == Kind::Int64; }
    bool IsFloat() const noexcept { return m_kind == Kind::Float; }
    bool IsDouble() const noexcept { return m_kind == Kind::Double; }
    bool IsString() const noexcept { return m_kind == Kind::String; }
    bool IsTable() const noexcept { return m_kind == Kind::Table; }
    bool IsList() const noexcept { return m_kind == Kind::List; }
    bool IsInteger() const noexcept { return m_kind == Kind::Int32 || m_kind == Kind::Int64; }
    bool IsNumber() const noexcept { return m_kind >= Kind::Int32 && m_kind <= Kind::Double; }

    // Typed reads. Only lossless conversions are made, anything else gives the default:
    // AsInt32 reads Int32 and an Int64 inside the Int32 range; AsInt64 reads both integer kinds;
    // AsFloat and AsDouble read every number kind (AsFloat rounds a double or a wide integer to
    // the nearest float); AsBool reads Bool only; AsString reads text only.
    std::int32_t AsInt32(std::int32_t def = 0) const noexcept;
    std::int64_t AsInt64(std::int64_t def = 0) const noexcept;
    float AsFloat(float def = 0.0f) const noexcept;
    double AsDouble(double def = 0.0) const noexcept;
    bool AsBool(bool def = false) const noexcept { return m_kind == Kind::Bool ? m_bool : def; }
    // The view stays valid while this value is alive and unchanged.
    std::string_view AsString(std::string_view def = {}) const noexcept
    {
        return m_kind == Kind::String ? std::string_view(m_string) : def;
    }

    // The stored text, table or list, or null when this value is of another kind.
    const std::string* AsStringPtr() const noexcept { return m_kind == Kind::String ? &m_string : nullptr; }
    std::string* AsStringPtr() noexcept { return m_kind == Kind::String ? &m_string : nullptr; }
    const Table* AsTable() const noexcept { return m_kind == Kind::Table ? &m_table : nullptr; }
    Table* AsTable() noexcept { return m_kind == Kind::Table ? &m_table : nullptr; }
    const List* AsList() const noexcept { return m_kind == Kind::List ? &m_list : nullptr; }
    List* AsList() noexcept { return m_kind == Kind::List ? &m_list : nullptr; }

    // Entries of a table or items of a list; 0 for every other kind.
    std::size_t Size() const noexcept;

    // Table access. Reads on a value that is not a table find nothing. Writes (Set, the mutable
    // operator[]) first turn a value that is not a table into an empty table.
    const Dynamic* Find(std::string_view key) const noexcept;
    Dynamic* Find(std::string_view key) noexcept;
    bool Contains(std::string_view key) const noexcept { return Find(key) != nullptr; }
    Dynamic& Set(std::string_view key, Dynamic value);
    bool Remove(std::string_view key);
    Dynamic& operator[](std::string_view key);
    // The value under key, or the shared null value.
    const Dynamic& operator[](std::string_view key) const noexcept;
    Dynamic& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    const Dynamic& operator[](const char* key) const noexcept { return (*this)[std::string_view(key)]; }

    // List access. At gives null past the end or on a value that is not a list; Append first turns
    // a value that is not a list into an empty list. Indexing by number is read-only (write through
    // At) and gives the shared null value past the end.
    const Dynamic* At(std::size_t index) const noexcept;
    Dynamic* At(std::size_t index) noexcept;
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    const Dynamic& operator[](I index) const noexcept
    {
        if constexpr (std::is_signed_v<I>) {
            if (index < 0) {
                return NullValue();
            }
        }
        const Dynamic* item = At(static_cast<std::size_t>(index));
        return item ? *item : NullValue();
    }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    const Dynamic& operator[](I index) noexcept
    {
        return std::as_const(*this)[index];
    }
    Dynamic& Append(Dynamic value);

    // Same kind and equal contents (Int32 1 and Int64 1 differ; floats compare with ==).
    friend bool operator==(const Dynamic& a, const Dynamic& b) noexcept;

private:
    // The JSON reader builds text values in place.
    friend class QVServer::JSON;

    // Makes this value the text, building it in place when this value is null.
    void AssignText(std::string_view text)
    {
        if (m_kind == Kind::Null) {
            new (&m_string) std::string(text);
            m_kind = Kind::String;
        } else {
            *this = Dynamic(text);
        }
    }

    void Reset() noexcept;
    void MoveFrom(Dynamic& other) noexcept;
    void MoveAssignSlow(Dynamic& other) noexcept;
    void CopyFrom(const Dynamic& other);
    void CopyScalar(const Dynamic& other) noexcept;
    Table& EnsureTable();
    List& EnsureList();

    union {
        bool m_bool;
        std::int32_t m_int32;
        std::int64_t m_int64;
        float m_float;
        double m_double;
        std::string m_string;
        Table m_table;
        List m_list;
    };
    Kind m_kind;
};

class DynamicTable::Entry {
public:
    Entry(std::string&& key, Dynamic&& value) noexcept : m_key(std::move(key)), m_value(std::move(value)) {}
    explicit Entry(std::string_view key) : m_key(key) {}
    explicit Entry(std::string&& key) noexcept : m_key(std::move(key)) {}

    const std::string& Key() const noexcept { return m_key; }
    const Dynamic& Value() const noexcept { return m_value; }
    Dynamic& Value() noexcept { return m_value; }

    template <std::size_t I>
    decltype(auto) get() const noexcept
    {
        if constexpr (I == 0) {
            return (m_key);
        } else {
            return (m_value);
        }
    }
    template <std::size_t I>
    decltype(auto) get() noexcept
    {
        if constexpr (I == 0) {
            return static_cast<const std::string&>(m_key);
        } else {
            return (m_value);
        }
    }

private:
    friend class DynamicTable;
    std::string m_key;
    Dynamic m_value;
};

template <>
struct std::tuple_size<DynamicTable::Entry> : std::integral_constant<std::size_t, 2> {};
template <>
struct std::tuple_element<0, DynamicTable::Entry> {
    using type = const std::string;
};
template <>
struct std::tuple_element<1, DynamicTable::Entry> {
    using type = Dynamic;
};

inline Dynamic::Dynamic(Table table) noexcept : m_kind(Kind::Table)
{
    new (&m_table) Table(std::move(table));
}

inline Dynamic Dynamic::MakeTable()
{
    return Dynamic(Table());
}

inline std::size_t DynamicTable::Size() const noexcept
{
    return m_entries.size();
}

inline bool DynamicTable::Empty() const noexcept
{
    return m_entries.empty();
}

inline void DynamicTable::Reserve(std::size_t count)
{
    m_entries.reserve(count);
}

inline DynamicTable::iterator DynamicTable::begin() noexcept
{
    return m_entries.begin();
}

inline DynamicTable::iterator DynamicTable::end() noexcept
{
    return m_entries.end();
}

inline DynamicTable::const_iterator DynamicTable::begin() const noexcept
{
    return m_entries.begin();
}

inline DynamicTable::const_iterator DynamicTable::end() const noexcept
{
    return m_entries.end();
}

inline Dynamic& Dynamic::operator=(Dynamic&& other) noexcept
{
    if (this != &other) {
        if (m_kind < Kind::String) {
            MoveFrom(other);
        } else {
            MoveAssignSlow(other);
        }
    }
    return *this;
}

inline Dynamic& DynamicTable::Append(std::string&& key)
{
    if (m_index || m_entries.size() == m_entries.capacity() || m_entries.size() + 1 >= LARGE_TABLE_SIZE) {
        return AppendSlow(std::move(key));
    }
    return m_entries.emplace_back(std::move(key)).m_value;
}

inline Dynamic& DynamicTable::AppendKey(std::string_view key)
{
    if (m_index || m_entries.size() == m_entries.capacity() || m_entries.size() + 1 >= LARGE_TABLE_SIZE) {
        return AppendSlow(std::string(key));
    }
    return m_entries.emplace_back(key).m_value;
}

inline void Dynamic::MoveFrom(Dynamic& other) noexcept
{
    m_kind = other.m_kind;
    switch (m_kind) {
    case Kind::String:
        new (&m_string) std::string(std::move(other.m_string));
        other.Reset();
        break;
    case Kind::Table:
        new (&m_table) Table(std::move(other.m_table));
        other.Reset();
        break;
    case Kind::List:
        new (&m_list) List(std::move(other.m_list));
        other.Reset();
        break;
    default:
        CopyScalar(other);
        other.m_kind = Kind::Null;
        break;
    }
}

inline void Dynamic::CopyScalar(const Dynamic& other) noexcept
{
    switch (other.m_kind) {
    case Kind::Bool:
        m_bool = other.m_bool;
        break;
    case Kind::Int32:
        m_int32 = other.m_int32;
        break;
    case Kind::Int64:
        m_int64 = other.m_int64;
        break;
    case Kind::Float:
        m_float = other.m_float;
        break;
    case Kind::Double:
        m_double = other.m_double;
        break;
    default:
        break;
    }
}

inline const Dynamic* DynamicTable::Find(std::string_view key) const noexcept
{
    std::ptrdiff_t i = IndexOf(key);
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)].m_value;
}

inline Dynamic* DynamicTable::Find(std::string_view key) noexcept
{
    std::ptrdiff_t i = IndexOf(key);
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)].m_value;
}

inline Dynamic& DynamicTable::operator[](std::string_view key)
{
    std::ptrdiff_t i = IndexOf(key);
    if (i >= 0) {
        return m_entries[static_cast<std::size_t>(i)].m_value;
    }
    return AppendKey(key);
}

inline std::ptrdiff_t DynamicTable::IndexOf(std::string_view key) const noexcept
{
    if (!m_index) {
        for (std::size_t i = 0, n = m_entries.size(); i < n; ++i) {
            const std::string& k = m_entries[i].m_key;
            if (k.size() == key.size() && std::char_traits<char>::compare(k.data(), key.data(), key.size()) == 0) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    }
    return IndexedFind(key);
}
