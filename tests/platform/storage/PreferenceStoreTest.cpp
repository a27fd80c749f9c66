/*
 * Checks a key-value preference store through its public calls and through the bytes it leaves on
 * disk. Tests that reach the disk follow one path: set values, call Save, then build a second
 * store on the same path, because loading happens in the constructor and its outcome is read from
 * LoadResult. Other tests plant files by hand before constructing a store, to see what it does
 * with damaged data or a leftover temporary. The last ones pin down when Save may skip the write,
 * which rests on the store knowing what the file holds. The fixture's temporary directory is the
 * shared state, so loops over several cases clear the file first.
 */
#include "platform/storage/PreferenceCodec.h"
#include "platform/storage/PreferenceStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using Platform::PreferenceLoadResult;
using Platform::PreferenceStore;
using PlatformTest::ReadRaw;
using PlatformTest::TempDirectory;
using PlatformTest::WriteRaw;

class PreferenceStoreTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return m_dir / "prefs.dat"; }

    TempDirectory m_dir;
};

// Floats are compared by their bits because operator== cannot do it here: a NaN is unequal to
// itself, and -0.0f equals 0.0f although the sign bit differs.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReloadExactly)
{
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"zero", 0}, {"min", std::numeric_limits<std::int32_t>::min()}, {"max", std::numeric_limits<std::int32_t>::max()}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"negativeZero", -0.0f},
        {"nanPayload", std::bit_cast<float>(0x7FC0ABCDu)},
        {"denormal", std::bit_cast<float>(0x00000003u)},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"third", 1.0f / 3.0f}};
    // A fixed seed gives the same 49152 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bucket(48 * 1024, '\0');
    for (char& c : bucket)
    {
        // The cast keeps the low 8 bits of each 32-bit draw, so the string holds nul bytes and
        // bytes above 0x7F as well as text.
        c = static_cast<char>(rng());
    }
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and \x9fe would be one character too large. The "nul" value passes its length of 3,
    // since a plain literal would stop at the zero byte. The last entry uses the empty string as a
    // key.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""}, {"utf8", "Gr\xc3\xbc\xc3\x9f" "e"}, {"nul", std::string("a\0b", 3)}, {"BUCKET_CORE", bucket}, {"", "empty key"}};
    {
        // The block destroys the writing store first, so the values checked below can come from
        // nowhere but the file.
        PreferenceStore store(File());
        for (const auto& [key, value] : ints)
        {
            store.SetInt(key, value);
        }
        for (const auto& [key, value] : floats)
        {
            store.SetFloat(key, value);
        }
        for (const auto& [key, value] : strings)
        {
            store.SetString(key, value);
        }
        ASSERT_TRUE(store.Save()) << store.LastSaveResult().Message();
    }
    PreferenceStore reloaded(File());
    EXPECT_EQ(reloaded.LoadResult(), PreferenceLoadResult::Loaded);
    for (const auto& [key, value] : ints)
    {
        // The default 42 is none of the stored numbers, so a lost key shows up as a mismatch
        // instead of passing by chance.
        EXPECT_EQ(reloaded.GetInt(key, 42), value) << key;
    }
    for (const auto& [key, value] : floats)
    {
        EXPECT_EQ(Bits(reloaded.GetFloat(key, 42.0f)), Bits(value)) << key;
    }
    for (const auto& [key, value] : strings)
    {
        EXPECT_EQ(reloaded.GetString(key, "default"), value) << key;
    }
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefaults)
{
    PreferenceStore store(File());
    EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::NoFile);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -5), -5);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, ChangesStayInMemoryUntilSave)
{
    PreferenceStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    store.SetInt("b", 3);

    // The second store reads the file as the one Save left it: "a" is still 1, not 2, and "b" was
    // set too late to be there.
    PreferenceStore other(File());
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_FALSE(other.HasKey("b"));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOnlyTheKindLastSet)
{
    enum class Kind { Int, Float, String };
    const auto set = [](PreferenceStore& store, Kind kind) {
        switch (kind)
        {
        case Kind::Int: store.SetInt("key", 11); break;
        case Kind::Float: store.SetFloat("key", 1.5f); break;
        case Kind::String: store.SetString("key", "text"); break;
        }
    };
    // Asks for the key as all three kinds. Each fallback differs from the value that set stores,
    // so after Int the answers must be 11, -1.0f and "none"; a leftover of an earlier kind would
    // show in place of its fallback.
    const auto expectOnly = [](const PreferenceStore& store, Kind kind) {
        EXPECT_EQ(store.GetInt("key", -1), kind == Kind::Int ? 11 : -1);
        EXPECT_EQ(store.GetFloat("key", -1.0f), kind == Kind::Float ? 1.5f : -1.0f);
        EXPECT_EQ(store.GetString("key", "none"), kind == Kind::String ? "text" : "none");
    };
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    // All nine ordered pairs are run, including a kind followed by itself.
    for (Kind first : kinds)
    {
        for (Kind second : kinds)
        {
            SCOPED_TRACE(testing::Message() << static_cast<int>(first) << " then " << static_cast<int>(second));
            // Without this the store would start with the key saved by the previous pair. Removing
            // a file that does not exist is no error, so the first round passes too.
            std::filesystem::remove(File());
            PreferenceStore store(File());
            set(store, first);
            set(store, second);
            expectOnly(store, second);
            ASSERT_TRUE(store.Save());
            // The same check on a fresh store shows that the replaced kind did not reach the file
            // either.
            expectOnly(PreferenceStore(File()), second);
        }
    }
}

