/*
 * Implements the Dynamic value, a tagged union of null, numbers, text, tables and lists, along
 * with the storage beneath it. Long texts, tables and lists each live in a block that comes either
 * from its own allocation or from an arena chunk shared by many blocks and counted by its live
 * ones. Tables keep their entries in insertion order and, once large, add a hash index in the same
 * block. Destroying a tree hands one Releaser down through its values, so that releases to a chunk
 * can be given back together.
 */
#include "backend/Dynamic.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace DynamicStorage {

namespace {

// A chunk's count starts this high while an arena still cuts blocks from it, so that blocks
// released meanwhile can never bring it to zero; the arena takes the bias off, less the blocks it
// cut, when it lets the chunk go.
constexpr std::uint32_t ARENA_BIAS = std::uint32_t{1} << 31;
// Chunks stay below the size from which the C library maps memory directly: mapped memory is
// returned at each free and faulted in again by the next decode.
constexpr std::size_t MIN_CHUNK_BYTES = 256;
constexpr std::size_t MAX_CHUNK_BYTES = 64 * 1024;
// The first block of a chunk starts at this offset, so a larger Chunk header would be overwritten
// by it; the assertion below guards that.
constexpr std::size_t CHUNK_HEADER_BYTES = 8;
static_assert(sizeof(Chunk) <= CHUNK_HEADER_BYTES);
// Freed full-size chunks kept for the next decodes, on any thread: a large document freed at once
// would otherwise hand its pages back to the system and the next decode would fault every one of
// them in again. At most this many are kept (2 MiB).
constexpr std::size_t CACHED_CHUNKS = 32;

// A last-in, first-out stack under a mutex, so the chunk freed most recently is reused first.
// Chunks of just one size may enter, because Take hands them out without looking at their size.
class ChunkCache {
public:
    void* Take() noexcept
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count == 0) {
            return nullptr;
        }
        return m_chunks[--m_count];
    }
    // False when the cache is full.
    bool Give(void* chunk) noexcept
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count == CACHED_CHUNKS) {
            return false;
        }
        m_chunks[m_count++] = chunk;
        return true;
    }

private:
    std::mutex m_mutex;
    void* m_chunks[CACHED_CHUNKS] = {};
    std::size_t m_count = 0;
};

// Never destroyed: values in static storage may free their chunks during exit.
ChunkCache& Cache() noexcept
{
    static ChunkCache* const s_cache = new ChunkCache();
    return *s_cache;
}

// fetch_sub returns the count before the subtraction, so equality means that this call released
// the last blocks. The acquire-release order makes other threads' earlier use of the chunk visible
// before it is freed or reused. A chunk of full size is offered to the cache first.
void DropFromChunk(Chunk* chunk, std::uint32_t count) noexcept
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        if (chunk->bytes != MAX_CHUNK_BYTES || !Cache().Give(chunk)) {
            ::operator delete(chunk);
        }
    }
}

}

// A null chunk pointer marks a block with its own allocation; ReleaseBlock relies on it to choose
// how to free.
Block* AllocateBlock(std::size_t bytes)
{
    Block* block = static_cast<Block*>(::operator new(bytes));
    block->chunk = nullptr;
    return block;
}

void ReleaseBlock(Block* block) noexcept
{
    if (block->chunk == nullptr) {
        ::operator delete(block);
    } else {
        DropFromChunk(block->chunk, 1);
    }
}

// Returns the gathered releases in one atomic subtraction instead of one for each block.
void Releaser::Flush() noexcept
{
    if (m_count != 0) {
        DropFromChunk(m_chunk, m_count);
        m_count = 0;
    }
    m_chunk = nullptr;
}

// Allocates nothing yet; the size is a hint for the first chunk. A hint of 10 becomes 256 and one
// of 1,000,000 becomes 65,536.
Arena::Arena(std::size_t firstChunkBytes) noexcept
    : m_chunkBytes(std::clamp(firstChunkBytes, MIN_CHUNK_BYTES, MAX_CHUNK_BYTES))
{
}

// Blocks cut from the arena may outlive it, since their chunk lives on until the last of them is
// released.
Arena::~Arena()
{
    HandOver();
}

