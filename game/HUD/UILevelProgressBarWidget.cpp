/*
 * Drives a fill image from the run's progress and keeps a row of marker toggles in step with the
 * level's stages. Two gameplay events lead to the markers: a generated level rebuilds the row, a
 * completed stage only refreshes which markers are on. The fill is polled each frame instead, and
 * a change is passed on to listeners as the point where the filled part ends.
 */
#include "game/HUD/UILevelProgressBarWidget.h"

#include <algorithm>

#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectangleTransform.h"

void UILevelProgressBarWidget::SetParts(Platform::Image* progressBarImage, Platform::SceneObject* stageMarkerGroup,
                                        std::string stageMarkerTemplate)
{
    m_progressBarImage = progressBarImage;
    m_stageMarkerGroup = stageMarkerGroup;
    m_stageMarkerTemplate = std::move(stageMarkerTemplate);
}

void UILevelProgressBarWidget::OnCreated()
{
    // The callbacks capture a handle rather than `this`, so a call that arrives after the widget
    // is gone does nothing.
    Platform::Ref<UILevelProgressBarWidget> self(this);
    m_levelGenerated = GameplayEvents::LevelGeneratedEvent.Connect([self] {
        if (UILevelProgressBarWidget* widget = self.Get())
        {
            widget->InitialiseStageMarkers();
        }
    });
    m_stageComplete = GameplayEvents::StageComplete.Connect([self] {
        if (UILevelProgressBarWidget* widget = self.Get())
        {
            widget->UpdateStageMarkers();
        }
    });
    // Builds the row at once, without waiting for the next event, in case a level is already
    // there.
    InitialiseStageMarkers();
}

void UILevelProgressBarWidget::OnDestroyed()
{
    m_levelGenerated.Disconnect();
    m_stageComplete.Disconnect();
}

void UILevelProgressBarWidget::InitialiseStageMarkers()
{
    Platform::SceneObject* group = m_stageMarkerGroup.Get();
    if (group == nullptr)
    {
        return;
    }
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    // One marker per boundary between stages: 4 stages need 3. The clamp at 0 comes before the
    // cast, because without a level manager the sum is -1, which would become a huge unsigned
    // count.
    const std::size_t wanted =
        static_cast<std::size_t>(std::max(0, (levels != nullptr ? levels->StageCount() : 0) - 1));
    std::vector<Platform::Toggle*> markers;
    for (Platform::Toggle* toggle : group->GetComponentsInChildren<Platform::Toggle>(true))
    {
        // Markers trimmed by an earlier rebuild can still be listed until their destruction
        // completes; counting them would leave the row short.
        if (!toggle->IsPendingDestroy())
        {
            markers.push_back(toggle);
        }
    }
    while (markers.size() < wanted)
    {
        Platform::SceneObject* made = Platform::Resources::Instantiate(m_stageMarkerTemplate, group);
        Platform::Toggle* toggle = made != nullptr ? made->GetComponentInChildren<Platform::Toggle>(true) : nullptr;
        // Without a toggle the list would not grow and the loop would never end, so the row stays
        // shorter than wanted.
        if (toggle == nullptr)
        {
            break;
        }
        markers.push_back(toggle);
    }
    // Trimmed from the front, as a copy of the first marker would have been added at the back; the
    // last one left is kept hidden rather than destroyed.
    while (markers.size() > std::max<std::size_t>(wanted, 1))
    {
        Platform::Destroy(&markers.front()->Owner());
        markers.erase(markers.begin());
    }
    m_stageMarkers.clear();
    for (Platform::Toggle* marker : markers)
    {
        // With no boundaries the kept marker is hidden and left out of `m_stageMarkers`, so
        // `StageMarkers` is empty then.
        marker->Owner().SetActive(wanted > 0);
        if (wanted > 0)
        {
            m_stageMarkers.emplace_back(marker);
        }
    }
    UpdateStageMarkers();
}

void UILevelProgressBarWidget::UpdateStageMarkers()
{
    const std::int32_t stage = QVGameplay::GameProgressManager::CurrentStage();
    for (std::size_t i = 0; i < m_stageMarkers.size(); ++i)
    {
        if (Platform::Toggle* marker = m_stageMarkers[i].Get())
        {
            // At stage 2 markers 0 and 1 are on and marker 2 is off.
            marker->SetIsOn(static_cast<std::int32_t>(i) < stage);
        }
    }
}

void UILevelProgressBarWidget::OnStart()
{
    FollowLevelProgress();
}

void UILevelProgressBarWidget::OnFrame()
{
    FollowLevelProgress();
}

void UILevelProgressBarWidget::FollowLevelProgress()
{
    const Platform::Image* image = m_progressBarImage.Get();
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    const float progress = run != nullptr ? run->GetLevelProgress() : 0.0f;
    // Until the widget has started the update runs even when the fill already matches, so
    // listeners get a first pivot point; after that only a change raises the event. Without a game
    // manager the progress counts as 0.
    if (image != nullptr && (!HasStarted() || image->FillAmount() != progress))
    {
        UpdateProgress(progress);
    }
}

void UILevelProgressBarWidget::UpdateProgress(float progress)
{
    Platform::Image* image = m_progressBarImage.Get();
    if (image == nullptr)
    {
        return;
    }
    image->SetFillAmount(progress);
    const Platform::RectangleTransform* rect = image->Owner().GetComponent<Platform::RectangleTransform>();
    const Platform::Rect bounds = rect != nullptr ? rect->GetRect() : Platform::Rect{};
    // Sent after the fill is set, so listeners see the new amount. A rectangle with x -200, y -10,
    // width 400 and height 20 at progress 0.25 gives (-100, 0).
    m_progressPivotChanged.Send(glm::vec2(bounds.x + bounds.width * progress, bounds.y + bounds.height * 0.5f));
}
