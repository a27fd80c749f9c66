/*
 * Keeps the marker's position, rotation and furthest path distance as floats in the GHOST_RECORD
 * bucket and drives the visible truck copy from them. Record writes a new best, Show loads it and
 * places the copy, and PollVehicleDistance starts the fade through Hide. m_hideStarted ties these
 * together: Hide sets it and Show clears it. Show should run before Record, because Record
 * compares with the in-memory distance, which is 0 on a new component until Show loads the saved
 * one.
 */
#include "vehicle/Ghost/GhostRecordController.h"

#include <string>

#include <glm/common.hpp>

#include "core/Quorvin.h"
#include "game/Flow/GameplayEvents.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldTextRenderer.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"
#include "vehicle/Ghost/GhostCosmetics.h"

namespace
{

// Joins the parts of a save key, for example "POS" and "_X" into "POS_X".
std::string SubKey(std::string_view stem, std::string_view ending)
{
    std::string key(stem);
    key += ending;
    return key;
}

bool GhostEnabled()
{
    const auto settings = Quorvin::GetGameSettings();
    // A missing settings object at either level counts as switched off.
    return settings && settings->gorsedaleSettings && settings->gorsedaleSettings->ghostEnabled;
}

}

void GhostRecordController::OnCreated()
{
    m_originalTransparency = DEFAULT_MAT_ALPHA;
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([this] { CompletionReached(); }));
    m_subscriptions.push_back(GameplayEvents::LevelComplete.Connect([this] { CompletionReached(); }));
}

void GhostRecordController::OnDestroyed()
{
    if (m_material)
    {
        // The material is shared and can outlive this component, so a half-finished fade would
        // otherwise stay on it.
        m_material->SetFloat(MATERIAL_TRANSPARENCY_NAME, m_originalTransparency);
    }
    m_subscriptions.clear();
}

void GhostRecordController::CompletionReached()
{
    // Both the member and the saved value go to 0: Record compares with the member, while Show
    // reloads it from the save. The saved position and rotation stay until the next Record.
    m_lastFurthestSplineDist = 0.0f;
    Quorvin::SetFloat(BucketGameplay::GHOST_RECORD, 0.0f, FURTHEST_SPLINE_DIST_SUB_KEY);
}

void GhostRecordController::SaveVec3(const glm::vec3& vec, std::string_view bucket, std::string_view subKey)
{
    Quorvin::SetFloat(bucket, vec.x, SubKey(subKey, X_SUB_KEY));
    Quorvin::SetFloat(bucket, vec.y, SubKey(subKey, Y_SUB_KEY));
    Quorvin::SetFloat(bucket, vec.z, SubKey(subKey, Z_SUB_KEY));
}

// Reads back what SaveVec3 wrote, so both must use the same component endings.
glm::vec3 GhostRecordController::GetVec3(std::string_view bucket, std::string_view subKey)
{
    return {Quorvin::GetFloat(bucket, 0.0f, SubKey(subKey, X_SUB_KEY)),
            Quorvin::GetFloat(bucket, 0.0f, SubKey(subKey, Y_SUB_KEY)),
            Quorvin::GetFloat(bucket, 0.0f, SubKey(subKey, Z_SUB_KEY))};
}

void GhostRecordController::Record(const Platform::Transform& trans, float splineDist)
{
    // With a best of 120, a distance of 119 is dropped while 120 is written again. Letting equal
    // values through also allows a record at 0 after a reset.
    if (splineDist < m_lastFurthestSplineDist)
    {
        return;
    }
    TryCreateVehicle();
    m_lastFurthestSplineDist = splineDist;
    SaveVec3(trans.Position(), BucketGameplay::GHOST_RECORD, POS_SUB_KEY);
    SaveVec3(trans.EulerAngles(), BucketGameplay::GHOST_RECORD, ROT_SUB_KEY);
    Quorvin::SetFloat(BucketGameplay::GHOST_RECORD, splineDist, FURTHEST_SPLINE_DIST_SUB_KEY);
    GhostCosmetics::RecordEquippedCosmetics();
}

void GhostRecordController::TryCreateVehicle()
{
    // An existing copy ends the call here, so repeated Record and Show calls reuse it.
    if (m_spawnedVehicleModel.Get() != nullptr)
    {
        return;
    }
    if (Platform::SceneObject* copy = Platform::Resources::Instantiate(m_vehicleModel, &Owner()))
    {
        copy->SetName(SPAWN_NAME);
        m_spawnedVehicleModel = copy;
        m_vehicleCosmetics = copy->GetComponentInChildren<GhostCosmetics>(true);
        m_originalTransparency = DEFAULT_MAT_ALPHA;
        copy->SetActive(true);
    }
    if (Platform::SceneObject* text = Platform::Resources::Instantiate(m_bestScoreTextModel, &Owner()))
    {
        m_spawnedTextModel = text;
        m_scoreText = text->GetComponentInChildren<Platform::WorldTextRenderer>(true);
        if (const Platform::WorldTextRenderer* label = m_scoreText.Get())
        {
            // Taken when the text is spawned, before any fade changes it, since SetAlpha rebuilds
            // the label's colour from this value.
            m_originalTextColour = label->GetColour();
        }
        text->SetActive(true);
    }
}

