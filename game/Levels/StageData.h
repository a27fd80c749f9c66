#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

class LevelStage;
class SurfaceManager;

// One stage scene of the loaded level once it has loaded: the scene and the `LevelStage` on its
// first root object that carries one (empty when none does). The stage's surface streamer joins
// here when surfaces exist.
struct StageData
{
    // Relative path position of a stage's start.
    static constexpr float START_POINT = 0.0f;

    Platform::Scene scene;
    Platform::Ref<LevelStage> levelStage;
    // The stage's surface manager under its root; empty when it has none.
    Platform::Ref<SurfaceManager> surfaceManager;
};
