/*
 * Checks how TruckEffects turns JSON text into spray and dirt settings. One test loads the shipped
 * asset through the resource loader and asks that its curves rise with speed. The other feeds
 * small JSON strings to FromJson and compares the result with a default-constructed Data. Together
 * they hold the parser to its contract: unusable text gives no value, while a readable object
 * gives a complete Data whatever its members hold.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "tests/core/CoreTestApp.h"
#include "vehicle/Effects/TruckEffects.h"

namespace
{

TEST(TruckEffectsTest, TheShippedAssetGivesSpraysThatGrowWithSpeed)
{
    CoreTest::TestApp app;
    const std::optional<std::string> text = Platform::Resources::LoadText(TruckEffects::ASSET_PATH);
    // Fatal checks, because the next statement dereferences the optional.
    ASSERT_TRUE(text.has_value());
    const std::optional<TruckEffects::Data> data = TruckEffects::FromJson(*text);
    ASSERT_TRUE(data.has_value());
    for (const TruckEffects::Spray* spray : {&data->water, &data->mud})
    {
        EXPECT_LT(spray->minSpeed, spray->maxSpeed);
        // The curves take a fraction, not a speed: 0 stands for minSpeed and 1 for maxSpeed.
        EXPECT_LT(spray->speed.Evaluate(0.0f), spray->speed.Evaluate(1.0f));
        EXPECT_LT(spray->emissionRate.Evaluate(0.0f), spray->emissionRate.Evaluate(1.0f));
        EXPECT_GT(spray->emissionRate.Evaluate(0.0f), 0.0f) << "a slow wheel still sprays a little";
        EXPECT_GT(spray->life.Evaluate(0.0f), 0.0f);
        EXPECT_EQ(spray->startColours.size(), spray->endColours.size());
        EXPECT_GT(spray->maxParticles, 0);
    }
    EXPECT_GT(data->bodyDirtSections, 0);
}

TEST(TruckEffectsTest, MembersOfTheWrongKindKeepTheirDefaultsAndRangesAreBounded)
{
    // Expected values come from here, so the table keeps working when a default changes.
    const TruckEffects::Data defaults;
    EXPECT_FALSE(TruckEffects::FromJson("not json").has_value());
    EXPECT_FALSE(TruckEffects::FromJson("[1, 2]").has_value());

    struct Case
    {
        const char* json;
        float waterSpeedSpread;
        int32_t dirtSections;
        size_t waterStartColours;
        float mudMinSpeed;
    };
    const float spread = defaults.water.speedSpread;
    const int32_t dirt = defaults.bodyDirtSections;
    const size_t colours = defaults.water.startColours.size();
    const float minSpeed = defaults.mud.minSpeed;
    // Each case changes one thing and repeats the defaults elsewhere. Numbers out of range are
    // clamped, so a spread of 4 becomes 1 and -1 becomes 0. A colour may have three or four
    // numbers, but one bad entry or an empty list discards the whole list.
    for (const Case& c : {
             Case{R"({})", spread, dirt, colours, minSpeed},
             Case{R"({"waterSpray": 3, "mudSpray": "fast"})", spread, dirt, colours, minSpeed},
             Case{R"({"waterSpray": {"speedSpread": 4}})", 1.0f, dirt, colours, minSpeed},
             Case{R"({"waterSpray": {"speedSpread": -1}})", 0.0f, dirt, colours, minSpeed},
             Case{R"({"bodyDirtSections": 1000})", spread, TruckEffects::MAX_DIRT_SECTIONS, colours, minSpeed},
             Case{R"({"bodyDirtSections": -3})", spread, 0, colours, minSpeed},
             Case{R"({"waterSpray": {"startColours": [[1, 0, 0], [0, 1, 0, 0.5]]}})", spread, dirt, 2, minSpeed},
             Case{R"({"waterSpray": {"startColours": [[1, 0, 0], "red"]}})", spread, dirt, colours, minSpeed},
             Case{R"({"waterSpray": {"startColours": []}})", spread, dirt, colours, minSpeed},
             Case{R"({"mudSpray": {"minSpeed": "slow", "speed": {"keys": 7}}})", spread, dirt, colours, minSpeed},
             Case{R"({"mudSpray": {"minSpeed": 2.5}})", spread, dirt, colours, 2.5f},
         })
    {
        const std::optional<TruckEffects::Data> data = TruckEffects::FromJson(c.json);
        ASSERT_TRUE(data.has_value()) << c.json;
        EXPECT_FLOAT_EQ(data->water.speedSpread, c.waterSpeedSpread) << c.json;
        EXPECT_EQ(data->bodyDirtSections, c.dirtSections) << c.json;
        EXPECT_EQ(data->water.startColours.size(), c.waterStartColours) << c.json;
        EXPECT_FLOAT_EQ(data->mud.minSpeed, c.mudMinSpeed) << c.json;
        // Holds for every case, including the one whose speed curve has a number where its keys
        // belong.
        EXPECT_FLOAT_EQ(data->mud.speed.Evaluate(1.0f), defaults.mud.speed.Evaluate(1.0f)) << c.json;
    }
}

}
