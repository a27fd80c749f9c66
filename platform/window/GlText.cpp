/*
 * Turns UTF-8 text into positioned quads that sample glyph images rasterised by FreeType into
 * OpenGL textures. Open must succeed first, or LayOut returns an empty layout. LayOut then decodes
 * the text, fetches glyphs through a cache with one atlas per pixel size, breaks lines and places
 * the quads. Atlas hands out the matching texture afterwards. One font face is shared by all
 * sizes, so its current size is state that has to be set before glyphs are rasterised.
 */
#include "platform/window/GlText.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/window/TextWrap.h"

namespace Platform {

namespace {

// Texels along each side of a square atlas; at one byte per texel, each pixel size in use takes 1
// MiB.
constexpr int32_t ATLAS_SIDE = 1024;

// Decodes one UTF-8 sequence; a broken one reads as U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits tell how many bytes follow; a stray continuation byte such as 0x80
    // matches no pattern and gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask drops the length bits: C3 A9 has one extra byte, so 0xC3 & 0x1F is 3, and (3 << 6)
    // | 0x29 gives U+00E9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += extra + 1;
    return code;
}

}

struct GlText::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face()
    {
        // The face goes first, because closing the library also destroys the faces it still holds.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// Glyphs are packed left to right in rows. The pen is the top-left texel of the next glyph, and
// rowHeight is the tallest glyph in the current row.
struct GlText::SizeAtlas {
    uint32_t texture = 0;
    glm::ivec2 pen{1, 1};
    int32_t rowHeight = 0;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs;

    ~SizeAtlas()
    {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
};

GlText::GlText() = default;
GlText::~GlText()
{
    // Deletes the atlas textures, so the GL context must still be current here.
    m_atlases.clear();
}

// Takes the first file that opens and ignores the rest; if none does, the local Face releases the
// library on return.
bool GlText::Open(const std::vector<std::string>& fontFiles)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        return false;
    }
    for (const std::string& file : fontFiles) {
        if (FT_New_Face(face->library, file.c_str(), 0, &face->face) == 0) {
            m_face = std::move(face);
            return true;
        }
    }
    return false;
}

