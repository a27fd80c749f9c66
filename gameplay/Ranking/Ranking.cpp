/*
 * Keeps the participants in one list shared by the static functions, while the singleton holds
 * only the flag that a sort is due. Registering and point changes set the flag; `SortIfChanged`
 * then sorts, writes the order back and raises the event. Code that reads the list sees the
 * previous order until then.
 */
#include "gameplay/Ranking/Ranking.h"

#include <algorithm>

#include "gameplay/Ranking/CultureCompare.h"
#include "gameplay/Ranking/RankedPlayer.h"
#include "platform/engine/Application.h"

namespace QVGameplay
{

namespace
{

// The list of the application it was filled in, so that no participant of an earlier run survives.
struct RankingList
{
    const Platform::Application* owner = nullptr;
    std::vector<Platform::Ref<RankedPlayer>> players;
};

RankingList s_ranking;

}

// Each access to the list goes through here, since this is where entries of another application
// are dropped.
std::vector<Platform::Ref<RankedPlayer>>& Ranking::List()
{
    const Platform::Application* current = Platform::Application::Current();
    if (s_ranking.owner != current)
    {
        s_ranking.owner = current;
        s_ranking.players.clear();
    }
    return s_ranking.players;
}

void Ranking::RegisterElement(RankedPlayer* player)
{
    if (player == nullptr)
    {
        return;
    }
    std::vector<Platform::Ref<RankedPlayer>>& list = List();
    // A second entry for the same player would give him two places in the ranking.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [player](const Platform::Ref<RankedPlayer>& ref) { return ref.Get() == player; });
    if (!listed)
    {
        list.emplace_back(player);
        ScoreChanged();
    }
}

void Ranking::DeregisterElement(RankedPlayer* player)
{
    std::vector<Platform::Ref<RankedPlayer>>& list = List();
    // Also sweeps out handles whose player is gone. Removal leaves the others in order, so no
    // re-sort is marked.
    std::erase_if(list, [player](const Platform::Ref<RankedPlayer>& ref) { return ref.Get() == player || !ref; });
}

void Ranking::ScoreChanged()
{
    if (Ranking* ranking = Instance())
    {
        ranking->m_scoreChanged = true;
    }
}

std::vector<RankedPlayer*> Ranking::RankedPlayers()
{
    std::vector<RankedPlayer*> players;
    for (const Platform::Ref<RankedPlayer>& ref : List())
    {
        if (RankedPlayer* player = ref.Get())
        {
            players.push_back(player);
        }
    }
    return players;
}

void Ranking::Clear()
{
    List().clear();
}

int Ranking::Compare(const RankedPlayer& x, const RankedPlayer& y) const
{
    if (x.Points() != y.Points())
    {
        return x.Points() > y.Points() ? -1 : 1;
    }
    if (&x == &y)
    {
        return 0;
    }
    if (x.IsLocalPlayer() != y.IsLocalPlayer())
    {
        return x.IsLocalPlayer() ? -1 : 1;
    }
    // The arguments are swapped to reverse the names: on equal points "zoe" ranks above "anna".
    return CultureCompare(y.Name(), x.Name());
}

void Ranking::SortIfChanged()
{
    if (!m_scoreChanged)
    {
        return;
    }
    // Sorted as plain pointers, each handle checked once, rather than at every comparison.
    std::vector<RankedPlayer*> players = RankedPlayers();
    // `std::sort` is not stable, so participants for whom `Compare` gives 0 may land in either
    // order.
    std::sort(players.begin(), players.end(),
              [this](const RankedPlayer* a, const RankedPlayer* b) { return Compare(*a, *b) < 0; });
    List().assign(players.begin(), players.end());
    // Cleared before the event goes out, so a handler that changes points marks a new sort instead
    // of having its mark wiped.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

}
