/*
 * Checks the choice of visible pop-up and screen with the real UI, mostly by reading the names out
 * of the session-length event. The rig registers the templates, the fixture points the screen
 * manager at the rig's canvas, and the tests then push screens and show pop-ups on it. After each
 * change the tests step the rig before they read, so that the canvas has settled. The last test
 * also asks the finder directly, to see the sorting values that the event does not carry.
 */
#include "core/Stats/UseStatsManager.h"
#include "core/Stats/VisibleItemFinder.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/Screen.h"
#include "core/UI/ScreenManager.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SortingLayers.h"

#include "core/UI/PopUpTestRig.h"
#include "core/UI/TestPopUps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using QVCore::Stats::UseStatsManager;
using QVCore::Stats::VisibleItemFinder;
using QVUserInterface::Screen;
using QVUserInterface::ScreenManager;

constexpr const char* START_SCREEN = "Screens/StartScreen";
constexpr const char* GARAGE_SCREEN = "Screens/GarageScreen";

// The framework UI as start-up leaves it, with the game's screens stacked on the framework canvas
// and pop-ups shown over them through the pop-up base.
class VisibleItemsOnFrameworkCanvasTest : public ::testing::Test
{
protected:
    // Static because the initialiser of m_rig calls it, before the body of the fixture's
    // constructor runs. The templates therefore have to be handed over here and not registered
    // later.
    static PopUpTest::PopUpRig::Options Options()
    {
        PopUpTest::PopUpRig::Options options;
        options.registerTemplates = [] {
            PopUpTest::RegisterTestPopUps();
            for (const char* path : {START_SCREEN, GARAGE_SCREEN})
            {
                Platform::Resources::RegisterTemplate(path, [](Platform::SceneObject& root) {
                    QVCore::UI::UITemplateKit::StretchOverParent(root);
                    root.AddComponent<Screen>();
                    QVCore::UI::UITemplateKit::MakeBlocker(root);
                });
            }
        };
        return options;
    }

    VisibleItemsOnFrameworkCanvasTest()
    {
        m_screens = ScreenManager::Instance();
        // Members are built before this body runs, so the rig's canvas already exists.
        m_screens->SetRootCanvas(m_rig.Canvas().GetComponent<Platform::Canvas>());
    }

    QVCore::UI::PopUpBase* ShowPopUp(const char* path)
    {
        return QVCore::UI::PopUpBase::ShowPopup<QVCore::UI::PopUpBase>(path, {});
    }

