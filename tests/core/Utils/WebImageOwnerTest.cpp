#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTestApp.h"
#include "core/UI/PopUpBase.h"
#include "core/Utils/BaseBehaviour.h"
#include "core/Utils/WebImage.h"
#include "core/Utils/WebImageTestSupport.h"
#include "platform/engine/SceneObject.h"

namespace
{

using QVCore::Utils::BaseBehaviour;
using QVCore::Utils::WebImage;
using WebImageTest::ImageServer;
using WebImageTest::Outcome;

class PlainOwner : public BaseBehaviour
{
};

class OwnerPopUp : public QVCore::UI::PopUpBase
{
};

// Overrides the destroyed hook without calling its base, as game components sometimes do.
class ForgetfulOwner : public BaseBehaviour
{
public:
    void OnDestroyed() override { ++s_destroyed; }
    static inline int s_destroyed = 0;
};

// Each way of making an owner; the returned component makes one request and is then destroyed.
struct OwnerCase
{
    const char* name;
    std::function<BaseBehaviour*(Platform::SceneObject&)> make;
};

std::vector<OwnerCase> OwnerCases()
{
    return {
        {"plain behaviour", [](Platform::SceneObject& object) { return object.AddComponent<PlainOwner>(); }},
        {"uncounted pop-up", [](Platform::SceneObject& object) { return object.AddComponent<OwnerPopUp>(); }},
        {"counted pop-up",
         [](Platform::SceneObject& object) {
             OwnerPopUp* popUp = object.AddComponent<OwnerPopUp>();
             popUp->InitialiseBase({});
             return popUp;
         }},
        {"override without base", [](Platform::SceneObject& object) { return object.AddComponent<ForgetfulOwner>(); }},
        {"never created",
         [](Platform::SceneObject& object) {
             object.SetActive(false);
             return object.AddComponent<PlainOwner>();
         }},
    };
}

class WebImageOwners : public ::testing::Test
{
protected:
    ImageServer m_server;
    CoreTest::TestApp m_app;
};

TEST_F(WebImageOwners, ADestroyedOwnerNeverHearsOfItsImages)
{
    ForgetfulOwner::s_destroyed = 0;
    int index = 0;
    for (const OwnerCase& owner : OwnerCases())
    {
        const std::string path = "/img/owner" + std::to_string(index) + ".png";
        const std::string key = "Owner" + std::to_string(index++);
        auto outcome = std::make_shared<Outcome>();
        WebImageTest::RequestCallbacks callbacks = WebImageTest::RecordInto(outcome);
        Platform::SceneObject* object = Platform::SceneObject::Create(owner.name);
        BaseBehaviour* component = owner.make(*object);
        component->ImageRequest(m_server.Url(path), callbacks.success, callbacks.failed, callbacks.progress, key);
        // At once: a destroy deferred to the end of the frame leaves the owner alive, and rightly
        // called back, for the rest of that frame.
        Platform::DestroyNow(object);

        ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return m_server.Hits(path) == 1; })) << owner.name;
        NetTest::StepUntil(
            m_app, [] { return false; }, 0.3);
        EXPECT_EQ(outcome->Callbacks(), 0) << owner.name;
        EXPECT_EQ(WebImage::PendingRequestCount(), 0u) << owner.name;
    }
    EXPECT_EQ(ForgetfulOwner::s_destroyed, 1);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(WebImageOwners, ALivingOwnerGetsItsImageAndCancelRequestsStopsTheRest)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Owner");
    auto* owner = object->AddComponent<PlainOwner>();
    auto delivered = std::make_shared<Outcome>();
    auto cancelled = std::make_shared<Outcome>();
    WebImageTest::RequestCallbacks first = WebImageTest::RecordInto(delivered);
    WebImageTest::RequestCallbacks second = WebImageTest::RecordInto(cancelled);
    owner->ImageRequest(m_server.Url("/img/kept.png"), first.success, first.failed, first.progress, "Kept");
    ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return delivered->successes == 1; }));

    owner->ImageRequest(m_server.Url("/img/dropped.png"), second.success, second.failed, second.progress, "Dropped");
    owner->CancelRequests();
    ASSERT_TRUE(NetTest::StepUntil(m_app, [&] { return m_server.Hits("/img/dropped.png") == 1; }));
    NetTest::StepUntil(
        m_app, [] { return false; }, 0.3);
    EXPECT_EQ(cancelled->Callbacks(), 0);
    EXPECT_EQ(WebImage::PendingRequestCount(), 0u);
}

}
