#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace Platform::Testing {

// Writes down what the render service hands a backend, one line per call.
class RecordingRenderBackend final : public RenderBackend {
public:
    void BeginFrame() override { calls.push_back("begin"); }
    void EndFrame() override { calls.push_back("end"); }
    void DrawCamera(Camera& camera, std::span<Renderer* const> renderers) override
    {
        std::string line = "draw " + camera.Owner().Name() + ":";
        for (Renderer* renderer : renderers) {
            line += " " + renderer->Owner().Name();
        }
        calls.push_back(line);
    }
    void CopyToScreen(const RenderTexture&, const Material* material) override
    {
        calls.push_back(material != nullptr ? "copy " + material->Name() : "copy");
    }

    std::vector<std::string> calls;
};

}
