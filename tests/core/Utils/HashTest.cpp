/*
 * Compares MD5 digests, ASCII conversion and Base64 HMAC-SHA256 results with fixed strings. The
 * MD5 and conversion tests share one rule, that text outside ASCII becomes question marks, seen
 * once through the digest and once directly on the encoder's output.
 */
#include "core/Utils/Crypto.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using QVCore::Utils::Crypto;
using QVCore::Utils::Encryption;
using QVCore::Utils::TextEncoding;

struct TextCase
{
    std::string input;
    std::string expected;
};

TEST(EncryptionTest, MatchesTheMd5TestSuite)
{
    // The comparison is exact, so the digests must be in upper-case hex.
    const std::vector<TextCase> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Encryption::CalculateMD5Hash(c.input), c.expected) << c.input;
    }
}

TEST(EncryptionTest, CharactersOutsideAsciiHashAsQuestionMarks)
{
    // The replacement loses information, so both texts share one digest. The fixed value on the
    // next line also catches a change that would affect both sides alike.
    EXPECT_EQ(Encryption::CalculateMD5Hash("café"), Encryption::CalculateMD5Hash("caf?"));
    EXPECT_EQ(Encryption::CalculateMD5Hash("café"), "333027B148FC48B3494F9B895F9C857A");
    // A character beyond the basic plane is two UTF-16 code units, so two question marks.
    EXPECT_EQ(Encryption::CalculateMD5Hash("a😀b"), "5C04ABB6B0CAB26B9DF5BAA55E1A21D7");
}

TEST(TextEncodingTest, AsciiBytesReplaceEachUtf16CodeUnitOutsideAscii)
{
    const std::vector<TextCase> cases = {
        {"plain", "plain"},
        {"\x7F", "\x7F"},
        {"é", "?"},
        {"€", "?"},
        {"日本", "??"},
        {"😀", "??"},
        {"a\xFF" "b", "a?b"},
        {"\xC3", "?"},
        {"\xE2\x82", "??"},
        {"\xC0\xAF", "??"},
        {"\xED\xA0\x80", "???"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TextEncoding::ToAsciiBytes(c.input), c.expected) << c.input;
    }
}

TEST(CryptoTest, MatchesHmacSha256TestVectorsInBase64)
{
    struct Case
    {
        std::string key;
        std::string data;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c="},
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
        {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
        {"kéy", "d😀ta", "mLcaa0QAyVQqA5zj+JJ3ieNQ3hDLHyuGfuQRvmFoMWU="},
    };
    for (const auto& c : cases)
    {
        const std::string mac = Crypto::GetHMAC(c.key, c.data);
        EXPECT_EQ(mac, c.expected) << c.data;
        // A SHA-256 MAC has 32 bytes; Base64 turns each started group of 3 into 4 characters, so
        // 11 groups make 44.
        EXPECT_EQ(mac.size(), 44u);
    }
}

}
