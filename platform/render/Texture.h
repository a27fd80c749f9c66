#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Platform {

// An image that materials and cameras refer to. Held by std::shared_ptr: every material, camera or
// component that uses it shares it. Sizes in pixels. Main thread only.
class Texture {
public:
    Texture(std::string name, int32_t width, int32_t height);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

protected:
    void SetSize(int32_t width, int32_t height);

private:
    std::string m_name;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}
