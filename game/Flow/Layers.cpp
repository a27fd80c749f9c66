/*
 * Registers the game's layer names in a physics layer table, either a given one or the current
 * world's.
 */
#include "game/Flow/Layers.h"

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

void Layers::AddTo(Platform::PhysicsLayers& table)
{
    for (const char* name : ALL)
    {
        table.AddLayer(name);
    }
}

void Layers::AddToCurrentWorld()
{
    if (Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current())
    {
        AddTo(world->Layers());
    }
}
