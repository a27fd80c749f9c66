/*
 * Pins down the binary form of a preference file and the checksum that closes it. Small builders
 * assemble files byte by byte, independently of the encoder, so its output can be compared with a
 * fixed layout and the decoder can be fed bodies that the encoder is not asked to make. Damage is
 * tested in two ways: truncations and bit flips of a good file, and structural faults whose
 * checksum has been made correct so that the checksum cannot be what rejects them.
 */
#include "platform/storage/Crc32.h"
#include "platform/storage/PreferenceCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Platform::Crc32;
using Platform::PreferenceCodec;
using Platform::PreferenceMap;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Writes the low byte first: 0x01020304 becomes 04 03 02 01. The cast keeps just the lowest eight
// bits of each shifted value.
void PutU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A file body from raw parts, closed with a correct checksum, so that only its structure is wrong.
Bytes WithCrc(Bytes body)
{
    // The checksum is computed before PutU32 appends to the vector, so it covers everything except
    // itself.
    PutU32(body, Crc32(body));
    return body;
}

// Twelve bytes: four of magic, then version and record count. The count is not tied to the records
// that follow, which lets tests state a wrong one.
Bytes Header(std::uint32_t version, std::uint32_t count)
{
    Bytes out = Text("QVPF");
    PutU32(out, version);
    PutU32(out, count);
    return out;
}

// One kind byte, a four-byte key length, the key and a four-byte value, so key "a" takes 1 + 4 + 1
// + 4 = 10 bytes. The kind can be overridden to build a record the decoder must not know.
void PutIntRecord(Bytes& out, std::string_view key, std::uint32_t value, std::uint8_t kind = 1)
{
    out.push_back(kind);
    PutU32(out, static_cast<std::uint32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    PutU32(out, value);
}

// Covers each of the three value kinds and an empty key, which is a legal key.
PreferenceMap SampleValues()
{
    return PreferenceMap{
        {"count", std::int32_t{-7}},
        {"ratio", 0.25f},
        {"name", std::string("BUCKET_CORE")},
        {"", std::string("empty key")},
    };
}

TEST(Crc32Test, MatchesTheStandardCheckValueAndContinuesAcrossPieces)
{
    const Bytes digits = Text("123456789");
    EXPECT_EQ(Crc32(digits), 0xCBF43926u);
    // The result for "1234" is passed in as the starting value for "56789", and must give the same
    // checksum as one pass over all nine digits.
    const std::uint32_t first = Crc32(std::span(digits).first(4));
    EXPECT_EQ(Crc32(std::span(digits).subspan(4), first), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(PreferenceCodecTest, LayoutOfOneIntRecordIsFixed)
{
    Bytes expected = Header(1, 1);
    // 0xFFFFFFFE is -2 in two's complement. The whole file is 12 + 10 + 4 = 26 bytes.
    PutIntRecord(expected, "a", 0xFFFFFFFEu);
    expected = WithCrc(expected);

    const auto encoded = PreferenceCodec::Encode(PreferenceMap{{"a", std::int32_t{-2}}});
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, expected);
}

TEST(PreferenceCodecTest, RoundTripKeepsKindsAndFloatBits)
{
    PreferenceMap values = SampleValues();
    // These floats are ones that ordinary comparison or arithmetic would hide or alter: NaN never
    // equals itself, -0.0f equals 0.0f, and the denormal could be flushed to zero.
    const float quietNanWithPayload = std::bit_cast<float>(0x7FC01234u);
    values["nan"] = quietNanWithPayload;
    values["negativeZero"] = -0.0f;
    values["denormal"] = std::bit_cast<float>(0x00000001u);
    // The explicit length of 4 keeps the embedded zero and what follows it; without it the string
    // would end after "a".
    values["binary"] = std::string("a\0b\xff", 4);

    const auto encoded = PreferenceCodec::Encode(values);
    ASSERT_TRUE(encoded);
    const auto decoded = PreferenceCodec::Decode(*encoded);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), values.size());
    for (const auto& [key, value] : values)
    {
        SCOPED_TRACE(key);
        const auto found = decoded->find(key);
        ASSERT_NE(found, decoded->end());
        // The kind is asserted first, because std::get throws when the variant holds another type.
        ASSERT_EQ(found->second.index(), value.index());
        if (const float* f = std::get_if<float>(&value))
        {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(found->second)), std::bit_cast<std::uint32_t>(*f));
        }
        else
        {
            EXPECT_EQ(found->second, value);
        }
    }
}

