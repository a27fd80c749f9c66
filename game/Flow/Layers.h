#pragma once

#include <array>

namespace Platform
{
class PhysicsLayers;
}

// The physics layer names of the game's scenes. The "terrain" layer is looked up by the cameras,
// the surface streamer, the mud, the truck and the course pieces.
class Layers
{
public:
    Layers() = delete;

    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* WATER = "Water";
    static constexpr const char* UI = "UI";
    static constexpr const char* POST_PROCESSING = "PostProcessing";
    static constexpr const char* TERRAIN = "terrain";
    static constexpr const char* MUD_SURFACE = "MudSurface";
    static constexpr const char* WHEEL = "Wheel";
    static constexpr const char* MUD_LUMP = "MudLump";

    static constexpr std::array<const char*, 10> ALL = {DEFAULT, TRANSPARENT_FX,  IGNORE_RAYCAST, WATER,
                                                        UI,      POST_PROCESSING, TERRAIN,        MUD_SURFACE,
                                                        WHEEL,   MUD_LUMP};

    // Names every layer of `ALL` in the table, in that order; a name the table already has keeps
    // its index (the platform's own "Default" and "terrain" among them), so calling it again
    // changes nothing. Main thread only.
    static void AddTo(Platform::PhysicsLayers& table);
    // The same for the current application's physics world; nothing without an application.
    static void AddToCurrentWorld();
};
