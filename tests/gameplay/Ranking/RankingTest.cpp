/*
 * Covers the name comparison, the shared ranking of players, and the cells and widgets that show
 * it. Ranking is static: players enter through RankedPlayer components, and the list is sorted
 * again during an app step, after which RankingChanged fires. Tests therefore change points, step,
 * and only then read. RankingRig copies the order from inside the event, while the widget tests
 * check the text and visibility of rows built by Row::Make.
 */
#include "gameplay/Ranking/Ranking.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/Ranking/CultureCompare.h"
#include "gameplay/Ranking/RankedPlayer.h"
#include "gameplay/Ranking/RankingCell.h"
#include "gameplay/Ranking/RankingWidget.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::RankedPlayer;
using QVGameplay::Ranking;
using QVGameplay::RankingCell;

TEST(CultureCompareTest, EnglishOrderIgnoresCaseAndAccentsFirst)
{
    // Base letters decide first, so "Ánna" still comes before "annabel". Only between otherwise
    // equal names does lower case precede upper case and plain precede accented. A plain byte
    // comparison would put "Anna" before "anna" and "Émile" after "zoe".
    const std::vector<std::string> sorted = {"",        "-x",  "1",     "9",   "anna", "Anna", "Ánna",
                                             "annabel", "bob", "Émile", "eve", "zoe",  "Zoë"};
    for (std::size_t i = 0; i < sorted.size(); ++i)
    {
        EXPECT_EQ(QVGameplay::CultureCompare(sorted[i], sorted[i]), 0) << sorted[i];
        // Each pair is compared in both directions, not just neighbours, so an order that
        // contradicts itself further along the list is caught too.
        for (std::size_t j = i + 1; j < sorted.size(); ++j)
        {
            EXPECT_LT(QVGameplay::CultureCompare(sorted[i], sorted[j]), 0) << sorted[i] << " before " << sorted[j];
            EXPECT_GT(QVGameplay::CultureCompare(sorted[j], sorted[i]), 0) << sorted[j] << " after " << sorted[i];
        }
    }
}

struct RankingRig
{
    TestSupport::TestApp app;
    std::vector<std::string> order;
    int announcements = 0;
    Platform::EventConnection connection = Ranking::RankingChanged.Connect([this] {
        ++announcements;
        // Cleared at each event, so the list holds just the latest order while the counter keeps
        // adding up.
        order.clear();
        for (RankedPlayer* player : Ranking::RankedPlayers())
        {
            order.push_back(player->Name());
        }
    });

    // Each call makes two changes, Init and SetPoints, so three players give several changes in
    // one frame for the sort to merge.
    RankedPlayer* Player(const std::string& name, int points, bool local = false)
    {
        auto* player = Platform::SceneObject::Create(name)->AddComponent<RankedPlayer>();
        player->Init(name, local);
        player->SetPoints(points);
        return player;
    }
};

