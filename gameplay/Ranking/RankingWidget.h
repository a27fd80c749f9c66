#pragma once

#include <string>
#include <vector>

#include "gameplay/Ranking/RankingCell.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

// Lays out one row per participant, in the ranking's order, before its first frame: a copy of the
// row template (a resource path whose object carries a `RankingCell`) under the layout object. The
// rows are not refreshed afterwards. Main thread only.
class RankingWidget : public Platform::Component
{
public:
    void SetCellModel(std::string templatePath) { m_cellModel = std::move(templatePath); }
    void SetLayout(Platform::SceneObject* layout) { m_layout = layout; }

    void OnStart() override;

private:
    std::string m_cellModel;
    Platform::Ref<Platform::SceneObject> m_layout;
};

// Keeps a fixed number of rows up to date with the ranking, and an optional extra row for the local
// player when he is not among them. Rows without a participant are hidden. Main thread only.
class RealTimeRankingWidget : public Platform::Component
{
public:
    void SetElements(const std::vector<RankingCell*>& elements);
    void SetExtraElement(RankingCell* extra) { m_extraElement = extra; }

    void UpdateScore();

    void OnCreated() override;

private:
    std::vector<Platform::Ref<RankingCell>> m_elements;
    Platform::Ref<RankingCell> m_extraElement;
    Platform::EventConnection m_rankingChanged;
};

}