TEST_F(PreferenceStoreTest, DeletesArePersisted)
{
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        // Deleting a key that was never set must be harmless: the Save below still has to succeed.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    // Saving after DeleteAll leaves a valid file without these keys, so the result is Loaded and
    // not NoFile.
    EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::Loaded);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty)
{
    PreferenceStore writer(File());
    writer.SetInt("gen", 5);
    writer.SetString("blob", std::string(300, 'x'));
    ASSERT_TRUE(writer.Save());
    const std::vector<std::uint8_t> valid = ReadRaw(File());

    std::vector<std::uint8_t> badCrc = valid;
    // Flips a single bit in the middle. The length stays the same, so a size check alone could not
    // notice the damage.
    badCrc[badCrc.size() / 2] ^= 0x10;
    std::vector<std::uint8_t> padded = valid;
    // One extra byte after otherwise intact contents must also be refused.
    padded.push_back(0);
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The "empty" case is a file of zero bytes, which counts as damaged, unlike a path with no
    // file at all.
    const std::vector<Case> cases = {
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
        {"empty", {}},
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e', '\n'}},
        {"bad checksum", badCrc},
        {"padded", padded},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing the whole directory also removes the file set aside by the previous case;
        // otherwise the number in the expected name would not start at 1 again.
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directories(m_dir.Path());
        WriteRaw(File(), c.bytes);

        PreferenceStore store(File());
        EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::SetAside);
        EXPECT_FALSE(store.HasKey("gen"));
        ASSERT_TRUE(store.SetAsidePath());
        EXPECT_EQ(*store.SetAsidePath(), m_dir / "prefs.dat.corrupt-1");
        // Setting aside moves the file unchanged: its bytes are found under the new name, and the
        // old path is free.
        EXPECT_EQ(ReadRaw(*store.SetAsidePath()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(File()));

        // A store that began with a damaged file must still be able to save and reload.
        store.SetInt("gen", 6);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(File()).GetInt("gen"), 6);
    }
}

