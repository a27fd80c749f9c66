#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace Platform {

// Surface appearance: a shader name plus float, colour and texture parameters by name. Held by
// std::shared_ptr; renderers that share one material all change when it changes (see
// Renderer::GetMaterial for a renderer's own copy). Copying copies every parameter; textures are
// shared, not duplicated. A parameter that was never set reads as 0, transparent black or null.
// Main thread only.
class Material {
public:
    static constexpr const char* DEFAULT_SHADER = "Default";
    // The parameters that the main colour and main texture accessors read and write.
    static constexpr const char* MAIN_COLOUR = "mainColour";
    static constexpr const char* MAIN_TEXTURE = "mainTexture";
    // A translucent shader's fade, 0 (gone) to 1, applied over the main colour's alpha.
    static constexpr const char* TRANSPARENCY = "_Transparency";

    explicit Material(std::string shaderName = DEFAULT_SHADER, std::string name = "Material");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& ShaderName() const { return m_shaderName; }
    void SetShaderName(std::string shaderName) { m_shaderName = std::move(shaderName); }

    void SetFloat(const std::string& parameter, float value) { m_floats[parameter] = value; }
    float GetFloat(const std::string& parameter) const;
    void SetColour(const std::string& parameter, const Colour& value) { m_colours[parameter] = value; }
    Colour GetColour(const std::string& parameter) const;
    void SetTexture(const std::string& parameter, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& parameter) const;
    // Any kind of parameter by that name has been set.
    bool HasParameter(const std::string& parameter) const;

    // The main colour starts white.
    Colour MainColour() const { return GetColour(MAIN_COLOUR); }
    void SetMainColour(const Colour& value) { SetColour(MAIN_COLOUR, value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }

    // Sorted by name, so that walking them is deterministic.
    const std::map<std::string, float>& FloatParameters() const { return m_floats; }
    const std::map<std::string, Colour>& ColourParameters() const { return m_colours; }
    const std::map<std::string, std::shared_ptr<Texture>>& TextureParameters() const { return m_textures; }

private:
    std::string m_name;
    std::string m_shaderName;
    std::map<std::string, float> m_floats;
    std::map<std::string, Colour> m_colours;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};

}
