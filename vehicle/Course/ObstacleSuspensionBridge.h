#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class RigidBody;
class SceneObject;
}

class BridgeSlat;

// A suspension bridge: a row of slats hinged to each other, hung between two fixed ramps. It is
// built while a course is put together (the stage builder calls Build); the running game only
// simulates the resulting bodies and joints.
//
// Use from a builder:
//     ObstacleSuspensionBridge::Span span;
//     span.start = nearBankDeckTop;   // world; the truck drives on at start, off at end
//     span.end = farBankDeckTop;
//     span.width = 5.0f;
//     ObstacleSuspensionBridge* bridge = ObstacleSuspensionBridge::Build(&stageRoot, span);
// or add the component, set its fields, and call BuildBridge(). The deck's top runs from the
// object's position forward (+z) for Length(): a ramp m_jointsSpacing long at each end, flush with
// the ends, and between them the slats at a pitch near m_spacing, hung in a shallow curve whose
// middle is m_sagRatio of the slatted length below the ends. The slack keeps the chain of hinges
// out of its stiff straight line, so it gives under the truck and hangs back as it was after it;
// the joints give a little under the deck's own weight too, so the settled middle sits some tenths
// of a metre below the built curve (a builder clearing the land allows for that). The
// ramps are kinematic, so the bridge holds with nothing under it; terrain below may stay. The slat
// and ramp parents are taken to sit at the bridge's own frame. Main thread only.
class ObstacleSuspensionBridge : public Platform::Component
{
public:
    static constexpr float DEGREES_180 = 180.0f;

    struct Span
    {
        glm::vec3 start{0.0f};  // world; deck top at the near end
        glm::vec3 end{0.0f};    // world; deck top at the far end
        float width = 5.0f;     // metres across the span
        // 0: as many as fit the slat pitch of m_spacing between the two ramps.
        std::int32_t slatCount = 0;
    };

    // A new object "SuspensionBridge" under `parent` (the scene's root when null) at span.start,
    // facing span.end, with the bridge built. Null when the span is shorter than its two ramps and
    // one slat.
    static ObstacleSuspensionBridge* Build(Platform::SceneObject* parent, const Span& span);

    // Slat templates (resource paths), used in turn; each should carry a BridgeSlat with its rigid
    // body and be modelled long along its local z, its local left (-x) towards the bridge's start.
    // Empty: plain planks of m_width.
    std::vector<std::string> m_slatTemplates;
    // The physics ramp (a template with a collider; empty: a plain kinematic box) and the model
    // placed on it (empty: none), one at each end, the far one turned DEGREES_180.
    std::string m_physicsRampTemplate;
    std::string m_rampModelTemplate;
    // Parents of the created slats and ramps; children "Slats" and "Ramps" are made when empty.
    Platform::Ref<Platform::SceneObject> m_slatsParent;
    Platform::Ref<Platform::SceneObject> m_rampsParent;
    // Used when m_length is 0: the deck is the two ramps and m_numberOfSlats slats at m_spacing.
    std::int32_t m_numberOfSlats = 5;
    float m_spacing = 1.0f;        // metres between slat centres
    float m_jointsSpacing = 2.0f;  // metres: each ramp's length, so the end hinges sit this far in
    // Metres from end to end along +z; 0: from m_numberOfSlats (above). When set the slat count is
    // whatever fits at m_spacing.
    float m_length = 0.0f;
    // Plain planks and ramps.
    float m_width = 5.0f;          // metres across the span
    float m_slatThickness = 0.2f;  // metres
    float m_slatGap = 0.08f;       // metres left open between neighbouring planks
    float m_slatMass = 80.0f;      // kg per slat
    float m_sagRatio = 0.03f;      // the deck's middle hangs this share of its length below the ends
    float m_swingLimit = 15.0f;    // degrees each hinge may bend either way

    // Builds (or rebuilds, after Clear) the ramps, the slats and their joints.
    void BuildBridge();
    // Destroys every created slat and ramp.
    void Clear();

    float Length() const;
    // Metres along the span between slat centres.
    float SlatPitch() const { return m_slatPitch; }
    // The deck's top hung at `alongSpan` metres from the start, bridge frame (0 on the ramps).
    float DeckHeightAt(float alongSpan) const;
    const std::vector<Platform::Ref<BridgeSlat>>& Slats() const { return m_slats; }
    // The near ramp first.
    const std::vector<Platform::Ref<Platform::RigidBody>>& Ramps() const { return m_ramps; }

private:
    Platform::SceneObject& ParentOrChild(Platform::Ref<Platform::SceneObject>& parent, const char* name);
    Platform::RigidBody* MakeRamp(Platform::SceneObject& parent, float alongSpan, bool far);
    // The slat hung between two hinge points, bridge frame.
    BridgeSlat* MakeSlat(Platform::SceneObject& parent, std::size_t index, glm::vec3 fromHinge, glm::vec3 toHinge);
    void JoinSlats(Platform::RigidBody* nearRamp, Platform::RigidBody* farRamp);

    std::vector<Platform::Ref<BridgeSlat>> m_slats;
    std::vector<float> m_hingeSpacings;  // per slat, metres between its two hinges
    std::vector<Platform::Ref<Platform::RigidBody>> m_ramps;
    float m_slatPitch = 0.0f;
};
