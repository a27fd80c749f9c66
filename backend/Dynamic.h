#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

class Dynamic;
class DynamicTable;
class DynamicList;

namespace QVServer {
class JSON;
}

// Storage of the dynamic value. Every text, table and list that does not fit inside its value lives
// in one block that starts with this header. A block either has a heap allocation of its own
// (chunk is null) or was cut from a chunk shared by the blocks of one decoded document; a chunk is
// freed when its last block is, so values taken out of a decoded document stay valid after the
// rest of it is gone.
namespace DynamicStorage {

struct Chunk {
    std::atomic<std::uint32_t> live;
    std::uint32_t bytes;
};

struct Block {
    Chunk* chunk;
};

// A heap block of the given size (header included); never null (throws std::bad_alloc).
Block* AllocateBlock(std::size_t bytes);
// Frees a block, or gives its place back to its chunk.
void ReleaseBlock(Block* block) noexcept;

// Frees the blocks of a whole tree with one chunk update per run of blocks from the same chunk.
class Releaser {
public:
    Releaser() noexcept = default;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() { Flush(); }

    void Release(Block* block) noexcept
    {
        if (block->chunk == nullptr) {
            ReleaseBlock(block);
        } else if (block->chunk == m_chunk) {
            ++m_count;
        } else {
            Flush();
            m_chunk = block->chunk;
            m_count = 1;
        }
    }
    void Flush() noexcept;

private:
    Chunk* m_chunk = nullptr;
    std::uint32_t m_count = 0;
};

// Hands out blocks from chunks for one decode on one thread. Blocks may be released on any thread,
// also while the arena is still cutting from their chunk.
class Arena {
public:
    // firstChunkBytes: the expected size of the whole tree.
    explicit Arena(std::size_t firstChunkBytes) noexcept;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    Block* Allocate(std::size_t bytes)
    {
        bytes = (bytes + 7) & ~std::size_t{7};
        if (static_cast<std::size_t>(m_end - m_next) < bytes) {
            return AllocateSlow(bytes);
        }
        Block* block = reinterpret_cast<Block*>(m_next);
        m_next += bytes;
        ++m_cut;
        block->chunk = m_chunk;
        return block;
    }

private:
    Block* AllocateSlow(std::size_t bytes);
    void HandOver() noexcept;

    Chunk* m_chunk = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::uint32_t m_cut = 0;
    std::size_t m_chunkBytes;
};

}

// An insertion-ordered table of text keys to dynamic values.
// Enumeration order is the order in which keys were first set; setting an existing key replaces its
// value in place, removing a key keeps the order of the others. Lookups are linear for small tables;
// tables with room for LARGE_TABLE_SIZE entries or more keep a hash index of the keys beside them.
// Not thread-safe for writing; concurrent readers are fine.
class DynamicTable {
public:
    // One member. The key is read-only through the table so that the index stays true;
    // supports structured bindings: `for (auto& [key, value] : table)`.
    class Entry;

    static constexpr std::size_t LARGE_TABLE_SIZE = 16;

