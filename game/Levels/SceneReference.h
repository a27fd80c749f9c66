#pragma once

#include <string>
#include <utility>

// The name of a scene as a designer picks it for a level asset. Unlike the gameplay library's
// reference it does not ask whether the scene is registered: it only holds the name.
class SceneReference
{
public:
    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    // A name is set (not empty).
    bool Exists() const { return !m_name.empty(); }

    // The asset's serialisation hooks: the name is stored as it is, so there is nothing to do.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    friend bool operator==(const SceneReference&, const SceneReference&) = default;

private:
    std::string m_name;
};
