/*
 * Turns values into a compact tagged byte stream and reads them back. ObjectWriter appends to one
 * byte string: a tag that says the kind, then a fixed-width number, a length-prefixed text, or a
 * count followed by the items. ObjectReader moves a single position forward through such bytes,
 * and its reads all go through Take, which checks the bounds. Tables and lists recurse on both
 * sides under a depth limit. Writer and reader must change together, since the layout is stated
 * only by their code.
 */
#include "backend/ServerObjects/ObjectBinary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace QVServer::Server {

namespace {

// Every value the reader makes takes at least one byte of input, and so does every key; this bounds
// the memory that a hostile count can ask for.
constexpr std::uint64_t MAX_TEXT_BYTES = std::uint64_t{1} << 31;

// Appends the value's bytes as they lie in memory, so the 32-bit integer 1 becomes 01 00 00 00.
template<class T>
void AppendLittleEndian(std::string& bytes, T value)
{
    // No byte swapping is done, so a big-endian host must fail to compile. LoadLittleEndian below
    // relies on the same condition without checking it.
    static_assert(std::endian::native == std::endian::little, "the cache encoding assumes a little-endian host");
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

}

// Writes seven bits per byte, lowest first, with the high bit set on every byte but the last. 300
// becomes AC 02: its low seven bits are 2C, plus the 80 flag, and 300 >> 7 leaves 2. Zero skips
// the loop and still takes one byte.
void ObjectWriter::WriteCount(std::uint64_t value)
{
    while (value >= 0x80) {
        m_bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<char>(value));
}

void ObjectWriter::WriteRawInt32(std::int32_t value)
{
    AppendLittleEndian(m_bytes, value);
}

void ObjectWriter::WriteRawInt64(std::int64_t value)
{
    AppendLittleEndian(m_bytes, value);
}

void ObjectWriter::WriteRawFloat(float value)
{
    AppendLittleEndian(m_bytes, value);
}

void ObjectWriter::WriteRawDouble(double value)
{
    AppendLittleEndian(m_bytes, value);
}

// The length counts bytes and no terminator is written, so text with embedded zero bytes survives.
void ObjectWriter::WriteRawText(std::string_view text)
{
    WriteCount(text.size());
    m_bytes.append(text.data(), text.size());
}

void ObjectWriter::WriteInt32(std::int32_t value)
{
    WriteTag(ObjectTag::Int32);
    WriteRawInt32(value);
}

void ObjectWriter::WriteInt64(std::int64_t value)
{
    WriteTag(ObjectTag::Int64);
    WriteRawInt64(value);
}

void ObjectWriter::WriteFloat(float value)
{
    WriteTag(ObjectTag::Float);
    WriteRawFloat(value);
}

void ObjectWriter::WriteString(std::string_view text)
{
    WriteTag(ObjectTag::String);
    WriteRawText(text);
}

// A missing text becomes a Null tag while an empty one becomes a String tag with length 0, so
// ReadOptString can tell them apart.
void ObjectWriter::WriteOptString(const std::optional<std::string>& text)
{
    if (text) {
        WriteString(*text);
    } else {
        WriteNull();
    }
}

void ObjectWriter::WriteDynamic(const Dynamic& value)
{
    WriteDynamic(value, 0);
}

void ObjectWriter::WriteDynamic(const Dynamic& value, int depth)
{
    // By the time a nested value throws, the tags and counts of the values around it are already
    // in m_bytes, so the buffer then holds an unfinished value.
    if (depth > ObjectReader::MAX_DEPTH) {
        throw ObjectDecodeError("value nests too deeply to be written");
    }
    switch (value.GetKind()) {
    case Dynamic::Kind::Null:
        WriteNull();
        break;
    case Dynamic::Kind::Bool:
        WriteBool(value.AsBool());
        break;
    case Dynamic::Kind::Int32:
        WriteInt32(value.AsInt32());
        break;
    case Dynamic::Kind::Int64:
        WriteInt64(value.AsInt64());
        break;
    case Dynamic::Kind::Float:
        WriteFloat(value.AsFloat());
        break;
    case Dynamic::Kind::Double:
        WriteTag(ObjectTag::Double);
        WriteRawDouble(value.AsDouble());
        break;
    case Dynamic::Kind::String:
        WriteString(value.AsString());
        break;
    case Dynamic::Kind::Table: {
        const DynamicTable& table = *value.AsTable();
        WriteTag(ObjectTag::Table);
        WriteCount(table.Size());
        for (const auto& [key, item] : table) {
            // Keys carry no tag, because a table entry always starts with text; only the item
            // after it is tagged.
            WriteRawText(key);
            WriteDynamic(item, depth + 1);
        }
        break;
    }
    case Dynamic::Kind::List: {
        const DynamicList& list = *value.AsList();
        WriteTag(ObjectTag::List);
        WriteCount(list.size());
        for (const Dynamic& item : list) {
            WriteDynamic(item, depth + 1);
        }
        break;
    }
    }
}

// Always throws, which is why ReadCount and ReadDynamicAfterTag can end on it without returning a
// value.
void ObjectReader::Fail(const char* what)
{
    throw ObjectDecodeError(what);
}

const char* ObjectReader::Take(std::size_t count)
{
    // Comparing with what remains, instead of adding count to the position, cannot overflow. On
    // failure the position stays where it was.
    if (count > Remaining()) {
        Fail("cache data ends early");
    }
    const char* start = m_bytes.data() + m_position;
    m_position += count;
    return start;
}

ObjectTag ObjectReader::ReadTag()
{
    const std::uint8_t tag = ReadByte();
    // Relies on Record being the highest tag; a tag numbered above it would be refused here until
    // this bound moves.
    if (tag > static_cast<std::uint8_t>(ObjectTag::Record)) {
        Fail("unknown value tag in cache data");
    }
    return static_cast<ObjectTag>(tag);
}

std::uint8_t ObjectReader::ReadByte()
{
    return static_cast<std::uint8_t>(*Take(1));
}

// Reverses WriteCount: AC 02 gives 44 + (2 << 7) = 300. The shift runs from 0 to 63, so a tenth
// byte that still has its high bit set ends in the failure below.
std::uint64_t ObjectReader::ReadCount()
{
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t byte = ReadByte();
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // Items and text bytes each take at least one byte, so a count larger than the rest of
            // the input cannot be genuine and is refused before anyone loops or reserves on it.
            if (value > Remaining()) {
                Fail("count beyond the cache data");
            }
            return value;
        }
    }
    Fail("malformed count in cache data");
}

