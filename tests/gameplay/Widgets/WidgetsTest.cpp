/*
 * Checks three label widgets by stepping the app with fixed frame times and comparing the texts
 * they write: a coin counter that rolls to the bank's balance, a timer that counts up or down, and
 * a writer that types a message. The small rigs build a widget with its label and collect fired
 * actions or successive texts, so a test can compare whole sequences and not only the final state.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioSoundList.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/ExtrasRig.h"
#include "gameplay/Widgets/CoinWidget.h"
#include "gameplay/Widgets/TextWriter.h"
#include "gameplay/Widgets/TimerWidget.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::CoinWidget;
using QVGameplay::SimpleBank;
using QVGameplay::TextWriter;
using QVGameplay::TimerWidget;

Platform::TextLabel* MakeLabel(const char* name)
{
    return Platform::SceneObject::Create(name)->AddComponent<Platform::TextLabel>();
}

// A coin counter as a scene builds it: on an inactive object, activated once its fields are set.
CoinWidget* MakeCoinWidget(Platform::TextLabel* label, bool localised)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Coins");
    object->SetActive(false);
    auto* widget = object->AddComponent<CoinWidget>();
    widget->SetLabel(label);
    widget->SetLocalised(localised);
    widget->SetPrefix("$");
    object->SetActive(true);
    return widget;
}

TEST(CoinWidgetTest, RollsToEachNewBalanceAndEndsExactly)
{
    GameplayTest::ExtrasRig rig;
    SimpleBank::Instance()->OverrideMoney(1000);
    Platform::TextLabel* label = MakeLabel("Money");
    MakeCoinWidget(label, false);
    rig.Step(1, 0.03);
    EXPECT_EQ(label->GetText(), "$1000");

    SimpleBank::Instance()->AddMoney(100);
    const std::vector<std::string> seen = rig.WatchLabel(*label, 60, 0.03);
    ASSERT_GE(seen.size(), 5u);
    // Each new text closes a quarter of the remaining gap, rounded down: 100 gives 25, 75 gives
    // 18, 57 gives 14 and 43 gives 10. A quarter of a gap below 4 would round down to nothing, so
    // the last text is checked to be exactly the balance.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"$1000", "$1025", "$1043", "$1057", "$1067"}));
    EXPECT_EQ(seen.back(), "$1100");
}

TEST(CoinWidgetTest, TheLocalisedPatternIsANumericPatternAndTimeScaleFreezesTheRoll)
{
    GameplayTest::ExtrasRig rig;
    SimpleBank::Instance()->OverrideMoney(1234567);
    Platform::TextLabel* label = MakeLabel("Money");
    CoinWidget* widget = MakeCoinWidget(label, true);
    rig.Step();
    // Without a localisation service the pattern is empty, which writes the plain number; the
    // English text "#,##0" is applied as a pattern, so no "%" or "{0}" of it can be misread.
    EXPECT_EQ(label->GetText(), "1234567");

    widget->SetLocalised(false);
    SimpleBank::Instance()->AddMoney(8);
    // The balance is already 8 higher, but at time scale 0 ten frames must not move the shown
    // value. Back at scale 1 the same number of frames closes the gap.
    Platform::Time::SetTimeScale(0.0f);
    rig.Step(10, 0.03);
    EXPECT_EQ(widget->ShownValue(), 1234567) << "scaled time stands still";
    Platform::Time::SetTimeScale(1.0f);
    rig.Step(10, 0.03);
    EXPECT_EQ(label->GetText(), "$1234575");
}

TEST(CoinWidgetTest, DisablingStopsTheRollAndEnablingJumpsToTheBalance)
{
    GameplayTest::ExtrasRig rig;
    Platform::TextLabel* label = MakeLabel("Money");
    CoinWidget* widget = MakeCoinWidget(label, false);
    rig.Step();
    SimpleBank::Instance()->AddMoney(400);
    rig.Step(1, 0.03);
    widget->SetEnabled(false);
    // Taken while the roll is still under way, so any further movement would change the text.
    const std::string frozen = label->GetText();
    rig.Step(5, 0.03);
    EXPECT_EQ(label->GetText(), frozen);
    widget->SetEnabled(true);
    // Read without a step in between: enabling writes the balance directly and does not resume the
    // roll.
    EXPECT_EQ(label->GetText(), "$400");
}

// The rig is the first member, so the app is running before the label and the timer are created.
struct TimerRig
{
    GameplayTest::ExtrasRig rig;
    Platform::TextLabel* label = MakeLabel("Time");
    TimerWidget* timer = Platform::SceneObject::Create("Timer")->AddComponent<TimerWidget>();
    std::vector<std::string> fired;

    TimerRig() { timer->SetDisplay(label); }

    // Records the second together with the label's text at that moment, as in 8@8, which shows
    // that the label is updated before the action runs.
    TimerWidget::TimeAction Action(int second)
    {
        return {second, {[this, second] { fired.push_back(std::to_string(second) + "@" + label->GetText()); }}};
    }
};

TEST(TimerWidgetTest, ACountDownFiresItsActionsAtTheirSecondsAndFinishesOnce)
{
    TimerRig t;
    t.timer->SetDisplayFormat(TimerWidget::Format::SECONDS);
    t.timer->SetTimeActions({t.Action(3), t.Action(8)});
    int finished = 0;
    t.timer->StartCountDown(10.0f, [&finished] { ++finished; });
    // 110 frames of 0.1 s make 11 s, one more than the count-down, so an action or callback firing
    // again after the end would be noticed. The actions are listed as 3 and 8 but fire as 8 and 3,
    // because the time falls.
    t.rig.Step(110, 0.1);
    EXPECT_EQ(t.fired, (std::vector<std::string>{"8@8", "3@3"}));
    EXPECT_EQ(TimerWidget::ActionTime(), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t.timer->IsRunning());
    EXPECT_EQ(t.timer->GetTime(), 0.0f);
    EXPECT_EQ(t.label->GetText(), "0");
}

TEST(TimerWidgetTest, Formats)
{
    struct Case
    {
        float seconds;
        TimerWidget::Format format;
        const char* text;
    };
    // Fractions are cut off, not rounded: 125.7 becomes 125 s, or 2 * 60 + 5, and 59.99 stays 59.
    // Minutes are padded to two digits but never carried into hours, so 6000 s reads 100:00.
    // SECONDS_PLUS_1 adds one after the cut, so 0.4 shows 1.
    const Case cases[] = {
        {125.7f, TimerWidget::Format::MINUTES_SECONDS, "02:05"},
        {5.0f, TimerWidget::Format::MINUTES_SECONDS, "00:05"},
        {6000.0f, TimerWidget::Format::MINUTES_SECONDS, "100:00"},
        {0.4f, TimerWidget::Format::SECONDS_PLUS_1, "1"},
        {0.4f, TimerWidget::Format::SECONDS, "0"},
        {59.99f, TimerWidget::Format::SECONDS, "59"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TimerWidget::FormatTime(c.seconds, c.format), c.text) << c.seconds;
    }
}

TEST(TimerWidgetTest, CountsUpPausesResumesAndResets)
{
    TimerRig t;
    t.timer->StartTimer();
    t.rig.Step(10, 0.25);
    EXPECT_NEAR(t.timer->GetTime(), 2.5f, 1e-5f);
    EXPECT_EQ(t.label->GetText(), "00:02");
    t.timer->PauseTimer();
    t.rig.Step(10, 0.25);
    EXPECT_NEAR(t.timer->GetTime(), 2.5f, 1e-5f);
    t.timer->ResumeTimer();
    t.timer->AddTime(60.0f);
    t.rig.Step(2, 0.25);
    // The paused 2.5 s plus the added 60 s and two steps of 0.25 s make 63 s, shown as 01:03.
    EXPECT_EQ(t.label->GetText(), "01:03");
    t.timer->Reset();
    EXPECT_EQ(t.timer->GetTime(), 0.0f) << "no count-down was started";

    int finished = 0;
    t.timer->StartCountDown(30.0f, [&finished] { ++finished; });
    t.rig.Step(1, 0.25);
    // Had the reset started the 30 s anew, a single further step could not finish the count-down.
    t.timer->Reset();
    t.rig.Step(1, 0.25);
    EXPECT_EQ(finished, 1) << "a reset count-down finishes at its next step";
}

// Members are initialised in the order they are declared, so rig is ready when sfx is bound to the
// source that StartAudio returns.
struct WriterRig
{
    GameplayTest::ExtrasRig rig;
    Platform::AudioSource& sfx;
    Platform::SceneObject* object = Platform::SceneObject::Create("Writer");
    Platform::TextLabel* label = nullptr;
    TextWriter* writer = nullptr;

    WriterRig() : sfx(rig.StartAudio(Sounds()))
    {
        // The label has to be on the object, with some text in it, before the writer is added,
        // because the writer takes the label of its own object and empties it on creation.
        label = object->AddComponent<Platform::TextLabel>();
        label->SetText("placeholder");
        writer = object->AddComponent<TextWriter>();
    }

    // Static, so the constructor can call it in its initialiser list while the other members are
    // not yet set.
    static std::shared_ptr<QVAudio::AudioSoundList> Sounds()
    {
        auto sounds = std::make_shared<QVAudio::AudioSoundList>();
        sounds->Talk = AudioTest::MakeClip("Talk", 1.0);
        return sounds;
    }

    // The label after each typing step (each 0.1 s) until the text stops changing.
    std::vector<std::string> Steps(int frames)
    {
        // Starts with the text before any frame, which catches the character that SetText types
        // immediately.
        std::vector<std::string> steps{label->GetText()};
        for (int i = 0; i < frames; ++i)
        {
            rig.Step(1, 0.1);
            // Frames without a change add nothing, so the list does not depend on how many frames
            // run after the last character.
            if (label->GetText() != steps.back())
            {
                steps.push_back(label->GetText());
            }
        }
        return steps;
    }
};

TEST(TextWriterTest, TypesCharactersAndOneLetterTagsAtOnce)
{
    WriterRig w;
    EXPECT_EQ(w.label->GetText(), "") << "its own label is emptied when created";
    int done = 0;
    w.writer->SetText("a<b>hi</b><br>", 0.1f, [&done] { ++done; });
    const std::vector<std::string> steps = w.Steps(12);
    // The closed pair of one-letter tags appears in one step together with the text inside it. The
    // tag br has two letters, so it is typed like plain text, one character at a time.
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "a<b>hi</b>", "a<b>hi</b><", "a<b>hi</b><b", "a<b>hi</b><br",
                                               "a<b>hi</b><br>"}));
    EXPECT_EQ(done, 1);
}

TEST(TextWriterTest, UnclosedTagsAndWideCharactersAreTypedOneByOne)
{
    WriterRig w;
    w.writer->SetText("<i>é", 0.1f);
    // The i tag is never closed, so its characters come singly. The é takes two bytes in UTF-8 but
    // must appear in one step, since half of it would be invalid text.
    EXPECT_EQ(w.Steps(8), (std::vector<std::string>{"<", "<i", "<i>", "<i>é"}));
}

TEST(TextWriterTest, FinishingShowsTheWholeMessageWithoutTheCallback)
{
    WriterRig w;
    int done = 0;
    w.writer->SetText("hello", 0.1f, [&done] { ++done; });
    w.rig.Step(1, 0.1);
    w.writer->FinishMessage();
    EXPECT_EQ(w.label->GetText(), "hello");
    // Waits longer than typing the five letters would take, to show that finishing early drops the
    // callback and does not merely delay it.
    w.rig.Step(10, 0.1);
    EXPECT_EQ(done, 0);
    w.writer->ClearMessage();
    EXPECT_EQ(w.label->GetText(), "");
}

TEST(TextWriterTest, TheTalkSoundPlaysOnEverySecondCharacter)
{
    WriterRig w;
    std::vector<std::size_t> talks;
    w.writer->SetText("abcdef", 0.05f);
    for (int i = 0; i < 6; ++i)
    {
        talks.push_back(w.rig.SoundsStarted("Talk"));
        w.rig.Step(1, 0.1);
    }
    // The count is read before each step, so the first entry belongs to the a that SetText typed.
    // The sound then starts on b, d and f. A frame of 0.1 s types one character even though the
    // 0.05 s interval fits into it twice.
    EXPECT_EQ(talks, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
}

}
