#include "apps/gorsedale/HostQualitySummary.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/terrain/Terrain.h"
#include "vehicle/Quality/RenderTextureSetup.h"

std::vector<std::string> QualitySummaryLines()
{
    std::vector<std::string> lines;
    // Asking for the instance would make an empty one when the game scene never came up.
    const RenderTextureSetup* setup = RenderTextureSetup::Exist() ? RenderTextureSetup::Instance() : nullptr;
    if (setup != nullptr && setup->RT())
    {
        lines.push_back("render size: " + std::to_string(setup->RT()->Width()) + "x" +
                        std::to_string(setup->RT()->Height()));
    }
    else
    {
        lines.emplace_back("render size: none");
    }
    // What the stage's terrain draws with, not what is saved: the line shows that start-up applied it.
    const std::vector<Platform::Terrain*> terrains = Platform::Terrain::ActiveTerrains();
    lines.push_back("tree distance: " + (terrains.empty()
                                             ? std::string("none")
                                             : std::to_string(std::lround(terrains.front()->TreeDistance()))));
    Platform::Application* app = Platform::Application::Current();
    lines.push_back("quality level: " +
                    (app != nullptr ? std::to_string(app->Service<Platform::QualitySettings>().GetQualityLevel())
                                    : std::string("none")));
    return lines;
}
