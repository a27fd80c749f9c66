#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <glm/vec3.hpp>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// The scene's ground decals. It keeps the decal template of the current stage's surface template
// (taken again on each restart) and would keep at most `MAX_DECALS_IN_WORLD` decals, `m_yOffset`
// above the ground; no decal is placed in this game, so spawning does nothing. Main thread only.
class DecalManager : public QVCore::Utils::MonoSingleton<DecalManager>
{
public:
    static constexpr int32_t MAX_DECALS_IN_WORLD = 50;

    // Metres above the ground a decal would sit.
    float m_yOffset = 0.02f;

    // The decal template's resource path; empty before the first restart.
    const std::string& DecalTemplate() const { return m_decalTemplate; }
    std::size_t DecalCount() const { return m_decals.size(); }

    // Does nothing: the game places no decals.
    void SpawnMudDecal(glm::vec3 pos);

    void OnStart() override;

protected:
    // Nothing to set up.
    void Init() override {}
    void HandleDestroyed() override;

private:
    void TakeTemplate();

    std::string m_decalTemplate;
    std::deque<Platform::Ref<Platform::SceneObject>> m_decals;
    Platform::EventConnection m_restarted;
};
