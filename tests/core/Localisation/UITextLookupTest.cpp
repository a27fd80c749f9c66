/*
 * Checks that a UITextLookup component writes the localised text of its key into the TextLabel on
 * the same scene object. It does so on creation, on a changed key, or in a later frame once the
 * service is registered. Tests choose when to register the service, and compare the label with
 * what the hub answers.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Localisation/TextManager.h"
#include "core/Localisation/UITextLookup.h"
#include "core/Zazoruze.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVLocalisation::Localisation::TextExtensions;
using QVLocalisation::Localisation::TextManager;
using QVLocalisation::Localisation::UITextLookup;

class CountingDelegate : public UITextLookup::IDelegate
{
public:
    void OnTextLocalised() override { ++m_calls; }
    int m_calls = 0;
};

class UITextLookupTest : public ::testing::Test
{
protected:
    void RegisterLocalisation()
    {
        auto textManager = std::make_shared<TextManager>();
        textManager->Initialise();
        m_textManager = textManager;
        QVCore::Zazoruze::InitialiseLocalisationZazoruze(textManager);
    }

    // What the hub answers for a key, as the label should show it.
    static std::string Localised(const std::string& key)
    {
        return QVCore::Zazoruze::Localisation()->GetLocalisedString(key);
    }

    Platform::TextLabel* MakeLabel(const std::string& key)
    {
        // The label is added first so that the lookup finds it when it is created with its key.
        // The text "unlocalised" marks a label that the lookup has not written to.
        Platform::SceneObject* object = Platform::SceneObject::Create("Label");
        Platform::TextLabel* label = object->AddComponent<Platform::TextLabel>();
        label->SetText("unlocalised");
        m_lookup = object->AddComponent<UITextLookup>(key);
        return label;
    }

    CoreTest::TestApp m_app;
    std::shared_ptr<TextManager> m_textManager;
    UITextLookup* m_lookup = nullptr;
};

TEST_F(UITextLookupTest, TheLabelIsFilledWhenCreatedAndOnEachNewKey)
{
    RegisterLocalisation();
    Platform::TextLabel* label = MakeLabel("UI.Level");
    EXPECT_EQ(label->GetText(), Localised("UI.Level"));

    CountingDelegate delegate;
    // The delegate is attached after the first fill, so that one is not counted. Of the two
    // SetText calls only the first changes the key, which gives one call.
    m_lookup->SetDelegate(&delegate);
    m_lookup->SetText("Generic.GameName");
    EXPECT_EQ(label->GetText(), Localised("Generic.GameName"));
    m_lookup->SetText("Generic.GameName");
    EXPECT_EQ(delegate.m_calls, 1);
    // The lookup outlives this local delegate, so the pointer is cleared before the delegate goes
    // out of scope.
    m_lookup->SetDelegate(nullptr);
}

TEST_F(UITextLookupTest, AKeySetBeforeTheServiceExistsIsLookedUpOnceItDoes)
{
    Platform::TextLabel* label = MakeLabel("UI.Level");
    m_app.App().StepFrame(0.02);
    EXPECT_EQ(label->GetText(), "unlocalised");

    RegisterLocalisation();
    // Overwriting the label proves that the text seen after the next frame was written by the
    // retry.
    label->SetText("changed by hand");
    m_app.App().StepFrame(0.02);
    EXPECT_EQ(label->GetText(), Localised("UI.Level"));

    // Once the key is answered, neither another frame nor setting the same key writes again, so a
    // text set by hand stays.
    label->SetText("changed by hand");
    m_app.App().StepFrame(0.02);
    m_lookup->SetText("UI.Level");
    EXPECT_EQ(label->GetText(), "changed by hand");
}

TEST(TextExtensionsTest, AlphaIsCappedAtOneAndTheColourKept)
{
    CoreTest::TestApp app;
    Platform::TextLabel* label = Platform::SceneObject::Create("Label")->AddComponent<Platform::TextLabel>();
    label->SetColour({0.2f, 0.4f, 0.6f, 0.5f});

    // The label starts at alpha 0.5. Setting 0.3 gives 0.3, so the value replaces the old alpha
    // instead of scaling it, and 1.7 is cut to 1.0.
    for (const auto& [alpha, expected] : {std::pair{1.7f, 1.0f}, std::pair{0.3f, 0.3f}, std::pair{1.0f, 1.0f}})
    {
        TextExtensions::SetTextAlpha(*label, alpha);
        EXPECT_FLOAT_EQ(label->GetColour().a, expected) << alpha;
        EXPECT_FLOAT_EQ(label->GetColour().r, 0.2f);
        EXPECT_FLOAT_EQ(label->GetColour().b, 0.6f);
    }
}

}