namespace {

template<class T>
T LoadLittleEndian(const char* raw)
{
    T value;
    // Copying avoids reading through a cast pointer, as raw may sit at any alignment within the
    // input.
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

}

std::int32_t ObjectReader::ReadRawInt32()
{
    return LoadLittleEndian<std::int32_t>(Take(4));
}

std::int64_t ObjectReader::ReadRawInt64()
{
    return LoadLittleEndian<std::int64_t>(Take(8));
}

float ObjectReader::ReadRawFloat()
{
    return LoadLittleEndian<float>(Take(4));
}

double ObjectReader::ReadRawDouble()
{
    return LoadLittleEndian<double>(Take(8));
}

// The result points into the input instead of owning a copy, so it must not outlive those bytes;
// ReadRawText is the copying form.
std::string_view ObjectReader::ReadRawTextView()
{
    const std::uint64_t length = ReadCount();
    if (length > MAX_TEXT_BYTES) {
        Fail("text too long in cache data");
    }
    const char* start = Take(static_cast<std::size_t>(length));
    return std::string_view(start, static_cast<std::size_t>(length));
}

std::string ObjectReader::ReadRawText()
{
    return std::string(ReadRawTextView());
}

bool ObjectReader::ReadBool()
{
    // The tag itself is the value, and no payload byte follows.
    const ObjectTag tag = ReadTag();
    if (tag != ObjectTag::True && tag != ObjectTag::False) {
        Fail("expected a boolean in cache data");
    }
    return tag == ObjectTag::True;
}

std::int32_t ObjectReader::ReadInt32()
{
    // Kinds must match exactly: an Int64 is refused even when its value would fit in 32 bits. The
    // tag has been consumed by then.
    if (ReadTag() != ObjectTag::Int32) {
        Fail("expected a 32-bit integer in cache data");
    }
    return ReadRawInt32();
}

std::int64_t ObjectReader::ReadInt64()
{
    if (ReadTag() != ObjectTag::Int64) {
        Fail("expected a 64-bit integer in cache data");
    }
    return ReadRawInt64();
}

std::optional<std::string> ObjectReader::ReadOptString()
{
    const ObjectTag tag = ReadTag();
    if (tag == ObjectTag::Null) {
        return std::nullopt;
    }
    if (tag != ObjectTag::String) {
        Fail("expected a text in cache data");
    }
    return ReadRawText();
}

Dynamic ObjectReader::ReadDynamic()
{
    return ReadDynamicAfterTag(ReadTag());
}

// Split from ReadDynamic so that a caller which has already consumed the tag can go on from there.
Dynamic ObjectReader::ReadDynamicAfterTag(ObjectTag tag)
{
    switch (tag) {
    case ObjectTag::Null:
        return Dynamic();
    case ObjectTag::False:
        return Dynamic(false);
    case ObjectTag::True:
        return Dynamic(true);
    case ObjectTag::Int32:
        return Dynamic(ReadRawInt32());
    case ObjectTag::Int64:
        return Dynamic(ReadRawInt64());
    case ObjectTag::Float:
        return Dynamic(ReadRawFloat());
    case ObjectTag::Double:
        return Dynamic(ReadRawDouble());
    case ObjectTag::String:
        return Dynamic(ReadRawTextView());
    case ObjectTag::Table: {
        // Has to be a named local, so that it lives through the recursive reads below; a temporary
        // would be gone before the first item.
        const Depth depth(*this);
        const std::uint64_t count = ReadCount();
        DynamicTable table;
        // The count is bounded only by the input's bytes, while an entry in memory takes more than
        // one, so the reservation is capped and larger tables grow as they fill.
        table.Reserve(static_cast<std::size_t>(std::min(count, RESERVE_LIMIT)));
        for (std::uint64_t i = 0; i < count; ++i) {
            // Read in its own statement because C++ does not fix the order of function arguments,
            // and the key must be consumed before its value.
            const std::string_view key = ReadRawTextView();
            table.Set(key, ReadDynamic());
        }
        return Dynamic(std::move(table));
    }
    case ObjectTag::List: {
        const Depth depth(*this);
        const std::uint64_t count = ReadCount();
        DynamicList list;
        list.reserve(static_cast<std::size_t>(std::min(count, RESERVE_LIMIT)));
        for (std::uint64_t i = 0; i < count; ++i) {
            list.push_back(ReadDynamic());
        }
        return Dynamic(std::move(list));
    }
    case ObjectTag::Record:
        // A record where a plain value was expected: skipped, read as null.
        SkipAfterTag(tag);
        // The position is now past the whole record, so an enclosing table or list carries on with
        // its next item.
        return Dynamic();
    }
    Fail("unknown value tag in cache data");
}

// Walks the same layout as the reads above without building anything. The sizes 4 and 8 must stay
// equal to those in the ReadRaw methods, or everything after the skipped value is misread.
void ObjectReader::SkipAfterTag(ObjectTag tag)
{
    switch (tag) {
    case ObjectTag::Null:
    case ObjectTag::False:
    case ObjectTag::True:
        return;
    case ObjectTag::Int32:
    case ObjectTag::Float:
        Take(4);
        return;
    case ObjectTag::Int64:
    case ObjectTag::Double:
        Take(8);
        return;
    case ObjectTag::String:
        ReadRawTextView();
        return;
    case ObjectTag::Table:
    case ObjectTag::List:
    case ObjectTag::Record: {
        const Depth depth(*this);
        // A record has one extra byte between its tag and its count, which tables and lists lack.
        if (tag == ObjectTag::Record) {
            ReadByte();
        }
        const std::uint64_t count = ReadCount();
        for (std::uint64_t i = 0; i < count; ++i) {
            // Table and record entries start with a text before the tagged value; list items are
            // the value alone.
            if (tag != ObjectTag::List) {
                ReadRawTextView();
            }
            SkipAfterTag(ReadTag());
        }
        return;
    }
    }
}

ObjectReader::Depth::Depth(ObjectReader& reader) : m_reader(reader)
{
    // The container that brings the count to MAX_DEPTH is accepted and the next one is refused. A
    // constructor that throws never gets its destructor run, so the increment is undone by hand
    // first.
    if (++m_reader.m_depth > MAX_DEPTH) {
        --m_reader.m_depth;
        Fail("cache data nests too deeply");
    }
}

}
