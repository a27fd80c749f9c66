#pragma once

#include <memory>

namespace Platform
{
class Material;
class SceneObject;
}
class GhostRecordController;

// The best-run marker's scene data: a light truck copy (a body box plus one item object per
// cosmetic in the catalogue, no physics so that it never touches the course), the best-score text
// floating over it and the shared translucent material. Main thread only.
class GhostTemplates
{
public:
    static constexpr const char* VEHICLE_TEMPLATE_PATH = "Prefabs/Ghost/GhostTruck";
    static constexpr const char* TEXT_TEMPLATE_PATH = "Prefabs/Ghost/BestScoreText";
    static constexpr const char* BEST_SCORE_TEXT = "BEST";

    // Registers both templates with the current application.
    static void Register();
    // The controller on a new child of `parent`, its scene data set.
    static GhostRecordController* BuildController(Platform::SceneObject& parent);
};
