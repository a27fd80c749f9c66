#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"

namespace QVServer::Server {

// The byte encoding of records and of the cache graph: every value is a one-byte tag and its
// payload. Integers and floats are little-endian of their declared width; counts and lengths are
// unsigned LEB128. Records carry their keys, so a file stays readable when a class gains or loses
// a field, and a value of an unexpected kind is skipped rather than misread.
enum class ObjectTag : std::uint8_t {
    Null = 0,
    False = 1,
    True = 2,
    Int32 = 3,
    Int64 = 4,
    Float = 5,
    Double = 6,
    String = 7,
    Table = 8,    // count, then count times (key, value)
    List = 9,     // count, then count values
    Record = 10,  // flags byte, count, then count times (key, value)
};

// Raised by ObjectReader on any malformed input; the decoder of the cache file catches it.
class ObjectDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends encoded values to a byte buffer. Not thread-safe; one writer per buffer.
class ObjectWriter {
public:
    void WriteTag(ObjectTag tag) { m_bytes.push_back(static_cast<char>(tag)); }
    void WriteByte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void WriteCount(std::uint64_t value);
    void WriteRawInt32(std::int32_t value);
    void WriteRawInt64(std::int64_t value);
    void WriteRawFloat(float value);
    void WriteRawDouble(double value);
    // A key or untagged text: length and bytes.
    void WriteRawText(std::string_view text);

    void WriteNull() { WriteTag(ObjectTag::Null); }
    void WriteBool(bool value) { WriteTag(value ? ObjectTag::True : ObjectTag::False); }
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteFloat(float value);
    void WriteString(std::string_view text);
    void WriteOptString(const std::optional<std::string>& text);
    // Any dynamic value, as the tags of its kinds. Throws ObjectDecodeError beyond MAX_DEPTH.
    void WriteDynamic(const Dynamic& value);

    std::string& Bytes() { return m_bytes; }
    const std::string& Bytes() const { return m_bytes; }

private:
    void WriteDynamic(const Dynamic& value, int depth);
    std::string m_bytes;
};

// Reads encoded values from a byte range it does not own. Every length and count is checked against
// the bytes that remain, and nesting is limited to MAX_DEPTH, so that hostile input ends with
// ObjectDecodeError instead of a huge allocation or a deep recursion.
class ObjectReader {
public:
    static constexpr int MAX_DEPTH = 64;
    // Containers reserve at most this many entries ahead of reading them: a count is bounded by the
    // bytes left, but an entry in memory is many times the byte it may take in the input.
    static constexpr std::uint64_t RESERVE_LIMIT = 1024;

    explicit ObjectReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Remaining() const { return m_bytes.size() - m_position; }
    std::size_t Position() const { return m_position; }

    ObjectTag ReadTag();
    std::uint8_t ReadByte();
    // A count of entries that each take at least one byte; beyond the remaining bytes it fails.
    std::uint64_t ReadCount();
    std::int32_t ReadRawInt32();
    std::int64_t ReadRawInt64();
    float ReadRawFloat();
    double ReadRawDouble();
    std::string ReadRawText();
    std::string_view ReadRawTextView();

    // Tagged reads that accept exactly their kind (and null where noted); anything else fails.
    bool ReadBool();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    // A null or a text.
    std::optional<std::string> ReadOptString();
    // A value of any kind, tag included.
    Dynamic ReadDynamic();
    // The rest of a value whose tag was read already.
    Dynamic ReadDynamicAfterTag(ObjectTag tag);
    void SkipAfterTag(ObjectTag tag);

    // Nesting guard for readers of nested records and containers.
    class Depth {
    public:
        explicit Depth(ObjectReader& reader);
        ~Depth() { --m_reader.m_depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        ObjectReader& m_reader;
    };

    [[noreturn]] static void Fail(const char* what);

private:
    const char* Take(std::size_t count);

    std::string_view m_bytes;
    std::size_t m_position = 0;
    int m_depth = 0;
};

}
