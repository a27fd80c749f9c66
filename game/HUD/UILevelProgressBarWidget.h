#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

// The level progress bar of the game screen: its image fills with the run loop's level progress,
// and one marker toggle per stage boundary (stage count − 1) lights once that boundary is passed.
// Markers are rebuilt whenever a stage scene finishes loading and refreshed on every completed
// stage. The engine cannot copy an object, so new markers come from a template path; when a level
// needs none, the first marker stays as a hidden template (deactivated, not destroyed), so a longer
// level after a one-stage one still grows markers. Main thread only.
class UILevelProgressBarWidget : public Platform::Component
{
public:
    // Template data: the fill image, the layout object holding the markers and the marker template.
    void SetParts(Platform::Image* progressBarImage, Platform::SceneObject* stageMarkerGroup,
                  std::string stageMarkerTemplate);

    // Raised with the local point at the end of the filled part: (rect x + width × progress, centre y).
    Platform::Event<glm::vec2>& ProgressPivotChanged() { return m_progressPivotChanged; }

    void UpdateProgress(float progress);
    void InitialiseStageMarkers();
    void UpdateStageMarkers();

    const std::vector<Platform::Ref<Platform::Toggle>>& StageMarkers() const { return m_stageMarkers; }

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void FollowLevelProgress();

    Platform::Ref<Platform::Image> m_progressBarImage;
    Platform::Ref<Platform::SceneObject> m_stageMarkerGroup;
    std::string m_stageMarkerTemplate;
    Platform::Event<glm::vec2> m_progressPivotChanged;
    std::vector<Platform::Ref<Platform::Toggle>> m_stageMarkers;
    Platform::EventConnection m_levelGenerated;
    Platform::EventConnection m_stageComplete;
};
