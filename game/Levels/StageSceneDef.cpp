/*
 * Turns the JSON text of a stage file into a StageSceneDef, or into nothing when a reader refuses
 * a value. ParseStage runs the readers in a chain that stops at the first failure, and they write
 * straight into one local definition, which is dropped on failure, so a caller never gets a
 * half-filled one. A key left out keeps the struct's default, but "path" must be present. The grid
 * is read last, because it is checked against the path points already stored.
 */
#include "game/Levels/StageSceneDef.h"

#include <cmath>

#include "backend/JSON.h"
#include "game/Levels/StageSceneJson.h"

namespace
{

using StageSceneJson::ReadNumber;

// Neighbouring path points closer than this along +z make the path too twisty to lay land under.
constexpr float MIN_POINT_SPACING = 5.0f;  // metres
// Sideways over forwards between neighbouring points: keeps the heading within about 56 degrees of +z.
constexpr float MAX_SIDEWAYS_RATIO = 1.5f;
// Points of the level lead-ins at both ends may differ by this much and still count as level.
constexpr float LEAD_TOLERANCE = 1.0e-3f;  // metres

// Accepts exactly three finite numbers, each within 1.0e5 of zero. Coordinates are written as they
// are read, so after a failure `point` may be partly changed and must not be used.
bool ReadPoint(const Dynamic& item, glm::vec3& point)
{
    const Dynamic::List* list = item.AsList();
    if (list == nullptr || list->size() != 3)
    {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Dynamic& coordinate = (*list)[i];
        // The finite test can't be left to the range test: a NaN compares false with everything
        // and would pass as in range.
        if (!coordinate.IsNumber() || !std::isfinite(coordinate.AsFloat()) || std::abs(coordinate.AsFloat()) > 1.0e5f)
        {
            return false;
        }
        point[static_cast<glm::length_t>(i)] = coordinate.AsFloat();
    }
    return true;
}

// `points` must come in empty, since the first point is taken to have no neighbour behind it.
bool ReadPath(const Dynamic::Table& table, std::vector<glm::vec3>& points)
{
    const Dynamic* found = table.Find("path");
    const Dynamic::List* list = found != nullptr ? found->AsList() : nullptr;
    // Four points is the least that gives the two level ends separate pairs, 0-1 and 2-3. The
    // indexing at the end of this function relies on it too.
    if (list == nullptr || list->size() < 4 || list->size() > StageSceneDef::MAX_PATH_POINTS)
    {
        return false;
    }
    for (const Dynamic& item : *list)
    {
        glm::vec3 point{0.0f};
        if (!ReadPoint(item, point))
        {
            return false;
        }
        if (!points.empty())
        {
            const glm::vec3 step = point - points.back();
            // Testing z first means the ratio is only taken for a forward step. A step of 10 m
            // forwards may go up to 15 m sideways, so 14 passes and 16 fails; a step backwards or
            // a repeated point fails on z.
            if (step.z < MIN_POINT_SPACING || std::abs(step.x) > MAX_SIDEWAYS_RATIO * step.z)
            {
                return false;
            }
        }
        points.push_back(point);
    }
    auto straightAndLevel = [](const glm::vec3& a, const glm::vec3& b) {
        return std::abs(a.x - b.x) <= LEAD_TOLERANCE && std::abs(a.y - b.y) <= LEAD_TOLERANCE;
    };
    // Every step goes forwards, so last z minus first z is the full extent of the path.
    return points.back().z - points.front().z <= StageSceneDef::MAX_PATH_SPAN &&
           straightAndLevel(points[0], points[1]) && straightAndLevel(points[points.size() - 2], points.back());
}

bool ReadHills(const Dynamic::Table& table, std::vector<StageHillDef>& hills)
{
    const Dynamic* found = table.Find("hills");
    // A stage without the key simply has no hills, while a key holding something other than a list
    // is an error.
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::List* list = found->AsList();
    if (list == nullptr || list->size() > StageSceneDef::MAX_HILLS)
    {
        return false;
    }
    for (const Dynamic& item : *list)
    {
        const Dynamic::Table* hillTable = item.AsTable();
        if (hillTable == nullptr)
        {
            return false;
        }
        // Each hill starts from the struct's defaults, so an empty object is accepted as a wave of
        // amplitude 0. The lower limit on the wavelength matters because StageSceneTerrain divides
        // by it.
        StageHillDef hill;
        if (!ReadNumber(*hillTable, "amplitude", 0.0f, 40.0f, hill.amplitude) ||
            !ReadNumber(*hillTable, "wavelength", 10.0f, 5000.0f, hill.wavelength) ||
            !ReadNumber(*hillTable, "directionDegrees", -360.0f, 360.0f, hill.directionDegrees))
        {
            return false;
        }
        hills.push_back(hill);
    }
    return true;
}

// The optional "grid" block: {"rows": N, "minX": metres, "width": metres}.
bool ReadGrid(const Dynamic::Table& table, StageSceneDef& def)
{
    const Dynamic* found = table.Find("grid");
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::Table* grid = found->AsTable();
    float rows = 0.0f;
    // ReadNumber answers true for an absent key, so "rows" and "minX" need their own Find to be
    // compulsory; "width" may be left out and stays 100. A fraction such as 8.5 rows is refused,
    // not rounded. At least two rows keeps the divisor in GridTileLength above zero: 8 rows over a
    // 700 m path give 700 / 7 = 100 m tiles.
    if (grid == nullptr || grid->Find("rows") == nullptr ||
        !ReadNumber(*grid, "rows", static_cast<float>(StageSceneDef::MIN_TILE_ROWS),
                    static_cast<float>(StageSceneDef::MAX_TILE_ROWS), rows) ||
        rows != std::floor(rows) || grid->Find("minX") == nullptr ||
        !ReadNumber(*grid, "minX", -1.0e5f, 1.0e5f, def.gridMinX) ||
        !ReadNumber(*grid, "width", 20.0f, 400.0f, def.gridWidth))
    {
        return false;
    }
    def.tileRows = static_cast<int32_t>(rows);
    // The path has to stay on the column.
    for (const glm::vec3& point : def.pathPoints)
    {
        // Both edges count as inside: minX -50 and width 100 accept x from -50 to 50.
        if (point.x < def.gridMinX || point.x > def.gridMinX + def.gridWidth)
        {
            return false;
        }
    }
    return true;
}
}

