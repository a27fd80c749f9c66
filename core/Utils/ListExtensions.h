#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::Utils
{

// Helpers over lists shared by the framework and the game: random picks, stack and queue
// operations, index checks, filtering, filling and the destruction of scene objects held in a list.
// A C++ list is never null, so the "no list" answers of these helpers do not arise; "default" is a
// value-initialised T (null for pointers and handles). Random draws come from the current
// application's seeded source (lower bound inclusive, upper exclusive for integers), so a seeded run
// draws the same; without an application every draw gives its lower bound. Main thread only.
class ListExtensions
{
public:
    ListExtensions() = delete;

    // An integer in [min, max); min when the range is empty.
    static std::int32_t RandomRange(std::int32_t min, std::int32_t max);
    // A float in [min, max].
    static float RandomRange(float min, float max);

    template<class T>
    static T GetRandom(const std::vector<T>& list)
    {
        const std::int32_t count = Count(list);
        return count < 1 ? T{} : list[static_cast<std::size_t>(RandomRange(0, count))];
    }

    // Draws until the pick is not `exclude` (compared with ==), at most count x 100 draws; the last
    // draw is returned even when it is the excluded element.
    template<class T>
    static T GetRandomExcluding(const std::vector<T>& list, const std::type_identity_t<T>& exclude)
    {
        const auto found = std::find(list.begin(), list.end(), exclude);
        return PickAvoidingIndex(list, found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin()));
    }

    // Draws until the pick is none of `exclude`, at most count x 100 draws; the last draw is
    // returned even when it is excluded.
    template<class T>
    static T GetRandomExcluding(const std::vector<T>& list, const std::vector<T>& exclude)
    {
        const std::int32_t count = Count(list);
        if (count < 2)
        {
            return T{};
        }
        T pick{};
        for (std::int32_t draw = 0; draw < count * MAX_DRAWS_PER_ELEMENT; ++draw)
        {
            pick = list[static_cast<std::size_t>(RandomRange(0, count))];
            if (std::find(exclude.begin(), exclude.end(), pick) == exclude.end())
            {
                break;
            }
        }
        return pick;
    }

    // By position (a separate name, since a list of integers would make it ambiguous with the
    // element form): an index past the end gives element 0.
    template<class T>
    static T GetRandomExcludingIndex(const std::vector<T>& list, std::int32_t excludeIndex)
    {
        const std::int32_t count = Count(list);
        if (count < 2)
        {
            return T{};
        }
        return excludeIndex >= count ? list.front() : PickAvoidingIndex(list, excludeIndex);
    }

    // A random element among those that `match` accepts; default when none does.
    template<class T>
    static T GetRandomExcluding(const std::vector<T>& list,
                                const std::type_identity_t<std::function<bool(const T&)>>& match)
    {
        return CheckList(list) ? GetRandom(QVWhere(list, match)) : T{};
    }

    // A draw in [0, sum of all weights] against the running sum of the weights, walked over the
    // indices both lists have; element 0 when the walk finds none, default for an empty list.
    template<class T>
    static T GetRandomWithWeights(const std::vector<T>& list, const std::vector<float>& weights)
    {
        if (list.empty())
        {
            return T{};
        }
        const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
        const float draw = RandomRange(0.0f, total);
        float running = 0.0f;
        const std::size_t walked = std::min(list.size(), weights.size());
        for (std::size_t i = 0; i < walked; ++i)
        {
            running += weights[i];
            if (draw <= running)
            {
                return list[i];
            }
        }
        return list.front();
    }

    template<class T>
    static bool CheckList(const std::vector<T>& list)
    {
        return !list.empty();
    }

    template<class T, class Match>
    static T QVFindFirstOrDefault(const std::vector<T>& list, Match&& match)
    {
        const auto found = std::find_if(list.begin(), list.end(), std::forward<Match>(match));
        return found == list.end() ? T{} : *found;
    }

    template<class T, class Match>
    static std::vector<T> QVWhere(const std::vector<T>& list, Match&& match)
    {
        std::vector<T> matching;
        std::copy_if(list.begin(), list.end(), std::back_inserter(matching), std::forward<Match>(match));
        return matching;
    }

    template<class T>
    static T LastItem(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list.back();
    }

    // Fisher-Yates from the end, one draw per position; a list of fewer than two draws nothing.
    template<class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (std::int32_t i = Count(list) - 1; i >= 1; --i)
        {
            const std::int32_t j = RandomRange(0, i + 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Appends `listToAdd` and returns `list`. Safe when both are the same list.
    template<class T>
    static std::vector<T>& Concatenate(std::vector<T>& list, const std::vector<T>& listToAdd)
    {
        const std::vector<T> added = listToAdd;
        list.insert(list.end(), added.begin(), added.end());
        return list;
    }

    // Moves the elements of `listToAdd` to the end of `list`. Appending a list to itself doubles it
    // and leaves it so, as the copy is made before the clear would empty it.
    template<class T>
    static void ConcatAndClear(std::vector<T>& list, std::vector<T>& listToAdd)
    {
        Concatenate(list, listToAdd);
        if (&list != &listToAdd)
        {
            listToAdd.clear();
        }
    }

    template<class T>
    static void Fill(std::vector<T>& list, const std::type_identity_t<T>& itemToFill)
    {
        std::fill(list.begin(), list.end(), itemToFill);
    }

    // Both ends inclusive; nothing unless 0 <= start and end < count.
    template<class T>
    static void Fill(std::vector<T>& list, const std::type_identity_t<T>& itemToFill, std::int32_t start,
                     std::int32_t end)
    {
        if (start < 0 || end >= Count(list))
        {
            return;
        }
        for (std::int32_t i = start; i <= end; ++i)
        {
            list[static_cast<std::size_t>(i)] = itemToFill;
        }
    }

    // Keeps the first occurrence of every distinct element (by ==), in order.
    template<class T>
    static void RemoveDuplicates(std::vector<T>& list)
    {
        std::vector<T> distinct;
        distinct.reserve(list.size());
        for (T& element : list)
        {
            if (std::find(distinct.begin(), distinct.end(), element) == distinct.end())
            {
                distinct.push_back(std::move(element));
            }
        }
        list = std::move(distinct);
    }

    // The framework log is silent in this build: nothing is written.
    template<class T>
    static void DebugLog(const std::vector<T>&, std::string_view system = {}, std::string_view colour = {})
    {
    }

    // Returns the new count.
    template<class T>
    static std::int32_t Push(std::vector<T>& list, const std::type_identity_t<T>& itemToPush)
    {
        list.push_back(itemToPush);
        return Count(list);
    }

    // Takes the last element and removes the first element equal to it (by value: with equal
    // elements the earliest copy goes). Default for an empty list.
    template<class T>
    static T Pop(std::vector<T>& list)
    {
        T taken = LastItem(list);
        const auto found = std::find(list.begin(), list.end(), taken);
        if (found != list.end())
        {
            list.erase(found);
        }
        return taken;
    }

    // Elements start .. end - 1 when 0 <= start < end <= count; else an empty list.
    template<class T>
    static std::vector<T> Split(const std::vector<T>& list, std::int32_t start, std::int32_t end)
    {
        const std::int32_t count = Count(list);
        if (start < 0 || start > count || end > count || start >= end)
        {
            return {};
        }
        return std::vector<T>(list.begin() + start, list.begin() + end);
    }

    // Inserts at index 0 and returns the new count.
    template<class T>
    static std::int32_t Unshift(std::vector<T>& list, const std::type_identity_t<T>& itemToUnshift)
    {
        list.insert(list.begin(), itemToUnshift);
        return Count(list);
    }

    // 0 for an index at or past the end; any other index, a negative one included, unchanged.
    template<class T>
    static std::int32_t WrapIndex(const std::vector<T>& list, std::int32_t index)
    {
        return index >= Count(list) ? 0 : index;
    }

    template<class T>
    static std::int32_t ClampIndex(const std::vector<T>& list, std::int32_t index)
    {
        const std::int32_t count = Count(list);
        if (index < 0)
        {
            return 0;
        }
        return index >= count ? count - 1 : index;
    }

    template<class T>
    static bool IsValidIndex(const std::vector<T>& list, std::int64_t index)
    {
        return index >= 0 && index < static_cast<std::int64_t>(list.size());
    }

    // By == : the same value for plain values and strings (ordinal), the same object for pointers
    // and handles.
    template<class T>
    static bool Contains(const std::vector<T>& list, const std::type_identity_t<T>& element)
    {
        return std::find(list.begin(), list.end(), element) != list.end();
    }

    // False when any element is null or destroyed.
    static bool AreAllItemsValid(const std::vector<Platform::Ref<Platform::SceneObject>>& list);
    // Destroys, from the last to the first, every element not yet destroyed (at the end of the
    // frame, as the engine's `Destroy` does), then clears the list.
    static void DestroyAllAndClear(std::vector<Platform::Ref<Platform::SceneObject>>& list);

private:
    static constexpr std::int32_t MAX_DRAWS_PER_ELEMENT = 100;

    template<class T>
    static std::int32_t Count(const std::vector<T>& list)
    {
        return static_cast<std::int32_t>(std::min<std::size_t>(list.size(), INT32_MAX));
    }

    template<class T>
    static T PickAvoidingIndex(const std::vector<T>& list, std::int32_t avoided)
    {
        const std::int32_t count = Count(list);
        if (count < 2)
        {
            return T{};
        }
        std::int32_t index = 0;
        for (std::int32_t draw = 0; draw < count * MAX_DRAWS_PER_ELEMENT; ++draw)
        {
            index = RandomRange(0, count);
            if (index != avoided)
            {
                break;
            }
        }
        return list[static_cast<std::size_t>(index)];
    }
};

}
