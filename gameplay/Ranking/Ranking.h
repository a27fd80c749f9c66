#pragma once

#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

class RankedPlayer;

// The live leaderboard of one race or round: every `RankedPlayer` in one list, re-sorted late in the
// frame after any change (more points first; on equal points the local player, then names in
// reverse culture-aware order) and announced by `RankingChanged`. The list belongs to the current
// application, so a new run starts empty. Main thread only.
class Ranking : public QVCore::Utils::MonoSingleton<Ranking>
{
public:
    static constinit inline Platform::Event<> RankingChanged;

    // Adds a participant not yet listed and marks a re-sort.
    static void RegisterElement(RankedPlayer* player);
    static void DeregisterElement(RankedPlayer* player);
    // Marks a re-sort for the end of this frame (creating the singleton when needed).
    static void ScoreChanged();
    // The participants in their last sorted order (later arrivals at the end until the re-sort).
    static std::vector<RankedPlayer*> RankedPlayers();
    static void Clear();
    static void SendRankingChangedEvent() { RankingChanged.Send(); }

    // Negative when `x` ranks above `y`, 0 for the same participant or a full tie.
    int Compare(const RankedPlayer& x, const RankedPlayer& y) const;
    // Sorts now when a re-sort is due and announces it.
    void SortIfChanged();

    void OnLateFrame() override { SortIfChanged(); }

protected:
    void Init() override {}

private:
    static std::vector<Platform::Ref<RankedPlayer>>& List();

    bool m_scoreChanged = false;
};

}
