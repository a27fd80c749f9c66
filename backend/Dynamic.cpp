#include "backend/Dynamic.h"

#include <cstring>
#include <limits>

namespace {

// A fixed, fast mix of the key's bytes. The index only speeds up lookups, so the hash never
// affects enumeration order or any result.
std::uint32_t HashKey(std::string_view key) noexcept
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    const char* p = key.data();
    std::size_t n = key.size();
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

}

void DynamicTable::KeyIndex::Insert(std::uint32_t hash, std::size_t entry) noexcept
{
    std::size_t i = hash & mask;
    while (slots[i].entryPlusOne != 0) {
        i = (i + 1) & mask;
    }
    slots[i] = Slot{hash, static_cast<std::uint32_t>(entry + 1)};
}

DynamicTable::DynamicTable(const DynamicTable& other) : m_entries(other.m_entries)
{
    if (other.m_index) {
        m_index = std::make_unique<KeyIndex>(*other.m_index);
    }
}

DynamicTable& DynamicTable::operator=(const DynamicTable& other)
{
    if (this != &other) {
        DynamicTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DynamicTable::~DynamicTable() = default;

void DynamicTable::Clear() noexcept
{
    m_entries.clear();
    m_index.reset();
}

std::ptrdiff_t DynamicTable::IndexedFind(std::string_view key) const noexcept
{
    const std::uint32_t hash = HashKey(key);
    const KeyIndex& index = *m_index;
    std::size_t i = hash & index.mask;
    for (;;) {
        const KeyIndex::Slot& slot = index.slots[i];
        if (slot.entryPlusOne == 0) {
            return -1;
        }
        if (slot.hash == hash) {
            const std::size_t entry = slot.entryPlusOne - 1;
            if (m_entries[entry].m_key == key) {
                return static_cast<std::ptrdiff_t>(entry);
            }
        }
        i = (i + 1) & index.mask;
    }
}

void DynamicTable::RebuildIndex()
{
    const std::size_t count = m_entries.size();
    if (count < LARGE_TABLE_SIZE) {
        m_index.reset();
        return;
    }
    std::size_t capacity = 64;
    while (capacity < count * 2) {
        capacity *= 2;
    }
    if (!m_index) {
        m_index = std::make_unique<KeyIndex>();
    }
    m_index->slots.assign(capacity, KeyIndex::Slot{0, 0});
    m_index->mask = capacity - 1;
    for (std::size_t i = 0; i < count; ++i) {
        m_index->Insert(HashKey(m_entries[i].m_key), i);
    }
}

void DynamicTable::GrowIndex()
{
    KeyIndex& index = *m_index;
    std::vector<KeyIndex::Slot> old(index.slots.size() * 2, KeyIndex::Slot{0, 0});
    old.swap(index.slots);
    index.mask = index.slots.size() - 1;
    for (const KeyIndex::Slot& slot : old) {
        if (slot.entryPlusOne != 0) {
            std::size_t i = slot.hash & index.mask;
            while (index.slots[i].entryPlusOne != 0) {
                i = (i + 1) & index.mask;
            }
            index.slots[i] = slot;
        }
    }
}

Dynamic& DynamicTable::FindOrAppend(std::string_view key)
{
    if (!m_index) {
        const std::ptrdiff_t found = IndexOf(key);
        if (found >= 0) {
            return m_entries[static_cast<std::size_t>(found)].m_value;
        }
        return AppendKey(key);
    }
    const std::uint32_t hash = HashKey(key);
    KeyIndex& index = *m_index;
    std::size_t i = hash & index.mask;
    for (;;) {
        const KeyIndex::Slot& slot = index.slots[i];
        if (slot.entryPlusOne == 0) {
            break;
        }
        if (slot.hash == hash) {
            Entry& entry = m_entries[slot.entryPlusOne - 1];
            if (entry.m_key == key) {
                return entry.m_value;
            }
        }
        i = (i + 1) & index.mask;
    }
    m_entries.emplace_back(key);
    const std::size_t count = m_entries.size();
    // The empty slot that ended the probe is where the new key belongs.
    index.slots[i] = KeyIndex::Slot{hash, static_cast<std::uint32_t>(count)};
    if ((count + 1) * 2 > index.slots.size()) {
        GrowIndex();
    }
    return m_entries.back().m_value;
}

Dynamic& DynamicTable::AppendSlow(std::string&& key)
{
    if (m_entries.size() == m_entries.capacity() && m_entries.capacity() < 4) {
        m_entries.reserve(4);
    }
    m_entries.emplace_back(std::move(key));
    const std::size_t count = m_entries.size();
    if (m_index) {
        m_index->Insert(HashKey(m_entries.back().m_key), count - 1);
        if ((count + 1) * 2 > m_index->slots.size()) {
            GrowIndex();
        }
    } else if (count >= LARGE_TABLE_SIZE) {
        RebuildIndex();
    }
    return m_entries.back().m_value;
}

Dynamic& DynamicTable::Set(std::string_view key, Dynamic value)
{
    if (Dynamic* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    Dynamic& slot = AppendKey(key);
    slot = std::move(value);
    return slot;
}

Dynamic& DynamicTable::Set(std::string&& key, Dynamic value)
{
    if (Dynamic* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    Dynamic& slot = Append(std::move(key));
    slot = std::move(value);
    return slot;
}

bool DynamicTable::Remove(std::string_view key)
{
    const std::ptrdiff_t i = IndexOf(key);
    if (i < 0) {
        return false;
    }
    m_entries.erase(m_entries.begin() + i);
    if (m_index) {
        RebuildIndex();
    }
    return true;
}

bool operator==(const DynamicTable& a, const DynamicTable& b)
{
    const std::size_t count = a.m_entries.size();
    if (count != b.m_entries.size()) {
        return false;
    }
    std::size_t i = 0;
    for (; i < count; ++i) {
        const DynamicTable::Entry& x = a.m_entries[i];
        const DynamicTable::Entry& y = b.m_entries[i];
        if (x.Key() != y.Key()) {
            break;
        }
        if (!(x.Value() == y.Value())) {
            return false;
        }
    }
    for (; i < count; ++i) {
        const DynamicTable::Entry& x = a.m_entries[i];
        const Dynamic* other = b.Find(x.Key());
        if (other == nullptr || !(x.Value() == *other)) {
            return false;
        }
    }
    return true;
}

const Dynamic& Dynamic::NullValue() noexcept
{
    static const Dynamic s_null;
    return s_null;
}

Dynamic::Dynamic(const Dynamic& other)
{
    m_kind = Kind::Null;
    CopyFrom(other);
}

Dynamic& Dynamic::operator=(const Dynamic& other)
{
    if (this != &other) {
        Dynamic copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Dynamic::MoveAssignSlow(Dynamic& other) noexcept
{
    // The source may be a child of this value; detach it before this value lets go of it.
    Dynamic moved;
    moved.MoveFrom(other);
    Reset();
    MoveFrom(moved);
}

void Dynamic::Reset() noexcept
{
    switch (m_kind) {
    case Kind::String:
        m_string.~basic_string();
        break;
    case Kind::Table:
        m_table.~DynamicTable();
        break;
    case Kind::List:
        m_list.~vector();
        break;
    default:
        break;
    }
    m_kind = Kind::Null;
}

void Dynamic::CopyFrom(const Dynamic& other)
{
    switch (other.m_kind) {
    case Kind::String:
        new (&m_string) std::string(other.m_string);
        break;
    case Kind::Table:
        new (&m_table) Table(other.m_table);
        break;
    case Kind::List:
        new (&m_list) List(other.m_list);
        break;
    default:
        CopyScalar(other);
        break;
    }
    m_kind = other.m_kind;
}

std::int32_t Dynamic::AsInt32(std::int32_t def) const noexcept
{
    if (m_kind == Kind::Int32) {
        return m_int32;
    }
    if (m_kind == Kind::Int64 && m_int64 >= std::numeric_limits<std::int32_t>::min() &&
        m_int64 <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(m_int64);
    }
    return def;
}

std::int64_t Dynamic::AsInt64(std::int64_t def) const noexcept
{
    if (m_kind == Kind::Int64) {
        return m_int64;
    }
    return m_kind == Kind::Int32 ? m_int32 : def;
}

float Dynamic::AsFloat(float def) const noexcept
{
    switch (m_kind) {
    case Kind::Float:
        return m_float;
    case Kind::Double:
        return static_cast<float>(m_double);
    case Kind::Int32:
        return static_cast<float>(m_int32);
    case Kind::Int64:
        return static_cast<float>(m_int64);
    default:
        return def;
    }
}

double Dynamic::AsDouble(double def) const noexcept
{
    switch (m_kind) {
    case Kind::Float:
        return m_float;
    case Kind::Double:
        return m_double;
    case Kind::Int32:
        return m_int32;
    case Kind::Int64:
        return static_cast<double>(m_int64);
    default:
        return def;
    }
}

std::size_t Dynamic::Size() const noexcept
{
    if (m_kind == Kind::Table) {
        return m_table.Size();
    }
    return m_kind == Kind::List ? m_list.size() : 0;
}

Dynamic::Table& Dynamic::EnsureTable()
{
    if (m_kind != Kind::Table) {
        Reset();
        new (&m_table) Table();
        m_kind = Kind::Table;
    }
    return m_table;
}

Dynamic::List& Dynamic::EnsureList()
{
    if (m_kind != Kind::List) {
        Reset();
        new (&m_list) List();
        m_kind = Kind::List;
    }
    return m_list;
}

const Dynamic* Dynamic::Find(std::string_view key) const noexcept
{
    return m_kind == Kind::Table ? m_table.Find(key) : nullptr;
}

Dynamic* Dynamic::Find(std::string_view key) noexcept
{
    return m_kind == Kind::Table ? m_table.Find(key) : nullptr;
}

Dynamic& Dynamic::Set(std::string_view key, Dynamic value)
{
    Dynamic& slot = EnsureTable()[key];
    slot = std::move(value);
    return slot;
}

bool Dynamic::Remove(std::string_view key)
{
    return m_kind == Kind::Table && m_table.Remove(key);
}

Dynamic& Dynamic::operator[](std::string_view key)
{
    return EnsureTable()[key];
}

const Dynamic& Dynamic::operator[](std::string_view key) const noexcept
{
    const Dynamic* found = Find(key);
    return found ? *found : NullValue();
}

const Dynamic* Dynamic::At(std::size_t index) const noexcept
{
    return m_kind == Kind::List && index < m_list.size() ? &m_list[index] : nullptr;
}

Dynamic* Dynamic::At(std::size_t index) noexcept
{
    return m_kind == Kind::List && index < m_list.size() ? &m_list[index] : nullptr;
}

Dynamic& Dynamic::Append(Dynamic value)
{
    List& list = EnsureList();
    list.push_back(std::move(value));
    return list.back();
}

bool operator==(const Dynamic& a, const Dynamic& b) noexcept
{
    if (a.m_kind != b.m_kind) {
        return false;
    }
    switch (a.m_kind) {
    case Dynamic::Kind::Null:
        return true;
    case Dynamic::Kind::Bool:
        return a.m_bool == b.m_bool;
    case Dynamic::Kind::Int32:
        return a.m_int32 == b.m_int32;
    case Dynamic::Kind::Int64:
        return a.m_int64 == b.m_int64;
    case Dynamic::Kind::Float:
        return a.m_float == b.m_float;
    case Dynamic::Kind::Double:
        return a.m_double == b.m_double;
    case Dynamic::Kind::String:
        return a.m_string == b.m_string;
    case Dynamic::Kind::Table:
        return a.m_table == b.m_table;
    case Dynamic::Kind::List:
        return a.m_list == b.m_list;
    }
    return false;
}
