/*
 * Checks that TextKeyLookup gives a text only when the key differs from the last one answered, and
 * that it tries again if no localisation service was registered yet. The lookup reaches its text
 * through the Zazoruze hub, so each test registers a TextManager there. An empty result can mean a
 * repeated key or a missing service, and IsPending tells the two apart.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Localisation/TextKeyLookup.h"
#include "core/Localisation/TextManager.h"
#include "core/Zazoruze.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVLocalisation::Localisation::TextKeyLookup;
using QVLocalisation::Localisation::TextManager;

TEST(TextKeyLookupTest, ALookupBeforeTheServiceExistsIsRetriedInsteadOfRemembered)
{
    CoreTest::TestApp app;
    TextKeyLookup lookup;

    EXPECT_EQ(lookup.Lookup("UI.Level"), std::nullopt);
    EXPECT_TRUE(lookup.IsPending());
    // The failed key is not remembered, which is what lets the same key succeed below.
    EXPECT_EQ(lookup.PreviousKey(), "");

    auto textManager = std::make_shared<TextManager>();
    textManager->Initialise();
    QVCore::Zazoruze::InitialiseLocalisationZazoruze(textManager);

    const std::optional<std::string> text = lookup.Lookup("UI.Level");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QVCore::Zazoruze::Localisation()->GetLocalisedString("UI.Level"));
    EXPECT_FALSE(lookup.IsPending());
    EXPECT_EQ(lookup.PreviousKey(), "UI.Level");
}

TEST(TextKeyLookupTest, TheKeyLastLookedUpIsNotLookedUpAgain)
{
    CoreTest::TestApp app;
    auto textManager = std::make_shared<TextManager>();
    textManager->Initialise();
    QVCore::Zazoruze::InitialiseLocalisationZazoruze(textManager);
    TextKeyLookup lookup;

    EXPECT_EQ(lookup.Lookup(""), std::nullopt);
    EXPECT_FALSE(lookup.IsPending());
    EXPECT_TRUE(lookup.Lookup("UI.Level").has_value());
    EXPECT_EQ(lookup.Lookup("UI.Level"), std::nullopt);
    // Only the latest key is remembered, so asking for another one in between makes "UI.Level" new
    // again.
    EXPECT_TRUE(lookup.Lookup("Generic.GameName").has_value());
    EXPECT_TRUE(lookup.Lookup("UI.Level").has_value());
}

}
