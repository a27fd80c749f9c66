/*
 * Reads effect settings from JSON text and builds the scene objects and components that use them
 * on a truck. Load passes the asset's text to FromJson, whose readers overwrite defaults already
 * present in Data only when a value is acceptable. Attach then takes that Data, registers the
 * effect templates before building anything, and adds the per-wheel effects followed by those of
 * the body. The settings are copied into the components, so changing a Data afterwards does not
 * alter a truck already fitted.
 */
#include "vehicle/Effects/TruckEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Utils/CurveAssets.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/ParticleSystemRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehiclephysics/WheelController.h"
#include "vehicle/Effects/BodyDirtManager.h"
#include "vehicle/Effects/EffectTemplates.h"
#include "vehicle/Effects/MudParticles.h"
#include "vehicle/Effects/VehicleParticles.h"
#include "vehicle/Effects/WheelMudManager.h"
#include "vehicle/Effects/WheelWaterRelay.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

// A longer list is refused whole rather than cut short.
constexpr size_t MAX_COLOURS = 16;

// The target holds the default on entry and keeps it on failure. Non-finite numbers are refused
// because a NaN would pass through std::clamp unchanged and make the later casts to integer
// undefined.
void ReadFloat(const Dynamic::Table& table, std::string_view key, float& target)
{
    const Dynamic* value = table.Find(key);
    if (value != nullptr && value->IsNumber() && std::isfinite(value->AsFloat()))
    {
        target = value->AsFloat();
    }
}

// The result parameter carries the fill for components the list leaves out: [0.2, 0.4, 0.6] with a
// fill of 1 returns (0.2, 0.4, 0.6, 1). One bad item refuses the whole list, so no half-read
// vector gets out.
std::optional<glm::vec4> ReadNumbers(const Dynamic& value, size_t least, glm::vec4 result)
{
    const Dynamic::List* list = value.AsList();
    // The upper limit of 4 keeps the index below inside the vec4.
    if (list == nullptr || list->size() < least || list->size() > 4)
    {
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i)
    {
        const Dynamic& item = (*list)[i];
        if (!item.IsNumber() || !std::isfinite(item.AsFloat()))
        {
            return std::nullopt;
        }
        result[static_cast<int>(i)] = item.AsFloat();
    }
    return result;
}

void ReadVec3(const Dynamic::Table& table, std::string_view key, glm::vec3& target)
{
    const Dynamic* value = table.Find(key);
    // The exact size is checked here because ReadNumbers accepts four items, and the fourth would
    // be dropped silently.
    if (value != nullptr && value->AsList() != nullptr && value->AsList()->size() == 3)
    {
        if (const std::optional<glm::vec4> read = ReadNumbers(*value, 3, glm::vec4(0.0f)))
        {
            target = glm::vec3(*read);
        }
    }
}

void ReadCurve(const Dynamic::Table& table, std::string_view key, Platform::AnimationCurve& target)
{
    if (const Dynamic* value = table.Find(key))
    {
        // A value that does not read as a curve leaves the current one in place.
        target = QVCore::Utils::CurveAssets::ReadAnimationCurve(*value).value_or(target);
    }
}

// A list of [r, g, b] or [r, g, b, a] (0 to 1); the whole list is refused when one entry is not one.
void ReadColours(const Dynamic::Table& table, std::string_view key, std::vector<Platform::Colour>& target)
{
    const Dynamic* value = table.Find(key);
    const Dynamic::List* list = value != nullptr ? value->AsList() : nullptr;
    // An empty list is refused so that the target keeps its default entry; AddSpray takes the
    // front of the start colours without checking.
    if (list == nullptr || list->empty() || list->size() > MAX_COLOURS)
    {
        return;
    }
    std::vector<Platform::Colour> colours;
    for (const Dynamic& item : *list)
    {
        const std::optional<glm::vec4> colour = ReadNumbers(item, 3, glm::vec4(1.0f));
        if (!colour)
        {
            return;
        }
        // A colour of [1.5, -0.2, 0.3] is stored as (1, 0, 0.3, 1).
        colours.push_back(glm::clamp(*colour, glm::vec4(0.0f), glm::vec4(1.0f)));
    }
    // The target is replaced only after every entry has been read, so a bad entry cannot leave a
    // partial list.
    target = std::move(colours);
}