    DynamicTable() noexcept = default;
    DynamicTable(const DynamicTable& other);
    DynamicTable(DynamicTable&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    DynamicTable& operator=(const DynamicTable& other);
    DynamicTable& operator=(DynamicTable&& other) noexcept;
    ~DynamicTable()
    {
        if (m_block != nullptr) {
            DynamicStorage::Releaser releaser;
            Destroy(releaser);
        }
    }

    std::size_t Size() const noexcept { return m_block ? m_block->size : 0; }
    bool Empty() const noexcept { return Size() == 0; }
    void Reserve(std::size_t count);
    void Clear() noexcept;

    // The value under key, or null when the key is absent. The pointer stays valid until the
    // table is next changed.
    const Dynamic* Find(std::string_view key) const noexcept;
    Dynamic* Find(std::string_view key) noexcept;
    bool Contains(std::string_view key) const noexcept { return Find(key) != nullptr; }

    // Stores value under key (replacing an earlier value in place) and returns the stored value.
    Dynamic& Set(std::string_view key, Dynamic value);
    // The value under key, inserting a null value at the end when the key is absent.
    Dynamic& operator[](std::string_view key);
    // Removes key; false when it was absent.
    bool Remove(std::string_view key);

    using iterator = Entry*;
    using const_iterator = const Entry*;
    iterator begin() noexcept;
    iterator end() noexcept;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;

    // Tables are maps: equal when they hold the same keys with equal values, in any order.
    friend bool operator==(const DynamicTable& a, const DynamicTable& b);

private:
    friend class Dynamic;
    // The JSON reader builds whole tables at once.
    friend class QVServer::JSON;

    struct Slot {
        std::uint32_t hash;
        std::uint32_t entryPlusOne;
    };
    // Entries follow the header, then (for capacities from LARGE_TABLE_SIZE on) the index: open
    // addressing with linear probing over entry positions, with at least twice as many slots as
    // entries fit.
    struct Block : DynamicStorage::Block {
        std::uint32_t size;
        std::uint32_t capacity;
        std::uint32_t slotMask;
        std::uint32_t unused;
    };

    static std::uint32_t HashKey(std::string_view key) noexcept;
    static std::size_t SlotCount(std::size_t capacity) noexcept;
    static std::size_t BlockBytes(std::size_t capacity) noexcept;
    static Entry* EntriesOf(Block* block) noexcept { return reinterpret_cast<Entry*>(block + 1); }
    static Slot* SlotsOf(Block* block) noexcept;
    // Fills the index of a block from its entries.
    static void IndexAll(Block* block) noexcept;
    static void InsertSlot(Block* block, std::uint32_t hash, std::size_t entry) noexcept;

    Entry* Entries() const noexcept { return EntriesOf(m_block); }
    std::ptrdiff_t IndexOf(std::string_view key) const noexcept;
    // The slot that holds key, or the empty slot where it belongs.
    static Slot& ProbeSlot(Block* block, std::string_view key, std::uint32_t hash) noexcept;
    std::ptrdiff_t IndexedFind(std::string_view key, std::uint32_t hash) const noexcept;
    // Appends a null value under a key known to be absent.
    Dynamic& AppendKey(std::string_view key);
    // Moves the entries into a new heap block with room for capacity entries.
    void Regrow(std::size_t capacity);
    void Destroy(DynamicStorage::Releaser& releaser) noexcept;

    Block* m_block = nullptr;
};

// The items of a dynamic list, in one block; a small vector-like container.
class DynamicList {
public:
    DynamicList() noexcept = default;
    DynamicList(std::initializer_list<Dynamic> items);
    DynamicList(const DynamicList& other);
    DynamicList(DynamicList&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    DynamicList& operator=(const DynamicList& other);
    DynamicList& operator=(DynamicList&& other) noexcept;
    ~DynamicList()
    {
        if (m_block != nullptr) {
            DynamicStorage::Releaser releaser;
            Destroy(releaser);
        }
    }

    std::size_t size() const noexcept { return m_block ? m_block->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    std::size_t capacity() const noexcept { return m_block ? m_block->capacity : 0; }
    void reserve(std::size_t count);
    void clear() noexcept;

    Dynamic* begin() noexcept;
    Dynamic* end() noexcept;
    const Dynamic* begin() const noexcept;
    const Dynamic* end() const noexcept;
    Dynamic& operator[](std::size_t index) noexcept;
    const Dynamic& operator[](std::size_t index) const noexcept;
    Dynamic& back() noexcept;
    const Dynamic& back() const noexcept;

    void push_back(Dynamic value);
    Dynamic& emplace_back();

    friend bool operator==(const DynamicList& a, const DynamicList& b) noexcept;

private:
    friend class Dynamic;
    friend class QVServer::JSON;

    struct Block : DynamicStorage::Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };

    static Dynamic* ItemsOf(Block* block) noexcept { return reinterpret_cast<Dynamic*>(block + 1); }
    void Regrow(std::size_t capacity);
    // Frees the items and keeps the block.
    void DestroyItems(DynamicStorage::Releaser& releaser) noexcept;
    void Destroy(DynamicStorage::Releaser& releaser) noexcept;

    Block* m_block = nullptr;
};

// The dynamic value: the value model of both JSON readers and of the save buckets.
// One of null, boolean, 32-bit integer, 64-bit integer, 32-bit float, 64-bit float (built by code
// only; no reader produces it), UTF-8 text, table (DynamicTable) or list (DynamicList). A default
// value is null. Values own their children; copies are deep, moves are cheap and leave the source
// null. A value is 16 bytes: texts up to SHORT_TEXT bytes are held inside it.
class Dynamic {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int32, Int64, Float, Double, String, Table, List };
    using Table = DynamicTable;
    using List = DynamicList;