TEST_F(PreferenceStoreTest, EarlierSetAsideFilesAreKept)
{
    WriteRaw(File(), {1, 2, 3});
    PreferenceStore first(File());
    // The constructor of the first store has moved {1, 2, 3} away, so this write creates a new
    // file. The second store then finds corrupt-1 taken and must use corrupt-2.
    WriteRaw(File(), {4, 5, 6});
    PreferenceStore second(File());

    ASSERT_TRUE(second.SetAsidePath());
    EXPECT_EQ(*second.SetAsidePath(), m_dir / "prefs.dat.corrupt-2");
    EXPECT_EQ(ReadRaw(m_dir / "prefs.dat.corrupt-1"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadRaw(m_dir / "prefs.dat.corrupt-2"), (std::vector<std::uint8_t>{4, 5, 6}));
}

TEST_F(PreferenceStoreTest, ALeftoverTemporaryFileIsIgnoredAndRemoved)
{
    {
        PreferenceStore store(File());
        store.SetInt("gen", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::filesystem::path temporary = m_dir / "prefs.dat.tmp";
    // Stands for a save that was cut off: a few bytes under the temporary name, next to a complete
    // file. Constructing the store has to load the complete one and delete this one.
    WriteRaw(temporary, {'Q', 'V', 'P', 'F', 1});

    PreferenceStore store(File());
    EXPECT_EQ(store.LoadResult(), PreferenceLoadResult::Loaded);
    EXPECT_EQ(store.GetInt("gen"), 1);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(PreferenceStoreTest, SaveCreatesMissingDirectories)
{
    const std::filesystem::path file = m_dir / "a" / "b" / "prefs.dat";
    PreferenceStore store(file);
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save()) << store.LastSaveResult().Message();
    EXPECT_EQ(PreferenceStore(file).GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, AFailedSaveIsReportedAndRetriedByTheNextSave)
{
    // A regular file sits where the parent directory should be, so neither the directory nor the
    // file in it can be created.
    const std::filesystem::path blocker = m_dir / "blocker";
    WriteRaw(blocker, {0});
    const std::filesystem::path file = blocker / "prefs.dat";

    PreferenceStore store(file);
    store.SetInt("k", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.LastSaveResult().Ok());
    EXPECT_FALSE(store.LastSaveResult().Message().empty());

    std::filesystem::remove(blocker);
    // Nothing is set between the two saves. The failed one must therefore have kept the change
    // pending, or this call would have nothing to write.
    EXPECT_TRUE(store.Save()) << store.LastSaveResult().Message();
    EXPECT_EQ(PreferenceStore(file).GetInt("k"), 9);
}

TEST_F(PreferenceStoreTest, SaveWithoutChangesWritesNothing)
{
    PreferenceStore store(File());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(File()));

    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    // With the file gone, a second Save that wrote anything would bring it back. It reports
    // success and leaves the path empty.
    std::filesystem::remove(File());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// A value set again to what the file holds must not cost a commit; the marker written over the file
// shows whether Save touched it.
TEST_F(PreferenceStoreTest, SettingValuesToWhatTheFileHoldsWritesNothing)
{
    const std::vector<std::uint8_t> marker = {'m', 'a', 'r', 'k'};
    struct Case
    {
        const char* name;
        void (*change)(PreferenceStore&);
        bool writes;
    };
    const Case cases[] = {
        {"same int", [](PreferenceStore& s) { s.SetInt("i", 7); }, false},
        {"same float", [](PreferenceStore& s) { s.SetFloat("f", 0.0f); }, false},
        {"same string", [](PreferenceStore& s) { s.SetString("s", "text"); }, false},
        {"changed and back",
         [](PreferenceStore& s) {
             s.SetInt("i", 8);
             s.SetInt("i", 7);
         },
         false},
        {"deleted and set again",
         [](PreferenceStore& s) {
             s.DeleteKey("s");
             s.SetString("s", "text");
         },
         false},
        // Equal as numbers, not as bytes.
        {"negative zero", [](PreferenceStore& s) { s.SetFloat("f", -0.0f); }, true},
        {"other kind", [](PreferenceStore& s) { s.SetFloat("i", 7.0f); }, true},
        {"new key", [](PreferenceStore& s) { s.SetInt("j", 0); }, true},
    };
    // Runs each case on the store that did the saving and on one that loaded the file, since both
    // have to know its contents.
    for (const bool reloaded : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (reloaded ? ", reloaded" : ""));
            // Also removes the marker left by the previous case, which the first store would
            // otherwise try to load.
            std::filesystem::remove(File());
            PreferenceStore first(File());
            first.SetInt("i", 7);
            first.SetFloat("f", 0.0f);
            first.SetString("s", "text");
            ASSERT_TRUE(first.Save()) << first.LastSaveResult().Message();
            std::optional<PreferenceStore> second;
            if (reloaded)
            {
                second.emplace(File());
            }
            PreferenceStore& store = reloaded ? *second : first;
            // Must come after both stores are built: a store constructed later would read the
            // marker as a damaged file and set it aside.
            WriteRaw(File(), marker);

            c.change(store);
            EXPECT_TRUE(store.Save()) << store.LastSaveResult().Message();
            // The marker is still there exactly when Save skipped the write.
            EXPECT_EQ(ReadRaw(File()) != marker, c.writes);
            EXPECT_TRUE(store.LastSaveResult().Ok());
        }
    }
}

// A write that failed may have left either contents behind, so the next Save writes even values
// equal to those of the last good one.
TEST_F(PreferenceStoreTest, AFailedWriteIsNotTakenForTheFileContents)
{
    PreferenceStore store(File());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save()) << store.LastSaveResult().Message();

    store.SetInt("k", 2);
    std::filesystem::remove(File());
    // Turns the file's path into a directory that is not empty, so the saved file cannot take its
    // place.
    std::filesystem::create_directories(File() / "in-the-way");
    EXPECT_FALSE(store.Save());

    std::filesystem::remove_all(File());
    // Back to the value of the last good save. A store that still compared against that save would
    // see no change, skip the write and leave no file at all.
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save()) << store.LastSaveResult().Message();
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 1);
}
}
