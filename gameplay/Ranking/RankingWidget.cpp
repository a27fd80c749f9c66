/*
 * Shows the ranking in two ways: one widget creates its rows once at the start, the other refills
 * a given set of rows whenever `RankingChanged` is raised. Both take the index in
 * `Ranking::RankedPlayers()` as the position.
 */
#include "gameplay/Ranking/RankingWidget.h"

#include "gameplay/Ranking/RankedPlayer.h"
#include "gameplay/Ranking/Ranking.h"
#include "platform/engine/Resources.h"

namespace QVGameplay
{

void RankingWidget::OnStart()
{
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers();
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        Platform::SceneObject* row = Platform::Resources::Instantiate(m_cellModel, m_layout.Get());
        RankingCell* cell = row != nullptr ? row->GetComponentInChildren<RankingCell>(true) : nullptr;
        if (cell != nullptr)
        {
            cell->Init(*players[i], static_cast<std::int32_t>(i));
        }
    }
}

void RealTimeRankingWidget::SetElements(const std::vector<RankingCell*>& elements)
{
    m_elements.assign(elements.begin(), elements.end());
    UpdateScore();
}

void RealTimeRankingWidget::OnCreated()
{
    m_rankingChanged = Ranking::RankingChanged.Connect([this] { UpdateScore(); });
    // Fills the rows at once, since the event comes only with the next sort.
    UpdateScore();
}

void RealTimeRankingWidget::UpdateScore()
{
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers();
    bool localShown = false;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
    {
        RankingCell* cell = m_elements[i].Get();
        if (cell == nullptr)
        {
            // A missing row still uses up its place, so the rows after it keep their own
            // positions. A local player at that place doesn't count as shown and goes to the extra
            // row.
            continue;
        }
        const bool shown = i < players.size();
        cell->Owner().SetActive(shown);
        if (shown)
        {
            cell->Init(*players[i], static_cast<std::int32_t>(i));
            localShown = localShown || players[i]->IsLocalPlayer();
        }
    }
    RankingCell* extra = m_extraElement.Get();
    if (extra == nullptr)
    {
        return;
    }
    extra->Owner().SetActive(!localShown);
    if (localShown)
    {
        return;
    }
    // The last flagged one, when several claim to be the local player.
    for (std::size_t i = players.size(); i-- > 0;)
    {
        if (players[i]->IsLocalPlayer())
        {
            extra->Init(*players[i], static_cast<std::int32_t>(i));
            break;
        }
    }
}

}
