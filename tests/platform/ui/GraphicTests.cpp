#include <memory>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextLabel.h"

namespace Platform::Testing {
namespace {

class GraphicTest : public UiTest {
protected:
    GraphicTest() { m_canvas = MakeCanvas("Canvas"); }

    static Rect MeshBounds(const Graphic& graphic)
    {
        const std::vector<UiVertex>& vertices = graphic.Mesh().vertices;
        if (vertices.empty()) {
            return {};
        }
        glm::vec2 min = vertices[0].position;
        glm::vec2 max = vertices[0].position;
        for (const UiVertex& vertex : vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return Rect::MinMax(min, max);
    }

    Canvas* m_canvas = nullptr;
};

struct FillCase {
    std::string name;
    FillMethod method;
    int32_t origin;
    float amount;
    Rect expected;  // in the image's own space; an empty rectangle means no mesh
};

TEST_F(GraphicTest, FilledImagesDrawTheFilledPartFromTheirOrigin)
{
    const std::vector<FillCase> cases = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {-100.0f, -50.0f, 50.0f, 100.0f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {50.0f, -50.0f, 50.0f, 100.0f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {-100.0f, -50.0f, 200.0f, 50.0f}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, {-100.0f, 0.0f, 200.0f, 50.0f}},
        {"empty fill draws nothing", FillMethod::Horizontal, 0, 0.0f, {}},
        {"amounts are clamped", FillMethod::Vertical, 0, 3.0f, {-100.0f, -50.0f, 200.0f, 100.0f}},
        {"radial draws the whole rectangle", FillMethod::Radial360, 0, 0.3f, {-100.0f, -50.0f, 200.0f, 100.0f}},
    };
    Image* image = MakeElement("Bar", m_canvas->Owner(), {0.0f, 0.0f}, {200.0f, 100.0f});
    image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Step();
        ExpectRect(MeshBounds(*image), c.expected);
    }
}

TEST_F(GraphicTest, MeshesAreRebuiltOnlyWhenMarkedOrResized)
{
    Image* image = MakeElement("Panel", m_canvas->Owner(), {0.0f, 0.0f}, {200.0f, 100.0f});
    EXPECT_TRUE(image->IsVerticesDirty());
    Step();
    EXPECT_FALSE(image->IsVerticesDirty());
    EXPECT_EQ(image->Mesh().vertices.at(0).colour, Colours::WHITE);

    image->SetColour(Colours::BLACK);
    EXPECT_TRUE(image->IsVerticesDirty());
    EXPECT_EQ(image->Mesh().vertices.at(0).colour, Colours::WHITE);
    Step();
    EXPECT_EQ(image->Mesh().vertices.at(0).colour, Colours::BLACK);

    image->GetRectangleTransform().SetSizeDelta({300.0f, 100.0f});
    Step();
    ExpectRect(MeshBounds(*image), {-150.0f, -50.0f, 300.0f, 100.0f});
}

TEST_F(GraphicTest, NativeSizesComeFromTheSpriteOrTexture)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Coin";
    sprite->rect = Rect{0.0f, 0.0f, 64.0f, 32.0f};
    sprite->pixelsPerUnit = 200.0f;
    Image* image = MakeElement("Coin", m_canvas->Owner(), {0.0f, 0.0f}, {10.0f, 10.0f});
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectangleTransform().GetRect().Size(), glm::vec2(32.0f, 16.0f));

    image->GetRectangleTransform().SetSizeDelta({100.0f, 100.0f});
    image->SetPreserveAspect(true);
    Step();
    ExpectRect(MeshBounds(*image), {-50.0f, -25.0f, 100.0f, 50.0f});

    RawImage* banner = MakeElement<RawImage>("Banner", m_canvas->Owner(), {0.0f, 0.0f}, {10.0f, 10.0f});
    EXPECT_EQ(banner->PreferredSize(), glm::vec2(0.0f));
    banner->SetTexture(std::make_shared<Texture>("Banner", 512, 128));
    banner->SetUvRect({0.0f, 0.0f, 0.5f, 1.0f});
    banner->SetNativeSize();
    EXPECT_EQ(banner->GetRectangleTransform().GetRect().Size(), glm::vec2(256.0f, 128.0f));
    Step();
    EXPECT_EQ(banner->Mesh().vertices.at(2).uv, glm::vec2(0.5f, 1.0f));
}

TEST_F(GraphicTest, LabelsDrawOnlyWhileTheyHaveText)
{
    TextLabel* label = MakeElement<TextLabel>("Speed", m_canvas->Owner(), {0.0f, 0.0f}, {200.0f, 40.0f});
    Step();
    EXPECT_TRUE(label->Mesh().vertices.empty());
    label->SetText("Speed: 12.30");
    Step();
    EXPECT_EQ(label->Mesh().vertices.size(), 4u);
    EXPECT_EQ(label->GetText(), "Speed: 12.30");
    label->SetFontSize(0);
    EXPECT_EQ(label->FontSize(), 1);
}

}
}
