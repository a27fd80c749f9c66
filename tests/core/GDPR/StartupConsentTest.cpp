#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/GDPR/GDPREvents.h"
#include "core/GDPR/GDPRInterface.h"
#include "core/GDPR/PopUpGDPR.h"
#include "core/Rating/RatePopUp.h"
#include "core/Rating/RatingInterface.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AttributionSdk.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Bootstrap;
using QVCore::Zazoruze;

// Start-up with the scene's consent and rating interfaces; the device is offline so nothing leaves.
class StartupConsentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app->Service<Platform::Reachability>().Set(Platform::NetworkType::None);
        m_connection =
            QVGDPR::GDPR::GDPREvents::GDPRCanTrackEvent.Connect([this](bool value) { m_canTrack.push_back(value); });
        Platform::SceneObject* startUp = Platform::SceneObject::Create("StartUp");
        startUp->SetActive(false);
        auto* gdprInterface = startUp->AddComponent<QVGDPR::Interface::GDPRInterface>();
        gdprInterface->SetGDPRData(QVGDPR::GDPR::GDPRData::Load(QVGDPR::GDPR::GDPRData::DEFAULT_PATH));
        gdprInterface->SetTemplateGDPR(std::string(QVGDPR::UI::PopUpGDPR::TEMPLATE_PATH));
        auto* ratingInterface = startUp->AddComponent<QVRating::Interface::RatingInterface>();
        ratingInterface->SetRatingTemplate(std::string(QVRating::UI::RatePopUp::TEMPLATE_PATH));
        auto* bootstrap = startUp->AddComponent<Bootstrap>();
        bootstrap->SetGDPRInterface(gdprInterface);
        bootstrap->SetRatingInterface(ratingInterface);
        startUp->SetActive(true);
    }

    CoreTest::TestApp m_app;
    std::vector<bool> m_canTrack;
    Platform::EventConnection m_connection;
};

TEST_F(StartupConsentTest, StartUpBuildsConsentRatingAndAttributionAndRelaysResume)
{
    EXPECT_NE(Zazoruze::GDPR(), nullptr);
    ASSERT_NE(Zazoruze::Rating(), nullptr);
    const Platform::AttributionInstance* attribution = m_app->Service<Platform::AttributionSdk>().LastInstance();
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->ConnectCount(), 1);

    // Consent publishes at once with its texts, and again when the advertising identifier answers.
    EXPECT_EQ(m_canTrack.size(), 1u);
    m_app->StepFrames(2, 1.0 / 60.0);
    EXPECT_EQ(m_canTrack.size(), 2u);

    // A resume asks for the identifier again, through the start-up component's pause fan-out.
    m_app->SetPaused(true);
    m_app->SetPaused(false);
    m_app->StepFrames(2, 1.0 / 60.0);
    EXPECT_EQ(m_canTrack.size(), 3u);

    // The prompt is disabled without a settings document: the request shows nothing.
    Zazoruze::Rating()->TryShowRatingPopUp();
    EXPECT_EQ(Platform::SceneManager::FindFirst<QVRating::UI::RatePopUp>(false), nullptr);
}

}
