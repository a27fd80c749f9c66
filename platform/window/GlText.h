#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

// Glyphs of one font face rasterised with FreeType into one atlas texture per pixel size, laid out
// on a single line or wrapped at a width, between words where they fit. Unknown characters take
// the face's missing glyph.
class GlText {
public:
    struct Quad {
        glm::vec2 min;  // pixels, origin at the pen's start on the baseline, y up
        glm::vec2 max;
        glm::vec2 uvMin;  // normalised over the atlas
        glm::vec2 uvMax;
        int32_t line = 0;  // from 0 at the top
    };
    struct Layout {
        std::vector<Quad> quads;
        std::vector<float> lineWidths;  // each line's, without the spaces it ends in
        glm::vec2 size{0.0f};           // width of the widest line, height of all lines
        float ascent = 0.0f;            // of the first line, above its baseline
    };

    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Opens the first readable of `fontFiles`; false when none opens.
    bool Open(const std::vector<std::string>& fontFiles);
    // The glyphs of `text` (UTF-8) at `pixelSize`, wrapped at `wrapWidth` pixels when above 0.
    Layout LayOut(std::string_view text, int32_t pixelSize, float wrapWidth);
    // The atlas texture of a size laid out before (0 when none).
    uint32_t Atlas(int32_t pixelSize) const;

private:
    struct Glyph {
        glm::vec2 bearing{0.0f};
        glm::vec2 size{0.0f};
        float advance = 0.0f;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    struct SizeAtlas;

    SizeAtlas& AtlasFor(int32_t pixelSize);
    const Glyph& GlyphOf(SizeAtlas& atlas, char32_t code);

    struct Face;
    std::unique_ptr<Face> m_face;
    std::map<int32_t, std::unique_ptr<SizeAtlas>> m_atlases;
};

}
