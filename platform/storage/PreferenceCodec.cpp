/*
 * Turns a preference map into one checksummed block of bytes and back. Encode appends the header,
 * the records and a CRC to one growing vector. Decode checks size, magic and CRC before it looks
 * at a record, then walks the body with Reader, a bounds-checked cursor. The field order is
 * written out separately in both functions, so a change to one needs the same change in the other.
 * Decode fills a local map and returns it only once the body is used up exactly, so a caller gets
 * every value or none.
 */
#include "platform/storage/PreferenceCodec.h"

#include "platform/storage/Crc32.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Platform
{
namespace
{

constexpr std::uint8_t MAGIC[4] = {'Q', 'V', 'P', 'F'};
// Magic, version and count take 4 bytes each. With the CRC the smallest input Decode accepts is 16
// bytes, which is an empty map.
constexpr std::size_t HEADER_BYTES = 12;
constexpr std::size_t CRC_BYTES = 4;

enum class Kind : std::uint8_t
{
    // These numbers are stored in the files, so renumbering them would make existing records
    // decode as another kind or fail.
    Int = 1,
    Float = 2,
    String = 3,
};

// Shifting instead of copying memory keeps the byte order independent of the machine: 0x01020304
// is appended as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 24));
}

bool PutText(std::vector<std::uint8_t>& out, const std::string& text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
    {
        return false;
    }
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return true;
}

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    bool U8(std::uint8_t& value)
    {
        if (Remaining() < 1)
        {
            return false;
        }
        value = m_bytes[m_pos++];
        return true;
    }

    bool U32(std::uint32_t& value)
    {
        if (Remaining() < 4)
        {
            return false;
        }
        const std::uint8_t* b = m_bytes.data() + m_pos;
        value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        m_pos += 4;
        return true;
    }

    bool Text(std::string& text)
    {
        std::uint32_t length = 0;
        // The length is compared with what remains, not added to m_pos, so it cannot overflow: a
        // length of 0xFFFFFFFF with 10 bytes left fails before anything is allocated.
        if (!U32(length) || Remaining() < length)
        {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

}

std::optional<std::vector<std::uint8_t>> PreferenceCodec::Encode(const PreferenceMap& values)
{
    if (values.size() > std::numeric_limits<std::uint32_t>::max())
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(std::begin(MAGIC), std::end(MAGIC));
    PutU32(out, FORMAT_VERSION);
    PutU32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values)
    {
        // The kind byte comes first but is known only after the variant is examined. Its place is
        // kept as an index because later appends may reallocate the vector.
        const std::size_t kindAt = out.size();
        out.push_back(0);
        if (!PutText(out, key))
        {
            return std::nullopt;
        }
        if (const auto* i = std::get_if<std::int32_t>(&value))
        {
            out[kindAt] = static_cast<std::uint8_t>(Kind::Int);
            PutU32(out, static_cast<std::uint32_t>(*i));
        }
        else if (const auto* f = std::get_if<float>(&value))
        {
            out[kindAt] = static_cast<std::uint8_t>(Kind::Float);
            PutU32(out, std::bit_cast<std::uint32_t>(*f));
        }
        else
        {
            out[kindAt] = static_cast<std::uint8_t>(Kind::String);
            if (!PutText(out, std::get<std::string>(value)))
            {
                return std::nullopt;
            }
        }
    }
    // The CRC is computed before PutU32 appends to the vector, so it covers everything but itself.
    PutU32(out, Crc32(out));
    return out;
}

std::optional<PreferenceMap> PreferenceCodec::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < HEADER_BYTES + CRC_BYTES || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
    {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - CRC_BYTES);
    std::uint32_t storedCrc = 0;
    Reader(bytes.last(CRC_BYTES)).U32(storedCrc);
    if (Crc32(body) != storedCrc)
    {
        return std::nullopt;
    }

    Reader reader(body.subspan(sizeof MAGIC));
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!reader.U32(version) || version != FORMAT_VERSION || !reader.U32(count))
    {
        return std::nullopt;
    }
    PreferenceMap values;
    // Nothing is reserved from count; one that is too large simply runs out of bytes at a read and
    // fails.
    for (std::uint32_t n = 0; n < count; ++n)
    {
        std::uint8_t kind = 0;
        std::string key;
        if (!reader.U8(kind) || !reader.Text(key))
        {
            return std::nullopt;
        }
        PreferenceValue value;
        switch (static_cast<Kind>(kind))
        {
        case Kind::Int:
        case Kind::Float:
        {
            std::uint32_t raw = 0;
            if (!reader.U32(raw))
            {
                return std::nullopt;
            }
            if (static_cast<Kind>(kind) == Kind::Int)
            {
                // The conversion wraps, undoing the cast in Encode: 0xFFFFFFFF becomes -1 again.
                value = static_cast<std::int32_t>(raw);
            }
            else
            {
                value = std::bit_cast<float>(raw);
            }
            break;
        }
        case Kind::String:
        {
            std::string text;
            if (!reader.Text(text))
            {
                return std::nullopt;
            }
            value = std::move(text);
            break;
        }
        default:
            return std::nullopt;
        }
        // Records stand in strictly increasing key order; anything else (a repeat included) is not
        // a file this codec wrote.
        if (!values.empty() && !(values.rbegin()->first < key))
        {
            return std::nullopt;
        }
        values.emplace_hint(values.end(), std::move(key), std::move(value));
    }
    // A matching CRC does not prove that count fits the records, so leftover bytes are refused
    // here.
    if (reader.Remaining() != 0)
    {
        return std::nullopt;
    }
    return values;
}

}
