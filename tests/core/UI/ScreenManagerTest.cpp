/*
 * Exercises the stack of full-screen views: pushing, popping and replacing by template path or by
 * model, and the cases where an operation must be refused. The fixture starts an app, registers
 * four countable screen templates and one without a screen, and gives the manager a root canvas,
 * under which the copies are placed. Results are read as a list of names with a star on active
 * screens, together with counts of creations and destructions. Popped and replaced screens are
 * destroyed with the frame, so tests step the app before they check that a screen is gone.
 */
#include "core/UI/ScreenManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace
{

using QVUserInterface::Screen;
using QVUserInterface::ScreenManager;

// A screen that counts how often any screen came alive and was destroyed.
class CountingScreen : public Screen
{
public:
    void OnCreated() override { ++s_created; }
    void OnDestroyed() override { ++s_destroyed; }
    // Static, so the counts survive the screens they count. They also survive from test to test,
    // hence the reset in the fixture.
    static inline int s_created = 0;
    static inline int s_destroyed = 0;
};

// A part of a template that counts its creation, to show that a rejected copy never came alive.
class CreationCounter : public Platform::Component
{
public:
    void OnCreated() override { ++s_created; }
    static inline int s_created = 0;
};

// The last part of the path becomes the name of the copy, so "Screens/A" appears as "A" in the
// stack lists.
constexpr const char* SCREEN_A = "Screens/A";
constexpr const char* SCREEN_B = "Screens/B";
constexpr const char* SCREEN_C = "Screens/C";
constexpr const char* SCREEN_D = "Screens/D";
constexpr const char* NOT_A_SCREEN = "Screens/NotAScreen";

class ScreenManagerTest : public ::testing::Test
{
protected:
    ScreenManagerTest()
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        // Reset before any template is registered, so that a template wrongly coming alive would
        // show in the counts.
        CountingScreen::s_created = 0;
        CountingScreen::s_destroyed = 0;
        CreationCounter::s_created = 0;
        for (const char* path : {SCREEN_A, SCREEN_B, SCREEN_C, SCREEN_D})
        {
            Platform::Resources::RegisterTemplate(path, [](Platform::SceneObject& root) {
                QVCore::UI::UITemplateKit::StretchOverParent(root);
                Screen* screen = root.AddComponent<CountingScreen>();
                QVCore::UI::UITemplateKit::MakeBlocker(root);
                const Platform::Ref<Screen> target(screen);
                // Named after its screen, so the button of B is "BBack" and a test can press the
                // one it means.
                QVCore::UI::UITemplateKit::MakeButton(root, root.Name() + "Back", {0.0f, -700.0f}, {300.0f, 120.0f},
                                                      "Back", [target] {
                                                          if (Screen* live = target.Get())
                                                          {
                                                              live->OnBackPressed();
                                                          }
                                                      });
            });
        }
        // A valid template without a screen component: it can be loaded, but the manager has to
        // reject it.
        Platform::Resources::RegisterTemplate(NOT_A_SCREEN, [](Platform::SceneObject& root) {
            root.AddComponent<CreationCounter>();
        });
        Platform::SceneObject* root = Platform::SceneObject::Create("RootCanvas");
        m_canvas = root->AddComponent<Platform::Canvas>();
        m_manager = ScreenManager::Instance();
        // Needed before the first push, which returns null while there is no root canvas.
        m_manager->SetRootCanvas(m_canvas);
    }

    // The names of the stacked screens, bottom first, and which of them are active.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (Screen* screen : m_manager->GetScreenStack())
        {
            // A star marks an active screen: with B on top of A the list is "A", "B*".
            names.push_back(screen->Owner().Name() + (screen->Owner().IsActiveSelf() ? "*" : ""));
        }
        return names;
    }

    // Templates do not come alive and so are not counted; the difference covers live copies alone.
    int LiveScreens() const { return CountingScreen::s_created - CountingScreen::s_destroyed; }

    TestSupport::TestApp m_app;
    Platform::Canvas* m_canvas = nullptr;
    ScreenManager* m_manager = nullptr;
};

