/*
 * Tests a Material's named parameters, and how MeshRenderers share one material until a renderer
 * asks for its own. The renderer tests start with two renderers on the same material, so a change
 * made through one can be looked for in the other.
 */
#include "platform/render/Material.h"

#include <memory>

#include "RenderTestFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace Platform {
namespace {

TEST(Material, ParametersByNameWithDefaultsForUnsetOnes)
{
    Material material("Terrain");
    EXPECT_EQ(material.ShaderName(), "Terrain");
    EXPECT_EQ(material.MainColour(), Colours::WHITE);
    EXPECT_FLOAT_EQ(material.GetFloat("glossiness"), 0.0f);
    EXPECT_EQ(material.GetColour("tint"), Colours::CLEAR);
    EXPECT_EQ(material.GetTexture("detail"), nullptr);
    // The reads above must not have created the parameter they asked for.
    EXPECT_FALSE(material.HasParameter("glossiness"));

    auto texture = std::make_shared<Texture>("Mud", 256, 256);
    material.SetFloat("glossiness", 0.25f);
    material.SetColour("tint", {1.0f, 0.5f, 0.0f, 1.0f});
    material.SetMainTexture(texture);
    EXPECT_FLOAT_EQ(material.GetFloat("glossiness"), 0.25f);
    EXPECT_EQ(material.GetColour("tint"), Colour(1.0f, 0.5f, 0.0f, 1.0f));
    // The main texture is an ordinary parameter under a fixed name, so both ways of reaching it
    // must agree.
    EXPECT_EQ(material.GetTexture(Material::MAIN_TEXTURE), texture);
    EXPECT_TRUE(material.HasParameter("glossiness"));
    EXPECT_TRUE(material.HasParameter(Material::MAIN_TEXTURE));
}

class RendererMaterialTest : public Testing::RenderTest {
protected:
    // The shared material comes from its member initialiser, which runs before this body uses it.
    RendererMaterialTest()
    {
        m_shared->SetMainColour({0.2f, 0.2f, 0.2f, 1.0f});
        m_first = Make("First")->AddComponent<MeshRenderer>();
        m_second = Make("Second")->AddComponent<MeshRenderer>();
        m_first->SetSharedMaterial(m_shared);
        m_second->SetSharedMaterial(m_shared);
    }

    // The shader name comes first, then the material's own name.
    std::shared_ptr<Material> m_shared = std::make_shared<Material>("Truck", "Paint");
    MeshRenderer* m_first = nullptr;
    MeshRenderer* m_second = nullptr;
};

TEST_F(RendererMaterialTest, SharedMaterialChangesReachEveryUser)
{
    m_first->GetSharedMaterial()->SetMainColour(Colours::BLACK);
    EXPECT_EQ(m_second->GetSharedMaterial()->MainColour(), Colours::BLACK);
}

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnceAndKept)
{
    // Holding the copy here keeps it alive after the renderer lets it go. A later copy therefore
    // cannot land on the same address and spoil the last comparison.
    const std::shared_ptr<Material> own = m_first->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, m_shared);
    EXPECT_EQ(own->Name(), "Paint (Instance)");
    EXPECT_EQ(own->MainColour(), m_shared->MainColour());
    EXPECT_EQ(m_first->GetMaterial(), own);
    // The copy has taken over the renderer's slot, so the shared getter returns it as well.
    EXPECT_EQ(m_first->GetSharedMaterial(), own);

    own->SetMainColour({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_EQ(m_second->GetSharedMaterial()->MainColour(), Colour(0.2f, 0.2f, 0.2f, 1.0f));

    // Setting the shared material again gives up the copy; the next own material is a fresh one.
    m_first->SetSharedMaterial(m_shared);
    EXPECT_EQ(m_first->GetSharedMaterial(), m_shared);
    EXPECT_NE(m_first->GetMaterial(), own);
}

TEST_F(RendererMaterialTest, EmptySlotsGiveNoOwnMaterial)
{
    MeshRenderer* bare = Make("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->GetMaterial(), nullptr);
    EXPECT_EQ(bare->GetSharedMaterial(), nullptr);
    bare->SetSharedMaterials({nullptr, m_shared});
    // Copies are made slot by slot. An empty slot stays null rather than being skipped, so the
    // indices still match.
    const std::vector<std::shared_ptr<Material>> own = bare->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0], nullptr);
    EXPECT_NE(own[1], m_shared);
    EXPECT_EQ(own[1]->ShaderName(), "Truck");
}

}
}
