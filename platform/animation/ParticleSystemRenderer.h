#pragma once

#include "platform/render/Renderer.h"

namespace Platform {

// Draws the particles of the `ParticleSystem` on the same object with its materials; it has
// something to draw only while that system has particles alive. Main thread only.
class ParticleSystemRenderer : public Renderer {
public:
    bool HasGeometry() const override;
};

}