TEST_F(ScreenManagerTest, PushThenPopReturnsToThePreviousScreenAsItWasLeft)
{
    // A plain pointer is enough for the screen that survives, while B is held by a Ref so that its
    // destruction can be seen.
    Screen* a = m_manager->PushScreen(SCREEN_A);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Owner().Parent(), &m_canvas->Owner());
    // A marker added by hand: finding it after the pop proves that A was kept and activated again,
    // not made anew from its template.
    Platform::SceneObject::Create("LeftBehind", &a->Owner());
    const Platform::Ref<Screen> b(m_manager->PushScreen(SCREEN_B));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B*"}));
    EXPECT_EQ(m_manager->GetCurrentScreen(), b.Get());

    EXPECT_EQ(m_manager->PopScreen(), a);
    // The pop takes B off the stack at once, but its object goes away with the frame.
    m_app.Step();
    EXPECT_FALSE(b);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A*"}));
    EXPECT_NE(a->Owner().FindChild("LeftBehind"), nullptr);
    EXPECT_EQ(LiveScreens(), 1);
}

TEST_F(ScreenManagerTest, PushBehindDrawsTheNewScreenBehindThePreviousOne)
{
    Screen* a = m_manager->PushScreen(SCREEN_A);
    // Read before the push, because the insertion moves A: B takes A's old index and A ends up
    // above it. Drawing order changes here, but stack order does not, and B is still the current
    // screen.
    const std::int32_t previousPlace = a->Owner().SiblingIndex();
    Screen* b = m_manager->PushScreen(SCREEN_B, true);
    EXPECT_EQ(m_manager->GetCurrentScreen(), b);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B*"}));
    EXPECT_EQ(b->Owner().SiblingIndex(), previousPlace);
    EXPECT_LT(b->Owner().SiblingIndex(), a->Owner().SiblingIndex());
}

TEST_F(ScreenManagerTest, ReplaceSwapsTheTopScreen)
{
    m_manager->PushScreen(SCREEN_A);
    const Platform::Ref<Screen> b(m_manager->PushScreen(SCREEN_B));
    // B's index has to be read while B is still on the canvas; C is then expected at the same
    // place.
    const std::int32_t place = b->Owner().SiblingIndex();
    Screen* c = m_manager->ReplaceScreen(SCREEN_C, true);
    EXPECT_EQ(c->Owner().SiblingIndex(), place);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C*"}));
    m_app.Step();
    EXPECT_FALSE(b);
    // Three screens were created and one destroyed, which leaves A and C.
    EXPECT_EQ(LiveScreens(), 2);
}

TEST_F(ScreenManagerTest, ReplaceAtALevelPopsDownToIt)
{
    struct Case
    {
        std::int32_t level;
        std::vector<std::string> expected;
    };
    // The level is the number of screens kept below the new one: with A, B and C stacked, level 1
    // keeps A and puts D on it. A level above the stack, such as 5, pops nothing and D goes on
    // top; a negative one acts like 0.
    for (const Case& testCase : {Case{0, {"D*"}}, Case{1, {"A", "D*"}}, Case{2, {"A", "B", "D*"}},
                                 Case{5, {"A", "B", "C", "D*"}}, Case{-1, {"D*"}}})
    {
        // Each case gets an app, a manager and a canvas of its own, hiding nothing of the
        // fixture's state. The templates are registered again for it, here with plain screens
        // because no counts are needed.
        TestSupport::TestApp app;
        ScreenManager* manager = ScreenManager::Instance();
        Platform::SceneObject* root = Platform::SceneObject::Create("RootCanvas");
        manager->SetRootCanvas(root->AddComponent<Platform::Canvas>());
        Platform::Resources::RegisterTemplate(SCREEN_A, [](Platform::SceneObject& r) { r.AddComponent<Screen>(); });
        Platform::Resources::RegisterTemplate(SCREEN_B, [](Platform::SceneObject& r) { r.AddComponent<Screen>(); });
        Platform::Resources::RegisterTemplate(SCREEN_C, [](Platform::SceneObject& r) { r.AddComponent<Screen>(); });
        Platform::Resources::RegisterTemplate(SCREEN_D, [](Platform::SceneObject& r) { r.AddComponent<Screen>(); });
        for (const char* path : {SCREEN_A, SCREEN_B, SCREEN_C})
        {
            manager->PushScreen(path);
        }
        ASSERT_NE(manager->ReplaceScreenAtStackLevel(SCREEN_D, testCase.level), nullptr) << testCase.level;
        // Lets the popped screens be destroyed; before this frame they could still be counted as
        // children of the canvas.
        app.Step();
        std::vector<std::string> names;
        for (Screen* screen : manager->GetScreenStack())
        {
            names.push_back(screen->Owner().Name() + (screen->Owner().IsActiveSelf() ? "*" : ""));
        }
        EXPECT_EQ(names, testCase.expected) << testCase.level;
        EXPECT_EQ(root->ChildCount(), testCase.expected.size()) << "popped screens are destroyed, level "
                                                                << testCase.level;
    }
}