TEST(PreferenceCodecTest, EveryTruncationIsRejected)
{
    const auto encoded = PreferenceCodec::Encode(SampleValues());
    ASSERT_TRUE(encoded);
    // Starts at an empty input and stops one byte short of the full file, which is valid.
    for (std::size_t length = 0; length < encoded->size(); ++length)
    {
        EXPECT_FALSE(PreferenceCodec::Decode(std::span(*encoded).first(length))) << "length " << length;
    }
}

TEST(PreferenceCodecTest, EverySingleBitFlipIsRejected)
{
    const auto encoded = PreferenceCodec::Encode(SampleValues());
    ASSERT_TRUE(encoded);
    for (std::size_t bit = 0; bit < encoded->size() * 8; ++bit)
    {
        Bytes damaged = *encoded;
        // Bit 13, for example, is byte 1 with mask 0x20. The loop also reaches the stored
        // checksum, and CRC-32 detects every single-bit error.
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(PreferenceCodec::Decode(damaged)) << "bit " << bit;
    }
}

TEST(PreferenceCodecTest, StructuralFaultsBehindAValidChecksumAreRejected)
{
    struct Case
    {
        const char* name;
        Bytes body;
    };
    std::vector<Case> cases;

    Bytes wrongVersion = Header(2, 0);
    cases.push_back({"unknown version", wrongVersion});

    Bytes duplicate = Header(1, 2);
    PutIntRecord(duplicate, "k", 1);
    PutIntRecord(duplicate, "k", 2);
    cases.push_back({"duplicate key", duplicate});

    // The one form has its records in key order, so a file written otherwise was not written by us.
    Bytes outOfOrder = Header(1, 2);
    PutIntRecord(outOfOrder, "k", 5);
    PutIntRecord(outOfOrder, "b", 1);
    cases.push_back({"records out of key order", outOfOrder});

    Bytes unknownKind = Header(1, 1);
    PutIntRecord(unknownKind, "k", 1, 9);
    cases.push_back({"unknown kind", unknownKind});

    Bytes tooFew = Header(1, 2);
    PutIntRecord(tooFew, "k", 1);
    cases.push_back({"fewer records than counted", tooFew});

    Bytes extra = Header(1, 1);
    PutIntRecord(extra, "k", 1);
    extra.push_back(0);
    cases.push_back({"bytes after the last record", extra});

    // The string claims 0x7FFFFFFF bytes but none follow before the checksum, so the length has to
    // be compared with what remains of the input.
    Bytes longString = Header(1, 1);
    longString.push_back(3);
    PutU32(longString, 1);
    longString.push_back('k');
    PutU32(longString, 0x7FFFFFFFu);
    cases.push_back({"string longer than the file", longString});

    Bytes badMagic = Header(1, 0);
    badMagic[0] = 'X';
    cases.push_back({"bad magic", badMagic});

    for (const Case& c : cases)
    {
        EXPECT_FALSE(PreferenceCodec::Decode(WithCrc(c.body))) << c.name;
    }
    // The control case: the same helpers with no fault give an accepted file, so the rejections
    // above are not caused by the way the bodies are built.
    EXPECT_TRUE(PreferenceCodec::Decode(WithCrc(Header(1, 0)))) << "an empty store is valid";
}

}
