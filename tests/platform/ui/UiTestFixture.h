#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "support/TestApp.h"

namespace Platform::Testing {

// A fresh application per case with a 1080 x 1920 screen, and helpers that build UI the way a
// template builder would.
class UiTest : public ::testing::Test {
protected:
    static constexpr float SCREEN_WIDTH = 1080.0f;
    static constexpr float SCREEN_HEIGHT = 1920.0f;

    UiTest() { SetScreen(1080, 1920); }

    Application& App() { return m_app.App(); }
    void Step(int frames = 1) { m_app.Step(frames); }
    EventSystem& Events() { return App().Service<EventSystem>(); }
    const std::vector<std::string>& Errors() const { return m_app.Errors(); }

    void SetScreen(int32_t width, int32_t height) { App().Service<Screen>().SetNativeResolution({width, height, 60}); }

    static Canvas* MakeCanvas(const std::string& name, int32_t sortingOrder = 0)
    {
        SceneObject* object = SceneObject::Create(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element with its pivot at `centre` (canvas units from the parent's centre) and that size.
    template<class T = Image>
    static T* MakeElement(const std::string& name, SceneObject& parent, glm::vec2 centre, glm::vec2 size)
    {
        SceneObject* object = SceneObject::Create(name, &parent);
        T* component = object->AddComponent<T>();
        RectangleTransform& rect = RectangleTransform::Ensure(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return component;
    }

    // The screen point (pixels) at the centre of a 1080 x 1920 screen-space canvas at scale 1.
    static glm::vec2 ScreenPoint(glm::vec2 canvasPoint)
    {
        return canvasPoint + glm::vec2(SCREEN_WIDTH, SCREEN_HEIGHT) * 0.5f;
    }

    SceneObject* FrontAt(glm::vec2 screenPoint)
    {
        const std::optional<UiRaycastHit> hit = Events().Raycast(screenPoint);
        return hit ? hit->object : nullptr;
    }

    TestSupport::TestApp m_app;
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}
