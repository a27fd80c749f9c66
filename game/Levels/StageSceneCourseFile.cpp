/*
 * Turns the JSON text of a course file into a definition, or into nothing at all. ParseCourse
 * decodes the text and runs one reader per entry over the top table; the list readers build each
 * piece from its defaults and check its ranges. The first value that fails ends the reading, and
 * the half-filled definition is dropped, so callers never see part of a course.
 */
#include <algorithm>

#include "backend/JSON.h"
#include "game/Levels/StageSceneCourse.h"
#include "game/Levels/StageSceneJson.h"

namespace
{

using StageSceneJson::ReadNumber;

// Keys reach the localisation table and the scene's object names: plain dotted names only.
bool ReadKey(const Dynamic::Table& table, std::string_view name, std::string& key)
{
    // An absent key counts as success and leaves `key` as it was, which is how the default end
    // text survives. Callers that need the key check for it first.
    const Dynamic* found = table.Find(name);
    if (found == nullptr)
    {
        return true;
    }
    if (!found->IsString())
    {
        return false;
    }
    const std::string_view text = found->AsString();
    // Spelled-out ranges keep the test to ASCII, whatever the locale.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
    // The empty text needs its own test, since all_of is true for it.
    if (text.empty() || text.size() > StageCourseDef::MAX_KEY_LENGTH || !plain)
    {
        return false;
    }
    key = std::string(text);
    return true;
}

// Reads through a float and accepts whole numbers only: 6.0 gives 6, while 6.5 becomes 6 in the
// round trip, differs and is refused. The range check comes first, so the cast sees only numbers
// that fit. `value` changes only on success.
bool ReadInt(const Dynamic::Table& table, std::string_view name, int32_t low, int32_t high, int32_t& value)
{
    float number = static_cast<float>(value);
    if (!ReadNumber(table, name, static_cast<float>(low), static_cast<float>(high), number) ||
        number != static_cast<float>(static_cast<int32_t>(number)))
    {
        return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

bool ReadPrompt(const Dynamic::Table& table, StageCoursePromptDef& prompt)
{
    // The key is required here, as ReadKey alone would let it be missing. `show` must be read
    // before `hide`, whose lower bound it is: 0.4 with 0.3 is refused.
    return table.Contains("key") && ReadKey(table, "key", prompt.key) &&
           ReadNumber(table, "show", 0.0f, 1.0f, prompt.show) &&
           ReadNumber(table, "hide", prompt.show, 1.0f, prompt.hide) &&
           StageSceneJson::ReadBool(table, "pause", prompt.pause);
}

bool ReadFence(const Dynamic::Table& table, StageCourseFenceDef& fence)
{
    // Only `at` is required. A width may be 0, meaning the corridor's, or at least 2; 1.5 passes
    // the range but fails the test after it.
    return table.Contains("at") && ReadNumber(table, "at", 0.0f, 1.0f, fence.at) &&
           ReadNumber(table, "width", 0.0f, 80.0f, fence.width) && (fence.width == 0.0f || fence.width >= 2.0f) &&
           ReadInt(table, "pieces", 1, 16, fence.pieces) && ReadNumber(table, "mass", 1.0f, 2000.0f, fence.mass) &&
           ReadNumber(table, "height", 0.2f, 4.0f, fence.height);
}

bool ReadWater(const Dynamic::Table& table, StageCourseWaterDef& water)
{
    const bool valid = table.Contains("at") && ReadNumber(table, "at", 0.0f, 1.0f, water.at) &&
                       ReadNumber(table, "length", 2.0f, 60.0f, water.length) &&
                       ReadNumber(table, "depth", 0.05f, 3.0f, water.depth) &&
                       ReadNumber(table, "width", 0.0f, 80.0f, water.width);
    return valid && (water.width == 0.0f || water.width >= 2.0f);
}

// Unlike fences and water, a bridge has no zero width that stands for a default.
bool ReadBridge(const Dynamic::Table& table, StageCourseBridgeDef& bridge)
{
    return table.Contains("at") && ReadNumber(table, "at", 0.0f, 1.0f, bridge.at) &&
           ReadNumber(table, "length", 4.0f, 40.0f, bridge.length) &&
           ReadNumber(table, "width", 2.0f, 12.0f, bridge.width);
}

// A list of tables under `name`, each read into a new entry by `read`; absent is an empty list.
template<class Def, class Read>
bool ReadList(const Dynamic::Table& table, std::string_view name, std::size_t limit, std::vector<Def>& out, Read read)
{
    const Dynamic* found = table.Find(name);
    if (found == nullptr)
    {
        return true;
    }
    const Dynamic::List* list = found->AsList();
    // The length is checked before any entry is read, so an overlong list costs no work.
    if (list == nullptr || list->size() > limit)
    {
        return false;
    }
    for (const Dynamic& item : *list)
    {
        const Dynamic::Table* entry = item.AsTable();
        // A new entry for each item, so values from one piece do not carry over to the next.
        Def def;
        if (entry == nullptr || !read(*entry, def))
        {
            // Entries read earlier stay in `out`, so after a failure the caller must discard it.
            return false;
        }
        out.push_back(std::move(def));
    }
    return true;
}

}

namespace StageCourseFiles
{

std::optional<StageCourseDef> ParseCourse(std::string_view name, std::string_view text)
{
    bool success = false;
    const Dynamic decoded = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? decoded.AsTable() : nullptr;
    if (table == nullptr || name.empty())
    {
        return std::nullopt;
    }
    StageCourseDef def;
    def.name = std::string(name);
    // Names that are not asked for here are ignored and do not make the file invalid.
    const bool valid = ReadNumber(*table, "finishWidth", 4.0f, 100.0f, def.finishWidth) &&
                       ReadKey(*table, "endTextKey", def.endTextKey) &&
                       ReadNumber(*table, "endTextBeforeEnd", 5.0f, 200.0f, def.endTextBeforeEnd) &&
                       ReadList(*table, "prompts", StageCourseDef::MAX_PROMPTS, def.prompts, ReadPrompt) &&
                       ReadList(*table, "fences", StageCourseDef::MAX_PIECES, def.fences, ReadFence) &&
                       ReadList(*table, "water", StageCourseDef::MAX_PIECES, def.water, ReadWater) &&
                       ReadList(*table, "bridges", StageCourseDef::MAX_PIECES, def.bridges, ReadBridge);
    if (!valid)
    {
        return std::nullopt;
    }
    return def;
}

}
