/*
 * Reads a level's lighting from JSON text and puts it into effect. Parse fills a local
 * LightingSceneDef, starting from its defaults, and returns it only when every reader succeeds.
 * Build then creates the scene objects and calls Apply for the render settings, adding the sun
 * afterwards. Apply can also be called alone, when the settings should change but no objects are
 * to be made.
 */
#include "game/Levels/StageSceneLighting.h"

#include <memory>

#include "backend/JSON.h"
#include "game/HUD/UIProgressPips.h"
#include "game/Levels/StageSceneJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"

namespace
{

using StageSceneJson::ReadChoice;
using StageSceneJson::ReadColour;
using StageSceneJson::ReadNumber;

// ReadChoice gives back an index into this table and Parse casts it straight to
// Platform::AmbientMode, so the order of the names has to follow the enumerators' values. The same
// holds for the three tables below, each with its own enum; a name inserted in the middle would
// shift the meaning of those after it.
constexpr std::string_view AMBIENT_MODES[] = {"Sky", "Gradient", "Flat", "Custom"};
constexpr std::string_view REFLECTION_MODES[] = {"Sky", "Custom"};
constexpr std::string_view FOG_MODES[] = {"Linear", "Exponential", "ExponentialSquared"};
constexpr std::string_view SHADOW_MODES[] = {"None", "Hard", "Soft"};
constexpr const char* SKY_SHADER = "Skybox";

// Follows the shared readers: an absent key leaves `value` alone and succeeds. An empty string is
// refused, so a file can't blank out a default name.
bool ReadText(const Dynamic::Table& table, std::string_view key, std::string& value)
{
    const Dynamic* found = table.Find(key);
    if (found == nullptr)
    {
        return true;
    }
    if (!found->IsString() || found->AsString().empty())
    {
        return false;
    }
    value = std::string(found->AsString());
    return true;
}

// Goes through ReadNumber with a float that starts as the current value, so an absent key casts
// back to what was there. Floats hold whole numbers exactly up to 16777216, far above the limits
// used here. The range is tested before the fraction is dropped: with limits 1 to 5, 2.9 becomes
// 2, but 5.5 is refused.
bool ReadInteger(const Dynamic::Table& table, std::string_view key, int32_t low, int32_t high, int32_t& value)
{
    float number = static_cast<float>(value);
    if (!ReadNumber(table, key, static_cast<float>(low), static_cast<float>(high), number))
    {
        return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

bool ReadSky(const Dynamic::Table& table, LightingSceneDef& def)
{
    const Dynamic* found = table.Find("skybox");
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::Table* sky = found->AsTable();
    // A "skybox" that is not an object fails here, before either reader would use the null
    // pointer.
    return sky != nullptr && ReadText(*sky, "name", def.skyboxName) && ReadColour(*sky, "colour", def.skyboxColour);
}

bool ReadSun(const Dynamic::Table& table, LightingSceneDef& def)
{
    const Dynamic* found = table.Find("sun");
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::Table* sun = found->AsTable();
    if (sun == nullptr)
    {
        return false;
    }
    // ReadChoice writes an int, so the enum makes a round trip through one. Starting from the
    // default keeps that default when "shadows" is absent.
    int shadows = static_cast<int>(def.sunShadows);
    bool valid = ReadColour(*sun, "colour", def.sunColour) &&
                 ReadNumber(*sun, "intensity", 0.0f, 8.0f, def.sunIntensity) &&
                 ReadChoice(*sun, "shadows", SHADOW_MODES, shadows);
    // `valid` in the loop condition stops at the first bad angle; without it, a good later angle
    // would overwrite the failure. The axis number picks both the key and the component: pitch is
    // x, yaw is y and roll is z.
    for (glm::length_t axis = 0; axis < 3 && valid; ++axis)
    {
        static constexpr std::string_view AXES[] = {"pitchDegrees", "yawDegrees", "rollDegrees"};
        valid = ReadNumber(*sun, AXES[axis], -360.0f, 360.0f, def.sunEulerDegrees[axis]);
    }
    // Runs after a failure as well, which does no harm: ReadChoice changes `shadows` only on a
    // match, and Parse then drops the definition.
    def.sunShadows = static_cast<Platform::LightShadows>(shadows);
    return valid;
}

}

std::optional<LightingSceneDef> StageSceneLighting::Parse(std::string_view name, std::string_view text)
{
    bool success = false;
    const Dynamic decoded = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? decoded.AsTable() : nullptr;
    if (table == nullptr || name.empty())
    {
        return std::nullopt;
    }
    LightingSceneDef def;
    def.name = std::string(name);
    // These three start from the defaults for the same reason as the shadows in ReadSun, and are
    // cast back once everything has been read.
    int ambientMode = static_cast<int>(def.ambientMode);
    int reflectionMode = static_cast<int>(def.reflectionMode);
    int fogMode = static_cast<int>(def.fogMode);
    const bool valid = ReadSky(*table, def) && ReadText(*table, "sunSourceName", def.sunSourceName) &&
                       ReadSun(*table, def) && ReadChoice(*table, "ambientMode", AMBIENT_MODES, ambientMode) &&
                       ReadColour(*table, "ambientSkyColor", def.ambientSkyColor) &&
                       ReadColour(*table, "ambientEquatorColor", def.ambientEquatorColor) &&
                       ReadColour(*table, "ambientGroundColor", def.ambientGroundColor) &&
                       ReadNumber(*table, "ambientIntensity", 0.0f, 8.0f, def.ambientIntensity) &&
                       ReadChoice(*table, "reflectionMode", REFLECTION_MODES, reflectionMode) &&
                       ReadInteger(*table, "reflectonResolution", 1, 2048, def.reflectonResolution) &&
                       ReadNumber(*table, "reflectionIntensity", 0.0f, 8.0f, def.reflectionIntensity) &&
                       ReadInteger(*table, "reflectionBounces", 1, 5, def.reflectionBounces) &&
                       StageSceneJson::ReadBool(*table, "fogEnabled", def.fogEnabled) &&
                       ReadColour(*table, "fogColor", def.fogColor) &&
                       ReadChoice(*table, "fogMode", FOG_MODES, fogMode) &&
                       ReadNumber(*table, "fogStart", 0.0f, 1.0e5f, def.fogStart) &&
                       ReadNumber(*table, "fogEnd", 0.0f, 1.0e5f, def.fogEnd);
    // The fog distances are compared after defaults are filled in, so a file giving only
    // "fogStart" as 400 is refused against the default end of 300. This applies even when fog is
    // switched off.
    if (!valid || def.fogEnd <= def.fogStart)
    {
        return std::nullopt;
    }
    def.ambientMode = static_cast<Platform::AmbientMode>(ambientMode);
    def.reflectionMode = static_cast<Platform::DefaultReflectionMode>(reflectionMode);
    def.fogMode = static_cast<Platform::FogMode>(fogMode);
    return def;
}

// Writes every setting below whether or not the file named it, so values from a definition applied
// earlier do not linger in them.
void StageSceneLighting::Apply(const LightingSceneDef& def, Platform::RenderSettings& settings)
{
    // Each call makes a new material, and its colour has to be set before the move, which leaves
    // `sky` empty.
    auto sky = std::make_shared<Platform::Material>(SKY_SHADER, def.skyboxName);
    sky->SetMainColour(def.skyboxColour);
    settings.SetSkyMaterial(std::move(sky));
    settings.SetAmbientMode(def.ambientMode);
    settings.SetAmbientSkyColour(def.ambientSkyColor);
    settings.SetAmbientEquatorColour(def.ambientEquatorColor);
    settings.SetAmbientGroundColour(def.ambientGroundColor);
    settings.SetAmbientIntensity(def.ambientIntensity);
    settings.SetDefaultReflectionMode(def.reflectionMode);
    settings.SetDefaultReflectionResolution(def.reflectonResolution);
    settings.SetReflectionIntensity(def.reflectionIntensity);
    settings.SetReflectionBounces(def.reflectionBounces);
    settings.SetFog(def.fogEnabled);
    settings.SetFogColour(def.fogColor);
    settings.SetFogMode(def.fogMode);
    settings.SetFogStartDistance(def.fogStart);
    settings.SetFogEndDistance(def.fogEnd);
}

void StageSceneLighting::Build(const LightingSceneDef& def)
{
    // The root comes first because the sun object is created as its child.
    Platform::SceneObject* root = Platform::SceneObject::Create(def.name);
    // The level's own sun takes over from the main menu's light while the level is loaded.
    root->AddComponent<DisableMainMenuLightOnThisScene>();
    Platform::SceneObject* sunObject = Platform::SceneObject::Create(def.sunSourceName, root);
    // A directional light shines the same way everywhere, so only its rotation is set and its
    // position is left alone.
    sunObject->GetTransform().SetRotation(Platform::Rotation::FromEuler(def.sunEulerDegrees));
    auto* sun = sunObject->AddComponent<Platform::Light>();
    sun->SetType(Platform::LightType::Directional);
    sun->SetColour(def.sunColour);
    sun->SetIntensity(def.sunIntensity);
    sun->SetShadows(def.sunShadows);
    // Needs a current application, as the result is used at once.
    Platform::RenderSettings& settings = Platform::Application::Current()->Service<Platform::RenderSettings>();
    Apply(def, settings);
    // Apply does not touch the sun, so the settings are pointed at the new light here; without
    // this they would keep whichever sun they had before.
    settings.SetSun(Platform::Ref<Platform::Light>(sun));
}