    static constexpr std::size_t SHORT_TEXT = 14;

    Dynamic() noexcept : m_raw{}, m_shortLength(0), m_tag(Tag::Null) {}
    Dynamic(std::nullptr_t) noexcept : Dynamic() {}
    template <std::same_as<bool> B>
    Dynamic(B value) noexcept : m_tag(Tag::Bool)
    {
        Store(value);
    }
    // Signed integers of up to 32 bits and unsigned ones below 32 bits become Int32, every other
    // integer Int64 (an unsigned 64-bit value above the Int64 range wraps, as a cast does).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Dynamic(T value) noexcept
    {
        if constexpr ((std::is_signed_v<T> && sizeof(T) <= 4) || sizeof(T) < 4) {
            m_tag = Tag::Int32;
            Store(static_cast<std::int32_t>(value));
        } else {
            m_tag = Tag::Int64;
            Store(static_cast<std::int64_t>(value));
        }
    }
    Dynamic(float value) noexcept : m_tag(Tag::Float) { Store(value); }
    Dynamic(double value) noexcept : m_tag(Tag::Double) { Store(value); }
    // A null pointer gives a null value.
    Dynamic(const char* text) : m_tag(Tag::Null)
    {
        if (text != nullptr) {
            InitText(text);
        }
    }
    Dynamic(std::string_view text) { InitText(text); }
    Dynamic(const std::string& text) { InitText(text); }
    Dynamic(Table table) noexcept : m_tag(Tag::Table) { new (m_raw) Table(std::move(table)); }
    Dynamic(List list) noexcept : m_tag(Tag::List) { new (m_raw) List(std::move(list)); }

    static Dynamic MakeTable() { return Dynamic(Table()); }
    static Dynamic MakeList() { return Dynamic(List()); }
    // A shared null value, for returning "absent" by reference.
    static const Dynamic& NullValue() noexcept;

    Dynamic(const Dynamic& other);
    Dynamic(Dynamic&& other) noexcept { TakeFrom(other); }
    Dynamic& operator=(const Dynamic& other);
    Dynamic& operator=(Dynamic&& other) noexcept
    {
        if (this != &other) {
            // The source may be a child of this value: take it before this value lets go of it.
            Dynamic moved(std::move(other));
            if (m_tag >= Tag::LongText) {
                Reset();
            }
            TakeFrom(moved);
        }
        return *this;
    }
    ~Dynamic()
    {
        if (m_tag >= Tag::LongText) {
            Reset();
        }
    }

    Kind GetKind() const noexcept
    {
        static constexpr Kind KINDS[] = {Kind::Null,   Kind::Bool,   Kind::Int32,  Kind::Int64, Kind::Float,
                                         Kind::Double, Kind::String, Kind::String, Kind::Table, Kind::List};
        return KINDS[static_cast<std::uint8_t>(m_tag)];
    }
    bool IsNull() const noexcept { return m_tag == Tag::Null; }
    bool IsBool() const noexcept { return m_tag == Tag::Bool; }
    bool IsInt32() const noexcept { return m_tag == Tag::Int32; }
    bool IsInt64() const noexcept { return m_tag == Tag::Int64; }
    bool IsFloat() const noexcept { return m_tag == Tag::Float; }
    bool IsDouble() const noexcept { return m_tag == Tag::Double; }
    bool IsString() const noexcept { return m_tag == Tag::ShortText || m_tag == Tag::LongText; }
    bool IsTable() const noexcept { return m_tag == Tag::Table; }
    bool IsList() const noexcept { return m_tag == Tag::List; }
    bool IsInteger() const noexcept { return m_tag == Tag::Int32 || m_tag == Tag::Int64; }
    bool IsNumber() const noexcept { return m_tag >= Tag::Int32 && m_tag <= Tag::Double; }

