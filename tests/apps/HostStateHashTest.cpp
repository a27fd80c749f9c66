#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/gorsedale/HostAutoplaySummary.h"
#include "backend/Dynamic.h"
#include "core/SaveData/BucketEnvelope.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/storage/PreferenceStore.h"

namespace
{

// A stored gameplay-library bucket as the game writes it: an engine level and the stamp of the last
// pause, a wall-clock reading in seconds.
std::string SubmoduleBucket(int engineLevel, int64_t pauseStamp)
{
    Dynamic table = Dynamic::MakeTable();
    table.AsTable()->Set("upgrade_manager_upgradeengine", engineLevel);
    table.AsTable()->Set(QVGameplay::UpgradeManager::WHILE_AWAY_TIME_STAMP, pauseStamp);
    return QVCore::SaveData::BucketEnvelope::Encode(table).value();
}

std::string HashOf(const std::string& submodule)
{
    Platform::PreferenceStore store(std::filesystem::path(testing::TempDir()) / "state-hash-prefs.dat");
    store.SetString("BUCKET_GAMEPLAYSUBMODULE", submodule);
    store.SetString("BUCKET_BANK", "{\"simple_bank_money\":\"120\"}");
    return HostAutoplaySummary::StateHash(store, "pose 1 2 3");
}

}

// Two plays that end alike but paused at different wall-clock times hash alike; a different
// upgrade level does not.
TEST(HostStateHash, IgnoresThePauseStampButNotProgress)
{
    const std::string base = HashOf(SubmoduleBucket(2, 1798572016));
    EXPECT_EQ(HashOf(SubmoduleBucket(2, 1798579999)), base);
    EXPECT_NE(HashOf(SubmoduleBucket(3, 1798572016)), base);
    // Text that is no bucket is hashed as it stands rather than dropped.
    EXPECT_NE(HashOf("not a bucket"), HashOf("not a bucket either"));
}