TEST(RankingTest, SortsByPointsThenLocalPlayerThenNamesInReverse)
{
    RankingRig rig;
    rig.Player("B", 10);
    rig.Player("A", 10, true);
    rig.Player("C", 12);
    rig.app.Step();
    // C leads with 12 points. A and B tie on 10, and A wins as the local player; by reversed names
    // alone B would come first.
    EXPECT_EQ(rig.order, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(rig.announcements, 1) << "one re-sort a frame, however many changes";

    // The list outlives a frame, so it is emptied to let the next three players, all on 4 points,
    // be ordered by name alone.
    Ranking::Clear();
    rig.Player("Anna", 4);
    rig.Player("Zoe", 4);
    rig.Player("émile", 4);
    rig.app.Step();
    EXPECT_EQ(rig.order, (std::vector<std::string>{"Zoe", "émile", "Anna"}));
}

TEST(RankingTest, ResetWaitsForAnotherChangeAndDestroyedPlayersLeave)
{
    RankingRig rig;
    RankedPlayer* first = rig.Player("First", 30);
    RankedPlayer* second = rig.Player("Second", 20);
    rig.app.Step();
    // Reset changes the points without asking for a new sort, so two further steps bring no event
    // and the old order stays.
    first->Reset();
    rig.app.Step(2);
    EXPECT_EQ(rig.announcements, 1);
    EXPECT_EQ(rig.order, (std::vector<std::string>{"First", "Second"}));
    // This change asks for the sort. Second, now on 21, passes First, which shows that the reset
    // had already taken First's 30 points away.
    second->AddPoints(1);
    rig.app.Step();
    EXPECT_EQ(rig.order, (std::vector<std::string>{"Second", "First"}));

    Platform::Destroy(&second->Owner());
    rig.app.Step();
    EXPECT_EQ(Ranking::RankedPlayers().size(), 1u);
}

struct Row
{
    Platform::TextLabel* name;
    Platform::TextLabel* points;
    Platform::TextLabel* position;
    Platform::Image* icon;
    RankingCell* cell;

    static Row Make(const std::string& label, Platform::SceneObject* parent = nullptr)
    {
        Platform::SceneObject* object = Platform::SceneObject::Create(label);
        if (parent != nullptr)
        {
            object->SetParent(parent, false);
        }
        auto child = [object](const char* name) {
            Platform::SceneObject* part = Platform::SceneObject::Create(name);
            part->SetParent(object, false);
            return part;
        };
        // Braced initialisers run from left to right, so the four child parts exist before the
        // cell is added. Name is created first, which lets a search for the first text label in a
        // row find the name.
        Row row{child("Name")->AddComponent<Platform::TextLabel>(),
                child("Points")->AddComponent<Platform::TextLabel>(),
                child("Position")->AddComponent<Platform::TextLabel>(), child("Icon")->AddComponent<Platform::Image>(),
                object->AddComponent<RankingCell>()};
        row.cell->SetLabels(row.name, row.points, row.position);
        row.cell->SetImages(nullptr, row.icon);
        row.cell->SetFontSizeChangePerPosition(2);
        return row;
    }
};

TEST(RankingCellTest, FillsNamePointsPositionFontAndPlaceColour)
{
    RankingRig rig;
    // The name holds a format placeholder on purpose: it must be shown as it stands, not treated
    // as a format string.
    RankedPlayer* player = rig.Player("{0} Bob", 1234);
    Row row = Row::Make("Row");
    // Read before Init, which changes the font size.
    const std::int32_t size = row.name->FontSize();
    // Positions are zero-based, so 2 is shown as "3", and at 2 points per position the font
    // shrinks by 4.
    row.cell->Init(*player, 2);
    EXPECT_EQ(row.name->GetText(), "{0} Bob");
    EXPECT_EQ(row.points->GetText(), "1234pts") << "the default key has no text, so it is the format";
    EXPECT_EQ(row.position->GetText(), "3");
    EXPECT_EQ(row.name->FontSize(), size - 4);
    EXPECT_EQ(row.icon->GetColour(), RankingCell::MAGENTA);
    row.cell->Init(*player, 0);
    EXPECT_EQ(row.name->FontSize(), size) << "measured from the label's own size, not the last one";
    EXPECT_EQ(row.icon->GetColour(), RankingCell::YELLOW);
    row.cell->Init(*player, 5);
    EXPECT_EQ(row.icon->GetColour(), Platform::Colours::BLACK);
}

TEST(RealTimeRankingWidgetTest, FixedRowsAndAnExtraRowForTheLocalPlayerFurtherDown)
{
    RankingRig rig;
    // The rivals get 100, 99, 98 and 97 points, which puts the local player's 50 in fifth place,
    // below the three fixed rows.
    for (int i = 0; i < 4; ++i)
    {
        rig.Player("Rival" + std::to_string(i), 100 - i);
    }
    rig.Player("Me", 50, true);
    std::vector<Row> rows = {Row::Make("Row0"), Row::Make("Row1"), Row::Make("Row2")};
    Row extra = Row::Make("Extra");
    auto* widget = Platform::SceneObject::Create("Live")->AddComponent<QVGameplay::RealTimeRankingWidget>();
    widget->SetElements({rows[0].cell, rows[1].cell, rows[2].cell});
    widget->SetExtraElement(extra.cell);
    rig.app.Step();
    EXPECT_EQ(rows[0].position->GetText(), "1");
    EXPECT_EQ(rows[2].name->GetText(), "Rival2");
    EXPECT_TRUE(extra.cell->Owner().IsActiveSelf());
    EXPECT_EQ(extra.name->GetText(), "Me");
    EXPECT_EQ(extra.position->GetText(), "5");

    // With two participants the third row has nobody to show, and the local player leads with 5
    // against 3, so the extra row is hidden as well.
    Ranking::Clear();
    RankedPlayer* me = rig.Player("Me", 5, true);
    rig.Player("Rival", 3);
    rig.app.Step();
    EXPECT_TRUE(rows[1].cell->Owner().IsActiveSelf());
    EXPECT_FALSE(rows[2].cell->Owner().IsActiveSelf()) << "no third participant";
    EXPECT_FALSE(extra.cell->Owner().IsActiveSelf()) << "the local player is among the rows";
    EXPECT_EQ(rows[0].name->GetText(), me->Name());
}

TEST(RankingWidgetTest, LaysOutOneRowPerParticipantOnce)
{
    RankingRig rig;
    rig.Player("Low", 1);
    rig.Player("High", 9);
    rig.app.Step();
    Platform::Resources::RegisterTemplate("Test/RankingRow", [](Platform::SceneObject& root) {
        Row row = Row::Make("Cell", &root);
        (void)row;
    });
    Platform::SceneObject* layout = Platform::SceneObject::Create("Layout");
    auto* widget = Platform::SceneObject::Create("Board")->AddComponent<QVGameplay::RankingWidget>();
    // The model and layout are set before the step because the rows are built during it.
    widget->SetCellModel("Test/RankingRow");
    widget->SetLayout(layout);
    rig.app.Step();
    const std::vector<RankingCell*> cells = layout->GetComponentsInChildren<RankingCell>();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GetComponentInChildren<Platform::TextLabel>()->GetText(), "High");
    // With 20 points this player would top the list, but the rows already laid out are neither
    // added to nor rebuilt.
    rig.Player("Late", 20);
    rig.app.Step();
    EXPECT_EQ(layout->GetComponentsInChildren<RankingCell>().size(), 2u);
}

}