// Starts a new chunk and cuts the block from it; what was left of the old chunk stays unused.
// Requests above 16,384 bytes bypass chunks.
Block* Arena::AllocateSlow(std::size_t bytes)
{
    // Large blocks get their own allocation rather than leave most of a chunk unused.
    if (bytes > MAX_CHUNK_BYTES / 4) {
        return AllocateBlock(bytes);
    }
    HandOver();
    // A block larger than the planned chunk stretches it: 1,000 bytes with a planned 256 gives a
    // chunk of 1,008. Blocks here are at most a quarter of the maximum, so the sum stays below
    // that limit.
    const std::size_t chunkBytes = std::max(m_chunkBytes, bytes + CHUNK_HEADER_BYTES);
    void* memory = chunkBytes == MAX_CHUNK_BYTES ? Cache().Take() : nullptr;
    if (memory == nullptr) {
        memory = ::operator new(chunkBytes);
    }
    m_chunk = new (memory) Chunk{{ARENA_BIAS}, static_cast<std::uint32_t>(chunkBytes)};
    m_next = static_cast<char*>(memory) + CHUNK_HEADER_BYTES;
    m_end = static_cast<char*>(memory) + chunkBytes;
    m_cut = 0;
    // Growth follows the planned size, not a stretched one, so chunks go 256, 512, 1,024 and so on
    // up to 65,536.
    m_chunkBytes = std::min(m_chunkBytes * 2, MAX_CHUNK_BYTES);
    return Allocate(bytes);
}

void Arena::HandOver() noexcept
{
    if (m_chunk != nullptr) {
        // If the arena cut three blocks and one has been released already, the count stands at the
        // bias less 1. Taking off the bias less 3 leaves 2, the blocks still in use.
        DropFromChunk(m_chunk, ARENA_BIAS - m_cut);
        m_chunk = nullptr;
        m_next = nullptr;
        m_end = nullptr;
    }
}

}

using DynamicStorage::Releaser;

namespace {

// The limit is 67,108,863 elements. It keeps counts, entry numbers plus one and the index size,
// which can reach four times a small capacity's multiple, within 32 bits.
void CheckLength(std::size_t count)
{
    if (count > std::numeric_limits<std::uint32_t>::max() / 64) {
        throw std::length_error("dynamic value too large");
    }
}

}