namespace StageSceneFiles
{

std::optional<StageSceneDef> ParseStage(std::string_view name, std::string_view text)
{
    bool success = false;
    const Dynamic decoded = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? decoded.AsTable() : nullptr;
    if (table == nullptr || name.empty())
    {
        return std::nullopt;
    }
    StageSceneDef def;
    def.name = std::string(name);
    float seed = 1.0f;
    bool occlusion = true;
    const bool valid = StageSceneJson::ReadBool(*table, "occlusionCullingEnabled", occlusion) &&
                       ReadPath(*table, def.pathPoints) && ReadHills(*table, def.hills) &&
                       ReadNumber(*table, "seed", 0.0f, 1.0e6f, seed) &&
                       ReadNumber(*table, "corridorHalfWidth", 2.0f, 30.0f, def.corridorHalfWidth) &&
                       ReadNumber(*table, "shoulderWidth", 1.0f, 200.0f, def.shoulderWidth) &&
                       ReadNumber(*table, "valleySlope", 0.0f, 1.0f, def.valleySlope) &&
                       ReadNumber(*table, "sideMargin", 10.0f, 300.0f, def.sideMargin) &&
                       ReadNumber(*table, "joinBlend", 1.0f, 400.0f, def.joinBlend) &&
                       ReadNumber(*table, "startApron", 0.0f, 200.0f, def.startApron) &&
                       ReadNumber(*table, "endApron", 0.0f, 200.0f, def.endApron) &&
                       ReadNumber(*table, "mudDepth", 0.0f, 5.0f, def.mudDepth);
    if (!valid)
    {
        return std::nullopt;
    }
    // The fraction is dropped, so 12.7 gives seed 12. The range check has already kept the value
    // between 0 and a million, which the cast can hold.
    def.seed = static_cast<uint32_t>(seed);
    def.occlusionCullingEnabled = occlusion;
    if (!ReadGrid(*table, def))
    {
        return std::nullopt;
    }
    return def;
}

}
