#include "game/Levels/StageSceneTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/Levels/StageSceneBuilder.h"

namespace
{

// Metres of z between rows of the path table, and of arc length between the path samples it is made
// from: fine enough that the land under the truck follows the path to well under a centimetre.
constexpr float ROW_SPACING = 1.0f;
constexpr float ARC_SAMPLE_SPACING = 0.5f;

// The shared ground: a long, low swell, so the joins between stages are neither flat nor steep.
constexpr float SHARED_AMPLITUDE_X = 3.0f;      // metres
constexpr float SHARED_WAVELENGTH_X = 610.0f;   // metres
constexpr float SHARED_AMPLITUDE_XZ = 1.5f;     // metres
constexpr float SHARED_WAVELENGTH_XZ = 330.0f;  // metres
constexpr float SHARED_AMPLITUDE = SHARED_AMPLITUDE_X + SHARED_AMPLITUDE_XZ;

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

float SmoothStep(float edge0, float edge1, float value)
{
    const float t = std::clamp((value - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A well-mixed 32-bit value from a seed and an index, so a stage's hills do not depend on any
// library's random distributions.
uint32_t Mix(uint32_t seed, uint32_t index)
{
    uint64_t value = (static_cast<uint64_t>(seed) << 32U) ^ (index * 0x9E3779B97F4A7C15ULL);
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>(value ^ (value >> 31U));
}

}

StageSceneTerrain::StageSceneTerrain(const StageSceneDef& def)
    : m_path(def.pathPoints), m_corridorHalfWidth(def.corridorHalfWidth), m_shoulderWidth(def.shoulderWidth),
      m_valleySlope(def.valleySlope), m_joinBlend(def.joinBlend), m_windowLead(0.5f * def.GridTileLength())
{
    float hillsAmplitude = 0.0f;
    for (std::size_t i = 0; i < def.hills.size(); ++i)
    {
        const StageHillDef& hill = def.hills[i];
        const float radians = hill.directionDegrees * std::numbers::pi_v<float> / 180.0f;
        const float k = TWO_PI / hill.wavelength;
        const float phase = static_cast<float>(Mix(def.seed, static_cast<uint32_t>(i)) % 100000U) / 100000.0f * TWO_PI;
        m_waves.push_back(Wave{hill.amplitude, k * std::cos(radians), k * std::sin(radians), phase});
        hillsAmplitude += hill.amplitude;
    }

    // Sample the path along its length, then read it off at even steps of z. The points advance
    // along +z, so z grows along the path; the running maximum keeps the lookup sound even where a
    // tight bend would make it dip.
    std::vector<glm::vec3> samples;
    const float length = m_path.Length();
    const int32_t sampleCount = std::max(2, static_cast<int32_t>(std::ceil(length / ARC_SAMPLE_SPACING)) + 1);
    samples.reserve(static_cast<std::size_t>(sampleCount));
    for (int32_t i = 0; i < sampleCount; ++i)
    {
        glm::vec3 point = m_path.PointAtDistance(length * static_cast<float>(i) / static_cast<float>(sampleCount - 1));
        if (!samples.empty())
        {
            point.z = std::max(point.z, samples.back().z);
        }
        samples.push_back(point);
    }
    m_pathStartZ = samples.front().z;
    m_pathEndZ = samples.back().z;
    const int32_t rowCount =
        std::max(2, static_cast<int32_t>(std::ceil((m_pathEndZ - m_pathStartZ) / ROW_SPACING)) + 1);
    m_rows.reserve(static_cast<std::size_t>(rowCount));
    std::size_t next = 1;
    float lowestPath = samples.front().y;
    float highestPath = samples.front().y;
    float minPathX = samples.front().x;
    float maxPathX = samples.front().x;
    for (int32_t i = 0; i < rowCount; ++i)
    {
        const float z = std::min(m_pathStartZ + ROW_SPACING * static_cast<float>(i), m_pathEndZ);
        while (next + 1 < samples.size() && samples[next].z < z)
        {
            ++next;
        }
        const glm::vec3& a = samples[next - 1];
        const glm::vec3& b = samples[next];
        const float span = b.z - a.z;
        const float t = span > 0.0f ? std::clamp((z - a.z) / span, 0.0f, 1.0f) : 1.0f;
        Row row;
        row.x = a.x + (b.x - a.x) * t;
        row.y = a.y + (b.y - a.y) * t;
        row.window = Window(z);
        row.landAtPath = SharedGround(row.x, z) + row.window * Hills(row.x, z);
        m_rows.push_back(row);
        lowestPath = std::min(lowestPath, row.y);
        highestPath = std::max(highestPath, row.y);
        minPathX = std::min(minPathX, row.x);
        maxPathX = std::max(maxPathX, row.x);
    }

    m_minX = minPathX - def.sideMargin;
    m_maxX = maxPathX + def.sideMargin;
    // An apron is rounded up to whole rows of the path's, so that the path's ends are row edges:
    // the next stage's apron then lies on the same rows as the end of this one.
    constexpr float ROW_TARGET = StageSceneBuilder::TILE_TARGET_SIZE;
    const float pathLength = std::max(m_pathEndZ - m_pathStartZ, ROW_SPACING);
    m_rowLength = pathLength / std::max(1.0f, std::ceil(pathLength / ROW_TARGET - 1.0e-3f));
    const auto wholeRows = [this](float apron) { return std::ceil(apron / m_rowLength - 1.0e-3f) * m_rowLength; };
    m_minZ = m_pathStartZ - wholeRows(def.startApron);
    m_maxZ = m_pathEndZ + wholeRows(def.endApron);
    if (def.IsGrid())
    {
        // The column and the scenery beside it; half a tile past both ends of the path.
        m_minX = std::min(m_minX, def.gridMinX - def.sideMargin);
        m_maxX = std::max(m_maxX, def.gridMinX + def.gridWidth + def.sideMargin);
        m_minZ = m_pathStartZ - m_windowLead;
        m_maxZ = m_pathEndZ + m_windowLead;
    }
    // The land differs from the path's height by at most the swing of the hills and the shared
    // ground, plus the valley walls' rise across the widest reach from the path.
    const float swing = 2.0f * (hillsAmplitude + SHARED_AMPLITUDE);
    m_lowestHeight = lowestPath - swing - 1.0f;
    m_highestHeight = highestPath + swing + m_valleySlope * (m_maxX - m_minX) + 1.0f;
}

float StageSceneTerrain::SharedGround(float x, float z)
{
    return SHARED_AMPLITUDE_X * std::sin(TWO_PI * x / SHARED_WAVELENGTH_X) +
           SHARED_AMPLITUDE_XZ * std::sin(TWO_PI * (x + 0.6f * z) / SHARED_WAVELENGTH_XZ);
}

float StageSceneTerrain::Window(float z) const
{
    return SmoothStep(0.0f, m_joinBlend, z - m_pathStartZ - m_windowLead) *
           SmoothStep(0.0f, m_joinBlend, m_pathEndZ - m_windowLead - z);
}

float StageSceneTerrain::Hills(float x, float z) const
{
    float height = 0.0f;
    for (const Wave& wave : m_waves)
    {
        height += wave.amplitude * std::sin(wave.kx * x + wave.kz * z + wave.phase);
    }
    return height;
}

StageSceneTerrain::Row StageSceneTerrain::RowAt(float z) const
{
    const float position = std::clamp((z - m_pathStartZ) / ROW_SPACING, 0.0f, static_cast<float>(m_rows.size() - 1));
    const std::size_t index = std::min(static_cast<std::size_t>(position), m_rows.size() - 2);
    const float t = position - static_cast<float>(index);
    const Row& a = m_rows[index];
    const Row& b = m_rows[index + 1];
    return Row{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.landAtPath + (b.landAtPath - a.landAtPath) * t,
               a.window + (b.window - a.window) * t};
}

float StageSceneTerrain::PathX(float z) const
{
    return RowAt(z).x;
}

std::pair<float, float> StageSceneTerrain::PathXRange(float fromZ, float toZ) const
{
    const Row first = RowAt(fromZ);
    const Row last = RowAt(toZ);
    float low = std::min(first.x, last.x);
    float high = std::max(first.x, last.x);
    const float lastRow = static_cast<float>(m_rows.size() - 1);
    const auto begin =
        static_cast<std::size_t>(std::clamp(std::ceil((fromZ - m_pathStartZ) / ROW_SPACING), 0.0f, lastRow));
    const auto end =
        static_cast<std::size_t>(std::clamp(std::floor((toZ - m_pathStartZ) / ROW_SPACING), 0.0f, lastRow));
    for (std::size_t i = begin; i <= end && fromZ <= toZ; ++i)
    {
        low = std::min(low, m_rows[i].x);
        high = std::max(high, m_rows[i].x);
    }
    return {low, high};
}

float StageSceneTerrain::PathY(float z) const
{
    return RowAt(z).y;
}

float StageSceneTerrain::Height(float x, float z) const
{
    const Row row = RowAt(z);
    const float away = std::abs(x - row.x);
    const float rise = SmoothStep(m_corridorHalfWidth, m_corridorHalfWidth + m_shoulderWidth, away);
    if (rise <= 0.0f)
    {
        return row.y;
    }
    // Beyond the path's ends the window is 0, so the apron lies on the shared ground too, measured
    // from the shared ground beside the end point at this z: the land the next stage lays before its
    // start.
    const float window = Window(z);
    const float land = SharedGround(x, z) + window * Hills(x, z);
    const float valley = window * m_valleySlope * (away - m_corridorHalfWidth);
    const bool beyondEnds = z < m_pathStartZ || z > m_pathEndZ;
    const float landAtPath = beyondEnds ? SharedGround(row.x, z) : row.landAtPath;
    return row.y + rise * (land - landAtPath + valley);
}

void StageSceneTerrain::Weights(float x, float z, std::span<float> weights) const
{
    if (weights.size() < LAYER_COUNT)
    {
        return;
    }
    const float away = std::abs(x - RowAt(z).x);
    const float track = 1.0f - SmoothStep(m_corridorHalfWidth - 1.0f, m_corridorHalfWidth + 3.0f, away);
    weights[LAYER_TRACK] = track;
    weights[LAYER_GRASS] = 1.0f - track;
}
