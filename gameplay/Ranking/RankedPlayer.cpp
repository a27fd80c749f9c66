/*
 * Passes a participant's creation, destruction and point changes on to the static functions of
 * `Ranking`, which sorts later, not during these calls.
 */
#include "gameplay/Ranking/RankedPlayer.h"

#include "gameplay/Ranking/Ranking.h"

namespace QVGameplay
{

void RankedPlayer::OnCreated()
{
    Ranking::RegisterElement(this);
}

void RankedPlayer::OnDestroyed()
{
    Ranking::DeregisterElement(this);
}

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer)
{
    m_name = name;
    m_isLocalPlayer = isLocalPlayer;
    // Written directly, not through `SetPoints`, so `Init` itself marks no re-sort.
    m_points = 0;
}

void RankedPlayer::AddPoints(std::int32_t points)
{
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(std::int32_t points)
{
    m_points = points;
    Ranking::ScoreChanged();
}

}
