/*
 * Implements small, independent scene components: a loading cover, a timed self-removal, trigger
 * relays, a palette picker and an ambient promotion request among them. They share no state with
 * each other. Links to other scene objects are held as references that are tested before use, so a
 * missing one skips the step or falls back.
 */
#include "gameplay/Components/SmallComponents.h"

#include <string>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Cursor.h"

namespace QVGameplay
{

void FakeSplashScreen::SetCanvasGroup(Platform::CanvasGroup* group)
{
    m_canvasGroup = group;
    if (group != nullptr)
    {
        group->SetAlpha(1.0f);
    }
}

// Covers a group that was assigned before creation; the setter handles one assigned later.
void FakeSplashScreen::OnCreated()
{
    if (Platform::CanvasGroup* group = m_canvasGroup.Get())
    {
        group->SetAlpha(1.0f);
    }
}

void FakeSplashScreen::OnStart()
{
    if (Platform::TextLabel* label = m_loadingText.Get())
    {
        label->SetText(Quorvin::GetLocalisedText(
            std::string(QVLocalisation::Localisation::LocalisationKeys::LoadingScreen_Loading)));
    }
}

void FakeSplashScreen::HandleLevelGenerated()
{
    Platform::Destroy(&Owner());
}

void KillMePlease::OnCreated()
{
    if (m_onAwake)
    {
        Schedule();
    }
}

void KillMePlease::OnStart()
{
    // Skipped when creation already started the countdown, so a second routine is not started.
    if (!m_scheduled)
    {
        Schedule();
    }
}

void KillMePlease::Schedule()
{
    m_scheduled = true;
    StartRoutine(DestroyLater());
}

Platform::Routine KillMePlease::DestroyLater()
{
    co_await Platform::WaitSeconds{m_killTime};
    Platform::Destroy(&Owner());
}

void HideCursor::OnFrame()
{
    Platform::Cursor::SetVisible(false);
}

void ExecuteOnTrigger::OnTriggerEnter(Platform::Collider& other)
{
    for (const auto& listener : m_events)
    {
        // Calling an empty std::function throws, so unbound entries are passed over.
        if (listener)
        {
            listener(other);
        }
    }
}

void ExecuteOnTrigger2D::OnTriggerEnter2D(Platform::Collider2D& other)
{
    for (const auto& listener : m_events)
    {
        if (listener)
        {
            listener(other);
        }
    }
}

std::shared_ptr<const SimplePaletteScriptable> SimplePaletteManager::GetPaletteForLevel(int levelIndex) const
{
    const int count = static_cast<int>(m_palettes.size());
    if (count == 0)
    {
        return nullptr;
    }
    // C++ remainders keep the sign of the dividend, so with 3 palettes level -1 gives -1, then 2
    // after adding the count, which is the last palette.
    const int index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<std::size_t>(index)];
}

void TryShowAmbientAd::OnStart()
{
    Platform::SceneObject* parent = m_parent.Get();
    Platform::Transform& container = parent != nullptr ? parent->GetTransform() : GetTransform();
    if (QVCore::CrossPromotionAccess* crossPromotion = QVCore::Zazoruze::CrossPromotion())
    {
        crossPromotion->TryShowCrossPromotionAmbient(container);
    }
}

}

namespace QVGameplayDeprecated
{

// Only the rotation is applied, so the result is relative to the object's position, not a world
// point.
glm::vec3 Chunk::EndPoint() const
{
    return GetTransform().Rotation() * m_endPoint;
}

glm::vec3 Chunk::EndPointForward() const
{
    return GetTransform().Rotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks()
{
    Platform::Destroy(&Owner());
}

}
