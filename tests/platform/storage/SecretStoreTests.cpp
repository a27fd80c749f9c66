/*
 * Exercises a store that seals strings under a key kept in a file, and opens them again. A sealed
 * text is a marker ending in a colon followed by Base64 of nonce, cipher text and tag; Open
 * answers nullopt when it cannot restore the value. Seal creates the key file when there is none,
 * whereas Open does not, so tests that need a key call Seal first. Building another store on the
 * same path stands for a restart, as the key file is what the two have in common.
 */
#include "platform/storage/SecretStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{

using Platform::SecretStore;

class SecretStoreTest : public ::testing::Test
{
protected:
    std::filesystem::path KeyFile() const { return m_dir / "secrets.key"; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    TestSupport::TempDirectory m_dir{"qv-secret"};
};

TEST_F(SecretStoreTest, RoundTripsTextsAndLeavesNoPlainTextInTheSealedForm)
{
    SecretStore store(KeyFile());
    // Covers the empty text, a single character, a string of 15 bytes with a nul and a byte that
    // is not valid UTF-8, and a long one.
    const std::string values[] = {"", "k", "player-creation-key-0123456789abcdef",
                                  std::string("bytes\0with\xff nul", 15), std::string(4096, 'x')};
    for (const std::string& value : values)
    {
        const std::string sealed = store.Seal(value);
        ASSERT_FALSE(sealed.empty());
        EXPECT_TRUE(SecretStore::IsSealed(sealed));
        // Very short values are left out: the empty string is found in any text, and a lone "k"
        // may turn up in the Base64 by chance.
        if (value.size() > 3)
        {
            EXPECT_EQ(sealed.find(value), std::string::npos);
        }
        EXPECT_EQ(store.Open(sealed), value);
    }
}

TEST_F(SecretStoreTest, EverySealUsesAFreshNonce)
{
    SecretStore store(KeyFile());
    const std::string first = store.Seal("same value");
    const std::string second = store.Seal("same value");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), second.size());
    // The nonce leads the sealed bytes: the first 16 Base64 characters after the marker cover
    // its first 12 bytes.
    const size_t marker = first.find(':') + 1;
    EXPECT_NE(first.substr(marker, 16), second.substr(marker, 16));
}

TEST_F(SecretStoreTest, AnyChangedCharacterIsRejected)
{
    SecretStore store(KeyFile());
    const std::string sealed = store.Seal("the access token");
    const size_t marker = sealed.find(':') + 1;
    // Each position in turn: nonce, cipher text and tag alike.
    for (size_t i = marker; i < sealed.size(); ++i)
    {
        // Padding carries no data, so it is passed over.
        if (sealed[i] == '=')
        {
            continue;
        }
        std::string tampered = sealed;
        // Picks a character that differs from the present one: 'A' becomes 'B', and anything else
        // becomes 'A'.
        tampered[i] = tampered[i] == 'A' ? 'B' : 'A';
        EXPECT_EQ(store.Open(tampered), std::nullopt) << "position " << i;
    }
    // Four characters are one Base64 group, so cutting or adding four tests a changed length and
    // not a broken group.
    EXPECT_EQ(store.Open(sealed.substr(0, sealed.size() - 4)), std::nullopt);
    EXPECT_EQ(store.Open(sealed + "AAAA"), std::nullopt);
}

TEST_F(SecretStoreTest, TextsThatAreNotSealedAreNeitherOpenedNorTakenForSealed)
{
    SecretStore store(KeyFile());
    // The last text has the marker and valid Base64, but decodes to 3 bytes, too few to hold even
    // the nonce.
    for (const std::string text : {"", "plain value", "qvs1:", "qvs1:not base64!", "qvs1:AAAA"})
    {
        EXPECT_FALSE(SecretStore::IsSealed(text)) << text;
        EXPECT_EQ(store.Open(text), std::nullopt) << text;
    }
    // Opening alone never makes a key.
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
}

TEST_F(SecretStoreTest, KeyFileIsOwnerOnlyAndLeavesNoTemporaryBehind)
{
    SecretStore store(KeyFile());
    ASSERT_FALSE(store.Seal("x").empty());
    struct stat info = {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    // The mask keeps the nine permission bits; 0600 is read and write for the owner and nothing
    // for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // Counts the directory's entries: the key file must be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), std::filesystem::directory_iterator()),
              1);
}

TEST_F(SecretStoreTest, KeyFileFoundWithWiderPermissionsIsNarrowed)
{
    const std::string sealed = SecretStore(KeyFile()).Seal("value");
    // The mode goes from 0600 to 0604. Opening the value through a new store must work and bring
    // it back to 0600.
    std::filesystem::permissions(KeyFile(), std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    SecretStore reopened(KeyFile());
    EXPECT_EQ(reopened.Open(sealed), "value");
    struct stat info = {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecretStoreTest, ASecondStoreOnTheSameKeyFileOpensTheValue)
{
    const std::string sealed = SecretStore(KeyFile()).Seal("survives a restart");
    SecretStore second(KeyFile());
    EXPECT_EQ(second.Open(sealed), "survives a restart");
    // A store on another key cannot.
    SecretStore other(m_dir / "other.key");
    // Sealing gives this store a key of its own, so the failure below comes from a different key
    // and not from a missing one.
    ASSERT_FALSE(other.Seal("make its key").empty());
    EXPECT_EQ(other.Open(sealed), std::nullopt);
}

TEST_F(SecretStoreTest, MissingOrDamagedKeyFileLosesOldValuesButKeepsNewOnes)
{
    struct Case
    {
        const char* name;
        bool remove;
        std::string contents;
    };
    // A key is 32 bytes, so 31 and 33 test the lengths on either side.
    const Case cases[] = {
        {"missing", true, ""},
        {"empty", false, ""},
        {"short", false, std::string(31, 'k')},
        {"long", false, std::string(33, 'k')},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        std::filesystem::remove(KeyFile());
        // The += appends to the file name without a separator, giving "secrets.key.damaged". A
        // file left by an earlier case would spoil the check at the end of the loop.
        std::filesystem::remove(std::filesystem::path(KeyFile()) += ".damaged");
        const std::string old = SecretStore(KeyFile()).Seal("old value");
        if (testCase.remove)
        {
            std::filesystem::remove(KeyFile());
        }
        else
        {
            WriteFile(KeyFile(), testCase.contents);
        }

        SecretStore store(KeyFile());
        EXPECT_EQ(store.Open(old), std::nullopt);
        const std::string fresh = store.Seal("new value");
        ASSERT_FALSE(fresh.empty());
        // Opening through a third store shows that the replacement key was written to disk and not
        // just held in memory.
        EXPECT_EQ(SecretStore(KeyFile()).Open(fresh), "new value");
        // A damaged key is set aside, not destroyed.
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(KeyFile()) += ".damaged"), !testCase.remove);
    }
}

TEST_F(SecretStoreTest, NoKeyCanBeMadeMeansNothingIsSealed)
{
    // The key's directory is a file, so no key can be written.
    WriteFile(m_dir / "blocked", "not a directory");
    SecretStore store(m_dir / "blocked" / "secrets.key");
    // An empty result signals failure. It cannot be confused with a sealed empty text, which is
    // never empty itself.
    EXPECT_EQ(store.Seal("value"), "");
}

}
