/*
 * Feeds raw fuzzer input to the course parser and aborts when an accepted course breaks one of the
 * limits checked here. A refused text ends the run at once. For an accepted one, a single flag
 * gathers the checks on the course's own fields, then on its prompts, fences, water and bridges.
 * The flag is tested once at the end, so an abort does not tell which check failed.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/Levels/StageSceneCourse.h"

namespace {

// Accepts 1 to MAX_KEY_LENGTH ASCII letters, digits, dots or underscores: "a.b_1" passes, "a-b"
// and an empty key do not.
bool PlainKey(const std::string& key)
{
    if (key.empty() || key.size() > StageCourseDef::MAX_KEY_LENGTH) {
        return false;
    }
    for (const char c : key) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// Both ends count as inside; NaN fails, because every ordered comparison with it is false.
bool Fraction(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

}

// The course file reader on arbitrary bytes: any text gives a course or none, never a crash, and an
// accepted course holds only values the stage builder can place (fractions along the path, sizes
// within their ranges, plain localisation keys, bounded lists).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<StageCourseDef> course = StageCourseFiles::ParseCourse("Fuzz", text);
    if (!course) {
        return 0;
    }
    bool sound = PlainKey(course->endTextKey) && course->prompts.size() <= StageCourseDef::MAX_PROMPTS &&
                 course->fences.size() <= StageCourseDef::MAX_PIECES &&
                 course->water.size() <= StageCourseDef::MAX_PIECES &&
                 course->bridges.size() <= StageCourseDef::MAX_PIECES && course->finishWidth >= 4.0f &&
                 course->finishWidth <= 100.0f && course->endTextBeforeEnd >= 5.0f;
    for (const StageCoursePromptDef& prompt : course->prompts) {
        sound = sound && PlainKey(prompt.key) && Fraction(prompt.show) && Fraction(prompt.hide) &&
                prompt.show <= prompt.hide;
    }
    for (const StageCourseFenceDef& fence : course->fences) {
        // A width of exactly 0 is accepted beside the range from 2 up, so 0 and 2 pass but 1.5
        // aborts.
        sound = sound && Fraction(fence.at) && fence.pieces >= 1 && fence.pieces <= 16 && fence.mass >= 1.0f &&
                (fence.width == 0.0f || fence.width >= 2.0f) && fence.height >= 0.2f;
    }
    for (const StageCourseWaterDef& water : course->water) {
        sound = sound && Fraction(water.at) && water.length >= 2.0f && water.depth > 0.0f &&
                (water.width == 0.0f || water.width >= 2.0f);
    }
    for (const StageCourseBridgeDef& bridge : course->bridges) {
        sound = sound && Fraction(bridge.at) && bridge.length >= 4.0f && bridge.length <= 40.0f && bridge.width >= 2.0f;
    }
    if (!sound) {
        std::abort();
    }
    return 0;
}
