#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Utils/BaseBehaviour.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

namespace Platform
{
class Collider;
class Collider2D;
}

namespace QVGameplay
{

// A cover shown while a level is being built: opaque when created, its label shows the localised
// "LoadingScreen.Loading" before the first frame, and it removes its object when the game calls
// `HandleLevelGenerated` (the game's level-generated event: the library cannot listen to it).
class FakeSplashScreen : public Platform::Component
{
public:
    void SetLoadingText(Platform::TextLabel* label) { m_loadingText = label; }
    void SetCanvasGroup(Platform::CanvasGroup* group);
    void HandleLevelGenerated();

    void OnCreated() override;
    void OnStart() override;

private:
    Platform::Ref<Platform::TextLabel> m_loadingText;
    Platform::Ref<Platform::CanvasGroup> m_canvasGroup;
};

// Removes its own object `m_killTime` seconds (scaled) after it is created, or, without
// `m_onAwake`, after its first frame begins.
class KillMePlease : public Platform::Component
{
public:
    void SetKillTime(float seconds) { m_killTime = seconds; }
    void SetOnAwake(bool onAwake) { m_onAwake = onAwake; }

    void OnCreated() override;
    void OnStart() override;

private:
    void Schedule();
    Platform::Routine DestroyLater();

    bool m_onAwake = true;
    float m_killTime = 0.0f;
    bool m_scheduled = false;
};

// Hides the pointer cursor every frame.
class HideCursor : public Platform::Component
{
public:
    void OnFrame() override;
};

// Relays every 3D trigger entry to its designer-bound callbacks, with the other collider.
class ExecuteOnTrigger : public Platform::Component
{
public:
    using ColliderEvent = std::vector<std::function<void(Platform::Collider&)>>;
    void AddListener(std::function<void(Platform::Collider&)> listener) { m_events.push_back(std::move(listener)); }
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    ColliderEvent m_events;
};

// Relays every 2D trigger entry to its designer-bound callbacks, with the other collider.
class ExecuteOnTrigger2D : public Platform::Component
{
public:
    using Collider2DEvent = std::vector<std::function<void(Platform::Collider2D&)>>;
    void AddListener(std::function<void(Platform::Collider2D&)> listener) { m_events.push_back(std::move(listener)); }
    void OnTriggerEnter2D(Platform::Collider2D& other) override;

private:
    Collider2DEvent m_events;
};

// A colour palette asset; it carries no fields of its own.
struct SimplePaletteScriptable
{
};

// Hands out one palette per level, round the list.
class SimplePaletteManager : public QVCore::Utils::MonoSingleton<SimplePaletteManager>
{
public:
    void SetPalettes(std::vector<std::shared_ptr<const SimplePaletteScriptable>> palettes)
    {
        m_palettes = std::move(palettes);
    }
    // The palette at levelIndex modulo the count (a negative index wraps round from the end);
    // none for an empty list.
    std::shared_ptr<const SimplePaletteScriptable> GetPaletteForLevel(int levelIndex) const;

protected:
    void Init() override {}

private:
    std::vector<std::shared_ptr<const SimplePaletteScriptable>> m_palettes;
};

// Asks the cross-promotion service, before the first frame, to show its ambient promotion inside
// the parent transform (its own when unset), when its rules allow.
class TryShowAmbientAd : public Platform::Component
{
public:
    void SetParent(Platform::Transform* parent) { m_parent = parent != nullptr ? &parent->Owner() : nullptr; }
    void OnStart() override;

private:
    Platform::Ref<Platform::SceneObject> m_parent;
};

// Kept for scenes that still carry them; no fields and no behaviour.
class AndroidAdIcon : public QVCore::Utils::BaseBehaviour
{
};
class MatchBoxCollider : public Platform::Component
{
};

}

namespace QVGameplayDeprecated
{

// A retired course piece: its end point and direction follow the object's rotation.
class Chunk : public Platform::Component
{
public:
    glm::vec3 EndPoint() const;
    glm::vec3 EndPointForward() const;
    void SetEndPoint(const glm::vec3& endPoint) { m_endPoint = endPoint; }
    void HandleCleanChunks();

private:
    glm::vec3 m_endPoint{0.0f};
    glm::vec3 m_endPointForward{0.0f, 0.0f, 1.0f};
    glm::vec3 m_helperLinesOffset{0.0f};
    bool m_drawHelpers = true;
};

class ScenarioManager : public QVCore::Utils::MonoSingleton<ScenarioManager>
{
protected:
    void Init() override {}
};

}
