#pragma once

#include <string>
#include <utility>

namespace QVGameplay
{

// A reference to a scene by its registered name, as a scene list or a designer sets it. Empty
// when it names no scene.
class SceneReference
{
public:
    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    // A scene of that name is registered with the current application.
    bool Exists() const;

    friend bool operator==(const SceneReference&, const SceneReference&) = default;

private:
    std::string m_name;
};

}
