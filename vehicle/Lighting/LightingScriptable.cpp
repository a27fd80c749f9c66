/*
 * Builds a lighting asset from a text resource and copies its values to the current application's
 * render settings. Loading parses the text into a definition, then converts that into an asset
 * with its own sky material. Lighting, fog and sun are applied by separate calls, so a caller can
 * use one group without touching the others. Each apply call looks the settings up anew and does
 * nothing without an application.
 */
#include "vehicle/Lighting/LightingScriptable.h"

#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"

namespace
{

constexpr const char* SKY_SHADER = "Skybox";

// The service is looked up on every call and not cached, so the result follows whichever
// application is current.
Platform::RenderSettings* CurrentSettings()
{
    Platform::Application* app = Platform::Application::Current();
    return app == nullptr ? nullptr : &app->Service<Platform::RenderSettings>();
}

}

std::shared_ptr<LightingScriptable> LightingScriptable::Load(const std::string& resourcePath)
{
    const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath);
    if (!text)
    {
        return nullptr;
    }
    // The parser gets only the last path segment: "Levels/Lighting/Dawn" gives "Dawn". Without a
    // slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    const std::optional<LightingSceneDef> def = StageSceneLighting::Parse(name, *text);
    return def ? FromDef(*def) : nullptr;
}

std::shared_ptr<LightingScriptable> LightingScriptable::FromDef(const LightingSceneDef& def)
{
    auto asset = std::make_shared<LightingScriptable>();
    // Each conversion makes a new material, so tinting it cannot alter the sky of another asset
    // built from the same definition.
    asset->skybox = std::make_shared<Platform::Material>(SKY_SHADER, def.skyboxName);
    asset->skybox->SetMainColour(def.skyboxColour);
    // Only the sun's name comes from the definition; the object reference stays empty until SetSun
    // is given a scene object.
    asset->sunSourceName = def.sunSourceName;
    asset->ambientMode = def.ambientMode;
    asset->ambientSkyColor = def.ambientSkyColor;
    asset->ambientEquatorColor = def.ambientEquatorColor;
    asset->ambientGroundColor = def.ambientGroundColor;
    asset->ambientIntensity = def.ambientIntensity;
    asset->reflectionMode = def.reflectionMode;
    asset->reflectonResolution = def.reflectonResolution;
    asset->reflectionIntensity = def.reflectionIntensity;
    asset->reflectionBounces = def.reflectionBounces;
    asset->fogEnabled = def.fogEnabled;
    asset->fogColor = def.fogColor;
    asset->fogMode = def.fogMode;
    asset->fogStart = def.fogStart;
    asset->fogEnd = def.fogEnd;
    return asset;
}

void LightingScriptable::ApplyLightingSettings() const
{
    Platform::RenderSettings* settings = CurrentSettings();
    if (settings == nullptr)
    {
        return;
    }
    settings->SetSkyMaterial(skybox);
    settings->SetAmbientMode(ambientMode);
    settings->SetAmbientSkyColour(ambientSkyColor);
    settings->SetAmbientEquatorColour(ambientEquatorColor);
    settings->SetAmbientGroundColour(ambientGroundColor);
    settings->SetAmbientIntensity(ambientIntensity);
    settings->SetDefaultReflectionMode(reflectionMode);
    settings->SetDefaultReflectionResolution(reflectonResolution);
    settings->SetReflectionIntensity(reflectionIntensity);
    settings->SetReflectionBounces(reflectionBounces);
}

void LightingScriptable::ApplyFogSettings() const
{
    Platform::RenderSettings* settings = CurrentSettings();
    if (settings == nullptr)
    {
        return;
    }
    // The colour, mode and distances are written even when fog is off, so no values from a
    // previously applied asset remain in the settings.
    settings->SetFog(fogEnabled);
    settings->SetFogColour(fogColor);
    settings->SetFogMode(fogMode);
    settings->SetFogStartDistance(fogStart);
    settings->SetFogEndDistance(fogEnd);
}

void LightingScriptable::SetSun(Platform::SceneObject* go)
{
    if (go == nullptr)
    {
        return;
    }
    sunSource = Platform::Ref<Platform::SceneObject>(go);
    // Reference and name are replaced together so that they keep describing the same object.
    sunSourceName = go->Name();
}

void LightingScriptable::ApplySun(Platform::Light* light) const
{
    Platform::RenderSettings* settings = CurrentSettings();
    if (settings != nullptr)
    {
        settings->SetSun(Platform::Ref<Platform::Light>(light));
    }
}