// The two speed limits are not ordered against each other here; MudParticles::SpeedFraction copes
// with a maximum that is not above the minimum.
void ReadSpray(const Dynamic::Table& table, TruckEffects::Spray& spray)
{
    ReadFloat(table, "minSpeed", spray.minSpeed);
    ReadFloat(table, "maxSpeed", spray.maxSpeed);
    ReadFloat(table, "speedSpread", spray.speedSpread);
    ReadFloat(table, "lifeSpread", spray.lifeSpread);
    // A spread above 1 would make the lower limit, value x (1 - spread), negative for a positive
    // value.
    spray.speedSpread = std::clamp(spray.speedSpread, 0.0f, 1.0f);
    spray.lifeSpread = std::clamp(spray.lifeSpread, 0.0f, 1.0f);
    ReadCurve(table, "speed", spray.speed);
    ReadCurve(table, "life", spray.life);
    ReadCurve(table, "tilt", spray.tilt);
    ReadCurve(table, "angle", spray.angle);
    ReadCurve(table, "emissionRate", spray.emissionRate);
    ReadColours(table, "startColours", spray.startColours);
    ReadColours(table, "endColours", spray.endColours);
    ReadVec3(table, "emitterPosition", spray.emitterPosition);
    ReadVec3(table, "emitterEuler", spray.emitterEuler);
    ReadFloat(table, "startSize", spray.startSize);
    // The count goes through a float to share ReadFloat. It is clamped before the cast, which
    // keeps the conversion defined for huge input, and the fraction is cut off: 150.9 becomes 150.
    float maxParticles = static_cast<float>(spray.maxParticles);
    ReadFloat(table, "maxParticles", maxParticles);
    spray.maxParticles = static_cast<int32_t>(std::clamp(maxParticles, 0.0f, 2000.0f));
}

// Builds two nested objects because MudParticles writes two rotations: the holder carries the
// component and is tilted with speed, while the emitter below it is mirrored for rolling
// backwards. The wheel's controller and indenter may be null, since MudParticles checks both each
// frame.
MudParticles* AddSpray(Platform::SceneObject& wheelObject, const char* name, bool water,
                       const TruckEffects::Spray& data, const TruckEffects::Wheel& wheel, QuaggerVehicle& vehicle)
{
    Platform::SceneObject* holder = Platform::SceneObject::Create(name, &wheelObject);
    Platform::SceneObject* emitter = Platform::SceneObject::Create("Particles", holder);
    // MudParticles records this pose as the forward one, so it must be in place before the
    // component starts.
    emitter->GetTransform().SetLocalPosition(data.emitterPosition);
    emitter->GetTransform().SetLocalEulerAngles(data.emitterEuler);
    auto* system = emitter->AddComponent<Platform::ParticleSystem>();
    system->Main().looping = true;
    // A start size of 0.2 gives particles from 0.12 to 0.28.
    system->Main().startSize = Platform::ParticleMinMax::Between(data.startSize * 0.6f, data.startSize * 1.4f);
    system->Main().maxParticles = data.maxParticles;
    // Silent until the first frame decides: the rate is what turns a spray on.
    system->Emission().rateOverTime = Platform::ParticleMinMax::Constant(0.0f);
    auto* renderer = emitter->AddComponent<Platform::ParticleSystemRenderer>();
    if (water)
    {
        auto material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, "WaterSpray");
        material->SetMainColour(data.startColours.front());
        renderer->SetSharedMaterial(std::move(material));
    }

    auto* spray = holder->AddComponent<MudParticles>();
    spray->m_isWaterEffect = water;
    // The link is set only after AddComponent has returned. RecordInitialPose does nothing while
    // it is null, and the call in OnStart then records the pose.
    spray->m_mudParticleSystem = system;
    spray->m_wheelController = wheel.controller;
    spray->m_mudIndenter = wheel.indenter;
    spray->m_quaggerVehicle = &vehicle;
    spray->m_particlesMinSpeed = data.minSpeed;
    spray->m_particlesMaxSpeed = data.maxSpeed;
    spray->m_particlesSpeedSpread = data.speedSpread;
    spray->m_particlesLifeSpread = data.lifeSpread;
    spray->m_particlesSpeed = data.speed;
    spray->m_particlesLife = data.life;
    spray->m_particlesTilt = data.tilt;
    spray->m_particlesAngle = data.angle;
    spray->m_particlesEmissionRate = data.emissionRate;
    spray->m_particleStartColors = data.startColours;
    spray->m_particleEndColors = data.endColours;
    // This is the material until MudParticles::TakeTemplateMaterial finds one for the current
    // surface effects.
    if (!water)
    {
        spray->m_simplifiedParticleMaterial = EffectTemplates::MudParticleMaterial(EffectTemplates::MUD_PARTICLES_PATH);
        renderer->SetSharedMaterial(spray->m_simplifiedParticleMaterial);
    }
    // Must follow the assignment of the two colour lists, as the call does nothing while either is
    // empty. Level 0 picks the first entry of each.
    spray->SetMudParticleColours(0);
    return spray;
}