    // Typed reads. Only lossless conversions are made, anything else gives the default:
    // AsInt32 reads Int32 and an Int64 inside the Int32 range; AsInt64 reads both integer kinds;
    // AsFloat and AsDouble read every number kind (AsFloat rounds a double or a wide integer to
    // the nearest float); AsBool reads Bool only; AsString reads text only.
    std::int32_t AsInt32(std::int32_t def = 0) const noexcept;
    std::int64_t AsInt64(std::int64_t def = 0) const noexcept;
    float AsFloat(float def = 0.0f) const noexcept;
    double AsDouble(double def = 0.0) const noexcept;
    bool AsBool(bool def = false) const noexcept { return m_tag == Tag::Bool ? Load<bool>() : def; }
    // The view stays valid while this value is alive and unchanged.
    std::string_view AsString(std::string_view def = {}) const noexcept
    {
        if (m_tag == Tag::ShortText) {
            return std::string_view(reinterpret_cast<const char*>(m_raw), m_shortLength);
        }
        if (m_tag == Tag::LongText) {
            const TextBlock* block = Load<TextBlock*>();
            return std::string_view(TextOf(block), block->length);
        }
        return def;
    }

    // The stored table or list, or null when this value is of another kind.
    const Table* AsTable() const noexcept { return m_tag == Tag::Table ? TableRef() : nullptr; }
    Table* AsTable() noexcept { return m_tag == Tag::Table ? TableRef() : nullptr; }
    const List* AsList() const noexcept { return m_tag == Tag::List ? ListRef() : nullptr; }
    List* AsList() noexcept { return m_tag == Tag::List ? ListRef() : nullptr; }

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
    friend class DynamicTable;
    friend class DynamicList;
    // The JSON reader builds values in place.
    friend class QVServer::JSON;

    // The stored form: the kinds, with text split by where it is held. Every tag from LongText on
    // owns a block.
    enum class Tag : std::uint8_t { Null, Bool, Int32, Int64, Float, Double, ShortText, LongText, Table, List };

    struct TextBlock : DynamicStorage::Block {
        std::uint32_t length;
        std::uint32_t unused;
    };
    static const char* TextOf(const TextBlock* block) noexcept { return reinterpret_cast<const char*>(block + 1); }
    static char* TextOf(TextBlock* block) noexcept { return reinterpret_cast<char*>(block + 1); }
    static std::size_t TextBlockBytes(std::size_t length) noexcept { return sizeof(TextBlock) + length; }

    template <class T>
    T Load() const noexcept
    {
        T value;
        std::memcpy(&value, m_raw, sizeof value);
        return value;
    }
    template <class T>
    void Store(T value) noexcept
    {
        std::memcpy(m_raw, &value, sizeof value);
    }
    Table* TableRef() noexcept { return std::launder(reinterpret_cast<Table*>(m_raw)); }
    const Table* TableRef() const noexcept { return std::launder(reinterpret_cast<const Table*>(m_raw)); }
    List* ListRef() noexcept { return std::launder(reinterpret_cast<List*>(m_raw)); }
    const List* ListRef() const noexcept { return std::launder(reinterpret_cast<const List*>(m_raw)); }

    // Makes this value (of no kind yet) the short text, or the long text in the given block.
    void InitShortText(std::string_view text) noexcept
    {
        // An empty view may carry a null pointer, which memcpy must never see.
        if (!text.empty()) {
            std::memcpy(m_raw, text.data(), text.size());
        }
        m_shortLength = static_cast<std::uint8_t>(text.size());
        m_tag = Tag::ShortText;
    }
    void InitLongText(std::string_view text, DynamicStorage::Block* storage) noexcept
    {
        TextBlock* block = static_cast<TextBlock*>(storage);
        block->length = static_cast<std::uint32_t>(text.size());
        std::memcpy(TextOf(block), text.data(), text.size());
        Store(block);
        m_tag = Tag::LongText;
    }
    void InitText(std::string_view text);

    // Makes this value (of no kind yet) what other was and other null. No part of a value points
    // into the value itself, and a table or list object is only its block pointer, so a value
    // moves as its bytes.
    void TakeFrom(Dynamic& other) noexcept
    {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Dynamic));
        other.m_tag = Tag::Null;
    }

    void Reset() noexcept
    {
        DynamicStorage::Releaser releaser;
        Destroy(releaser);
    }
    // Frees what this value owns and makes it null.
    void Destroy(DynamicStorage::Releaser& releaser) noexcept;
    Table& EnsureTable();
    List& EnsureList();

    // Bytes 0-13 hold the payload (a scalar, a block pointer or a table or list object at 0, or
    // the characters of a short text).
    alignas(8) unsigned char m_raw[SHORT_TEXT];
    std::uint8_t m_shortLength;
    Tag m_tag;
};

