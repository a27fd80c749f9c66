#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Levels/LevelStage.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainBuilder.h"
#include "platform/terrain/TerrainGroup.h"
#include "support/TestApp.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceTemplate.h"

namespace SurfaceTest
{

// A stage root with a straight path along +z over one column of equal tiles, one tile length per
// sequence id (tile i has id i), and a surface manager using the shipped surface template.
class SurfaceStage
{
public:
    static constexpr float TILE_WIDTH = 16.0f;
    static constexpr float TILE_LENGTH = 32.0f;

    explicit SurfaceStage(int32_t tiles, Platform::TerrainHeightFunction height = {},
                          Platform::TerrainWeightFunction weights = {}, int32_t layers = 1)
    {
        m_app->Service<Platform::PhysicsWorld>();
        SurfaceTemplate::Register();
        m_root = Platform::SceneObject::Create("Stage");
        // The path runs through the tile centres, so that tile i's centre lies i tile lengths along it.
        std::vector<glm::vec3> points;
        for (int32_t i = 0; i < tiles; ++i)
        {
            points.push_back({TILE_WIDTH * 0.5f, 0.0f, TILE_LENGTH * (static_cast<float>(i) + 0.5f)});
        }
        auto* spline = m_root->AddComponent<Platform::SplineComponent>(points);
        m_group = Platform::TerrainBuilder::CreateGroup("Terrain", m_root);
        Platform::TerrainTileDef def{
            .name = "Tile",
            .size = {TILE_WIDTH, 10.0f, TILE_LENGTH},
            .heightmapResolution = 17,
            .alphamapResolution = 4,
            .alphamapLayers = layers,
            .height = std::move(height),
            .weights = std::move(weights),
        };
        m_tiles = Platform::TerrainBuilder::CreateGrid(*m_group, def, 1, tiles);
        m_root->AddComponent<LevelStage>()->SetSpline(spline);
        Platform::SceneObject* holder = Platform::SceneObject::Create("Surfaces", m_root);
        m_manager = holder->AddComponent<SurfaceManager>();
        m_manager->SetSurfaceTemplate(SurfaceTemplate::TEMPLATE_PATH);
        m_manager->SetTerrainGroup(m_group);
    }

    TestSupport::TestApp& App() { return m_app; }
    SurfaceManager& Manager() { return *m_manager; }
    Platform::TerrainGroup& Group() { return *m_group; }
    Platform::Terrain& Tile(int32_t index) { return *m_tiles[static_cast<std::size_t>(index)]; }
    Surface& SurfaceOf(int32_t index) { return *m_manager->SurfaceAt(static_cast<std::size_t>(index)); }
    void Step(int frames = 1) { m_app.Step(frames); }

    // The middle of tile `index`.
    static glm::vec3 Over(int32_t index)
    {
        return {TILE_WIDTH * 0.5f, 0.0f, TILE_LENGTH * (static_cast<float>(index) + 0.5f)};
    }
    // Steps of every surface, in list order.
    std::vector<int32_t> Steps() const
    {
        std::vector<int32_t> steps;
        for (std::size_t i = 0; i < m_manager->SurfaceCount(); ++i)
        {
            steps.push_back(m_manager->SurfaceAt(i)->NumStepsCompleted());
        }
        return steps;
    }

private:
    TestSupport::TestApp m_app;
    Platform::SceneObject* m_root = nullptr;
    Platform::TerrainGroup* m_group = nullptr;
    std::vector<Platform::Terrain*> m_tiles;
    SurfaceManager* m_manager = nullptr;
};

}
