#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTypes.h"

namespace Platform
{
class SceneObject;
class Transform;
class WorldTextRenderer;
}
class GhostCosmetics;

// The best-run marker of a stage: where an interrupted attempt got furthest along the stage path,
// shown as a translucent truck copy wearing that moment's cosmetics with a best-score text, and
// faded out once the player's truck comes close. The run loop finds it among its own children.
// Recording does not depend on the remote flag; showing does. Main thread only.
class GhostRecordController : public Platform::Component
{
public:
    static constexpr float DEFAULT_MAT_ALPHA = 0.346f;
    static constexpr float CLEAR_POS = 10000.0f;
    static constexpr float HIDE_TRANSITION_DURATION = 0.5f;
    static constexpr float HIDE_DIST = 6.0f;
    static constexpr std::string_view POS_SUB_KEY = "POS";
    static constexpr std::string_view ROT_SUB_KEY = "ROT";
    static constexpr std::string_view X_SUB_KEY = "_X";
    static constexpr std::string_view Y_SUB_KEY = "_Y";
    static constexpr std::string_view Z_SUB_KEY = "_Z";
    static constexpr std::string_view FURTHEST_SPLINE_DIST_SUB_KEY = "FURTHEST_DIST";
    static constexpr const char* SPAWN_NAME = "SpawnedGhost";
    static constexpr const char* MATERIAL_TRANSPARENCY_NAME = Platform::Material::TRANSPARENCY;

    // Scene data: template paths of the truck copy (holding a `GhostCosmetics`) and of the text
    // (holding a world text renderer), and the copy's translucent material.
    std::string m_vehicleModel;
    std::string m_bestScoreTextModel;
    std::shared_ptr<Platform::Material> m_material;

    void Record(const Platform::Transform& trans, float splineDist);
    void Show();
    void PollVehicleDistance(float vehicleDist);
    void Clear();
    void Hide();

    static void SaveVec3(const glm::vec3& vec, std::string_view bucket, std::string_view subKey);
    static glm::vec3 GetVec3(std::string_view bucket, std::string_view subKey);

    Platform::SceneObject* SpawnedVehicle() const { return m_spawnedVehicleModel.Get(); }
    Platform::SceneObject* SpawnedText() const { return m_spawnedTextModel.Get(); }
    float LastFurthestSplineDist() const { return m_lastFurthestSplineDist; }
    bool IsHiding() const { return m_hideStarted; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void TryCreateVehicle();
    void CompletionReached();
    void SetAlpha(float transparency, float textAlpha);
    Platform::Routine HideRoutine();

    Platform::Ref<Platform::SceneObject> m_spawnedTextModel;
    Platform::Ref<Platform::SceneObject> m_spawnedVehicleModel;
    Platform::Ref<GhostCosmetics> m_vehicleCosmetics;
    Platform::Ref<Platform::WorldTextRenderer> m_scoreText;
    float m_lastFurthestSplineDist = 0.0f;
    float m_originalTransparency = DEFAULT_MAT_ALPHA;
    Platform::Colour m_originalTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Bounds m_spawnedModelBounds;
    Platform::RoutineHandle m_hideRoutine;
    // The handle outlives the routine: a finished fade still blocks a new one until `Show`.
    bool m_hideStarted = false;
    std::vector<Platform::EventConnection> m_subscriptions;
};
