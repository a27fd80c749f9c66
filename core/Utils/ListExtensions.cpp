/*
 * Supplies random draws from the current application and checks or destroys scene objects held in
 * lists. The header's picking and shuffling templates draw through these RandomRange overloads.
 */
#include "core/Utils/ListExtensions.h"

#include <random>

#include "platform/engine/Application.h"

namespace QVCore::Utils
{

std::int32_t ListExtensions::RandomRange(std::int32_t min, std::int32_t max)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr || max <= min)
    {
        return min;
    }
    // The distribution includes both ends, hence max - 1: (0, 3) draws 0, 1 or 2. The guard above
    // keeps max - 1 from falling below min.
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(app->Random());
}

float ListExtensions::RandomRange(float min, float max)
{
    Platform::Application* app = Platform::Application::Current();
    // Negated so that a NaN bound also returns min.
    if (app == nullptr || !(max > min))
    {
        return min;
    }
    return min + static_cast<float>(app->RandomValue()) * (max - min);
}

bool ListExtensions::AreAllItemsValid(const std::vector<Platform::Ref<Platform::SceneObject>>& list)
{
    return std::all_of(list.begin(), list.end(), [](const Platform::Ref<Platform::SceneObject>& object) {
        // IsAlive comes first because the second test dereferences the handle.
        return object.IsAlive() && !object->IsPendingDestroy();
    });
}

void ListExtensions::DestroyAllAndClear(std::vector<Platform::Ref<Platform::SceneObject>>& list)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
    {
        if (Platform::SceneObject* object = it->Get(); object != nullptr && !object->IsPendingDestroy())
        {
            Platform::Destroy(object);
        }
    }
    list.clear();
}

}