void AddBodyDirt(Platform::SceneObject& truck, QuaggerVehicle& vehicle, const TruckEffects::Data& data)
{
    Platform::SceneObject* holder = Platform::SceneObject::Create(TruckEffects::BODY_DIRT_NAME, &truck);
    auto* dirt = holder->AddComponent<BodyDirtManager>();
    dirt->m_quaggerVehicle = &vehicle;
    // The first wheel stands for the whole truck here; the check is needed because front() on an
    // empty vector is undefined.
    if (!vehicle.m_wheelControllers.empty())
    {
        dirt->m_wheelController = vehicle.m_wheelControllers.front();
    }
    // One material is shared by all sections, so a change to it shows on each of them.
    auto material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, "BodyDirt");
    material->SetMainColour({0.32f, 0.24f, 0.16f, 0.9f});
    // Patches round the lower body: along both flanks, front to back.
    const int32_t count = data.bodyDirtSections;
    for (int32_t i = 0; i < count; ++i)
    {
        Platform::SceneObject* section = Platform::SceneObject::Create("DirtSection" + std::to_string(i), holder);
        // Even indices go to one flank and odd ones to the other, two per row. With 6 sections
        // there are 3 rows at -1.8, 0 and 1.8; with 5 the last row has only its even side. One or
        // two sections make a single row, placed at 0 to avoid dividing by zero.
        const float side = i % 2 == 0 ? -0.96f : 0.96f;
        const int32_t row = i / 2;
        const int32_t rows = std::max(1, (count + 1) / 2);
        const float along = rows > 1 ? -1.8f + 3.6f * static_cast<float>(row) / static_cast<float>(rows - 1) : 0.0f;
        section->GetTransform().SetLocalPosition({side, 0.9f, along});
        section->GetTransform().SetLocalScale({0.05f, 0.5f, 0.9f});
        section->AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(material);
        dirt->m_bodyDirtSections.emplace_back(section);
    }
}

// VehicleParticles takes the burst's pose from this model but instantiates the copy from the
// template path, so the two must describe the same effect.
void AddUpgradeBurst(Platform::SceneObject& truck, const TruckEffects::Data& data)
{
    auto* particles = truck.AddComponent<VehicleParticles>();
    Platform::SceneObject* model = Platform::SceneObject::Create(TruckEffects::UPGRADE_BURST_NAME, &truck);
    // Switched off before it is built, so the burst's parts are added under an inactive object.
    model->SetActive(false);
    EffectTemplates::BuildUpgradeBurst(*model);
    model->GetTransform().SetLocalPosition(data.upgradeBurstPosition);
    particles->m_upgradeVFXModel = model;
    particles->m_upgradeVFXTemplate = EffectTemplates::UPGRADE_BURST_PATH;
}

}