TEST_F(ScreenManagerTest, ReplaceAllScreensDestroysThemAfterTheNewOneIsActive)
{
    for (const char* path : {SCREEN_A, SCREEN_B, SCREEN_C})
    {
        m_manager->PushScreen(path);
    }
    Screen* d = m_manager->ReplaceAllScreens(SCREEN_D);
    // Checked before the frame ends, when the three old screens are still waiting to be destroyed.
    EXPECT_TRUE(d->Owner().IsActiveSelf());
    m_app.Step();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"D*"}));
    EXPECT_EQ(CountingScreen::s_destroyed, 3);
}

TEST_F(ScreenManagerTest, PoppingTheLastScreenLeavesNoneActive)
{
    const Platform::Ref<Screen> a(m_manager->PushScreen(SCREEN_A));
    // PopScreen returns the screen that is shown next, so null here is a success. It also returns
    // null on an empty stack, which is why the count is checked as well.
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    m_app.Step();
    EXPECT_FALSE(a);
    EXPECT_EQ(m_manager->GetScreenStackCount(), 0);
    EXPECT_EQ(m_manager->GetCurrentScreen(), nullptr);
}

TEST_F(ScreenManagerTest, FailedOperationsChangeNothingAndMakeNothing)
{
    // Replacing needs a screen to replace; the path itself is valid, so the empty stack is what
    // causes the refusal.
    EXPECT_EQ(m_manager->ReplaceScreen(SCREEN_A), nullptr);
    EXPECT_EQ(m_manager->ReplaceScreenAtStackLevel(SCREEN_A, 0), nullptr);
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    EXPECT_EQ(CountingScreen::s_created, 0) << "nothing is instantiated on an empty stack";

    m_manager->PushScreen(SCREEN_A);
    // Two kinds of bad path: a template without a screen, and no template at all.
    for (const char* path : {NOT_A_SCREEN, "Screens/Missing"})
    {
        EXPECT_EQ(m_manager->PushScreen(path), nullptr) << path;
        EXPECT_EQ(m_manager->ReplaceScreen(path), nullptr) << path;
        // Level 0 would pop the whole stack, so A still being there shows that the template is
        // checked before anything is popped.
        EXPECT_EQ(m_manager->ReplaceScreenAtStackLevel(path, 0), nullptr) << path;
        EXPECT_EQ(Stack(), (std::vector<std::string>{"A*"})) << path;
    }
    // Gives a rejected copy time to be cleaned up, so the child count below shows whether one was
    // left on the canvas.
    m_app.Step();
    EXPECT_EQ(CreationCounter::s_created, 0) << "a copy without a screen never came alive";
    EXPECT_EQ(m_canvas->Owner().ChildCount(), 1u);
    EXPECT_EQ(LiveScreens(), 1);

    // The path is good this time; it is the missing canvas that makes the push fail, and A stays
    // active on the stack.
    ScreenManager::Instance()->SetRootCanvas(nullptr);
    EXPECT_EQ(m_manager->PushScreen(SCREEN_B), nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A*"}));
}

TEST_F(ScreenManagerTest, BackButtonOfAScreenPopsItWhenPressedByName)
{
    m_manager->PushScreen(SCREEN_A);
    m_manager->PushScreen(SCREEN_B);
    m_app.Step();
    Platform::UiDriver driver(m_app.App());
    // Goes the whole way from the press through the click handler to the screen's own back
    // handling, which pops it.
    EXPECT_EQ(driver.PressByName("BBack"), Platform::UiDriver::PressResult::Pressed);
    m_app.Step();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A*"}));
}

TEST_F(ScreenManagerTest, ReportsTheRootCanvasSizes)
{
    EXPECT_EQ(m_manager->GetCanvas(), m_canvas);
    // Computes the canvas size without running a frame. With no scaler it equals the native
    // resolution set in the fixture, and there is no reference resolution to report.
    Platform::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(m_manager->GetCanvasResolution(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(m_manager->GetCanvasRefResolution(), glm::vec2(0.0f)) << "no scaler";
}

TEST_F(ScreenManagerTest, ScreenModelIsTheTemplateItselfAndPushesCopiesOfIt)
{
    Screen* model = m_manager->GetScreenModel(SCREEN_A);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(m_manager->GetScreenModel(SCREEN_A), model) << "the same template on every call";
    EXPECT_NE(m_manager->GetScreenModel(SCREEN_B), model);
    EXPECT_FALSE(model->Owner().IsActiveInHierarchy());
    EXPECT_EQ(CountingScreen::s_created, 0) << "a template never comes alive";
    EXPECT_EQ(m_canvas->Owner().ChildCount(), 0u);

    // Pushing a model twice gives two separate copies with the same name, so the list reads "A",
    // "A*".
    Screen* first = m_manager->PushScreen(model);
    Screen* second = m_manager->PushScreen(model);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, model);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Owner().Parent(), &m_canvas->Owner());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "A*"}));
    EXPECT_EQ(m_manager->ReplaceAllScreens(m_manager->GetScreenModel(SCREEN_C))->Owner().Name(), "C");
    m_app.Step();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"C*"}));
    // Pushing and destroying copies must leave the template itself inactive and registered.
    EXPECT_FALSE(model->Owner().IsActiveInHierarchy());
    EXPECT_EQ(m_manager->GetScreenModel(SCREEN_A), model) << "the template outlives its copies";
}