// Needs an open face. Creating an atlas leaves its texture bound and the unpack alignment at 1.
GlText::SizeAtlas& GlText::AtlasFor(int32_t pixelSize)
{
    auto found = m_atlases.find(pixelSize);
    if (found != m_atlases.end()) {
        return *found->second;
    }
    auto atlas = std::make_unique<SizeAtlas>();
    glGenTextures(1, &atlas->texture);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    // Zeroed so that linear filtering at a glyph's edge blends with empty texels.
    std::vector<uint8_t> clear(static_cast<std::size_t>(ATLAS_SIDE) * ATLAS_SIDE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIDE, ATLAS_SIDE, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    // FreeType gives these metrics in 1/64 pixel, so a height of 1216 means 19 pixels.
    atlas->lineHeight = static_cast<float>(metrics.height) / 64.0f;
    atlas->ascent = static_cast<float>(metrics.ascender) / 64.0f;
    return *m_atlases.emplace(pixelSize, std::move(atlas)).first->second;
}

// The face must already be set to this atlas's pixel size. Failed and blank glyphs are cached too,
// so each code is tried once per atlas.
const GlText::Glyph& GlText::GlyphOf(SizeAtlas& atlas, char32_t code)
{
    auto found = atlas.glyphs.find(code);
    if (found != atlas.glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    if (FT_Load_Char(m_face->face, code, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = m_face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        const auto width = static_cast<int32_t>(bitmap.width);
        const auto rows = static_cast<int32_t>(bitmap.rows);
        // One texel is kept free after each glyph: at pen x 1000 a width of 23 still fits, while
        // 24 starts a new row.
        if (atlas.pen.x + width + 1 > ATLAS_SIDE) {
            atlas.pen = {1, atlas.pen.y + atlas.rowHeight + 1};
            atlas.rowHeight = 0;
        }
        // A full atlas draws the rest of the glyphs as blanks rather than over earlier ones.
        if (width > 0 && rows > 0 && atlas.pen.y + rows + 1 <= ATLAS_SIDE) {
            std::vector<uint8_t> packed(static_cast<std::size_t>(width) * rows);
            for (int32_t row = 0; row < rows; ++row) {
                // Bitmap rows may be padded to the pitch, so they are copied into tight rows for
                // the upload.
                std::copy_n(bitmap.buffer + row * bitmap.pitch, width, packed.begin() + row * width);
            }
            glBindTexture(GL_TEXTURE_2D, atlas.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, atlas.pen.x, atlas.pen.y, width, rows, GL_RED, GL_UNSIGNED_BYTE,
                            packed.data());
            const float side = static_cast<float>(ATLAS_SIDE);
            glyph.uvMin = glm::vec2(atlas.pen) / side;
            glyph.uvMax = glm::vec2(atlas.pen + glm::ivec2(width, rows)) / side;
            atlas.pen.x += width + 1;
            atlas.rowHeight = std::max(atlas.rowHeight, rows);
        } else {
            // Zero size makes LayOut skip the quad, while the advance still moves the pen, as for
            // a space.
            glyph.size = glm::vec2(0.0f);
        }
    }
    return atlas.glyphs.emplace(code, glyph).first->second;
}

// Positions are in pixels with y up: the first baseline is at 0 and later ones lie below it.
GlText::Layout GlText::LayOut(std::string_view text, int32_t pixelSize, float wrapWidth)
{
    Layout layout;
    if (m_face == nullptr || pixelSize <= 0) {
        return layout;
    }
    SizeAtlas& atlas = AtlasFor(pixelSize);
    // Set again because AtlasFor returns early for a known size, while the face may still be at
    // the size of another call.
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize));
    layout.ascent = atlas.ascent;
    std::u32string codes;
    codes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        codes.push_back(NextCodePoint(text, at));
    }
    // The map keeps its elements in place as it grows, so the glyphs are looked up once.
    std::vector<const Glyph*> glyphs;
    std::vector<float> advances;
    glyphs.reserve(codes.size());
    advances.reserve(codes.size());
    for (const char32_t code : codes) {
        // A line break keeps a null entry with no advance, so glyphs and advances stay
        // index-aligned with the codes.
        const Glyph* glyph = code == U'\n' ? nullptr : &GlyphOf(atlas, code);
        glyphs.push_back(glyph);
        advances.push_back(glyph != nullptr ? glyph->advance : 0.0f);
    }
    const std::vector<std::size_t> starts = WrapLineStarts(codes, advances, wrapWidth);
    for (std::size_t line = 0; line < starts.size(); ++line) {
        const std::size_t begin = starts[line];
        const std::size_t end = line + 1 < starts.size() ? starts[line + 1] : codes.size();
        const float baseline = -static_cast<float>(line) * atlas.lineHeight;
        float pen = 0.0f;
        for (std::size_t i = begin; i < end; ++i) {
            const Glyph* glyph = glyphs[i];
            if (glyph == nullptr) {
                continue;
            }
            if (glyph->size.x > 0.0f) {
                Quad quad;
                // The vertical bearing runs from the baseline up to the glyph's top: bearing 10
                // with height 13 puts the bottom at -3, as for a descender.
                quad.min = glm::vec2(pen, baseline) + glm::vec2(glyph->bearing.x, glyph->bearing.y - glyph->size.y);
                quad.max = quad.min + glyph->size;
                // Atlas rows run top-down as rasterised, so v flips.
                quad.uvMin = {glyph->uvMin.x, glyph->uvMax.y};
                quad.uvMax = {glyph->uvMax.x, glyph->uvMin.y};
                // Matches the index in lineWidths, so a line's quads can be paired with its width.
                quad.line = static_cast<int32_t>(line);
                layout.quads.push_back(quad);
            }
            pen += glyph->advance;
        }
        layout.lineWidths.push_back(LineWidth(codes, advances, begin, end));
    }
    // Relies on at least one line start, even for empty text, since the maximum of an empty range
    // cannot be read.
    layout.size = {*std::max_element(layout.lineWidths.begin(), layout.lineWidths.end()),
                   static_cast<float>(starts.size()) * atlas.lineHeight};
    return layout;
}

// Returns 0 until LayOut has run for this size, as looking up here creates nothing.
uint32_t GlText::Atlas(int32_t pixelSize) const
{
    const auto found = m_atlases.find(pixelSize);
    return found != m_atlases.end() ? found->second->texture : 0;
}

}
