/*
 * Checks that a manager field accepts a value only while it is empty or its old target is gone,
 * for an engine component reference and for a plain weak pointer. Both tests store a first
 * manager, offer a second and see it refused, end the first one's life, then see the second taken.
 */
#include "core/Access/AccessFields.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "tests/core/CoreTestApp.h"

namespace
{

class ProbeManager : public Platform::Component
{
};

TEST(AccessFieldsTest, AComponentFieldKeepsItsLiveManagerAndTakesANewOneOnceItIsDestroyed)
{
    CoreTest::TestApp app;
    Platform::SceneObject* firstObject = Platform::SceneObject::Create("First");
    Platform::SceneObject* secondObject = Platform::SceneObject::Create("Second");
    Platform::Ref<ProbeManager> first = firstObject->AddComponent<ProbeManager>();
    Platform::Ref<ProbeManager> second = secondObject->AddComponent<ProbeManager>();

    Platform::Ref<ProbeManager> field;
    QVCore::detail::StoreIfEmpty(field, first);
    QVCore::detail::StoreIfEmpty(field, second);
    EXPECT_EQ(field.Get(), first.Get());

    // Destroying the object takes its component along, so the field now refers to a dead component
    // although nobody cleared it.
    Platform::DestroyNow(firstObject);
    EXPECT_FALSE(QVCore::detail::IsLive(field));
    QVCore::detail::StoreIfEmpty(field, second);
    EXPECT_EQ(field.Get(), second.Get());
}

TEST(AccessFieldsTest, APlainFieldKeepsItsManagerAndTakesANewOneOnceItHasGone)
{
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    std::weak_ptr<int> field;
    QVCore::detail::StoreIfEmpty(field, first);
    QVCore::detail::StoreIfEmpty(field, second);
    EXPECT_EQ(field.lock(), first);

    // The weak field owns nothing, so dropping this sole shared pointer destroys the int and
    // expires the field.
    first.reset();
    QVCore::detail::StoreIfEmpty(field, second);
    EXPECT_EQ(field.lock(), second);
}

}