static_assert(sizeof(Dynamic) == 16);

class DynamicTable::Entry {
public:
    std::string_view Key() const noexcept { return m_key.AsString(); }
    const Dynamic& Value() const noexcept { return m_value; }
    Dynamic& Value() noexcept { return m_value; }

    template <std::size_t I>
    decltype(auto) get() const noexcept
    {
        if constexpr (I == 0) {
            return Key();
        } else {
            return (m_value);
        }
    }
    template <std::size_t I>
    decltype(auto) get() noexcept
    {
        if constexpr (I == 0) {
            return Key();
        } else {
            return (m_value);
        }
    }

private:
    friend class DynamicTable;
    friend class QVServer::JSON;
    Entry(Dynamic&& key, Dynamic&& value) noexcept : m_key(std::move(key)), m_value(std::move(value)) {}
    Entry(Entry&& other) noexcept = default;
    Entry& operator=(Entry&& other) noexcept = default;

    // Always a text.
    Dynamic m_key;
    Dynamic m_value;
};

template <>
struct std::tuple_size<DynamicTable::Entry> : std::integral_constant<std::size_t, 2> {};
template <>
struct std::tuple_element<0, DynamicTable::Entry> {
    using type = std::string_view;
};
template <>
struct std::tuple_element<1, DynamicTable::Entry> {
    using type = Dynamic;
};

inline DynamicTable::iterator DynamicTable::begin() noexcept
{
    return m_block ? Entries() : nullptr;
}

inline DynamicTable::iterator DynamicTable::end() noexcept
{
    return m_block ? Entries() + m_block->size : nullptr;
}

inline DynamicTable::const_iterator DynamicTable::begin() const noexcept
{
    return m_block ? Entries() : nullptr;
}

inline DynamicTable::const_iterator DynamicTable::end() const noexcept
{
    return m_block ? Entries() + m_block->size : nullptr;
}

inline const Dynamic* DynamicTable::Find(std::string_view key) const noexcept
{
    const std::ptrdiff_t i = IndexOf(key);
    return i < 0 ? nullptr : &Entries()[i].m_value;
}

inline Dynamic* DynamicTable::Find(std::string_view key) noexcept
{
    const std::ptrdiff_t i = IndexOf(key);
    return i < 0 ? nullptr : &Entries()[i].m_value;
}

inline Dynamic& DynamicTable::operator[](std::string_view key)
{
    const std::ptrdiff_t i = IndexOf(key);
    if (i >= 0) {
        return Entries()[i].m_value;
    }
    return AppendKey(key);
}

inline std::ptrdiff_t DynamicTable::IndexOf(std::string_view key) const noexcept
{
    if (m_block == nullptr) {
        return -1;
    }
    if (m_block->slotMask != 0) {
        return IndexedFind(key, HashKey(key));
    }
    const Entry* entries = Entries();
    for (std::size_t i = 0, n = m_block->size; i < n; ++i) {
        if (entries[i].Key() == key) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

inline Dynamic* DynamicList::begin() noexcept
{
    return m_block ? ItemsOf(m_block) : nullptr;
}

inline Dynamic* DynamicList::end() noexcept
{
    return m_block ? ItemsOf(m_block) + m_block->size : nullptr;
}

inline const Dynamic* DynamicList::begin() const noexcept
{
    return m_block ? ItemsOf(m_block) : nullptr;
}

inline const Dynamic* DynamicList::end() const noexcept
{
    return m_block ? ItemsOf(m_block) + m_block->size : nullptr;
}

inline Dynamic& DynamicList::operator[](std::size_t index) noexcept
{
    return ItemsOf(m_block)[index];
}

inline const Dynamic& DynamicList::operator[](std::size_t index) const noexcept
{
    return ItemsOf(m_block)[index];
}

inline Dynamic& DynamicList::back() noexcept
{
    return ItemsOf(m_block)[m_block->size - 1];
}

inline const Dynamic& DynamicList::back() const noexcept
{
    return ItemsOf(m_block)[m_block->size - 1];
}