void GhostRecordController::Show()
{
    const glm::vec3 position = GetVec3(BucketGameplay::GHOST_RECORD, POS_SUB_KEY);
    const glm::vec3 rotation = GetVec3(BucketGameplay::GHOST_RECORD, ROT_SUB_KEY);
    // Loaded before the flag check, so Record has the saved best to compare with even when the
    // marker is not shown.
    m_lastFurthestSplineDist = Quorvin::GetFloat(BucketGameplay::GHOST_RECORD, 0.0f, FURTHEST_SPLINE_DIST_SUB_KEY);
    if (!GhostEnabled())
    {
        Hide();
        return;
    }
    TryCreateVehicle();
    if (GhostCosmetics* cosmetics = m_vehicleCosmetics.Get())
    {
        cosmetics->UpdateCosmetics();
    }
    Platform::SceneObject* copy = m_spawnedVehicleModel.Get();
    if (copy != nullptr)
    {
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetEulerAngles(rotation);
        // Starts as a zero-sized box at the recorded position and grows over the renderers, which
        // are read after the copy has moved. With no renderers the text simply lands on that
        // position.
        m_spawnedModelBounds = Platform::Bounds{position, glm::vec3(0.0f)};
        for (const Platform::Renderer* renderer : copy->GetComponentsInChildren<Platform::Renderer>())
        {
            m_spawnedModelBounds.Encapsulate(renderer->WorldBounds());
        }
        if (Platform::SceneObject* text = m_spawnedTextModel.Get())
        {
            text->GetTransform().SetPosition(m_spawnedModelBounds.center);
        }
    }
    // A fade still running would go on lowering the alpha after the reset below, so it is stopped
    // first. Clearing the flag lets Hide work again.
    if (m_hideStarted)
    {
        StopRoutine(m_hideRoutine);
        m_hideRoutine = {};
        m_hideStarted = false;
    }
    SetAlpha(m_originalTransparency, m_originalTextColour.a);
}

void GhostRecordController::PollVehicleDistance(float vehicleDist)
{
    const Platform::SceneObject* copy = m_spawnedVehicleModel.Get();
    // With a best of 100 the fade starts once the truck is past 94. The test stays true beyond
    // that point, and Hide ignores the repeated calls.
    if (copy != nullptr && copy->IsActiveInHierarchy() && vehicleDist + HIDE_DIST > m_lastFurthestSplineDist)
    {
        Hide();
    }
}

void GhostRecordController::Clear()
{
    // Parks the saved marker 10000 units up. Just the save changes here; the member takes the new
    // distance at the next Show.
    SaveVec3({0.0f, CLEAR_POS, 0.0f}, BucketGameplay::GHOST_RECORD, POS_SUB_KEY);
    SaveVec3(glm::vec3(0.0f), BucketGameplay::GHOST_RECORD, ROT_SUB_KEY);
    Quorvin::SetFloat(BucketGameplay::GHOST_RECORD, 0.0f, FURTHEST_SPLINE_DIST_SUB_KEY);
}

void GhostRecordController::Hide()
{
    if (m_spawnedVehicleModel.Get() == nullptr || m_hideStarted)
    {
        return;
    }
    m_hideStarted = true;
    m_hideRoutine = StartRoutine(HideRoutine());
}

void GhostRecordController::SetAlpha(float transparency, float textAlpha)
{
    if (m_material)
    {
        m_material->SetFloat(MATERIAL_TRANSPARENCY_NAME, transparency);
    }
    if (Platform::WorldTextRenderer* label = m_scoreText.Get())
    {
        // Starts from the original colour each time, so a fade changes the alpha alone and nothing
        // builds up over frames.
        Platform::Colour colour = m_originalTextColour;
        colour.a = textAlpha;
        label->SetColour(colour);
    }
}

Platform::Routine GhostRecordController::HideRoutine()
{
    constexpr float target = 0.0f;
    // The timer counts fade fractions, not seconds: a 0.5 second fade gives a rate of 2, so a 0.1
    // second frame adds 0.2.
    constexpr float rate = 1.0f / HIDE_TRANSITION_DURATION;
    float timer = 0.0f;
    while (timer <= 1.0f)
    {
        timer += Platform::Time::DeltaTime() * rate;
        // The last step can pass 1, for example 0.9 + 0.2 = 1.1; without the cap the mix would go
        // beyond the target into negative alpha.
        const float step = glm::min(timer, 1.0f);
        SetAlpha(glm::mix(m_originalTransparency, target, step), glm::mix(m_originalTextColour.a, target, step));
        co_await Platform::WaitNextFrame{};
    }
    SetAlpha(target, target);
}