    // The named parameter of the session-length event of a session ending now.
    std::optional<std::string> Reported(std::string_view name)
    {
        // The end is set 60000 ms after the start, well past the one-second limit, so an event is
        // expected without moving the clock.
        const std::optional<std::vector<UseStatsManager::EventParam>> event =
            m_rig.UseStats().MakeSessionLengthEvent(m_rig.UseStats().GetSessionStartTime() + 60000);
        if (!event)
        {
            // A missing event is a failure in its own right. Otherwise it would look the same as a
            // missing parameter, which some tests expect.
            ADD_FAILURE() << "a minute-long session sends no event";
            return std::nullopt;
        }
        for (const UseStatsManager::EventParam& parameter : *event)
        {
            if (parameter.name == name)
            {
                // Read as text, which suits the two name parameters this helper is used for.
                return std::string(parameter.value.AsString());
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> ReportedPopUp() { return Reported(UseStatsManager::PARAM_POP_UP_NAME); }
    std::optional<std::string> ReportedScreen() { return Reported(UseStatsManager::PARAM_SCREEN_NAME); }

    PopUpTest::PopUpRig m_rig{Options()};
    ScreenManager* m_screens = nullptr;
};

TEST_F(VisibleItemsOnFrameworkCanvasTest, PopUpOverAScreenNamesBothUntilThePopUpCloses)
{
    Screen* screen = m_screens->PushScreen(START_SCREEN);
    ASSERT_NE(screen, nullptr);
    m_rig.Step();
    EXPECT_FALSE(ReportedPopUp().has_value());
    EXPECT_EQ(ReportedScreen(), screen->Owner().Name());

    // A Ref becomes false once its object is destroyed, which lets the test confirm below that the
    // closed pop-up is really gone.
    const Platform::Ref<QVCore::UI::PopUpBase> popUp(ShowPopUp(PopUpTest::PLAIN_POPUP));
    ASSERT_TRUE(popUp);
    m_rig.Step();
    EXPECT_EQ(ReportedPopUp(), popUp->Owner().Name());
    EXPECT_EQ(ReportedScreen(), screen->Owner().Name());

    popUp->Close();
    m_rig.Step();
    ASSERT_FALSE(popUp);
    EXPECT_FALSE(ReportedPopUp().has_value());
    EXPECT_EQ(ReportedScreen(), screen->Owner().Name());
}

TEST_F(VisibleItemsOnFrameworkCanvasTest, ScreensLeftInactiveBelowTheTopOneAreNotNamed)
{
    Screen* start = m_screens->PushScreen(START_SCREEN);
    // Passing true here puts the new screen at a lower sibling index than the start screen. Ties
    // go to the later sibling, so the start screen would be named if inactive screens were not
    // skipped.
    Screen* garage = m_screens->PushScreen(GARAGE_SCREEN, true);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(garage, nullptr);
    // Drawn behind the start screen's place, yet the only active one.
    ASSERT_LT(garage->Owner().SiblingIndex(), start->Owner().SiblingIndex());
    m_rig.Step();
    EXPECT_EQ(ReportedScreen(), garage->Owner().Name());

    // Popping the garage screen makes the start screen active again, and its name returns.
    m_screens->PopScreen();
    m_rig.Step();
    EXPECT_EQ(ReportedScreen(), start->Owner().Name());
}

TEST_F(VisibleItemsOnFrameworkCanvasTest, ACanvasOfItsOwnSortsAPopUpByLayerValueThenOrder)
{
    Platform::SortingLayers& layers = m_rig.App().Service<Platform::SortingLayers>();
    // The order of these calls matters: the layer added later gets the higher value, so Overlay
    // ranks above PopUps and both rank above Default.
    layers.Add("PopUps");
    layers.Add("Overlay");

    struct Sorting
    {
        const char* layer;  // null: no canvas of its own, so the framework canvas's (Default, 0)
        std::int32_t order;
    };
    struct Case
    {
        const char* name;
        Sorting first;
        Sorting second;
        int expected;  // which of the two pop-ups is named
    };
    // A pop-up without its own canvas counts as (Default, 0). It therefore beats (Default, -5) on
    // order, but loses to (PopUps, -5), because the layer decides before the order is looked at.
    const Case cases[] = {
        {"higher layer shown first", {"Overlay", 0}, {"PopUps", 500}, 0},
        {"higher order in the same layer shown first", {"PopUps", 9}, {"PopUps", 3}, 0},
        {"same layer and order: the later one", {"PopUps", 3}, {"PopUps", 3}, 1},
        {"own canvas below the framework canvas's order", {nullptr, 0}, {"Default", -5}, 0},
        {"own canvas in a later layer", {nullptr, 0}, {"PopUps", -5}, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<Platform::Ref<QVCore::UI::PopUpBase>> popUps;
        for (const Sorting& sorting : {c.first, c.second})
        {
            QVCore::UI::PopUpBase* popUp = ShowPopUp(PopUpTest::PLAIN_POPUP);
            ASSERT_NE(popUp, nullptr) << c.name;
            // Both pop-ups come from the same template, so a suffix of 0 or 1 tells them apart. It
            // matches the index in `expected`.
            popUp->Owner().SetName(popUp->Owner().Name() + std::to_string(popUps.size()));
            if (sorting.layer != nullptr)
            {
                auto* canvas = popUp->Owner().AddComponent<Platform::Canvas>();
                // Turns on the canvas's own sorting, so that the layer and order set next apply to
                // this pop-up.
                canvas->SetOverrideSorting(true);
                ASSERT_TRUE(canvas->SetSortingLayerName(sorting.layer)) << c.name;
                canvas->SetSortingOrder(sorting.order);
            }
            popUps.emplace_back(popUp);
        }
        m_rig.Step();
        EXPECT_EQ(ReportedPopUp(), popUps[c.expected]->Owner().Name()) << c.name;

        // Called without callbacks, so the finder uses its own way to read real canvases and
        // recognise pop-ups.
        const VisibleItemFinder::Result found = VisibleItemFinder::Find(&m_rig.Canvas());
        ASSERT_TRUE(found.popUp.has_value()) << c.name;
        const Sorting& kept = c.expected == 0 ? c.first : c.second;
        // The expected value is looked up from the layer's name, so the test does not depend on
        // the numbers the layers are given.
        EXPECT_EQ(found.popUp->layerValue, kept.layer != nullptr ? layers.ValueOf(layers.IdOf(kept.layer)) : 0)
            << c.name;
        EXPECT_EQ(found.popUp->sortOrder, kept.layer != nullptr ? kept.order : 0) << c.name;
        // No screen is pushed in this test, and neither pop-up may be taken for one.
        EXPECT_FALSE(found.screen.has_value()) << c.name;

        for (const Platform::Ref<QVCore::UI::PopUpBase>& popUp : popUps)
        {
            popUp->Close();
        }
        // Lets both pop-ups go before the next case; left on the canvas, they would compete with
        // its pair.
        m_rig.Step();
    }
}

}
