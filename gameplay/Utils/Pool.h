#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

// A pool of components of type T, each on its own copy of a template (by resource path). Idle
// elements wait deactivated under the default parent; a fixed-size pool hands out none when all
// are taken, a dynamic one makes another copy. Elements are held by checked handle, so one
// destroyed elsewhere is skipped. Main thread only.
template<class T>
class Pool
{
public:
    // Makes `initialSize` idle copies (none when 0 or below).
    Pool(bool dynamicSize, std::string templatePath, std::int32_t initialSize, Platform::SceneObject* defaultParent)
        : m_dynamicSize(dynamicSize), m_templatePath(std::move(templatePath)), m_defaultParent(defaultParent)
    {
        for (std::int32_t i = 0; i < initialSize; ++i)
        {
            if (T* element = Make())
            {
                m_elements.push_back(element);
            }
        }
    }

    // The next idle element, activated under `newParent` (the default parent when null); null when
    // none is idle and the pool is fixed in size, or the template has no T.
    T* GetElement(Platform::SceneObject* newParent = nullptr, bool worldPositionStays = true)
    {
        T* element = nullptr;
        while (element == nullptr && !m_elements.empty())
        {
            element = m_elements.front().Get();
            m_elements.pop_front();
        }
        if (element == nullptr && m_dynamicSize)
        {
            element = Make();
        }
        if (element == nullptr)
        {
            return nullptr;
        }
        element->Owner().SetParent(newParent != nullptr ? newParent : m_defaultParent.Get(), worldPositionStays);
        element->Owner().SetActive(true);
        return element;
    }

    // Moves the element back under the default parent (keeping its world pose), queues it and
    // deactivates it.
    void ReturnElement(T* element)
    {
        if (element == nullptr)
        {
            return;
        }
        element->Owner().SetParent(m_defaultParent.Get(), true);
        m_elements.push_back(element);
        element->Owner().SetActive(false);
    }

    // Destroys every idle element.
    void Clear()
    {
        for (const Platform::Ref<T>& element : m_elements)
        {
            if (T* live = element.Get())
            {
                Platform::Destroy(&live->Owner());
            }
        }
        m_elements.clear();
    }

    std::size_t IdleCount() const { return m_elements.size(); }

private:
    T* Make()
    {
        Platform::SceneObject* copy = Platform::Resources::Instantiate(m_templatePath, m_defaultParent.Get());
        if (copy == nullptr)
        {
            return nullptr;
        }
        T* element = copy->GetComponent<T>();
        if (element == nullptr)
        {
            Platform::Destroy(copy);
            return nullptr;
        }
        copy->SetActive(false);
        return element;
    }

    bool m_dynamicSize = false;
    std::string m_templatePath;
    Platform::Ref<Platform::SceneObject> m_defaultParent;
    std::deque<Platform::Ref<T>> m_elements;
};

}
