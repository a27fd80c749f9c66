/*
 * Exercises the lifetime rules of scene objects and components: when hooks run, when Ref handles
 * turn false and what lookups answer after a change. Work happens either inside a call, as with
 * DestroyNow, or during app.Step, which runs frames and carries out the deferred destroys.
 * HookRecorder components share one Log, so the order of hooks can be compared as a list of
 * strings. Raw pointers dangle once their object is gone, which is why Refs are taken before the
 * destroy and asked afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

using namespace Platform;
using EngineTest::BaseMarker;
using EngineTest::DerivedMarker;
using EngineTest::HookRecorder;
using EngineTest::Log;
using EngineTest::OtherMarker;

namespace {

// SceneObject::Create is given no application and works on the current one, so app has to exist
// before a test body runs. GoogleTest builds a new fixture for each test, so no objects carry
// over.
struct LifetimeFixture : ::testing::Test {
    TestSupport::TestApp app;
};

TEST_F(LifetimeFixture, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame)
{
    auto log = std::make_shared<Log>();
    SceneObject* object = SceneObject::Create("Doomed");
    SceneObject* child = SceneObject::Create("Child", object);
    auto* recorder = object->AddComponent<HookRecorder>(log, "parent");
    child->AddComponent<HookRecorder>(log, "child");
    const Ref<SceneObject> objectRef(object);
    const Ref<SceneObject> childRef(child);
    const Ref<HookRecorder> componentRef(recorder);
    // Drops whatever was logged during setup, so that the check for an empty log after Destroy
    // sees only what Destroy did.
    log->clear();

    Destroy(object);
    // A second request for the same object must not run the hooks twice; the count of
    // parent.destroyed below checks this.
    Destroy(object);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(object->IsPendingDestroy());
    // Destroying a parent marks its children at once, although their hooks wait for the end of the
    // frame.
    EXPECT_TRUE(child->IsPendingDestroy());
    EXPECT_TRUE(log->empty());

    app.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(objectRef == nullptr);
    // Disabled hooks across the subtree first, then the destroyed hooks; each once.
    const Log tail(log->end() - 4, log->end());
    // Just the last four entries are compared, because the objects still live through the step and
    // may log frame hooks before they go.
    EXPECT_EQ(tail, (Log{"parent.disabled", "child.disabled", "parent.destroyed", "child.destroyed"}));
    EXPECT_EQ(std::count(log->begin(), log->end(), "parent.destroyed"), 1);

    // Both calls accept a handle whose object is gone, and the step that follows must find nothing
    // to do for it.
    Destroy(objectRef);
    DestroyNow(objectRef);
    app.Step();
}

TEST_F(LifetimeFixture, DestroyNowRunsHooksAndInvalidatesHandlesInsideTheCall)
{
    auto log = std::make_shared<Log>();
    SceneObject* object = SceneObject::Create("Now");
    object->AddComponent<HookRecorder>(log, "r");
    const Ref<SceneObject> ref(object);
    log->clear();
    DestroyNow(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(*log, (Log{"r.disabled", "r.destroyed"}));
    DestroyNow(ref);
    Destroy(ref);
    app.Step();
    // Still two entries: neither call on the dead handle nor the step ran a hook again.
    EXPECT_EQ(log->size(), 2u);
}

TEST_F(LifetimeFixture, ComponentDestroyLeavesTheObject)
{
    auto log = std::make_shared<Log>();
    SceneObject* object = SceneObject::Create("Keeper");
    auto* first = object->AddComponent<HookRecorder>(log, "first");
    auto* second = object->AddComponent<HookRecorder>(log, "second");
    const Ref<HookRecorder> firstRef(first);
    Destroy(first);
    app.Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object->ComponentCount(), 1u);
    // With first gone, the lookup by type moves on to the next component of that type.
    EXPECT_EQ(object->GetComponent<HookRecorder>(), second);
    DestroyNow(second);
    EXPECT_EQ(object->ComponentCount(), 0u);
}

TEST_F(LifetimeFixture, NeverActivatedObjectGetsNoDestroyedHook)
{
    auto log = std::make_shared<Log>();
    SceneObject* object = SceneObject::Create("Dormant");
    // The object must be inactive before the component is added. Otherwise the component would
    // become active, and its enabled, disabled and destroyed hooks would be logged.
    object->SetActive(false);
    object->AddComponent<HookRecorder>(log, "r");
    DestroyNow(object);
    EXPECT_TRUE(log->empty());
}

TEST_F(LifetimeFixture, HookThatDestroysItsOwnObjectNowIsSafe)
{
    struct SelfDestroyer : Component {
        // The owner, and this component with it, goes away while OnFrame is still running, so
        // nothing of the component may be touched after the call. The walk over the components has
        // to survive the loss of its current entry and still reach Second in the same frame.
        void OnFrame() override { DestroyNow(&Owner()); }
    };
    auto log = std::make_shared<Log>();
    SceneObject* first = SceneObject::Create("First");
    first->AddComponent<SelfDestroyer>();
    SceneObject::Create("Second")->AddComponent<HookRecorder>(log, "second");
    const Ref<SceneObject> ref(first);
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(std::find(log->begin(), log->end(), "second.frame"), log->end());
}

struct OnlyOne : Component {
    // A static outlives the test and nothing lowers it again, so the test sets it to 0 before use.
    static inline int s_alive = 0;
    void OnCreated() override
    {
        if (s_alive > 0) {
            // The early return matters: after DestroyNow this instance is no longer part of the
            // object, and it must not be counted.
            DestroyNow(this);
            return;
        }
        ++s_alive;
    }
};

TEST_F(LifetimeFixture, CreatedHookMayRemoveItsComponentAtOnce)
{
    OnlyOne::s_alive = 0;
    SceneObject* object = SceneObject::Create("Singleton");
    EXPECT_NE(object->AddComponent<OnlyOne>(), nullptr);
    // The second instance removed itself inside its created hook, so AddComponent has no component
    // to hand back and returns null. Callers of AddComponent have to expect that for such types.
    EXPECT_EQ(object->AddComponent<OnlyOne>(), nullptr);
    EXPECT_EQ(object->ComponentCount(), 1u);
}

TEST_F(LifetimeFixture, DelayedDestroyUsesScaledTime)
{
    SceneObject* object = SceneObject::Create("Timed");
    const Ref<SceneObject> ref(object);
    // The delay is counted in game time: it is still running after four steps and over with the
    // fifth. The expectation therefore depends on the default step length of TestApp.
    Destroy(object, 0.1);
    app.Step(4);
    EXPECT_TRUE(ref);
    app.Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifetimeFixture, ComponentLookupMatchesDerivedTypes)
{
    SceneObject* object = SceneObject::Create("Lookup");
    object->AddComponent<OtherMarker>();
    auto* derived = object->AddComponent<DerivedMarker>();
    auto* base = object->AddComponent<BaseMarker>();
    // The first match in the order of adding wins, and a DerivedMarker counts as a BaseMarker. So
    // derived, added before base, is the answer for both types.
    EXPECT_EQ(object->GetComponent<BaseMarker>(), derived);
    EXPECT_EQ(object->GetComponent<DerivedMarker>(), derived);
    EXPECT_EQ(object->GetComponents<BaseMarker>(), (std::vector<BaseMarker*>{derived, base}));
    EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
    // A component's own lookup searches the object it sits on, where OtherMarker was added first
    // and has index 0.
    EXPECT_EQ(base->GetComponent<OtherMarker>(), object->ComponentAt(0));
}

TEST_F(LifetimeFixture, LookupInChildrenAndParents)
{
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* middle = SceneObject::Create("Middle", root);
    SceneObject* leafA = SceneObject::Create("LeafA", middle);
    SceneObject* leafB = SceneObject::Create("LeafB", middle);
    auto* inactiveMarker = leafA->AddComponent<DerivedMarker>();
    auto* activeMarker = leafB->AddComponent<BaseMarker>();
    auto* rootMarker = root->AddComponent<OtherMarker>();
    // leafA comes before leafB among the children. A search that includes inactive objects
    // therefore meets inactiveMarker first, and one that skips them goes on to activeMarker.
    leafA->SetActive(false);

    struct Case {
        const char* what;
        BaseMarker* found;
        BaseMarker* expected;
    };
    // The lookups run while this array is built; the loop below merely compares the pointers.
    const Case cases[] = {
        {"children skip inactive", root->GetComponentInChildren<BaseMarker>(), activeMarker},
        {"children include inactive", root->GetComponentInChildren<BaseMarker>(true), inactiveMarker},
        {"children of inactive self", leafA->GetComponentInChildren<BaseMarker>(), nullptr},
        {"inactive self when asked", leafA->GetComponentInChildren<BaseMarker>(true), inactiveMarker},
        {"self first", leafB->GetComponentInChildren<BaseMarker>(), activeMarker},
        {"parents start at self", leafB->GetComponentInParent<BaseMarker>(), activeMarker},
        {"parents of middle", middle->GetComponentInParent<BaseMarker>(), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, c.expected) << c.what;
    }
    // An inactive object is passed over on the way up, its active parents are not.
    EXPECT_EQ(leafA->GetComponentInParent<OtherMarker>(), rootMarker);
    // This marker sits on the inactive leafA itself, so it is found only when inactive objects are
    // asked for.
    EXPECT_EQ(leafA->GetComponentInParent<DerivedMarker>(), nullptr);
    EXPECT_EQ(leafA->GetComponentInParent<DerivedMarker>(true), inactiveMarker);
    EXPECT_EQ(root->GetComponentsInChildren<BaseMarker>(true),
              (std::vector<BaseMarker*>{inactiveMarker, activeMarker}));
}

namespace {

// A second base at a non-zero offset, so that a lookup of it must hand back an adjusted pointer.
struct Probe {
    virtual ~Probe() = default;
    virtual int Reading() const = 0;
};
class ProbedMarker : public BaseMarker, public Probe {
public:
    int Reading() const override { return 7; }
};

// Looks its own object up while being created, before and after adding a further component.
class AddsOnCreated : public Platform::Component {
public:
    void OnCreated() override
    {
        before = Owner().GetComponent<OtherMarker>();
        added = Owner().AddComponent<OtherMarker>();
        after = Owner().GetComponent<OtherMarker>();
    }
    OtherMarker* before = nullptr;
    OtherMarker* added = nullptr;
    OtherMarker* after = nullptr;
};

}

TEST_F(LifetimeFixture, LookupsFollowEveryChangeOfTheComponentList)
{
    SceneObject* object = SceneObject::Create("Changing");
    // Each lookup below is asked once before the change it follows, so a stale answer would show.
    EXPECT_EQ(object->GetComponent<BaseMarker>(), nullptr);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    auto* probed = object->AddComponent<ProbedMarker>();
    EXPECT_EQ(object->GetComponent<BaseMarker>(), probed);
    // The cast moves the pointer to the Probe part of the object. A lookup that returned the
    // component's address unadjusted would fail here, and the virtual call on the next line would
    // go through the wrong table.
    EXPECT_EQ(object->GetComponent<Probe>(), static_cast<Probe*>(probed));
    EXPECT_EQ(object->GetComponent<Probe>()->Reading(), 7);

    auto* base = object->AddComponent<BaseMarker>();
    EXPECT_EQ(object->GetComponents<BaseMarker>(), (std::vector<BaseMarker*>{probed, base}));
    EXPECT_EQ(object->GetComponents<Probe>(), (std::vector<Probe*>{probed}));

    DestroyNow(probed);
    // DestroyNow takes the component out of the list inside the call, so the answer changes from
    // probed to base without a step in between.
    EXPECT_EQ(object->GetComponent<BaseMarker>(), base);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object->GetComponents<BaseMarker>(), (std::vector<BaseMarker*>{base}));

    // A deferred destroy keeps the component findable until the end of the frame.
    Destroy(base);
    EXPECT_EQ(object->GetComponent<BaseMarker>(), base);
    app.Step(1);
    EXPECT_EQ(object->GetComponent<BaseMarker>(), nullptr);
    EXPECT_TRUE(object->GetComponents<BaseMarker>().empty());

    // A hook that adds a component sees it at once, as does everyone after.
    auto* adder = object->AddComponent<AddsOnCreated>();
    EXPECT_EQ(adder->before, nullptr);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->after, adder->added);
    EXPECT_EQ(object->GetComponent<OtherMarker>(), adder->added);

    // Another object's answers are its own.
    SceneObject* other = SceneObject::Create("Other");
    EXPECT_EQ(other->GetComponent<OtherMarker>(), nullptr);
    auto* destroyedWithObject = other->AddComponent<OtherMarker>();
    EXPECT_EQ(other->GetComponent<OtherMarker>(), destroyedWithObject);
    // Asked again after the other object gained a marker of the same type, so an answer shared
    // between objects would show.
    EXPECT_EQ(object->GetComponent<OtherMarker>(), adder->added);
}

TEST_F(LifetimeFixture, FindFirstSearchesLoadedScenesAndSkipsDoomedAndInactive)
{
    SceneObject* inactive = SceneObject::Create("Inactive");
    auto* hidden = inactive->AddComponent<DerivedMarker>();
    inactive->SetActive(false);
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<DerivedMarker>();
    // The destroy is deferred, so the object still exists and is active during the searches below.
    // They have to leave it out because it is pending.
    Destroy(doomed);
    EXPECT_EQ(SceneManager::FindFirst<BaseMarker>(), nullptr);
    EXPECT_EQ(SceneManager::FindFirst<BaseMarker>(true), hidden);

    SceneObject* kept = SceneObject::Create("Kept");
    auto* keptMarker = kept->AddComponent<BaseMarker>();
    KeepAcrossLoads(kept);
    EXPECT_EQ(SceneManager::FindFirst<BaseMarker>(), keptMarker);
    // Passing true lets in inactive objects but not pending ones: hidden is listed, the marker on
    // doomed is not. An object handed to KeepAcrossLoads is still searched.
    EXPECT_EQ(SceneManager::FindAll<BaseMarker>(true), (std::vector<BaseMarker*>{hidden, keptMarker}));
}

TEST_F(LifetimeFixture, FindByNameAndTag)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Target", parent);
    child->SetTag("Grippy");
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    // The search by name reaches children as well as root objects, but passes over inactive ones
    // such as Hidden.
    EXPECT_EQ(SceneObject::Find("Target"), child);
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Grippy"), child);
    EXPECT_TRUE(child->CompareTag("Grippy"));
    EXPECT_EQ(parent->FindChild("Target"), child);
    EXPECT_EQ(parent->FindChild("Nope"), nullptr);
    EXPECT_EQ(parent->GetTransform().Find("Target"), &child->GetTransform());
}

TEST_F(LifetimeFixture, HierarchyOrderAndReparenting)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* a = SceneObject::Create("A", parent);
    SceneObject* b = SceneObject::Create("B", parent);
    SceneObject* c = SceneObject::Create("C", parent);
    EXPECT_EQ(c->SiblingIndex(), 2);
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved last, which
    // leaves B at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->Child(0), c);
    EXPECT_EQ(parent->Child(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1);

    // An object cannot go under its own child or itself, as that would close a loop. SetParent
    // answers false and leaves the tree as it was.
    EXPECT_FALSE(parent->SetParent(a));
    EXPECT_FALSE(parent->SetParent(parent));
    // A null parent turns the object into a root of the same scene and leaves two children behind.
    EXPECT_TRUE(b->SetParent(nullptr));
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(b->GetScene(), parent->GetScene());

    SceneObject* grandchild = SceneObject::Create("G", a);
    EXPECT_TRUE(grandchild->IsChildOf(*parent));
    EXPECT_EQ(grandchild->Root(), parent);

    parent->SetLayer(7);
    // Layers 32 and -1 are ignored, not clamped, so the earlier 7 stays.
    parent->SetLayer(32);
    parent->SetLayer(-1);
    EXPECT_EQ(parent->Layer(), 7);
    EXPECT_EQ(parent->Tag(), "Untagged");
}

TEST_F(LifetimeFixture, RefConversionsAndEquality)
{
    SceneObject* object = SceneObject::Create("Object");
    auto* derived = object->AddComponent<DerivedMarker>();
    Ref<DerivedMarker> derivedRef(derived);
    // A Ref converts to a Ref of a base type by itself. The way back goes through As, which gives
    // a false handle when the component is not of the requested type.
    Ref<BaseMarker> baseRef = derivedRef;
    Ref<Component> componentRef = baseRef;
    EXPECT_EQ(baseRef.Get(), derived);
    EXPECT_TRUE(componentRef.As<DerivedMarker>());
    EXPECT_FALSE(componentRef.As<OtherMarker>());
    EXPECT_TRUE(baseRef == derivedRef);
    EXPECT_FALSE(Ref<BaseMarker>() == baseRef);
    DestroyNow(object);
    // A handle whose object is gone compares equal to an empty one, although the two differed
    // while the object lived.
    EXPECT_TRUE(baseRef == Ref<BaseMarker>());
    EXPECT_FALSE(componentRef.As<DerivedMarker>());

    // A new object reusing the freed slot is not reached through the old handle.
    SceneObject* replacement = SceneObject::Create("Replacement");
    auto* fresh = replacement->AddComponent<DerivedMarker>();
    EXPECT_FALSE(derivedRef);
    EXPECT_NE(Ref<DerivedMarker>(fresh), derivedRef);
}

TEST_F(LifetimeFixture, HandlesOfAnEndedApplicationStayFalse)
{
    // Declared outside the block so that the handle outlives the application that held its object.
    Ref<SceneObject> stale;
    {
        TestSupport::TestApp local;
        // The inner application is the current one while it lives, so the object is created there
        // and ends with it.
        stale = SceneObject::Create("Local");
        EXPECT_TRUE(stale);
    }
    EXPECT_FALSE(stale);
    // The fixture's application is current again.
    EXPECT_EQ(Application::Current(), &app.App());
    EXPECT_TRUE(SceneObject::Create("Again"));
    EXPECT_FALSE(stale);
}

TEST_F(LifetimeFixture, ComponentsEnabledDuringAWalkAreNotVisitedByIt)
{
    struct Enabler : Component {
        Component* target = nullptr;
        int frames = 0;
        void OnFrame() override
        {
            ++frames;
            if (target != nullptr) {
                target->SetEnabled(true);
                // Being deferred, this leaves the component valid until the frame ends. It also
                // keeps the enabler from acting again in the next step.
                Destroy(&Owner());
            }
        }
    };
    auto log = std::make_shared<Log>();
    SceneObject* later = SceneObject::Create("Later");
    auto* recorder = later->AddComponent<HookRecorder>(log, "r");
    recorder->SetEnabled(false);
    app.Step();
    SceneObject::Create("Enabler")->AddComponent<Enabler>()->target = recorder;
    log->clear();
    app.Step();
    // Enabled in the middle of the frame walk, the recorder gets neither its frame nor its late
    // hook in that step.
    EXPECT_EQ(*log, (Log{"r.enabled"}));
    app.Step();
    // The start hook comes with the first full step after enabling, ahead of the fixed, frame and
    // late hooks.
    EXPECT_EQ(*log, (Log{"r.enabled", "r.start", "r.fixed", "r.frame", "r.late"}));
}

}
