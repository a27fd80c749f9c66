/*
 * Exercises list helpers for random picks, shuffling, index handling, slices, stack and queue
 * operations, and scene-object handles. The random helpers draw from the running application's
 * source, so the tests that use them create a TestApp first. Draws are counted indirectly: a test
 * runs an operation, reads the next number, and compares it with the number a fresh application
 * gives after a known count of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/Utils/ListExtensions.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

using QVCore::Utils::ListExtensions;
using Strings = std::vector<std::string>;

// The next integer the application's source gives, to tell how many draws an operation made: two
// applications with the same seed draw the same sequence.
std::int32_t NextDraw()
{
    // The wide range makes it very unlikely that two different positions in the sequence give the
    // same number by chance.
    return ListExtensions::RandomRange(0, 1 << 30);
}

// Starts its own application, and so the sequence from its beginning, then makes the given number
// of draws and returns the one that follows.
std::int32_t DrawAfter(int draws, std::int32_t range)
{
    TestSupport::TestApp app;
    for (int i = 0; i < draws; ++i)
    {
        ListExtensions::RandomRange(0, range);
    }
    return NextDraw();
}

TEST(ListExtensionsTest, RandomPicksStayInsideTheirRules)
{
    TestSupport::TestApp app;
    const Strings abc = {"a", "b", "c"};
    EXPECT_EQ(ListExtensions::GetRandom(Strings{}), "");
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int*>{}), nullptr);
    std::set<std::string> seen;
    // The picks are random, so the rules are tried many times. With 300 picks from three elements,
    // the chance that one never turns up is negligible, which lets the set be compared exactly.
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(ListExtensions::GetRandom(Strings{"only"}), "only");
        seen.insert(ListExtensions::GetRandom(abc));
        EXPECT_NE(ListExtensions::GetRandomExcluding(abc, std::string("b")), "b");
        EXPECT_NE(ListExtensions::GetRandomExcludingIndex(abc, 2), "c");
        // Two of the three elements are excluded, so the result is certain.
        const std::string unlisted = ListExtensions::GetRandomExcluding(abc, Strings{"a", "c"});
        EXPECT_EQ(unlisted, "b");
        // The predicate tells which elements may be picked, not which to leave out: here it is
        // true for "b" and "c", and "a" must not come back.
        EXPECT_EQ(ListExtensions::GetRandomExcluding(abc, [](const std::string& s) { return s != "a"; }) == "a", false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    // Fewer than two elements: default, whatever is excluded.
    EXPECT_EQ(ListExtensions::GetRandomExcluding(Strings{"a"}, std::string("x")), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(Strings{"a"}, Strings{}), "");
    EXPECT_EQ(ListExtensions::GetRandomExcludingIndex(Strings{"a"}, 5), "");
    // An excluded index past the end gives the first element.
    EXPECT_EQ(ListExtensions::GetRandomExcludingIndex(abc, 3), "a");
    // Nothing matches: default.
    EXPECT_EQ(ListExtensions::GetRandomExcluding(abc, [](const std::string&) { return false; }), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(Strings{}, [](const std::string&) { return true; }), "");
}

TEST(ListExtensionsTest, ExclusionLoopsGiveUpAfterAHundredDrawsPerElement)
{
    const Strings ab = {"a", "b"};
    {
        TestSupport::TestApp app;
        // Every element is excluded, so no draw can succeed. After 2 x 100 draws the loop stops
        // and an excluded element is returned, so the exclusion is not a guarantee.
        const std::string pick = ListExtensions::GetRandomExcluding(ab, Strings{"a", "b"});
        EXPECT_TRUE(pick == "a" || pick == "b");
        // Read into a variable first, because DrawAfter starts another application and C++ does
        // not fix the order in which call arguments are evaluated.
        const std::int32_t next = NextDraw();
        EXPECT_EQ(next, DrawAfter(200, 2));
    }
    // A one-element exclusion goes by index: with both elements "a" only index 0 is excluded, so
    // the draws end at the first index 1.
    std::int32_t next = 0;
    {
        // The inner scope ends this application before the replay starts the same sequence anew.
        TestSupport::TestApp app;
        EXPECT_EQ(ListExtensions::GetRandomExcluding(Strings{"a", "a"}, std::string("a")), "a");
        next = NextDraw();
    }
    TestSupport::TestApp replay;
    // Repeats the pick by hand: 0 is the excluded index and means another draw, and the first 1
    // ends the loop after being consumed. Both sources then stand at the same position.
    while (ListExtensions::RandomRange(0, 2) == 0)
    {
    }
    EXPECT_EQ(next, NextDraw());
}

TEST(ListExtensionsTest, WeightedPickWalksOnlyTheIndicesBothListsHave)
{
    TestSupport::TestApp app;
    struct Case
    {
        const char* name;
        std::vector<float> weights;
        std::set<std::string> allowed;
    };
    // In the second row the weight 5 belongs to index 3, which the list does not have, so the
    // usable total is 0 and the first element is returned. The same fallback covers all-zero and
    // empty weights.
    const Case cases[] = {
        {"one weighted element", {0.0f, 1.0f, 0.0f}, {"b"}},
        {"weight beyond the list's end", {0.0f, 0.0f, 0.0f, 5.0f}, {"a"}},
        {"fewer weights than elements", {0.0f, 2.0f}, {"b"}},
        {"all zero", {0.0f, 0.0f, 0.0f}, {"a"}},
        {"no weights", {}, {"a"}},
        {"two weighted", {1.0f, 0.0f, 1.0f}, {"a", "c"}},
    };
    const Strings abc = {"a", "b", "c"};
    for (const Case& c : cases)
    {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i)
        {
            seen.insert(ListExtensions::GetRandomWithWeights(abc, c.weights));
        }
        // Equality checks both directions: no element outside the set is picked, and each element
        // in it turns up within 200 picks.
        EXPECT_EQ(seen, c.allowed) << c.name;
    }
    EXPECT_EQ(ListExtensions::GetRandomWithWeights(Strings{}, {1.0f}), "");
}

TEST(ListExtensionsTest, ShuffleIsAPermutationWithOneDrawPerPosition)
{
    {
        TestSupport::TestApp app;
        std::vector<int> one = {7};
        ListExtensions::Shuffle(one);
        EXPECT_EQ(one, std::vector<int>{7});
        const std::int32_t next = NextDraw();
        // A one-element list takes no draw, so the next number is the first one a fresh
        // application gives.
        EXPECT_EQ(next, DrawAfter(0, 1));
    }
    TestSupport::TestApp app;
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    ListExtensions::Shuffle(list);
    // Comparing a sorted copy shows that no element was lost or doubled; the shuffled order itself
    // is not asserted.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ListExtensionsTest, IndexHelpers)
{
    const Strings abc = {"a", "b", "c"};
    struct Case
    {
        std::int32_t index;
        std::int32_t wrapped;
        std::int32_t clamped;
        bool valid;
    };
    // WrapIndex sends 3 and 9 back to 0 but passes -1 through, so its result can still be
    // negative. ClampIndex brings both ends into the list: -1 becomes 0 and 9 becomes 2.
    const Case cases[] = {
        {-1, -1, 0, false}, {0, 0, 0, true}, {2, 2, 2, true}, {3, 0, 2, false}, {9, 0, 2, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ListExtensions::WrapIndex(abc, c.index), c.wrapped) << c.index;
        EXPECT_EQ(ListExtensions::ClampIndex(abc, c.index), c.clamped) << c.index;
        EXPECT_EQ(ListExtensions::IsValidIndex(abc, c.index), c.valid) << c.index;
    }
    // For an empty list neither -1 nor 0 can be used as an index, so callers must check for
    // emptiness themselves.
    EXPECT_EQ(ListExtensions::ClampIndex(Strings{}, 0), -1);
    EXPECT_EQ(ListExtensions::WrapIndex(Strings{}, 0), 0);
    EXPECT_FALSE(ListExtensions::IsValidIndex(Strings{}, 0));
}

TEST(ListExtensionsTest, SplitAndFillKeepToTheirBounds)
{
    const Strings abcd = {"a", "b", "c", "d"};
    struct SplitCase
    {
        std::int32_t start;
        std::int32_t end;
        Strings expected;
    };
    // The end is exclusive: 1..3 gives "b" and "c", and 4 is allowed as the end of four elements.
    // A range that reaches outside the list gives an empty result and is not cut to fit, as 0..5
    // shows.
    const SplitCase splits[] = {
        {2, 2, {}}, {0, 4, abcd}, {1, 3, {"b", "c"}}, {3, 2, {}}, {0, 5, {}}, {4, 4, {}}, {-1, 2, {}}, {3, 4, {"d"}},
    };
    for (const SplitCase& c : splits)
    {
        EXPECT_EQ(ListExtensions::Split(abcd, c.start, c.end), c.expected) << c.start << ".." << c.end;
    }

    struct FillCase
    {
        Strings list;
        std::int32_t start;
        std::int32_t end;
        Strings expected;
    };
    // Here the end is inclusive, unlike in Split: 0..1 fills two elements. A range that does not
    // fit leaves the whole list unchanged, even the part that lies inside.
    const FillCase fills[] = {
        {{"a", "b"}, 1, 3, {"a", "b"}},  // end beyond the list
        {{"a", "b"}, 1, 2, {"a", "b"}},  // end at the count
        {{"a", "b"}, -1, 0, {"a", "b"}},
        {{"a", "b", "c"}, 0, 1, {"x", "x", "c"}},
        {{"a", "b", "c"}, 2, 2, {"a", "b", "x"}},
        {{"a", "b", "c"}, 2, 1, {"a", "b", "c"}},
        {{}, 0, 0, {}},
    };
    // Taken by value because Fill changes the list in place and the table is const.
    for (FillCase c : fills)
    {
        ListExtensions::Fill(c.list, "x", c.start, c.end);
        EXPECT_EQ(c.list, c.expected) << c.start << ".." << c.end;
    }
    Strings all = {"a", "b"};
    ListExtensions::Fill(all, "y");
    EXPECT_EQ(all, (Strings{"y", "y"}));
}

TEST(ListExtensionsTest, StackQueueAndSetOperations)
{
    Strings list = {"a", "b", "a"};
    EXPECT_EQ(ListExtensions::Pop(list), "a");
    // Pop takes from the front. The returned "a" stands at both ends, so it is the remaining list
    // that shows this; removal from the back would leave "a", "b".
    EXPECT_EQ(list, (Strings{"b", "a"}));
    // Push adds at the back and Unshift at the front, and both return the new length.
    EXPECT_EQ(ListExtensions::Push(list, "c"), 3);
    EXPECT_EQ(ListExtensions::Unshift(list, "z"), 4);
    EXPECT_EQ(list, (Strings{"z", "b", "a", "c"}));
    EXPECT_EQ(ListExtensions::LastItem(list), "c");
    Strings empty;
    EXPECT_EQ(ListExtensions::Pop(empty), "");
    EXPECT_EQ(ListExtensions::LastItem(empty), "");
    EXPECT_TRUE(empty.empty());

    std::vector<int> numbers = {3, 1, 3, 2, 1, 3};
    ListExtensions::RemoveDuplicates(numbers);
    // The first occurrence of each value stays, in the original order.
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2}));

    std::vector<int> more = {4, 5};
    // Comparing addresses shows that the first list itself is extended and returned, not a copy.
    EXPECT_EQ(&ListExtensions::Concatenate(numbers, more), &numbers);
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2, 4, 5}));
    ListExtensions::ConcatAndClear(numbers, more);
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2, 4, 5, 4, 5}));
    EXPECT_TRUE(more.empty());
    std::vector<int> self = {1, 2};
    // Joining a list to itself doubles it and skips the clearing, which would otherwise wipe the
    // result.
    ListExtensions::ConcatAndClear(self, self);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 1, 2}));

    EXPECT_EQ(ListExtensions::QVWhere(numbers, [](int n) { return n > 2; }), (std::vector<int>{3, 4, 5, 4, 5}));
    EXPECT_EQ(ListExtensions::QVFindFirstOrDefault(numbers, [](int n) { return n > 3; }), 4);
    // With no match the result is the type's default, so for int it looks the same as a found 0.
    EXPECT_EQ(ListExtensions::QVFindFirstOrDefault(numbers, [](int n) { return n > 9; }), 0);
    EXPECT_TRUE(ListExtensions::CheckList(numbers));
    EXPECT_FALSE(ListExtensions::CheckList(std::vector<int>{}));

    const Strings words = {"Truck", "mud"};
    EXPECT_TRUE(ListExtensions::Contains(words, "mud"));
    EXPECT_FALSE(ListExtensions::Contains(words, "truck"));  // ordinal: case matters
    int first = 1;
    int twin = 1;
    const std::vector<int*> pointers = {&first};
    EXPECT_TRUE(ListExtensions::Contains(pointers, &first));
    EXPECT_FALSE(ListExtensions::Contains(pointers, &twin));  // the same object, not an equal one
}

TEST(ListExtensionsTest, SceneObjectListsSkipWhatIsAlreadyDestroyed)
{
    TestSupport::TestApp app;
    using Handle = Platform::Ref<Platform::SceneObject>;
    // The raw pointer is kept so that this object can be destroyed while the list still holds its
    // handle.
    Platform::SceneObject* gone = Platform::SceneObject::Create("Gone");
    std::vector<Handle> list = {Handle(Platform::SceneObject::Create("A")), Handle(gone),
                                Handle(Platform::SceneObject::Create("B"))};
    EXPECT_TRUE(ListExtensions::AreAllItemsValid(list));
    Platform::DestroyNow(gone);
    EXPECT_FALSE(ListExtensions::AreAllItemsValid(list));
    // Copied before the call, because the list is empty afterwards and the handles are still
    // needed to see what became of the objects.
    const std::vector<Handle> kept = list;
    ListExtensions::DestroyAllAndClear(list);
    EXPECT_TRUE(list.empty());
    // The step comes before the checks, so the test does not demand that the objects are gone as
    // soon as the call returns.
    app.Step();
    for (const Handle& handle : kept)
    {
        EXPECT_FALSE(handle.IsAlive());
    }
    // An empty handle counts as invalid, but an empty list counts as valid since nothing in it
    // fails.
    EXPECT_FALSE(ListExtensions::AreAllItemsValid({Handle()}));
    EXPECT_TRUE(ListExtensions::AreAllItemsValid({}));
}

}
