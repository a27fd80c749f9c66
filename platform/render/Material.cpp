/*
 * Stores floats, colours and textures in three separate maps, so one name may hold a value of each
 * kind at once. The getters look up without inserting, so reading an unset name does not make
 * HasParameter true.
 */
#include "platform/render/Material.h"

namespace Platform {

Material::Material(std::string shaderName, std::string name)
    : m_name(std::move(name)), m_shaderName(std::move(shaderName))
{
    // Without this entry the main colour would read as transparent black. It also makes
    // HasParameter true for that name from construction.
    m_colours[MAIN_COLOUR] = Colours::WHITE;
}

float Material::GetFloat(const std::string& parameter) const
{
    const auto found = m_floats.find(parameter);
    return found == m_floats.end() ? 0.0f : found->second;
}

Colour Material::GetColour(const std::string& parameter) const
{
    const auto found = m_colours.find(parameter);
    return found == m_colours.end() ? Colours::CLEAR : found->second;
}

void Material::SetTexture(const std::string& parameter, std::shared_ptr<Texture> texture)
{
    m_textures[parameter] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& parameter) const
{
    const auto found = m_textures.find(parameter);
    return found == m_textures.end() ? nullptr : found->second;
}

bool Material::HasParameter(const std::string& parameter) const
{
    return m_floats.contains(parameter) || m_colours.contains(parameter) || m_textures.contains(parameter);
}

}