std::optional<TruckEffects::Data> TruckEffects::FromJson(std::string_view text)
{
    bool success = false;
    const Dynamic holder = QVServer::JSON::JsonDecode(text, success);
    // The table pointer refers into the decoded value, which therefore has to outlive all the
    // reads below.
    const Dynamic::Table* table = success ? holder.AsTable() : nullptr;
    if (table == nullptr)
    {
        return std::nullopt;
    }
    Data data;
    if (const Dynamic* water = table->Find("waterSpray"); water != nullptr && water->AsTable() != nullptr)
    {
        ReadSpray(*water->AsTable(), data.water);
    }
    if (const Dynamic* mud = table->Find("mudSpray"); mud != nullptr && mud->AsTable() != nullptr)
    {
        ReadSpray(*mud->AsTable(), data.mud);
    }
    ReadFloat(*table, "tyreWidth", data.tyreWidth);
    // WheelMudManager draws a lump's sideways offset from minus half to plus half of this width,
    // so a negative value would reverse that range; 0 puts the lumps on the centre line.
    data.tyreWidth = std::clamp(data.tyreWidth, 0.0f, 2.0f);
    float sections = static_cast<float>(data.bodyDirtSections);
    ReadFloat(*table, "bodyDirtSections", sections);
    // Clamped as a float before the cast: 40 becomes 32 and 7.8 becomes 7.
    data.bodyDirtSections = static_cast<int32_t>(std::clamp(sections, 0.0f, static_cast<float>(MAX_DIRT_SECTIONS)));
    ReadVec3(*table, "upgradeBurstPosition", data.upgradeBurstPosition);
    return data;
}

TruckEffects::Data TruckEffects::Load()
{
    const std::optional<std::string> text = Platform::Resources::LoadText(ASSET_PATH);
    const std::optional<Data> data = text ? FromJson(*text) : std::nullopt;
    return data.value_or(Data{});
}

void TruckEffects::Attach(Platform::SceneObject& truck, QuaggerVehicle& vehicle, const std::vector<Wheel>& wheels,
                          const Data& data)
{
    EffectTemplates::Register();
    auto* relay = truck.AddComponent<WheelWaterRelay>();
    for (const Wheel& wheel : wheels)
    {
        // Added before the check below, so a wheel without its objects still has its indenter in
        // the relay.
        relay->m_mudIndenters.emplace_back(wheel.indenter);
        if (wheel.object == nullptr || wheel.visual == nullptr)
        {
            continue;
        }
        // The sprays go on the object that does not spin, or their direction would be carried
        // round with the tyre; the lumps go on the visual because they have to turn with it.
        AddSpray(*wheel.object, WATER_SPRAY_NAME, true, data.water, wheel, vehicle);
        AddSpray(*wheel.object, MUD_SPRAY_NAME, false, data.mud, wheel, vehicle);
        auto* lumps = wheel.visual->AddComponent<WheelMudManager>();
        lumps->m_mudIndenter = wheel.indenter;
        // The radius is read once, so a later change of the controller's radius does not reach the
        // lumps. Without a controller the component's own default stays.
        lumps->m_wheelRadius = wheel.controller != nullptr ? wheel.controller->Radius() : lumps->m_wheelRadius;
        lumps->m_wheelThickness = data.tyreWidth;
        lumps->m_lumpTemplates.assign(std::begin(EffectTemplates::TYRE_LUMP_PATHS),
                                      std::end(EffectTemplates::TYRE_LUMP_PATHS));
    }
    AddBodyDirt(truck, vehicle, data);
    AddUpgradeBurst(truck, data);
}
