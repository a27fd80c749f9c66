/*
 * Builds the pieces of a stage's course on its land, from the definition read out of the stage's
 * course file. Register fills a table held per application, Find reads it back, and Build places
 * the pieces under a "Course" object, so Register has to run before a build by name for the file's
 * values to count. Positions along the path become upright frames on the land, which the placing
 * functions share. A bridge also gets a component that holds its slats after the build and lets
 * them go once the tiles beneath have colliders or a time limit passes.
 */
#include "game/Levels/StageSceneCourse.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <glm/geometric.hpp>

#include "core/Quorvin.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/Flow/Layers.h"
#include "game/Flow/Tags.h"
#include "game/Levels/StageSceneTerrain.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WaterSurface.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldTextRenderer.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainGroup.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/Finish.h"
#include "vehicle/Course/FinishLineVisuals.h"
#include "vehicle/Course/ObstacleFence.h"
#include "vehicle/Course/ObstacleSuspensionBridge.h"

namespace
{

using Platform::SceneObject;

// The courses read at registration, per application, so that every test starts without any.
struct StageCourseTable
{
    explicit StageCourseTable(Platform::Application&) {}
    std::map<std::string, StageCourseDef, std::less<>> courses;
};

// The finish's gate, metres: tall enough for a truck in the air, deep enough that a truck at full
// speed spends a few fixed steps inside it.
constexpr float FINISH_HEIGHT = 6.0f;
constexpr float FINISH_DEPTH = 3.0f;
constexpr float FINISH_BANNER_HEIGHT = 1.0f;
constexpr float FINISH_POST_WIDTH = 0.35f;
constexpr float END_TEXT_HEIGHT = 4.5f;  // metres over the path
constexpr float END_TEXT_FONT_SIZE = 1.6f;
constexpr float FINISH_TEXT_FONT_SIZE = 1.2f;
// Water boxes reach this far under the lowest ground and over the surface, metres, so a wheel in
// the water is inside them whatever the suspension does.
constexpr float WATER_BELOW_GROUND = 1.0f;
constexpr float WATER_ABOVE_SURFACE = 1.5f;
constexpr float WATER_BANK_MARGIN = 4.0f;  // metres beyond the corridor on each side
constexpr float WATER_SEARCH_STEP = 0.5f;  // metres between the samples that find the lowest ground
// Metres between the samples that find how far a bridge must be raised.
constexpr float BRIDGE_SAMPLE_STEP = 0.5f;
// Metres the bridge's planks keep clear of the land once hung.
constexpr float BRIDGE_MIN_CLEARANCE = 0.15f;
// Metres the deck hangs below its built curve once its hinges carry it.
constexpr float BRIDGE_SETTLE_SAG = 0.6f;
// Slopes up to a raised bridge: at most this rise per metre, and at least this long, metres.
constexpr float BRIDGE_APPROACH_GRADE = 0.1f;
constexpr float BRIDGE_APPROACH_MIN_LENGTH = 6.0f;
constexpr float BRIDGE_APPROACH_THICKNESS = 1.0f;
constexpr float FENCE_PLANK_THICKNESS = 0.15f;
constexpr float FENCE_PLANK_GAP = 0.05f;
constexpr float FENCE_LIFT = 0.1f;  // metres between the ground and the planks
// Used for both the linear and the angular drag of the fence's body.
constexpr float FENCE_DRAG = 0.6f;

const Platform::Colour FORCE_FIELD_COLOUR{0.35f, 0.85f, 1.0f, 1.0f};
const Platform::Colour BANNER_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::Colour POST_COLOUR{0.85f, 0.15f, 0.1f, 1.0f};
const Platform::Colour FINISH_TEXT_COLOUR{1.0f, 0.85f, 0.2f, 1.0f};
const Platform::Colour END_TEXT_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::Colour PLANK_COLOUR{0.55f, 0.36f, 0.2f, 1.0f};
const Platform::Colour WATER_COLOUR{0.22f, 0.42f, 0.5f, 0.75f};
const Platform::Colour WATER_MODEL_COLOUR{0.2f, 0.48f, 0.78f, 0.7f};
const Platform::Colour APPROACH_COLOUR{0.5f, 0.4f, 0.3f, 1.0f};
// The finish banner's depth, and the water's drawn sheet, metres.
constexpr float FINISH_BANNER_DEPTH = 0.2f;
constexpr float WATER_SHEET_THICKNESS = 0.04f;

// A point of the path on the land, with the path's heading flattened.
struct PathFrame
{
    // World position. FrameAt puts it on the land; the end text and the water then change its
    // height before placing anything.
    glm::vec3 point{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Takes x and z from the path but the height from the terrain, so a piece stands on the drawn
// ground even where the path's own height differs from it.
PathFrame FrameAt(const StageSceneTerrain& terrain, float distance)
{
    const Platform::SplinePath& path = terrain.Path();
    const glm::vec3 point = path.PointAtDistance(distance);
    const glm::vec3 tangent = path.TangentAtDistance(distance);
    // Dropping the y part keeps pieces upright on slopes. A tangent that is straight up or down
    // leaves nothing to normalise, so +z stands in for it and no division by zero reaches the
    // rotation.
    glm::vec3 forward{tangent.x, 0.0f, tangent.z};
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    return {{point.x, terrain.Height(point.x, point.z), point.z}, Platform::Rotation::LookRotation(forward)};
}

// The frame is in world space and is applied after parenting, so the piece lands on the path
// wherever the parent stands.
SceneObject* Place(const char* name, SceneObject& parent, const PathFrame& frame)
{
    SceneObject* object = SceneObject::Create(name, &parent);
    object->GetTransform().SetPositionAndRotation(frame.point, frame.rotation);
    return object;
}

// The position is local to the parent, unlike in Place, so the parts of a finish, a fence or a
// water crossing follow their piece's own heading.
Platform::SpriteRenderer* Sprite(const char* name, SceneObject& parent, glm::vec3 localPosition, glm::vec2 size,
                                 const Platform::Colour& colour)
{
    SceneObject* object = SceneObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* sprite = object->AddComponent<Platform::SpriteRenderer>();
    sprite->SetSprite(name, nullptr, size);
    sprite->SetColour(colour);
    return sprite;
}

// The key is turned into text here, once, while the course is built; the renderer receives the
// finished string and not the key.
Platform::WorldTextRenderer* Text(SceneObject& object, std::string_view key, float fontSize,
                                  const Platform::Colour& colour)
{
    auto* text = object.AddComponent<Platform::WorldTextRenderer>();
    text->SetText(Quorvin::GetLocalisedText(std::string(key)));
    text->SetFontSize(fontSize);
    text->SetColour(colour);
    return text;
}

// A drawn solid of its own colour on the object; sized as the object's collider where it has one, so
// what is seen is what the truck meets.
void Model(SceneObject& object, std::shared_ptr<Platform::Mesh> mesh, const Platform::Colour& colour)
{
    object.AddComponent<Platform::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // A new material for each call, so a change of colour on one piece does not spread to the
    // others.
    auto material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, object.Name());
    material->SetMainColour(colour);
    object.AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// Size and centre are in the object's own space. A trigger reports what enters it without blocking
// the truck; callers whose origin is on the ground pass half the height as the centre's y, so the
// box stands on the land.
Platform::BoxCollider* Trigger(SceneObject& object, glm::vec3 size, glm::vec3 center)
{
    auto* box = object.AddComponent<Platform::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// The finish spans the whole corridor, whatever its file asks for.
float FinishWidth(const StageCourseDef& def, const StageSceneTerrain& terrain)
{
    // With a corridor half-width of 8 m the least width is 2 * (8 + 2) = 20 m, so the default of
    // 18 is widened to 20, while a file asking for 30 keeps 30.
    return std::max(def.finishWidth, 2.0f * (terrain.CorridorHalfWidth() + StageSceneCourse::FINISH_MARGIN));
}

// The finish object's origin is the middle of the line on the ground, and every part below is
// placed relative to it. The visuals component is added before the parts because its start value
// goes into the force field's material.
void PlaceFinish(SceneObject& course, float width, const PathFrame& frame)
{
    SceneObject* finish = Place(StageSceneCourse::FINISH_NAME, course, frame);
    finish->SetTag(Tags::FINISH);
    Trigger(*finish, {width, FINISH_HEIGHT, FINISH_DEPTH}, {0.0f, FINISH_HEIGHT * 0.5f, 0.0f});
    finish->AddComponent<Finish>();
    auto* visuals = finish->AddComponent<FinishLineVisuals>();

    // Each load gets its own material, so a fade in one loaded stage leaves the next stage's line
    // standing.
    auto forceField = std::make_shared<Platform::Material>("FinishForceField", "FinishForceField");
    forceField->SetMainColour(FORCE_FIELD_COLOUR);
    forceField->SetFloat(FinishLineVisuals::MAT_ALPHA_VAR, visuals->m_forceFieldStartAlphaMult);
    Sprite("ForceField", *finish, {0.0f, FINISH_HEIGHT * 0.5f, 0.0f}, {width, FINISH_HEIGHT}, BANNER_COLOUR)
        ->SetSharedMaterial(forceField);
    // The same material that the sprite draws with, so what the visuals component writes to it
    // shows on the force field.
    visuals->m_forceFieldMat = forceField;

    // Posts are centred on the edges of the gate, so half of each post stands outside it: for a
    // width of 20 m they sit at x = -10 and 10 and reach out to 10.175.
    const float postX = width * 0.5f;
    Platform::SpriteRenderer* banner =
        Sprite("Banner", *finish, {0.0f, FINISH_HEIGHT - FINISH_BANNER_HEIGHT * 0.5f, 0.0f},
               {width, FINISH_BANNER_HEIGHT}, BANNER_COLOUR);
    Model(banner->Owner(), Platform::MeshShapes::Box({width, FINISH_BANNER_HEIGHT, FINISH_BANNER_DEPTH}),
          BANNER_COLOUR);
    // Banner and posts fade through their sprite renderers. The force field and the label are left
    // out, as the visuals component gets them separately through its material and its text.
    std::vector<Platform::SpriteRenderer*> sprites{banner};
    for (const float side : {-1.0f, 1.0f})
    {
        Platform::SpriteRenderer* post =
            Sprite(side < 0.0f ? "PostLeft" : "PostRight", *finish, {side * postX, FINISH_HEIGHT * 0.5f, 0.0f},
                   {FINISH_POST_WIDTH, FINISH_HEIGHT}, POST_COLOUR);
        Model(post->Owner(), Platform::MeshShapes::Box({FINISH_POST_WIDTH, FINISH_HEIGHT, FINISH_POST_WIDTH}),
              POST_COLOUR);
        sprites.push_back(post);
    }
    for (Platform::SpriteRenderer* sprite : sprites)
    {
        FinishLineVisuals::SpriteRendererFade fade{.spriteRenderer = Platform::Ref<Platform::SpriteRenderer>(sprite)};
        // Has to come before push_back, which stores a copy: whatever Init sets up on the local
        // afterwards would not reach the list.
        fade.Init();
        visuals->m_spriteRenderers.push_back(fade);
    }
    SceneObject* label = SceneObject::Create("FinishText", finish);
    label->GetTransform().SetLocalPosition({0.0f, FINISH_HEIGHT + FINISH_TEXT_FONT_SIZE, 0.0f});
    visuals->m_text = Platform::Ref<Platform::WorldTextRenderer>(
        Text(*label, StageSceneCourse::FINISH_TEXT_KEY, FINISH_TEXT_FONT_SIZE, FINISH_TEXT_COLOUR));
}

// Two cannons either side of the finish that throw a burst of paper up and over the line.
void PlaceConfetti(SceneObject& course, float width, const PathFrame& frame)
{
    SceneObject* guns = Place(StageSceneCourse::CONFETTI_NAME, course, frame);
    // The same box as the finish trigger, on an object with the same frame, so the truck enters
    // both at the same place.
    Trigger(*guns, {width, FINISH_HEIGHT, FINISH_DEPTH}, {0.0f, FINISH_HEIGHT * 0.5f, 0.0f});
    std::vector<SceneObject*> systems;
    for (const float side : {-1.0f, 1.0f})
    {
        SceneObject* gun = SceneObject::Create(side < 0.0f ? "ConfettiLeft" : "ConfettiRight", guns);
        // Inactive until the truck crosses, so the burst plays on activation.
        gun->SetActive(false);
        // Half a metre outside the gate's edge, clear of the posts: for a width of 20 m the guns
        // sit at x = -10.5 and 10.5.
        gun->GetTransform().SetLocalPosition({side * (width * 0.5f + 0.5f), 0.3f, 0.0f});
        // Up, a little inwards over the path and forwards.
        gun->GetTransform().SetLocalEulerAngles({-65.0f, -side * 25.0f, 0.0f});
        auto* system = gun->AddComponent<Platform::ParticleSystem>();
        Platform::ParticleMainModule& main = system->Main();
        main.durationSeconds = 2.0f;
        main.looping = false;
        main.startLifetimeSeconds = Platform::ParticleMinMax::Between(2.0f, 3.5f);
        main.startSpeed = Platform::ParticleMinMax::Between(8.0f, 14.0f);
        main.startSize = Platform::ParticleMinMax::Between(0.08f, 0.16f);
        main.startColour =
            Platform::ParticleMinMaxColour::Between({1.0f, 0.25f, 0.55f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f});
        main.maxParticles = 400;
        Platform::ParticleEmissionModule& emission = system->Emission();
        // No steady stream: the particles come from the burst alone. Two cycles of 150, a quarter
        // of a second apart, make 300, which stays under maxParticles; raise that limit along with
        // the count or the second cycle is cut short.
        emission.rateOverTime = Platform::ParticleMinMax::Constant(0.0f);
        emission.bursts = {{.timeSeconds = 0.0f, .count = 150, .cycles = 2, .intervalSeconds = 0.25f}};
        system->Shape().shapeType = Platform::ParticleShapeType::Cone;
        system->Shape().angleDegrees = 20.0f;
        system->Shape().radius = 0.3f;
        systems.push_back(gun);
    }
    guns->AddComponent<ConfettiGuns>()->SetParticleSystems(std::move(systems));
}

void PlaceEndText(SceneObject& course, const StageCourseDef& def, const StageSceneTerrain& terrain)
{
    // On a 500 m path the default of 40 puts the text at 460 m. A path shorter than the asked
    // distance puts it at the start instead of before it.
    const float distance = std::max(0.0f, terrain.Path().Length() - def.endTextBeforeEnd);
    PathFrame frame = FrameAt(terrain, distance);
    // Raised before Place is called, since Place copies the frame into the transform.
    frame.point.y += END_TEXT_HEIGHT;
    SceneObject* object = Place(StageSceneCourse::END_TEXT_NAME, course, frame);
    Text(*object, def.endTextKey, END_TEXT_FONT_SIZE, END_TEXT_COLOUR);
    object->AddComponent<EndOfLevelText>();
}

// Both ends of a prompt are fractions of the stage's progress. They are handed to the trigger as
// they are, and just the marker's position is worked out in metres.
void PlacePrompts(SceneObject& course, const StageCourseDef& def, const StageSceneTerrain& terrain)
{
    const float length = terrain.Path().Length();
    for (const StageCoursePromptDef& prompt : def.prompts)
    {
        // Where the prompt shows, so a designer finds it along the path.
        SceneObject* object = Place("FTUETrigger", course, FrameAt(terrain, prompt.show * length));
        // The key makes the name readable in the scene, but two prompts with the same key share a
        // name, so the name does not identify one prompt.
        object->SetName("FTUETrigger_" + prompt.key);
        object->AddComponent<FTUETrigger>()->Set(prompt.key, {prompt.show, prompt.hide}, prompt.pause);
    }
}

// One body on the fence object carries the planks, which are its children and each bring their own
// collider. The body is kinematic, so the fence stands unmoved by gravity or contact for as long
// as that stays set.
void PlaceFence(SceneObject& course, const StageCourseFenceDef& def, const StageSceneTerrain& terrain)
{
    SceneObject* fence = Place("Fence", course, FrameAt(terrain, def.at * terrain.Path().Length()));
    // Zero in the file means the corridor's full width, so a fence without a width leaves no gap
    // to drive round inside the corridor.
    const float width = def.width > 0.0f ? def.width : 2.0f * terrain.CorridorHalfWidth();
    auto* body = fence->AddComponent<Platform::RigidBody>();
    body->SetMass(def.mass);
    body->SetDrag(FENCE_DRAG);
    body->SetAngularDrag(FENCE_DRAG);
    body->SetKinematic(true);
    // Width given to each plank including its gap. A 12 m fence of 6 pieces has a pitch of 2 m,
    // planks 1.95 m wide and centres at x = -5, -3, -1, 1, 3 and 5.
    const float pitch = width / static_cast<float>(def.pieces);
    for (int32_t i = 0; i < def.pieces; ++i)
    {
        const float x = -width * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        Platform::SpriteRenderer* plank = Sprite("Plank", *fence, {x, FENCE_LIFT + def.height * 0.5f, 0.0f},
                                                 {pitch - FENCE_PLANK_GAP, def.height}, PLANK_COLOUR);
        // One size for the collider and the drawn box, so the two cannot drift apart when a
        // dimension changes.
        const glm::vec3 size{pitch - FENCE_PLANK_GAP, def.height, FENCE_PLANK_THICKNESS};
        plank->Owner().AddComponent<Platform::BoxCollider>()->SetSize(size);
        Model(plank->Owner(), Platform::MeshShapes::Box(size), PLANK_COLOUR);
    }
    // Runs after the loop, once all planks hang under the fence with their colliders.
    fence->AddComponent<ObstacleFence>()->PopulatePieces();
}

// Finds the dip first, then sets the surface `depth` above it. The water object's origin lies on
// the surface, and the trigger and the drawn sheet are measured from there.
void PlaceWater(SceneObject& course, const StageCourseWaterDef& def, const StageSceneTerrain& terrain)
{
    // The crossing sits in the lowest ground within a crossing's length of where it was asked for.
    const Platform::SplinePath& path = terrain.Path();
    const float length = path.Length();
    const float around = def.at * length;
    // The search starts from the asked-for point and moves only to strictly lower ground, so a
    // flat path leaves the crossing where the file put it, and of several equally low samples the
    // first one found wins.
    float lowest = around;
    float lowestHeight = path.PointAtDistance(around).y;
    // The range is cut to the path's ends. A 16 m crossing at 0.5 of a 400 m path is looked for
    // from 184 to 216 m.
    for (float s = std::max(0.0f, around - def.length); s <= std::min(length, around + def.length);
         s += WATER_SEARCH_STEP)
    {
        const float height = path.PointAtDistance(s).y;
        if (height < lowestHeight)
        {
            lowest = s;
            lowestHeight = height;
        }
    }
    PathFrame frame = FrameAt(terrain, lowest);
    // Replaces the terrain height from FrameAt with one measured from the path, the same heights
    // the search compared, so the depth holds over the path's lowest sample.
    frame.point.y = lowestHeight + def.depth;
    SceneObject* water = Place("Water", course, frame);
    if (const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current())
    {
        const int32_t layer = world->Layers().NameToLayer(Layers::WATER);
        // A negative number means the layer name is unknown; the object then keeps the layer it
        // was created with, as it also does when there is no physics world.
        water->SetLayer(layer >= 0 ? layer : water->Layer());
    }
    const float width = def.width > 0.0f ? def.width : 2.0f * (terrain.CorridorHalfWidth() + WATER_BANK_MARGIN);
    // Negative, as it is measured down from the surface. A depth of 0.7 gives -1.7, so the box is
    // 1.5 + 1.7 = 3.2 m high with its centre at -0.1, and spans from -1.7 to 1.5.
    const float bottom = -(def.depth + WATER_BELOW_GROUND);
    Trigger(*water, {width, WATER_ABOVE_SURFACE - bottom, def.length},
            {0.0f, (WATER_ABOVE_SURFACE + bottom) * 0.5f, 0.0f});
    water->AddComponent<Platform::WaterSurface>();
    Platform::SpriteRenderer* surface =
        Sprite("WaterPlane", *water, glm::vec3(0.0f), {width, def.length}, WATER_COLOUR);
    // Sprites lie in their object's x-y plane: turned to lie flat on the water.
    surface->Owner().GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The box is turned with its object, so its y size runs along the path and its thin z size is
    // the vertical one. Swapping them would stand the sheet on edge.
    Model(surface->Owner(), Platform::MeshShapes::Box({width, def.length, WATER_SHEET_THICKNESS}), WATER_MODEL_COLOUR);
}

// A static slope from the land up to a raised bridge end: its top runs from `low` (on the land) to
// `high` (the deck's top at the ramp).
void PlaceApproach(SceneObject& parent, glm::vec3 low, glm::vec3 high, float width)
{
    // Callers must pass two points that lie apart, as the direction is divided by their distance;
    // PlaceBridge keeps them at least BRIDGE_APPROACH_MIN_LENGTH apart on the level.
    const glm::vec3 along = high - low;
    const float length = glm::length(along);
    const glm::quat rotation = Platform::Rotation::LookRotation(along / length);
    SceneObject* slope = SceneObject::Create("BridgeApproach", &parent);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // The box is centred on its object, so the object sits half a thickness below the middle of
    // the line. Going down along the slope's own up direction, not the world's, makes the top face
    // run exactly through both points.
    slope->GetTransform().SetPositionAndRotation((low + high) * 0.5f - up * (BRIDGE_APPROACH_THICKNESS * 0.5f),
                                                 rotation);
    const glm::vec3 size{width, BRIDGE_APPROACH_THICKNESS, length};
    slope->AddComponent<Platform::BoxCollider>()->SetSize(size);
    Model(*slope, Platform::MeshShapes::Box(size), APPROACH_COLOUR);
}

// Sets the bridge between two points on the land, measures how far it must rise for the hung deck
// to clear the ground, and only then builds the slats. The order matters: the slats are built from
// the object's final position, and the hold needs the slats.
void PlaceBridge(SceneObject& course, const StageCourseBridgeDef& def, const StageSceneTerrain& terrain)
{
    const float length = terrain.Path().Length();
    // Keeps both ends on the path: a 16 m bridge at 0 on a 400 m path has its middle moved to 8 m
    // and runs from 0 to 16.
    const float middle = std::clamp(def.at * length, def.length * 0.5f, length - def.length * 0.5f);
    glm::vec3 start = FrameAt(terrain, middle - def.length * 0.5f).point;
    glm::vec3 end = FrameAt(terrain, middle + def.length * 0.5f).point;
    const glm::vec3 along = end - start;
    // The straight distance between the ends. On a bend or a slope it differs from the length in
    // the file, and it is this span that the bridge is built to.
    const float span = glm::length(along);

    SceneObject* object = SceneObject::Create("SuspensionBridge", &course);
    object->GetTransform().SetPosition(start);
    object->GetTransform().LookAt(end, glm::vec3(0.0f, 1.0f, 0.0f));
    auto* bridge = object->AddComponent<ObstacleSuspensionBridge>();
    // Width and length are set before the loop below asks for the deck's height and before
    // BuildBridge.
    bridge->m_width = def.width;
    bridge->m_length = span;
    // The deck hangs in its curve between its ends and gives a little more under its own weight:
    // the whole bridge is raised until that hung deck clears the land, and where that lifts its ends
    // off the land a slope leads up to each.
    float raise = 0.0f;
    // Keeps the largest lift that any sample needs. With the line at 10 m, the deck 1 m below it,
    // slats 0.2 m thick and 0.6 m of sag, the hung bottom is at 8.2; land at 9 then asks for 9 +
    // 0.15 - 8.2 = 0.95 m. Starting from zero means the bridge is never lowered.
    for (float s = 0.0f; s <= span; s += BRIDGE_SAMPLE_STEP)
    {
        const glm::vec3 line = start + along * (s / span);
        const float hungBottom = line.y + bridge->DeckHeightAt(s) - bridge->m_slatThickness - BRIDGE_SETTLE_SAG;
        raise = std::max(raise, terrain.Height(line.x, line.z) + BRIDGE_MIN_CLEARANCE - hungBottom);
    }
    start.y += raise;
    end.y += raise;
    // Both ends rose by the same amount, so the rotation from LookAt still holds and the position
    // alone is updated.
    object->GetTransform().SetPosition(start);
    bridge->BuildBridge();
    if (raise > BRIDGE_MIN_CLEARANCE)
    {
        const glm::vec3 flat = glm::normalize(glm::vec3(along.x, 0.0f, along.z));
        // A raise of 0.95 m gives a run of 9.5 m; a raise of 0.5 m would give 5 m and is
        // lengthened to 6. The foot is put on the land that far out, so the true grade also
        // depends on how the land rises or falls there.
        const float run = std::max(BRIDGE_APPROACH_MIN_LENGTH, raise / BRIDGE_APPROACH_GRADE);
        const glm::vec3 before = start - flat * run;
        const glm::vec3 after = end + flat * run;
        PlaceApproach(*object, {before.x, terrain.Height(before.x, before.z), before.z}, start, def.width);
        PlaceApproach(*object, {after.x, terrain.Height(after.x, after.z), after.z}, end, def.width);
    }

    std::vector<Platform::RigidBody*> slats;
    for (const Platform::Ref<BridgeSlat>& slat : bridge->Slats())
    {
        if (slat)
        {
            slats.push_back(slat->rigidbody());
        }
    }
    // The course hangs under the stage's root, beside its land.
    const Platform::Transform* root = course.GetTransform().Parent();
    // The stage root is reached through the course object's parent; a course without a parent
    // searches itself for land.
    SceneObject& stage = root != nullptr ? root->Owner() : course;
    // Hold comes last, when the slats exist, and makes them kinematic at once, before the first
    // frame can let them drop.
    object->AddComponent<StageCourseBridgeHold>()->Hold(std::move(slats),
                                                        stage.GetComponentsInChildren<Platform::TerrainGroup>(true));
}

}

// Both lists replace what was held before. They are kept as Refs, which OnFrame tests before each
// use because slats and land can go away during the wait.
void StageCourseBridgeHold::Hold(std::vector<Platform::RigidBody*> slats, std::vector<Platform::TerrainGroup*> land)
{
    m_slats.assign(slats.begin(), slats.end());
    m_land.assign(land.begin(), land.end());
    for (Platform::RigidBody* slat : slats)
    {
        if (slat != nullptr)
        {
            slat->SetKinematic(true);
        }
    }
}

// One slat over a tile without its collider ends the frame's check for the whole bridge, so the
// slats are let go together and not one by one, which would leave some hanging from neighbours
// that are still fixed.
void StageCourseBridgeHold::OnFrame()
{
    // Unscaled time, so the limit also runs out while the game is slowed or paused.
    m_heldSeconds += Platform::Time::UnscaledDeltaTime();
    for (const Platform::Ref<Platform::RigidBody>& slat : m_slats)
    {
        // Past the limit every slat is skipped, nothing can return early any more, and the release
        // below runs whatever state the tiles are in.
        if (!slat || m_heldSeconds >= HOLD_LIMIT_SECONDS)
        {
            continue;
        }
        const glm::vec3 at = slat->Owner().GetTransform().Position();
        for (const Platform::Ref<Platform::TerrainGroup>& group : m_land)
        {
            // Land that is gone, or that has no tile under this slat, does not hold the bridge
            // back.
            const Platform::Terrain* tile = group ? group->TileAt(at) : nullptr;
            if (tile != nullptr && !tile->IsColliderEnabled())
            {
                return;
            }
        }
    }
    for (const Platform::Ref<Platform::RigidBody>& slat : m_slats)
    {
        if (Platform::RigidBody* body = slat.Get())
        {
            body->SetKinematic(false);
        }
    }
    // Emptying the list is what turns Holding() false, and disabling ends the per-frame work. A
    // bridge without slats comes straight here on its first frame.
    m_slats.clear();
    SetEnabled(false);
}

void StageSceneCourse::Register(const std::string& name)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    auto& table = app->Service<StageCourseTable>().courses;
    // Removed before reading, so a file that has since vanished or become invalid leaves the
    // defaults and not the course of an earlier call. It also lets emplace below take effect, as
    // emplace does not overwrite an existing entry.
    table.erase(name);
    const std::string path = std::string(StageCourseFiles::COURSES_FOLDER) + "/" + name;
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    if (!text)
    {
        // Not reported, because a course file is optional.
        return;
    }
    std::optional<StageCourseDef> def = StageCourseFiles::ParseCourse(name, *text);
    if (!def)
    {
        app->ReportError("Course file \"" + path + "\" is not valid; stage \"" + name + "\" gets the default course");
        return;
    }
    table.emplace(name, std::move(*def));
}

// Returns a copy, so the caller's definition stays valid when a later Register replaces the entry.
// The defaults carry the asked name too, and they are also the answer when there is no application
// or no table yet.
StageCourseDef StageSceneCourse::Find(const std::string& name)
{
    const Platform::Application* app = Platform::Application::Current();
    const StageCourseTable* table = app != nullptr ? app->FindService<StageCourseTable>() : nullptr;
    if (table != nullptr)
    {
        if (const auto found = table->courses.find(name); found != table->courses.end())
        {
            return found->second;
        }
    }
    StageCourseDef defaults;
    defaults.name = name;
    return defaults;
}

void StageSceneCourse::Build(SceneObject& root, const std::string& name, const StageSceneTerrain& terrain)
{
    Build(root, Find(name), terrain);
}

void StageSceneCourse::Build(SceneObject& root, const StageCourseDef& course, const StageSceneTerrain& terrain)
{
    // Created under the root before any piece, because PlaceBridge finds the stage's land through
    // this object's parent.
    SceneObject* holder = SceneObject::Create(COURSE_OBJECT_NAME, &root);
    // On a 400 m path the line stands at 394 m; a path shorter than FINISH_BEFORE_END gets it at
    // the start.
    const float finishAt = std::max(0.0f, terrain.Path().Length() - FINISH_BEFORE_END);
    const PathFrame finish = FrameAt(terrain, finishAt);
    // Worked out once and shared with the frame, so the gate and the confetti guns keep the same
    // width and place.
    const float finishWidth = FinishWidth(course, terrain);
    PlaceFinish(*holder, finishWidth, finish);
    PlaceConfetti(*holder, finishWidth, finish);
    PlaceEndText(*holder, course, terrain);
    PlacePrompts(*holder, course, terrain);
    for (const StageCourseFenceDef& fence : course.fences)
    {
        PlaceFence(*holder, fence, terrain);
    }
    for (const StageCourseWaterDef& water : course.water)
    {
        PlaceWater(*holder, water, terrain);
    }
    for (const StageCourseBridgeDef& bridge : course.bridges)
    {
        PlaceBridge(*holder, bridge, terrain);
    }
}
