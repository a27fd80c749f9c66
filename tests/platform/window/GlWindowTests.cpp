/*
 * Renders small scenes, canvases and text through the GL backend and compares the pixels read back
 * with positions and colours worked out by hand. Other tests measure text layout directly, send a
 * frame through a PNG file and back, or push SDL events into the queue to play keys and clicks. A
 * frame has to be stepped before it is read, and input events have to be pumped before the step
 * whose finger state is checked. Interface positions are offsets from the middle of the screen
 * with y upwards, whereas pixel rows count downwards.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "GlWindowFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/GlText.h"
#include "platform/window/GlWindow.h"
#include "platform/window/PngWriter.h"
#include "support/TestApp.h"

namespace Platform {
namespace {

using namespace WindowTest;

TEST_F(GlWindowTest, AMeshInFrontOfTheCameraIsLitOverTheClearColour)
{
    MakeCamera({0.2f, 0.4f, 0.8f, 1.0f});
    // A light shining straight along the camera's view lights the quad's front fully.
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(1.0f);
    MakeQuad("Quad", {0.0f, 0.0f, 5.0f}, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f});

    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    // The corner lies outside the quad and shows the clear colour: 0.2, 0.4 and 0.8 times 255 are
    // 51, 102 and 204.
    ExpectColour(Pixel(pixels, 5, 5), {51, 102, 204});
    const glm::ivec4 centre = Pixel(pixels, WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    EXPECT_GE(m_backend->LastDrawCalls(), 1);
}

TEST_F(GlWindowTest, TheInterfaceDrawsOverTheSceneInSortingOrderWithMasksAndGroupAlpha)
{
    MakeCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto makeCanvas = [](const std::string& name, int32_t order) {
        Canvas* canvas = SceneObject::Create(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    };
    // Places an image by its centre, measured from the centre of its parent; a y of -150 therefore
    // ends up 150 rows below the middle of the screen.
    auto makeImage = [](SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                        const Colour& colour) {
        SceneObject* object = SceneObject::Create(name, &parent);
        Image* image = object->AddComponent<Image>();
        image->SetColour(colour);
        RectangleTransform& rect = RectangleTransform::Ensure(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return image;
    };
    // Made first but sorted above: the green square covers the red one where they overlap.
    Canvas* top = makeCanvas("Top", 5);
    Canvas* bottom = makeCanvas("Bottom", 0);
    makeImage(bottom->Owner(), "Red", {0.0f, 0.0f}, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    makeImage(top->Owner(), "Green", {40.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // A mask clips its child to the mask's own rectangle.
    Image* mask = makeImage(bottom->Owner(), "Mask", {0.0f, -150.0f}, {40.0f, 40.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    // The mask's own image has zero alpha, so the clipping has to come from its rectangle and not
    // from what it draws.
    mask->Owner().AddComponent<RectMask>();
    makeImage(mask->Owner(), "Clipped", {0.0f, 0.0f}, {200.0f, 200.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Half the group's alpha over black gives half the colour.
    Image* faded = makeImage(bottom->Owner(), "Faded", {0.0f, 150.0f}, {60.0f, 60.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    faded->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    const int32_t cx = WIDTH / 2;
    const int32_t cy = HEIGHT / 2;
    // Red covers -50 to 50 around the middle and green -10 to 90, so 30 to the left is red alone
    // and 10 to the right is where they overlap.
    ExpectColour(Pixel(pixels, cx - 30, cy), {255, 0, 0});
    ExpectColour(Pixel(pixels, cx + 10, cy), {0, 255, 0});
    // The mask reaches 20 to each side and its child 100. The middle is inside both, while 40 to
    // the right is inside the child only and must stay black.
    ExpectColour(Pixel(pixels, cx, cy + 150), {255, 255, 255});
    ExpectColour(Pixel(pixels, cx + 40, cy + 150), {0, 0, 0});
    // Half of 255 is 127.5, so the expected blue is 128, with a wider tolerance for the blending.
    ExpectColour(Pixel(pixels, cx, cy - 150), {0, 0, 128}, 16);
}

// White text centred in a rectangle of `size` in the middle of a screen-space canvas.
void MakeCentredLabel(const char* text, int32_t fontSize, glm::vec2 size)
{
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    // The label is made a child of the canvas, the same way the images above are placed under
    // theirs.
    SceneObject* object = SceneObject::Create("Label", &canvas->Owner());
    TextLabel* label = object->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(UiAlignment::MiddleCenter);
    label->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    RectangleTransform::Ensure(*object).SetSizeDelta(size);
}

TEST_F(GlWindowTest, TextLabelsDrawGlyphsInsideTheirRectangle)
{
    MakeCamera({0.0f, 0.0f, 0.0f, 1.0f});
    MakeCentredLabel("HELLO", 48, {300.0f, 80.0f});

    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    int lit = 0;
    int litOutside = 0;
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x) {
            // White on black needs only one channel, and the threshold leaves out the faint edges
            // of the glyphs.
            const bool bright = Pixel(pixels, x, y).r > 128;
            // Half of the label's 300 by 80 rectangle to each side of the middle.
            const bool inside = std::abs(x - WIDTH / 2) <= 150 && std::abs(y - HEIGHT / 2) <= 40;
            lit += bright && inside ? 1 : 0;
            litOutside += bright && !inside ? 1 : 0;
        }
    }
    // Asks for a good number of lit pixels, so that a few stray specks do not pass for text.
    EXPECT_GT(lit, 400);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(GlWindowTest, WrappedTextKeepsWordsWholeAndSplitsOnlyAWordWiderThanALine)
{
    GlText text;
    // The layout depends on real glyph widths, so the test is skipped where this font is not
    // installed.
    if (!text.Open({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})) {
        GTEST_SKIP() << "no font";
    }
    constexpr int32_t SIZE = 32;
    // Just too narrow for "You reached": the old wrap left "reac" on the first line.
    const float width = text.LayOut("You reac", SIZE, 0.0f).size.x + 1.0f;
    const GlText::Layout layout = text.LayOut("You reached the top", SIZE, width);
    // One quad per letter: "You" 0-2, "reached" 3-9, "the" 10-12, "top" 13-15.
    ASSERT_EQ(layout.quads.size(), 16u);
    // Maps a letter's index to the line it was put on; spaces take up no quad, so they do not
    // shift the numbering.
    const auto lineOf = [&](std::size_t quad) { return layout.quads[quad].line; };
    // Quad 2 is the last letter of "You", which has to stay on the first line while the whole next
    // word moves down.
    EXPECT_EQ(lineOf(2), 0);
    for (std::size_t i = 3; i <= 9; ++i) {
        EXPECT_EQ(lineOf(i), 1) << "letter " << i;
    }
    // Lines count from 0, so the last letter's line plus one is the number of lines.
    ASSERT_EQ(layout.lineWidths.size(), static_cast<std::size_t>(lineOf(15) + 1));
    for (const float line : layout.lineWidths) {
        EXPECT_LE(line, width);
    }
    // The size of the whole layout is that of its widest line.
    EXPECT_FLOAT_EQ(layout.size.x, *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end()));
    // A line is measured without the space that ends it, and the next starts at the left edge.
    EXPECT_FLOAT_EQ(layout.lineWidths[0], text.LayOut("You", SIZE, 0.0f).size.x);
    // The "r" that opens the second line must start left of where the "Y" ends. The left edges are
    // not compared for equality because different letters leave different gaps before their ink.
    EXPECT_LT(layout.quads[3].min.x, layout.quads[0].max.x);

    // A single word wider than the line is split, and no line is wider than the width.
    const GlText::Layout word = text.LayOut("Unbreakable", SIZE, width * 0.5f);
    // There is no space to break at, so more than one line proves that the word itself was split.
    EXPECT_GE(word.lineWidths.size(), 2u);
    for (const float line : word.lineWidths) {
        EXPECT_LE(line, width * 0.5f);
    }
}

TEST_F(GlWindowTest, EachLineOfCentredTextIsCentredOnItsOwn)
{
    MakeCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // A short line over a long one.
    MakeCentredLabel("I\nWWWWWW", 32, {300.0f, 120.0f});

    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    // Starting from an inverted range lets the first lit pixel set both ends; if nothing is lit,
    // top stays 480 and bottom -1, and the assertion below fails.
    int32_t top = HEIGHT;
    int32_t bottom = -1;
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x) {
            if (Pixel(pixels, x, y).r > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_LT(top, bottom);
    // The middle of the lit columns of each half of the text, the short line above.
    const auto middle = [&](int32_t from, int32_t to) {
        // The same inverted start, this time for columns, over the rows from `from` up to but not
        // including `to`.
        int32_t left = WIDTH;
        int32_t right = -1;
        for (int32_t y = from; y < to; ++y) {
            for (int32_t x = 0; x < WIDTH; ++x) {
                if (Pixel(pixels, x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // The midpoint of the outermost lit columns: 150 and 169 give 159.5.
        return 0.5f * static_cast<float>(left + right);
    };
    // Both lines are capitals of the same height, so halfway between the outermost lit rows falls
    // into the gap between them. Letters reaching below the baseline would shift this point.
    const int32_t split = (top + bottom) / 2;
    // The "I" is far narrower than the line below. If the block were centred as a whole with its
    // lines starting at the left, the "I" would lie far from column 160.
    EXPECT_NEAR(middle(top, split), WIDTH / 2.0f, 4.0f) << "short line";
    // The end is exclusive, so one is added to take in the last lit row.
    EXPECT_NEAR(middle(split, bottom + 1), WIDTH / 2.0f, 4.0f) << "long line";
}

TEST_F(GlWindowTest, AFrameIsWrittenAsAPngThatDecodesToTheSamePixels)
{
    MakeCamera({0.0f, 0.5f, 0.25f, 1.0f});
    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    const std::filesystem::path file = m_app.Root() / "frame.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, WIDTH, HEIGHT, pixels, error)) << error;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts at 1 by 1, so the width checked below must come from the decoded file.
    Texture2D decoded("frame", 1, 1);
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.Width(), WIDTH);
    // PNG is lossless, so the bytes must match exactly, without a tolerance.
    EXPECT_EQ(decoded.Pixels(), pixels);
    // The buffer holds 320 * 480 * 4 = 614400 bytes, but one more row would need 615680, so the
    // writer has to refuse.
    EXPECT_FALSE(WritePng(file, WIDTH, HEIGHT + 1, pixels, error));
}

TEST_F(GlWindowTest, SpaceAndTheArrowsPlayFingerZeroFromTheThrottlePoint)
{
    InputService& input = m_app->Service<InputService>();
    const glm::vec2 throttle(100.0f, 200.0f);
    m_window->SetThrottlePoint(throttle);
    // Only puts the event into SDL's queue; nothing reacts to it until frame() pumps the window.
    auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    };
    // Pumps before stepping, so that the application's step sees the new events, and returns a
    // copy of the finger's state that later frames do not change.
    auto frame = [&] {
        m_window->PumpEvents(m_app.App(), input);
        m_app.Step();
        return input.Finger(0);
    };
    // The finger goes down where the throttle is, then drags right while the arrow is held, back
    // when it is let go, and lifts once no key holds it.
    key(SDLK_SPACE, true);
    InputService::FingerState finger = frame();
    EXPECT_TRUE(finger.wentDown);
    EXPECT_EQ(finger.position, throttle);
    key(SDLK_RIGHT, true);
    // The state after this first frame is ignored; the drag is judged one frame later.
    frame();
    finger = frame();
    EXPECT_TRUE(finger.held);
    EXPECT_GT(finger.position.x, throttle.x + 50.0f);
    EXPECT_EQ(finger.position.y, throttle.y);
    // The press position stays where the finger went down, however far it is dragged.
    EXPECT_EQ(finger.pressPosition, throttle);
    key(SDLK_RIGHT, false);
    // Space is still down, so letting go of the arrow brings the finger back without lifting it.
    finger = frame();
    EXPECT_TRUE(finger.held);
    EXPECT_EQ(finger.position, throttle);
    key(SDLK_SPACE, false);
    finger = frame();
    EXPECT_TRUE(finger.wentUp);
    EXPECT_FALSE(finger.held);
    // Without a throttle point the keys do nothing.
    m_window->SetThrottlePoint(std::nullopt);
    key(SDLK_SPACE, true);
    EXPECT_FALSE(frame().held);
    // SDL's queue is shared by the whole process, so the release is pushed and pumped here as
    // well, leaving no key held and no event waiting for a later test.
    key(SDLK_SPACE, false);
    frame();
}

TEST_F(GlWindowTest, AScaledDownResolutionIsDrawnSmallerStretchedOverTheWindowAndMapsTheMouseToIt)
{
    MakeCamera({0.0f, 0.0f, 0.0f, 1.0f});
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    SceneObject* object = SceneObject::Create("Square", &canvas->Owner());
    object->AddComponent<Image>()->SetColour({1.0f, 1.0f, 0.0f, 1.0f});
    RectangleTransform::Ensure(*object).SetSizeDelta({40.0f, 40.0f});
    // Half the window's resolution, as a low quality level sets it.
    m_app->Service<Screen>().SetResolution(WIDTH / 2, HEIGHT / 2, FullScreenMode::ExclusiveFullScreen, 60);

    m_app.Step();
    // The backend draws at the scaled size of 160 by 240, not at the window's size.
    EXPECT_EQ(m_backend->FrameSize(), glm::ivec2(WIDTH / 2, HEIGHT / 2));
    const std::vector<uint8_t> frame = m_backend->ReadScreen();
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(WIDTH / 2) * (HEIGHT / 2) * 4);
    // Rows are only 160 pixels wide here, so Pixel with its stride of WIDTH does not fit. The
    // centre starts at (120 * 160 + 80) * 4 = 77120.
    const std::size_t centre = ((HEIGHT / 4) * (WIDTH / 2) + WIDTH / 4) * 4;
    EXPECT_NEAR(frame[centre], 255, 12);
    // Blue is the third byte of a pixel, and yellow has none of it.
    EXPECT_NEAR(frame[centre + 2], 0, 12);
    // The window shows the frame stretched: the 40-pixel square covers 80 of the window's pixels.
    glm::ivec2 shown{0};
    // Reads what the window shows instead of the backend's frame, and fills in the size of what
    // was read.
    const std::vector<uint8_t> window = m_window->ReadPixels(shown);
    ASSERT_EQ(shown, glm::ivec2(WIDTH, HEIGHT));
    auto windowPixel = [&](int32_t x, int32_t y) {
        const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 4;
        return glm::ivec4(window[at], window[at + 1], window[at + 2], window[at + 3]);
    };
    // The square reaches 20 frame pixels from the middle, which makes 40 in the window: 35 is
    // still inside and 45 is outside. The tolerance is wider because stretching can soften the
    // edges.
    ExpectColour(windowPixel(WIDTH / 2 + 35, HEIGHT / 2), {255, 255, 0}, 24);
    ExpectColour(windowPixel(WIDTH / 2 + 45, HEIGHT / 2), {0, 0, 0}, 24);

    // A click at the window's centre lands at the centre of the scaled screen.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    // Mouse events carry window pixels, so (160, 240) has to arrive as (80, 120) on the halved
    // screen.
    event.button.x = WIDTH / 2;
    event.button.y = HEIGHT / 2;
    SDL_PushEvent(&event);
    InputService& input = m_app->Service<InputService>();
    m_window->PumpEvents(m_app.App(), input);
    m_app.Step();
    EXPECT_TRUE(input.Finger(0).held);
    EXPECT_EQ(input.Finger(0).position, glm::vec2(WIDTH / 4, HEIGHT / 4));
}

}
}

namespace Platform {
namespace {

using namespace WindowTest;

TEST_F(GlWindowTest, FadedMaterialsBlendAndFullyFadedOnesAreNotDrawn)
{
    MakeCamera({0.0f, 0.0f, 0.0f, 1.0f});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(1.0f);
    MeshRenderer* left = MakeQuad("Left", {-1.2f, 0.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f});
    MeshRenderer* right = MakeQuad("Right", {1.2f, 0.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f});
    // The value works as an opacity: 0 hides the quad and 0.5 lets half of the background through.
    // MakeQuad gives each quad its own material, so the two settings do not affect each other.
    left->GetSharedMaterial()->SetFloat(Material::TRANSPARENCY, 0.0f);
    right->GetSharedMaterial()->SetFloat(Material::TRANSPARENCY, 0.5f);

    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    const glm::vec3 leftCentre = m_app->Service<RenderService>().MainCamera()->WorldToScreenPoint({-1.2f, 0.0f, 5.0f});
    const glm::vec3 rightCentre = m_app->Service<RenderService>().MainCamera()->WorldToScreenPoint({1.2f, 0.0f, 5.0f});
    const auto at = [&](const glm::vec3& point) {
        // Turns a screen point, counted from the bottom, into a row counted from the top.
        return Pixel(pixels, static_cast<int32_t>(point.x), HEIGHT - 1 - static_cast<int32_t>(point.y));
    };
    ExpectColour(at(leftCentre), {0, 0, 0});
    const glm::ivec4 half = at(rightCentre);
    // Half of white over black is about 128. The range leaves room for lighting but excludes both
    // an opaque and an undrawn quad.
    EXPECT_GT(half.r, 90);
    EXPECT_LT(half.r, 170);
}

}
}
