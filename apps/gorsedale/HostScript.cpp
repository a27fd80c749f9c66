/*
 * Turns the JSON text of an input script into steps ready to run, or into a one-line error.
 * LoadHostScript reads a file and passes its text to ParseHostScript, which decodes it and hands
 * the list to ParseHostSteps. There each table is wrapped in a HostStepFields, which collects the
 * first read error and the names read so far. The order per step matters: kind, timing, the kind's
 * own parser, and last the check for fields nobody read.
 */
#include "apps/gorsedale/HostScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "backend/JSON.h"

namespace
{

bool ReadTiming(HostStepFields& fields, HostStepTiming& timing)
{
    int32_t atFrame = 0;
    // An absent field passes and leaves its default, so a step without timing fields succeeds
    // here. "frame" goes through a local because timing.atFrame must stay empty when the field is
    // absent.
    if (!fields.ReadWhole("frame", atFrame, 1, HostStepTiming::MAX_FRAMES) ||
        !fields.ReadWhole("wait", timing.waitFrames, 0, HostStepTiming::MAX_FRAMES) ||
        !fields.ReadNumber("waitSeconds", timing.waitSeconds, 0.0, HostStepTiming::MAX_WAIT_SECONDS) ||
        !fields.ReadWhole("timeout", timing.timeoutFrames, 1, HostStepTiming::MAX_FRAMES))
    {
        return false;
    }
    const int32_t startFields =
        (fields.Has("frame") ? 1 : 0) + (fields.Has("wait") ? 1 : 0) + (fields.Has("waitSeconds") ? 1 : 0);
    // Presence is counted, not value: "wait": 0 together with "frame": 5 is refused too.
    if (startFields > 1)
    {
        return fields.Fail("use one of \"frame\", \"wait\" and \"waitSeconds\"");
    }
    if (fields.Has("frame"))
    {
        timing.atFrame = atFrame;
    }
    return true;
}

}

// For example, 0.5 seconds at 1/60 second per frame gives 30 idle frames, and 0.01 seconds rounds
// from 0.6 up to 1.
int32_t HostStepTiming::WaitFramesAt(double frameSeconds) const
{
    // Written as negated comparisons so that a NaN also ends here, before the division.
    if (!(waitSeconds > 0.0) || !(frameSeconds > 0.0))
    {
        return waitFrames;
    }
    // Clamped before the conversion: a long wait at a tiny --dt must not wrap to a negative count.
    const double frames = std::min(std::round(waitSeconds / frameSeconds), static_cast<double>(MAX_FRAMES));
    return waitFrames + static_cast<int32_t>(frames);
}

std::optional<HostScript> ParseHostScript(std::string_view text, const HostStepKinds& kinds, std::string& error)
{
    if (text.size() > HostScript::MAX_TEXT_BYTES)
    {
        error = "the script is larger than " + std::to_string(HostScript::MAX_TEXT_BYTES) + " bytes";
        return std::nullopt;
    }
    bool decoded = false;
    const Dynamic document = QVServer::JSON::JsonDecode(text, decoded);
    const DynamicList* list = document.AsList();
    if (!decoded || list == nullptr)
    {
        error = decoded ? "the script must be a JSON list of steps" : "the script is not readable JSON";
        return std::nullopt;
    }
    return ParseHostSteps(*list, kinds, error);
}

std::optional<HostScript> ParseHostSteps(const DynamicList& steps, const HostStepKinds& kinds, std::string& error)
{
    const DynamicList* list = &steps;
    HostScript script;
    script.steps.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string where = "step " + std::to_string(i + 1);
        const DynamicTable* table = (*list)[i].AsTable();
        if (table == nullptr)
        {
            error = where + ": a step must be a JSON object";
            return std::nullopt;
        }
        HostStepFields fields(*table);
        std::string kind;
        if (!fields.Require("kind") || !fields.ReadText("kind", kind))
        {
            error = where + ": " + fields.Error();
            return std::nullopt;
        }
        const HostStepParser* parser = kinds.Find(kind);
        if (parser == nullptr)
        {
            // Describe quotes the kind and replaces its control characters, so the message stays
            // on one line.
            error = where + ": unknown kind " + HostTarget{kind, {}}.Describe() + " (kinds: " + kinds.Names() + ")";
            return std::nullopt;
        }
        HostScriptEntry entry{kind, {}, nullptr};
        if (ReadTiming(fields, entry.timing))
        {
            // Runs only when the timing was read. A null step therefore stands for either failure,
            // and the reason is in `fields`, or a general text when the parser gave none.
            entry.step = (*parser)(fields);
        }
        if (entry.step == nullptr)
        {
            error = where + " (" + kind + "): " + (fields.Error().empty() ? "not a usable step" : fields.Error());
            return std::nullopt;
        }
        // Must come after the parser, since its reads are what mark the kind's own fields as
        // known.
        if (std::optional<std::string> unread = fields.FirstUnread())
        {
            error = where + " (" + kind + "): unknown field " + *unread;
            return std::nullopt;
        }
        script.steps.push_back(std::move(entry));
    }
    return script;
}

std::optional<HostScript> LoadHostScript(const std::filesystem::path& file, const HostStepKinds& kinds,
                                         std::string& error)
{
    std::error_code status;
    const std::uintmax_t bytes = std::filesystem::file_size(file, status);
    // The size is checked before reading, so an oversized file is never loaded into memory;
    // ParseHostScript checks the text actually read again.
    if (status || bytes > HostScript::MAX_TEXT_BYTES)
    {
        error = status ? "the script file cannot be read"
                       : "the script is larger than " + std::to_string(HostScript::MAX_TEXT_BYTES) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit, so a file whose size could be
    // queried but which cannot be opened is refused here.
    if (!in.good() && !in.eof())
    {
        error = "the script file cannot be read";
        return std::nullopt;
    }
    return ParseHostScript(text, kinds, error);
}
