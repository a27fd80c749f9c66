#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Quorvin.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace QVGameplay
{

// Base of scene singletons that hand out the items of a list by a saved index. The index is kept
// under the key the deriving class names (`SetIndexSaveKey` and `SetIndexSaveSubKey`, read once at
// initialisation): in the save buckets through the facade when `UseBuckets`, else in the preference
// store under the key followed by the sub-key.
//
// `Get(index)` over a list of n items: with looping, an index of -1 items back (`m_loopLastX` -1)
// wraps round the whole list; otherwise indices past the end cycle through the last `m_loopLastX`
// items (a value outside [1, n] is taken as the nearest end of that range); without looping,
// `m_clamp` holds indices past the end on the last item. Whatever stays outside the list, and any
// index of an empty list, gives a default-made item. Main thread only.
template<class T, class C>
class Accessor : public QVCore::Utils::MonoSingleton<C>
{
public:
    void SetList(std::vector<T> list) { m_list = std::move(list); }
    void Add(const std::vector<T>& list) { m_list.insert(m_list.end(), list.begin(), list.end()); }
    void Add(const T& item) { m_list.push_back(item); }
    void Remove(const std::vector<T>& list)
    {
        for (const T& item : list)
        {
            Remove(item);
        }
    }
    // Removes the first occurrence.
    void Remove(const T& item)
    {
        if (auto found = std::find(m_list.begin(), m_list.end(), item); found != m_list.end())
        {
            m_list.erase(found);
        }
    }
    const std::vector<T>& GetList() const { return m_list; }
    // A uniformly drawn item from the application's seeded source; a default-made one for an empty
    // list or without an application.
    T GetRandom() const
    {
        Platform::Application* app = Platform::Application::Current();
        if (m_list.empty() || app == nullptr)
        {
            return T();
        }
        std::uniform_int_distribution<std::size_t> draw(0, m_list.size() - 1);
        return m_list[draw(app->Random())];
    }

    std::int32_t GetIndex(std::int32_t defaultValue) const
    {
        if (m_useBuckets)
        {
            return Quorvin::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        }
        Platform::Application* app = Platform::Application::Current();
        return app != nullptr ? app->Service<Platform::PreferenceStore>().GetInt(m_saveKey + m_saveSubKey, defaultValue)
                              : defaultValue;
    }
    void SetIndex(std::int32_t value)
    {
        if (m_useBuckets)
        {
            Quorvin::SetInt(m_saveKey, value, m_saveSubKey);
            return;
        }
        if (Platform::Application* app = Platform::Application::Current())
        {
            app->Service<Platform::PreferenceStore>().SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    void IncrementIndex(std::int32_t increment) { SetIndex(GetIndex(0) + increment); }
    T GetCurrent() const { return Get(GetIndex(0)); }

    T Get(std::int32_t index) const
    {
        const auto count = static_cast<std::int64_t>(m_list.size());
        if (count == 0)
        {
            return T();
        }
        std::int64_t at = index;
        if (m_loop)
        {
            if (m_loopLastX == -1)
            {
                at %= count;
            }
            else if (at > count - 1)
            {
                // The same as stepping back `last` items until inside the list, in one step, so a
                // large index cannot make it loop for long.
                const std::int64_t last = std::clamp<std::int64_t>(m_loopLastX, 1, count);
                at = count - last + (at - (count - last)) % last;
            }
            at = std::clamp<std::int64_t>(at, 0, count - 1);
        }
        else if (m_clamp)
        {
            at = std::min(at, count - 1);
        }
        if (at < 0 || at >= count)
        {
            return T();
        }
        return m_list[static_cast<std::size_t>(at)];
    }

    void SetLooping(bool loop, std::int32_t loopLastX = -1)
    {
        m_loop = loop;
        m_loopLastX = loopLastX;
    }
    void SetClamp(bool clamp) { m_clamp = clamp; }

protected:
    void Init() override
    {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return std::string(); }
    virtual std::string SetIndexSaveSubKey() { return std::string(); }
    virtual bool UseBuckets() { return false; }

    std::vector<T> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    std::int32_t m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;
};

}