// A fixed, fast mix of the key's bytes. The index only speeds up lookups, so the hash never
// affects enumeration order or any result.
std::uint32_t DynamicTable::HashKey(std::string_view key) noexcept
{
    // The length goes into the seed because the tail is padded with zeros: a key and the same key
    // followed by a zero byte would otherwise feed in the same word.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    const char* p = key.data();
    std::size_t n = key.size();
    while (n >= 8) {
        std::uint64_t w;
        // Copying through memcpy allows a key at any address. A key of 11 bytes gives one full
        // word here and a padded one of 3 bytes below.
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

// Zero means that the table is small enough to go without an index. Otherwise the result is a
// power of two at least twice the capacity: 100 entries give 256 slots. The power of two lets a
// mask replace the division, and the spare room keeps probing short.
std::size_t DynamicTable::SlotCount(std::size_t capacity) noexcept
{
    if (capacity < LARGE_TABLE_SIZE) {
        return 0;
    }
    std::size_t count = 32;
    while (count < capacity * 2) {
        count *= 2;
    }
    return count;
}

std::size_t DynamicTable::BlockBytes(std::size_t capacity) noexcept
{
    return sizeof(Block) + capacity * sizeof(Entry) + SlotCount(capacity) * sizeof(Slot);
}

// The slots follow the entries at full capacity, not at current size, so appending an entry does
// not disturb them.
DynamicTable::Slot* DynamicTable::SlotsOf(Block* block) noexcept
{
    return reinterpret_cast<Slot*>(EntriesOf(block) + block->capacity);
}

// Takes the next free slot, wrapping at the end: with a mask of 63, a taken slot 63 leads on to
// slot 0. The loop ends because at least half of the slots are empty. Duplicates are not looked
// for, so the key must be new to the index.
void DynamicTable::InsertSlot(Block* block, std::uint32_t hash, std::size_t entry) noexcept
{
    Slot* slots = SlotsOf(block);
    std::size_t i = hash & block->slotMask;
    while (slots[i].entryPlusOne != 0) {
        i = (i + 1) & block->slotMask;
    }
    // Entries are numbered from 1 here, as 0 marks an empty slot.
    slots[i] = Slot{hash, static_cast<std::uint32_t>(entry + 1)};
}

// Rebuilds the index from the entries. A zero slotMask means that the block has none, so callers
// need not check the table's size.
void DynamicTable::IndexAll(Block* block) noexcept
{
    if (block->slotMask == 0) {
        return;
    }
    std::fill_n(SlotsOf(block), block->slotMask + 1, Slot{0, 0});
    const Entry* entries = EntriesOf(block);
    for (std::size_t i = 0; i < block->size; ++i) {
        InsertSlot(block, HashKey(entries[i].Key()), i);
    }
}

// Returns the slot of the key, or the empty slot where the search ended. Stored hashes are
// compared first, so the text is compared just when they match. The block must have an index.
DynamicTable::Slot& DynamicTable::ProbeSlot(Block* block, std::string_view key, std::uint32_t hash) noexcept
{
    Slot* slots = SlotsOf(block);
    const Entry* entries = EntriesOf(block);
    std::size_t i = hash & block->slotMask;
    while (slots[i].entryPlusOne != 0 &&
           !(slots[i].hash == hash && entries[slots[i].entryPlusOne - 1].Key() == key)) {
        i = (i + 1) & block->slotMask;
    }
    return slots[i];
}

std::ptrdiff_t DynamicTable::IndexedFind(std::string_view key, std::uint32_t hash) const noexcept
{
    // An empty slot holds 0 and so turns into -1, the answer for a missing key.
    return static_cast<std::ptrdiff_t>(ProbeSlot(m_block, key, hash).entryPlusOne) - 1;
}

DynamicTable::DynamicTable(const DynamicTable& other)
{
    const std::size_t count = other.Size();
    if (count == 0) {
        return;
    }
    Regrow(count);
    try {
        const Entry* source = other.Entries();
        Entry* entries = Entries();
        for (std::size_t i = 0; i < count; ++i) {
            // Both copies are made before the entry is constructed, since either may throw. size
            // grows after each finished entry, so the cleanup below destroys exactly those that
            // exist.
            Dynamic key(source[i].m_key);
            Dynamic value(source[i].m_value);
            new (&entries[i]) Entry(std::move(key), std::move(value));
            ++m_block->size;
        }
    } catch (...) {
        Releaser releaser;
        Destroy(releaser);
        throw;
    }
    IndexAll(m_block);
}

// The copy is complete before the old content is let go, so a failed copy leaves this table
// unchanged.
DynamicTable& DynamicTable::operator=(const DynamicTable& other)
{
    if (this != &other) {
        DynamicTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DynamicTable& DynamicTable::operator=(DynamicTable&& other) noexcept
{
    if (this != &other) {
        // The block is taken before clearing because other may itself be a value inside this table
        // and would be destroyed by Clear.
        Block* taken = std::exchange(other.m_block, nullptr);
        Clear();
        m_block = taken;
    }
    return *this;
}

void DynamicTable::Reserve(std::size_t count)
{
    if (count > (m_block ? m_block->capacity : 0)) {
        Regrow(count);
    }
}

void DynamicTable::Clear() noexcept
{
    if (m_block != nullptr) {
        Releaser releaser;
        Destroy(releaser);
    }
}

// Moves the entries into a new block. The capacity must be at least the current size, as the
// callers ensure. Entry pointers and value references into the old block become invalid.
void DynamicTable::Regrow(std::size_t capacity)
{
    CheckLength(capacity);
    Block* block = static_cast<Block*>(DynamicStorage::AllocateBlock(BlockBytes(capacity)));
    const std::size_t count = Size();
    block->size = static_cast<std::uint32_t>(count);
    block->capacity = static_cast<std::uint32_t>(capacity);
    const std::size_t slots = SlotCount(capacity);
    block->slotMask = slots == 0 ? 0 : static_cast<std::uint32_t>(slots - 1);
    block->unused = 0;
    if (m_block != nullptr) {
        Entry* from = Entries();
        Entry* to = EntriesOf(block);
        for (std::size_t i = 0; i < count; ++i) {
            new (&to[i]) Entry(std::move(from[i]));
        }
        // The old block is released without destroying its entries, which relies on a moved-out
        // entry owning no storage.
        DynamicStorage::ReleaseBlock(m_block);
    }
    m_block = block;
    IndexAll(m_block);
}

// Adds an entry without searching for the key, so the caller must know that it is absent. The key
// text is built first: if that throws, the table has not changed. The capacity starts at 4 and
// doubles.
Dynamic& DynamicTable::AppendKey(std::string_view key)
{
    Dynamic text(key);
    const std::size_t count = Size();
    if (m_block == nullptr || count == m_block->capacity) {
        Regrow(std::max<std::size_t>(4, count * 2));
    }
    Entry* entry = new (&Entries()[count]) Entry(std::move(text), Dynamic());
    ++m_block->size;
    if (m_block->slotMask != 0) {
        InsertSlot(m_block, HashKey(key), count);
    }
    return entry->m_value;
}

Dynamic& DynamicTable::Set(std::string_view key, Dynamic value)
{
    Dynamic& slot = (*this)[key];
    slot = std::move(value);
    return slot;
}

// Later entries shift down by one to keep their order, which changes their numbers, so the index
// is rebuilt as a whole. Removing from a large table therefore costs time in proportion to its
// size.
bool DynamicTable::Remove(std::string_view key)
{
    const std::ptrdiff_t found = IndexOf(key);
    if (found < 0) {
        return false;
    }
    Entry* entries = Entries();
    const std::size_t count = m_block->size;
    for (std::size_t i = static_cast<std::size_t>(found); i + 1 < count; ++i) {
        entries[i] = std::move(entries[i + 1]);
    }
    entries[count - 1].~Entry();
    --m_block->size;
    IndexAll(m_block);
    return true;
}

// Needs a block. Tags from LongText upwards own storage, so other keys and values are skipped
// without a call.
void DynamicTable::Destroy(Releaser& releaser) noexcept
{
    Entry* entries = Entries();
    for (std::size_t i = 0, n = m_block->size; i < n; ++i) {
        if (entries[i].m_key.m_tag >= Dynamic::Tag::LongText) {
            entries[i].m_key.Destroy(releaser);
        }
        if (entries[i].m_value.m_tag >= Dynamic::Tag::LongText) {
            entries[i].m_value.Destroy(releaser);
        }
    }
    releaser.Release(m_block);
    m_block = nullptr;
}

// Order does not matter for equality. Tables built in the same order are compared side by side;
// from the first differing key on, the rest is looked up by key. For a, b against b, a the switch
// comes at entry 0. With unique keys and equal counts, looking from one side is enough.
bool operator==(const DynamicTable& a, const DynamicTable& b)
{
    const std::size_t count = a.Size();
    if (count != b.Size()) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    const DynamicTable::Entry* x = a.Entries();
    const DynamicTable::Entry* y = b.Entries();
    std::size_t i = 0;
    for (; i < count; ++i) {
        if (x[i].Key() != y[i].Key()) {
            break;
        }
        if (!(x[i].Value() == y[i].Value())) {
            return false;
        }
    }
    for (; i < count; ++i) {
        const Dynamic* other = b.Find(x[i].Key());
        if (other == nullptr || !(x[i].Value() == *other)) {
            return false;
        }
    }
    return true;
}

DynamicList::DynamicList(std::initializer_list<Dynamic> items)
{
    reserve(items.size());
    for (const Dynamic& item : items) {
        push_back(item);
    }
}

DynamicList::DynamicList(const DynamicList& other)
{
    const std::size_t count = other.size();
    if (count == 0) {
        return;
    }
    Regrow(count);
    try {
        const Dynamic* source = other.begin();
        Dynamic* items = ItemsOf(m_block);
        for (std::size_t i = 0; i < count; ++i) {
            new (&items[i]) Dynamic(source[i]);
            // Counted after each construction, so that a throw from the next copy destroys just
            // the finished items.
            ++m_block->size;
        }
    } catch (...) {
        Releaser releaser;
        Destroy(releaser);
        throw;
    }
}

DynamicList& DynamicList::operator=(const DynamicList& other)
{
    if (this != &other) {
        DynamicList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DynamicList& DynamicList::operator=(DynamicList&& other) noexcept
{
    if (this != &other) {
        // As with tables, other may be an item of this list, so its block is taken before the old
        // items are destroyed.
        Block* taken = std::exchange(other.m_block, nullptr);
        if (m_block != nullptr) {
            Releaser releaser;
            Destroy(releaser);
        }
        m_block = taken;
    }
    return *this;
}

void DynamicList::reserve(std::size_t count)
{
    if (count > capacity()) {
        Regrow(count);
    }
}

// Keeps the block and its capacity for reuse, whereas clearing a table releases its block.
void DynamicList::clear() noexcept
{
    if (m_block != nullptr) {
        Releaser releaser;
        DestroyItems(releaser);
    }
}

void DynamicList::Regrow(std::size_t capacity)
{
    CheckLength(capacity);
    Block* block = static_cast<Block*>(DynamicStorage::AllocateBlock(sizeof(Block) + capacity * sizeof(Dynamic)));
    const std::size_t count = size();
    block->size = static_cast<std::uint32_t>(count);
    block->capacity = static_cast<std::uint32_t>(capacity);
    if (m_block != nullptr) {
        Dynamic* from = ItemsOf(m_block);
        Dynamic* to = ItemsOf(block);
        for (std::size_t i = 0; i < count; ++i) {
            new (&to[i]) Dynamic(std::move(from[i]));
        }
        DynamicStorage::ReleaseBlock(m_block);
    }
    m_block = block;
}

// The value is taken by copy or move before any growth, so an item of this same list can be
// passed. Growth moves the items and makes earlier references to them invalid.
void DynamicList::push_back(Dynamic value)
{
    const std::size_t count = size();
    if (count == capacity()) {
        Regrow(std::max<std::size_t>(4, count * 2));
    }
    new (&ItemsOf(m_block)[count]) Dynamic(std::move(value));
    ++m_block->size;
}

Dynamic& DynamicList::emplace_back()
{
    push_back(Dynamic());
    return back();
}

void DynamicList::DestroyItems(Releaser& releaser) noexcept
{
    Dynamic* items = ItemsOf(m_block);
    for (std::size_t i = 0, n = m_block->size; i < n; ++i) {
        if (items[i].m_tag >= Dynamic::Tag::LongText) {
            items[i].Destroy(releaser);
        }
    }
    m_block->size = 0;
}

void DynamicList::Destroy(Releaser& releaser) noexcept
{
    DestroyItems(releaser);
    releaser.Release(m_block);
    m_block = nullptr;
}

bool operator==(const DynamicList& a, const DynamicList& b) noexcept
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// One shared null lets a const lookup return a reference when nothing was found.
const Dynamic& Dynamic::NullValue() noexcept
{
    static const Dynamic s_null;
    return s_null;
}

// The tag is Null until the text is in place, so a failed allocation leaves nothing to free. Short
// texts are held in the value itself; longer ones get a block.
void Dynamic::InitText(std::string_view text)
{
    m_tag = Tag::Null;
    if (text.size() <= SHORT_TEXT) {
        InitShortText(text);
        return;
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("dynamic text too long");
    }
    InitLongText(text, DynamicStorage::AllocateBlock(TextBlockBytes(text.size())));
}

// Tables and lists are copied in depth. The tag is set after the container is built, so a throw
// cannot leave a tag for something that does not exist.
Dynamic::Dynamic(const Dynamic& other) : m_tag(Tag::Null)
{
    switch (other.m_tag) {
    case Tag::LongText:
        InitText(other.AsString());
        break;
    case Tag::Table:
        new (m_raw) Table(*other.TableRef());
        m_tag = Tag::Table;
        break;
    case Tag::List:
        new (m_raw) List(*other.ListRef());
        m_tag = Tag::List;
        break;
    default:
        // Numbers, booleans and short texts lie entirely within the value, so copying its bytes
        // and the short length is enough.
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        m_shortLength = other.m_shortLength;
        m_tag = other.m_tag;
        break;
    }
}

Dynamic& Dynamic::operator=(const Dynamic& other)
{
    if (this != &other) {
        Dynamic copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Dynamic::Destroy(Releaser& releaser) noexcept
{
    switch (m_tag) {
    case Tag::LongText:
        releaser.Release(Load<TextBlock*>());
        break;
    case Tag::Table:
        // The container's own Destroy reads its block and needs one; afterwards the destructor
        // runs on an empty container. Setting the tag to Null at the end makes a second call
        // harmless.
        if (TableRef()->m_block != nullptr) {
            TableRef()->Destroy(releaser);
        }
        TableRef()->~DynamicTable();
        break;
    case Tag::List:
        if (ListRef()->m_block != nullptr) {
            ListRef()->Destroy(releaser);
        }
        ListRef()->~DynamicList();
        break;
    default:
        break;
    }
    m_tag = Tag::Null;
}

std::int32_t Dynamic::AsInt32(std::int32_t def) const noexcept
{
    if (m_tag == Tag::Int32) {
        return Load<std::int32_t>();
    }
    if (m_tag == Tag::Int64) {
        const std::int64_t value = Load<std::int64_t>();
        // A number outside the range gives the default instead of being cut: 3,000,000,000 returns
        // def. Floating-point values give the default too.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
    }
    return def;
}

std::int64_t Dynamic::AsInt64(std::int64_t def) const noexcept
{
    if (m_tag == Tag::Int64) {
        return Load<std::int64_t>();
    }
    return m_tag == Tag::Int32 ? Load<std::int32_t>() : def;
}

// Any numeric kind converts, with rounding where float is too narrow: the integer 16,777,217
// becomes 16,777,216.
float Dynamic::AsFloat(float def) const noexcept
{
    switch (m_tag) {
    case Tag::Float:
        return Load<float>();
    case Tag::Double:
        return static_cast<float>(Load<double>());
    case Tag::Int32:
        return static_cast<float>(Load<std::int32_t>());
    case Tag::Int64:
        return static_cast<float>(Load<std::int64_t>());
    default:
        return def;
    }
}

double Dynamic::AsDouble(double def) const noexcept
{
    switch (m_tag) {
    case Tag::Float:
        return Load<float>();
    case Tag::Double:
        return Load<double>();
    case Tag::Int32:
        return Load<std::int32_t>();
    case Tag::Int64:
        return static_cast<double>(Load<std::int64_t>());
    default:
        return def;
    }
}

std::size_t Dynamic::Size() const noexcept
{
    if (m_tag == Tag::Table) {
        return TableRef()->Size();
    }
    return m_tag == Tag::List ? ListRef()->size() : 0;
}

// A value of another kind is replaced by an empty table and its content is lost. Set and the
// non-const operator[] go through here, so they can turn a number or a list into a table.
Dynamic::Table& Dynamic::EnsureTable()
{
    if (m_tag != Tag::Table) {
        if (m_tag >= Tag::LongText) {
            Reset();
        }
        new (m_raw) Table();
        m_tag = Tag::Table;
    }
    return *TableRef();
}

Dynamic::List& Dynamic::EnsureList()
{
    if (m_tag != Tag::List) {
        if (m_tag >= Tag::LongText) {
            Reset();
        }
        new (m_raw) List();
        m_tag = Tag::List;
    }
    return *ListRef();
}

const Dynamic* Dynamic::Find(std::string_view key) const noexcept
{
    return m_tag == Tag::Table ? TableRef()->Find(key) : nullptr;
}

Dynamic* Dynamic::Find(std::string_view key) noexcept
{
    return m_tag == Tag::Table ? TableRef()->Find(key) : nullptr;
}

Dynamic& Dynamic::Set(std::string_view key, Dynamic value)
{
    return EnsureTable().Set(key, std::move(value));
}

bool Dynamic::Remove(std::string_view key)
{
    return m_tag == Tag::Table && TableRef()->Remove(key);
}

Dynamic& Dynamic::operator[](std::string_view key)
{
    return EnsureTable()[key];
}

// Neither inserts nor fails: a missing key, or a value that is not a table, gives the shared null.
// Lookups can thus be chained without checks between them.
const Dynamic& Dynamic::operator[](std::string_view key) const noexcept
{
    const Dynamic* found = Find(key);
    return found ? *found : NullValue();
}

const Dynamic* Dynamic::At(std::size_t index) const noexcept
{
    return m_tag == Tag::List && index < ListRef()->size() ? &(*ListRef())[index] : nullptr;
}

Dynamic* Dynamic::At(std::size_t index) noexcept
{
    return m_tag == Tag::List && index < ListRef()->size() ? &(*ListRef())[index] : nullptr;
}

// Turns a value that is not a list into one first. The returned reference holds until the list
// grows again.
Dynamic& Dynamic::Append(Dynamic value)
{
    List& list = EnsureList();
    list.push_back(std::move(value));
    return list.back();
}

bool operator==(const Dynamic& a, const Dynamic& b) noexcept
{
    // Texts are compared by content before the tags, as short and long texts carry different ones.
    // Other kinds must match exactly: an Int32 of 5 does not equal an Int64 of 5.
    if (a.IsString() && b.IsString()) {
        return a.AsString() == b.AsString();
    }
    if (a.m_tag != b.m_tag) {
        return false;
    }
    switch (a.m_tag) {
    case Dynamic::Tag::Null:
        return true;
    case Dynamic::Tag::Bool:
        return a.Load<bool>() == b.Load<bool>();
    case Dynamic::Tag::Int32:
        return a.Load<std::int32_t>() == b.Load<std::int32_t>();
    case Dynamic::Tag::Int64:
        return a.Load<std::int64_t>() == b.Load<std::int64_t>();
    case Dynamic::Tag::Float:
        return a.Load<float>() == b.Load<float>();
    case Dynamic::Tag::Double:
        return a.Load<double>() == b.Load<double>();
    case Dynamic::Tag::Table:
        return *a.TableRef() == *b.TableRef();
    case Dynamic::Tag::List:
        return *a.ListRef() == *b.ListRef();
    default:
        return false;
    }
}