TEST_F(ScreenManagerTest, NoModelForAMissingTemplateOrOneWithoutAScreen)
{
    for (const char* path : {NOT_A_SCREEN, "Screens/Missing"})
    {
        EXPECT_EQ(m_manager->GetScreenModel(path), nullptr) << path;
    }
    EXPECT_EQ(CreationCounter::s_created, 0);
    // The cast selects the overload that takes a model rather than a path.
    EXPECT_EQ(m_manager->PushScreen(static_cast<Screen*>(nullptr)), nullptr);

    Screen* live = m_manager->PushScreen(SCREEN_A);
    ASSERT_NE(live, nullptr);
    // A screen from the stack has the same type as a model, so the manager has to tell them apart
    // and refuse it, leaving the stack as it was.
    EXPECT_EQ(m_manager->PushScreen(live), nullptr) << "a live screen is not a template";
    EXPECT_EQ(m_manager->ReplaceScreen(live), nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A*"}));
    EXPECT_EQ(LiveScreens(), 1);
}

// A screen whose hooks run test code, to destroy screens from inside a swap.
class HookedScreen : public Screen
{
public:
    void OnDisabled() override
    {
        if (s_onDisabled)
        {
            s_onDisabled(*this);
        }
    }
    // Static, so a test must clear it when done: otherwise the function would outlive the local
    // variables it captures and run in later tests.
    static inline std::function<void(HookedScreen&)> s_onDisabled;
};

TEST_F(ScreenManagerTest, ScreensDestroyedAtOnceByAnotherScreensHooksAreSkipped)
{
    constexpr const char* HOOKED = "Screens/Hooked";
    Platform::Resources::RegisterTemplate(HOOKED,
                                          [](Platform::SceneObject& root) { root.AddComponent<HookedScreen>(); });
    const Platform::Ref<Screen> a(m_manager->PushScreen(SCREEN_A));
    const Platform::Ref<Screen> hooked(m_manager->PushScreen(HOOKED));
    ASSERT_TRUE(hooked);

    // Popping deactivates the hooked screen, whose hook destroys the screen about to be shown.
    HookedScreen::s_onDisabled = [&a](HookedScreen&) {
        // Destroys at once instead of with the frame, so A vanishes in the middle of the pop. The
        // null check lets the hook run again after A is gone.
        Platform::DestroyNow(a.Get() != nullptr ? &a->Owner() : nullptr);
    };
    // Null because the screen that would have been shown no longer exists; the manager skips it
    // instead of activating it.
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    // Cleared before the frame, since the hook refers to a local variable and must not run again
    // during later teardown.
    HookedScreen::s_onDisabled = nullptr;
    EXPECT_FALSE(a);
    m_app.Step();
    EXPECT_EQ(m_manager->GetScreenStackCount(), 0);

    // Pushing deactivates the hooked screen, whose hook destroys the new screen before it is shown.
    const Platform::Ref<Screen> below(m_manager->PushScreen(HOOKED));
    Platform::SceneObject* canvas = &m_canvas->Owner();
    HookedScreen::s_onDisabled = [canvas](HookedScreen& self) {
        // The push has placed the new screen as the last child of the canvas. The comparison below
        // keeps the hook from destroying the screen it is running on.
        Platform::SceneObject* newest = canvas->Child(canvas->ChildCount() - 1);
        if (newest != &self.Owner())
        {
            Platform::DestroyNow(newest);
        }
    };
    EXPECT_EQ(m_manager->PushScreen(SCREEN_B), nullptr);
    HookedScreen::s_onDisabled = nullptr;
    // No star: the hooked screen is still on the stack but stays inactive, because the push had
    // already deactivated it.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Hooked"}));
    EXPECT_EQ(m_canvas->Owner().ChildCount(), 1u);
}
}
