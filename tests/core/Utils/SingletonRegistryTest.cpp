#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Utils/SingletonRegistry.h"
#include "support/TestApp.h"

namespace
{

using QVCore::Utils::SingletonRegistry;

template<int N>
struct Kind
{
};

template<int... N>
std::vector<std::type_index> Kinds(std::integer_sequence<int, N...>)
{
    return {std::type_index(typeid(Kind<N>))...};
}

// Enough types to make the lookup tables grow several times while states are held.
const std::vector<std::type_index>& ManyKinds()
{
    static const std::vector<std::type_index> kinds = Kinds(std::make_integer_sequence<int, 64>{});
    return kinds;
}

TEST(SingletonRegistryTest, EachTypeKeepsItsOwnStateHoweverOftenItIsAsked)
{
    TestSupport::TestApp app;
    const std::vector<std::type_index>& kinds = ManyKinds();
    std::vector<SingletonRegistry::State*> first;
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        SingletonRegistry::State* state = SingletonRegistry::CurrentState(kinds[i]);
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->isInitialized);
        state->isInitialized = i % 2 == 0;
        state->isTemporaryInstance = i % 3 == 0;
        first.push_back(state);
    }
    EXPECT_EQ(std::set<SingletonRegistry::State*>(first.begin(), first.end()).size(), kinds.size());

    // Asked again, by copies of the type index, after every table grew: the same states, values kept.
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        const std::type_index copy = kinds[i];
        SingletonRegistry::State* state = SingletonRegistry::CurrentState(copy);
        EXPECT_EQ(state, first[i]) << i;
        EXPECT_EQ(state->isInitialized, i % 2 == 0) << i;
        EXPECT_EQ(state->isTemporaryInstance, i % 3 == 0) << i;
        EXPECT_EQ(&app->Service<SingletonRegistry>().StateOf(copy), first[i]) << i;
    }
}

TEST(SingletonRegistryTest, EveryApplicationStartsWithFreshStates)
{
    const std::type_index kind = typeid(Kind<0>);
    EXPECT_EQ(SingletonRegistry::CurrentState(kind), nullptr);
    {
        TestSupport::TestApp app;
        SingletonRegistry::CurrentState(kind)->isInitialized = true;
        EXPECT_TRUE(SingletonRegistry::CurrentState(kind)->isInitialized);
    }
    EXPECT_EQ(SingletonRegistry::CurrentState(kind), nullptr);
    TestSupport::TestApp next;
    EXPECT_FALSE(SingletonRegistry::CurrentState(kind)->isInitialized);
}

}
