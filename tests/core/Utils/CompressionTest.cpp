/*
 * Tests three layers that build on one another: Base64 text, gzip streams, and the stored-string
 * format that wraps gzip in Base64. Base64 is held to fixed vectors, gzip output is also decoded
 * by zlib itself, and stored strings are checked by round trips and by samples from the gzip tool.
 * Malformed input at each layer must come back as an empty optional, which differs from a valid
 * empty result.
 */
#include "core/Utils/Base64.h"
#include "core/Utils/Compression.h"
#include "core/Utils/GZip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using QVCore::Utils::Base64;
using QVCore::Utils::Compression;
using QVCore::Utils::GZip;

// Takes integers so that test data can hold zero bytes, at which a string built from a plain
// literal would end, and values above 0x7F.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
    {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Inflates with zlib directly, so our stream is checked against the reference decoder rather than
// against our own reader.
std::optional<std::string> InflateWithZlib(const std::string& gzip)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // zlib wrapper.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    {
        return std::nullopt;
    }
    // The 1 MiB buffer bounds the result: inflate runs once, and output that did not fit would end
    // without Z_STREAM_END and be returned as nullopt. The largest input here is 100000 bytes.
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
    {
        return std::nullopt;
    }
    return out;
}

struct Base64Case
{
    std::string bytes;
    std::string text;
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    // The vectors cover the three padding lengths. FB FF BF splits into the 6-bit values 62, 63,
    // 62, 63, so it exercises both non-alphanumeric characters, and the zero bytes must survive
    // decoding.
    const std::vector<Base64Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {Bytes({0xFB, 0xFF, 0xBF}), "+/+/"},
        {Bytes({0x00, 0x00}), "AAA="},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, RejectsTextThatIsNotPaddedBase64)
{
    // Covers missing or short padding, a lone character that cannot fill a byte, padding at the
    // front or in the middle, characters outside the alphabet including the URL-safe pair, and a
    // control character, which is not skipped as white space is.
    for (const std::string bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zm9", "Zm-_", "Zm9v\x01"})
    {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

TEST(Base64Test, IgnoresLineBreaksAndSpaces)
{
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64::Decode(" Zm8= "), "fo");
}

TEST(GZipTest, CompressedBytesInflateWithZlibAndReadBack)
{
    // The fixed seed gives the same bytes on every run. Only the values 0 to 6 occur, so the data
    // compresses and contains zero bytes.
    std::mt19937 random(1234);
    std::string binary(100000, '\0');
    for (char& c : binary)
    {
        c = static_cast<char>(random() % 7);
    }
    for (const std::string& input : {std::string(), std::string("a"), binary})
    {
        const std::string gzip = GZip::Compress(input);
        // A gzip member has a 10-byte header and an 8-byte trailer, so even empty input yields at
        // least 18 bytes.
        ASSERT_GE(gzip.size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>(gzip[0]), 0x1F);
        EXPECT_EQ(static_cast<unsigned char>(gzip[1]), 0x8B);
        EXPECT_EQ(InflateWithZlib(gzip), input);
        EXPECT_EQ(GZip::Decompress(gzip), input);
    }
}

TEST(GZipTest, ReadsConcatenatedMembers)
{
    EXPECT_EQ(GZip::Decompress(GZip::Compress("abc") + GZip::Compress("def")), "abcdef");
}

TEST(GZipTest, ReportsCorruptStreamsAsFailure)
{
    const std::string good = GZip::Compress("some text that is long enough to matter, some text");
    std::string badCrc = good;
    // The last 8 bytes are the checksum and then the length, 4 bytes each, so this flips one bit
    // within the checksum and leaves the data intact.
    badCrc[badCrc.size() - 6] ^= 0x01;
    const std::vector<std::string> bad = {
        "",
        "plain text",
        good.substr(0, good.size() - 1),
        good.substr(0, 10),
        good + "x",
        good + std::string(4, '\0'),
        badCrc,
    };
    for (std::size_t i = 0; i < bad.size(); ++i)
    {
        EXPECT_FALSE(GZip::Decompress(bad[i]).has_value()) << "case " << i;
    }
}

TEST(GZipTest, StopsAtTheOutputLimit)
{
    const std::string gzip = GZip::Compress(std::string(10000, 'z'));
    // The limit is inclusive, and going over it is a failure, not a shortened result.
    EXPECT_FALSE(GZip::Decompress(gzip, 9999).has_value());
    EXPECT_EQ(GZip::Decompress(gzip, 10000)->size(), 10000u);
}

TEST(CompressionTest, RoundTripsAnyText)
{
    const std::vector<std::string> texts = {
        "",
        "plain ASCII",
        "{\"version\":\"1.1.0.2094\",\"compressed\":true}",
        "Grüße, café, 日本語, emoji 😀",
        std::string(50000, 'x') + "end",
    };
    for (const auto& text : texts)
    {
        const std::string stored = Compression::CompressStringGZip(text);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(stored.size() % 4, 0u);
        // Empty text also has to come back as an empty string: its stored form is not empty, since
        // it still carries the gzip header and trailer.
        EXPECT_EQ(Compression::DecompressStringGZip(stored), text);
    }
}

TEST(CompressionTest, ReadsGzipWrittenByTheCommandLineTool)
{
    // `gzip -9` of a UTF-8 file (header with a file name and a time stamp) and `gzip -n`.
    const std::string expected = "Hello, gzip CLI! Grüße";
    EXPECT_EQ(Compression::DecompressStringGZip("H4sICPSOL2sCA2cudHh0APNIzcnJ11FIr8osUHD28VRUcC86vOfw/FQA7HwtFhgAAAA="),
              expected);
    EXPECT_EQ(Compression::DecompressStringGZip("H4sIAAAAAAAAA/NIzcnJ11FIr8osUHD28VRUcC86vOfw/FQA7HwtFhgAAAA="), expected);
}

TEST(CompressionTest, ByteOrderMarkSelectsTheEncodingAndIsDropped)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, so the longer mark has
    // to be tested first. An unpaired surrogate becomes U+FFFD. Some literals are split because a
    // hex escape would otherwise swallow a following letter such as "c" or "a".
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "café"},
        {Bytes({0xFF, 0xFE, 'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}), "hé😀"},
        {Bytes({0xFE, 0xFF, 0, 'h', 0, 0xE9}), "hé"},
        {Bytes({0xFF, 0xFE, 0, 0, 'h', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), "h😀"},
        {Bytes({0xFF, 0xFE, 0x00, 0xDE, 'a', 0}), "\xEF\xBF\xBD" "a"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Compression::DecompressStringGZip(Base64::Encode(GZip::Compress(c.bytes))), c.text);
    }
}

TEST(CompressionTest, CorruptStoredTextIsNotReadAsText)
{
    const std::string notGzip = Base64::Encode("not a gzip stream");
    // 16 characters are still whole Base64 groups and decode to 12 bytes, so this case fails in
    // the gzip layer, as `notGzip` does.
    const std::string truncated = Compression::CompressStringGZip("hello world").substr(0, 16);
    for (const std::string& bad : {std::string("%%%"), std::string("abc"), notGzip, truncated, std::string()})
    {
        EXPECT_FALSE(Compression::DecompressStringGZip(bad).has_value()) << bad;
    }
}

}
