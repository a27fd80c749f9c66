/*
 * Drives the consent manager and its pop-up through start-up, loading screen, button presses,
 * resumes and restarts, and checks what is saved, reported and published. ConsentRig builds the
 * surrounding services, and its Start makes the manager; a test may change the settings, the
 * device or the saved answers between the two. Two answers are in play, one for the consent text's
 * version and one for the device's tracking switch, and tracking is allowed when neither forbids
 * it. The identifier answers some frames after it is asked, so most cases step the rig before they
 * look at results.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/Device/DeviceSettingsManager.h"
#include "core/GDPR/GDPREvents.h"
#include "core/GDPR/GDPRInterface.h"
#include "core/GDPR/GDPRManager.h"
#include "core/GDPR/GDPRTemplates.h"
#include "core/GDPR/PopUpGDPR.h"
#include "core/GameCore/Events/QVLoadEvents.h"
#include "core/Localisation/TextManager.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/UI/CoreUI.h"
#include "core/Zazoruze.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVGDPR::GDPR::ConsentRecord;
using QVGDPR::GDPR::GDPREvents;
using QVGDPR::GDPR::GDPRManager;
using QVGDPR::UI::GDPRTemplates;
using QVGDPR::UI::PopUpGDPR;
using PressResult = Platform::UiDriver::PressResult;
using Report = std::tuple<std::string, bool, std::int64_t>;

// Must equal the version in the data asset, because answers are saved and reported under that id;
// the first test checks that they match.
const std::string VERSION = "gdpr_v1";
const std::string DEVICE(GDPRManager::DEVICE_CONSENT);

// Start-up as far as consent needs it: the core services with device settings (for the region),
// localisation, the consent templates and the scene's consent interface over the repository's
// `GDPRData` asset, and a settings document the test changes. The manager is made by `Start`, so
// a test can set the device up first. Reports to the back end and may-track events are recorded.
class ConsentRig
{
public:
    explicit ConsentRig(const std::string& country = "DE", bool trackingEnabled = true)
        : m_rig(Options(this, country, trackingEnabled))
    {
    }

    // The settings source and reporter are set before Initialise, so that nothing the manager asks
    // for or reports from then on is missed. Calling Start again, as after a restart, replaces the
    // manager with a new one.
    void Start()
    {
        manager = std::make_shared<GDPRManager>();
        // Reads the member at each call rather than capturing the document, so the manager gets
        // the new document when the services are built again.
        manager->SetSettingsSource([this] { return settings; });
        manager->SetConsentReporter(
            [this](const std::string& id, bool agreed, std::int64_t time) { reports.emplace_back(id, agreed, time); });
        manager->Initialise(m_interface);
        QVCore::Zazoruze::InitialiseGDPRZazoruze(manager);
    }

    void ReceiveSettings() { QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent(); }
    void CloseLoadingScreen() { QVGameCore::Events::QVLoadEvents::SendLoadScreenClosedEvent(); }
    PopUpRig& Rig() { return m_rig; }
    // Null when no pop-up is found; the tests use this both to see that it was shown and to wait
    // until it has gone.
    PopUpGDPR* PopUp() { return Platform::SceneManager::FindFirst<PopUpGDPR>(false); }
    // False for a missing object as well as for an inactive one, so a false result alone does not
    // tell whether the object exists.
    bool IsShown(const char* name)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(name);
        return object != nullptr && object->IsActiveInHierarchy();
    }

    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings;
    std::shared_ptr<GDPRManager> manager;
    // Each entry is the consent id, whether it was agreed, and the time of the answer, in the
    // order the manager reported them.
    std::vector<Report> reports;
    std::vector<bool> canTrack;
    // Values from the delayed event, which follows about two seconds after the immediate one;
    // several may be on their way at once, so tests look at the last entry.
    std::vector<bool> delayedCanTrack;

private:
    // Static because it runs in the constructor's initialiser list, before `m_rig` exists; the
    // services lambda reaches the other members through `self`.
    static PopUpRig::Options Options(ConsentRig* self, std::string country, bool trackingEnabled)
    {
        PopUpRig::Options options;
        // The services lambda below registers the core set itself, as it needs a device settings
        // component in it.
        options.registerCore = false;
        options.registerTemplates = [] { GDPRTemplates::Register(); };
        // Country and flag are captured by value, since the lambda is stored in the options and
        // used after this function has returned.
        options.addServices = [self, country, trackingEnabled](PopUpRig& rig) {
            // The profile is read, changed and written back, so that its other fields keep their
            // values. This comes before the device settings object is made, so the region is in
            // place whenever it is read.
            Platform::DeviceProfile profile = rig.App().Service<Platform::DeviceInfo>().Profile();
            profile.country = country;
            rig.App().Service<Platform::DeviceInfo>().SetProfile(profile);
            rig.App().Service<Platform::AdvertisingIdentifier>().SetTrackingEnabled(trackingEnabled);

            auto useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
            useStats->Initialise(rig.SaveData().get());
            auto coreUI = std::make_shared<QVCore::UI::CoreUI>();
            coreUI->Initialise(&rig.UIInterface());
            auto* device = Platform::SceneObject::Create(std::string(QVCore::Utils::DeviceSettingsManager::OBJECT_NAME))
                               ->AddComponent<QVCore::Utils::DeviceSettingsManager>();
            QVCore::Zazoruze::InitialiseCoreZazoruze({rig.SaveData(), useStats, device, nullptr, coreUI});
            auto text = std::make_shared<QVLocalisation::Localisation::TextManager>();
            text->Initialise();
            QVCore::Zazoruze::InitialiseLocalisationZazoruze(text);
            // The rig is handed these services to hold, because the local shared pointers end with
            // the lambda.
            rig.Keep(useStats);
            rig.Keep(coreUI);
            rig.Keep(text);

            auto* gdprInterface = rig.Interfaces().AddComponent<QVGDPR::Interface::GDPRInterface>();
            gdprInterface->SetGDPRData(QVGDPR::GDPR::GDPRData::Load(QVGDPR::GDPR::GDPRData::DEFAULT_PATH));
            gdprInterface->SetTemplateGDPR(std::string(PopUpGDPR::TEMPLATE_PATH));
            self->m_interface = gdprInterface;
            self->settings = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
            self->settings->gdpr->enabled = true;
            // The default country "DE" is on this list, so a plain ConsentRig stands for a player
            // who must be asked; "US" is not on it.
            self->settings->gdpr->euCountries = {"DE", "FR"};
            // Dropping the old connections first keeps one per event when the services are built
            // again; otherwise each value would be recorded twice.
            self->m_connections.clear();
            self->m_connections.push_back(
                GDPREvents::GDPRCanTrackEvent.Connect([self](bool value) { self->canTrack.push_back(value); }));
            self->m_connections.push_back(GDPREvents::DelayedGDPRCanTrackEvent.Connect(
                [self](bool value) { self->delayedCanTrack.push_back(value); }));
        };
        return options;
    }

    Platform::Ref<QVGDPR::Interface::GDPRInterface> m_interface;
    std::vector<Platform::EventConnection> m_connections;
    // Declared last so that the members the services lambda writes to are already constructed when
    // the rig is built, and are still there while it is destroyed.
    PopUpRig m_rig;
};

TEST(ConsentTest, TheDataAssetLoadsWithItsVersionAndLinks)
{
    ConsentRig consent;
    const std::optional<QVGDPR::GDPR::GDPRData> data =
        QVGDPR::GDPR::GDPRData::Load(QVGDPR::GDPR::GDPRData::DEFAULT_PATH);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, VERSION);
    ASSERT_EQ(data->bodyLinks.size(), 2u);
    EXPECT_EQ(data->bodyLinks[0].link, "https://www.example.com/privacy");
    // Valid JSON, but an array instead of an object, gives an empty result.
    EXPECT_FALSE(QVGDPR::GDPR::GDPRData::FromJson("[1, 2]"));
}

TEST(ConsentTest, AnEUPlayerIsAskedAfterTheLoadingScreenAndAcceptingAllowsTracking)
{
    ConsentRig consent("de");
    consent.Start();
    consent.Rig().Step(2);
    EXPECT_TRUE(consent.manager->IsEUCountry()) << "the region is compared in upper case";
    // The question is due at this point, yet the pop-up waits for the loading screen to close.
    EXPECT_TRUE(consent.manager->IsItTimeForGPDR());
    EXPECT_FALSE(consent.manager->WasConsentAsked());

    consent.CloseLoadingScreen();
    consent.Rig().Step(2);
    ASSERT_NE(consent.PopUp(), nullptr);
    EXPECT_TRUE(consent.manager->WasPopupShown());
    EXPECT_FALSE(consent.IsShown(GDPRTemplates::NO_THANKS_BUTTON)) << "playing without consent is not allowed";

    // The accept button can be pressed only with the tick set.
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::ACCEPT_BUTTON), PressResult::Pressed);
    // The driver reports the press as done even without the tick, so the missing saved answer is
    // what shows that accepting had no effect.
    EXPECT_FALSE(GDPRManager::HasSavedAnswer(VERSION));
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::TICK_BUTTON), PressResult::Pressed);
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::ACCEPT_BUTTON), PressResult::Pressed);
    EXPECT_TRUE(GDPRManager::GetSavedAnswer(VERSION));
    ASSERT_FALSE(consent.reports.empty());
    // The last report is the one to check, as the device answer may have been reported earlier.
    EXPECT_EQ(std::get<0>(consent.reports.back()), VERSION);
    EXPECT_TRUE(std::get<1>(consent.reports.back()));
    EXPECT_EQ(std::get<2>(consent.reports.back()), GDPRManager::GetSavedTime(VERSION));
    ASSERT_NE(consent.PopUp(), nullptr) << "the revoke notice stays until the player closes it";
    EXPECT_TRUE(consent.IsShown(GDPRTemplates::REVOKE_GROUP));

    // Emptied here so that the exact comparison below sees just what closing the pop-up publishes.
    consent.canTrack.clear();
    consent.delayedCanTrack.clear();
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::CLOSE_BUTTON), PressResult::Pressed);
    ASSERT_TRUE(consent.Rig().StepUntil([&] { return consent.PopUp() == nullptr; }));
    EXPECT_EQ(consent.Rig().App().Service<Platform::PreferenceStore>().GetInt(GDPRManager::PREF_GDPR_NEVER_ASKED), 1);
    EXPECT_EQ(consent.canTrack, (std::vector<bool>{true}));
    // Earlier updates (start, identifier answer) have their own delayed sends still on the way.
    consent.Rig().Step(130);
    ASSERT_FALSE(consent.delayedCanTrack.empty());
    EXPECT_TRUE(consent.delayedCanTrack.back()) << "two seconds later";
    EXPECT_TRUE(consent.manager->HasGivenConsent());
    EXPECT_EQ(consent.Rig().Reporter().events.back().closeType, PopUpGDPR::CLOSE_TYPE_AGREE);
}

TEST(ConsentTest, DecliningIsSavedSentAndForbidsTracking)
{
    ConsentRig consent;
    // Set before Start. This is what brings up the no-thanks button, which the previous test
    // expects to be hidden.
    consent.settings->gdpr->allowNoConsent = true;
    consent.Start();
    consent.Rig().Step(2);
    consent.CloseLoadingScreen();
    consent.Rig().Step(2);
    ASSERT_NE(consent.PopUp(), nullptr);
    ASSERT_TRUE(consent.IsShown(GDPRTemplates::NO_THANKS_BUTTON));

    consent.canTrack.clear();
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::NO_THANKS_BUTTON), PressResult::Pressed);
    ASSERT_TRUE(consent.Rig().StepUntil([&] { return consent.PopUp() == nullptr; }));
    // Both checks are needed: a refusal is a saved answer whose value is false, while the value
    // alone could not be told from no answer at all.
    EXPECT_TRUE(GDPRManager::HasSavedAnswer(VERSION));
    EXPECT_FALSE(GDPRManager::GetSavedAnswer(VERSION));
    EXPECT_EQ(std::get<0>(consent.reports.back()), VERSION);
    EXPECT_FALSE(std::get<1>(consent.reports.back()));
    EXPECT_EQ(consent.canTrack, (std::vector<bool>{false}));
    EXPECT_EQ(consent.Rig().Reporter().events.back().closeType, PopUpGDPR::CLOSE_TYPE_NO_THANKS);

    // Answered: a resume does not ask again.
    consent.manager->DoOnApplicationPause(false);
    consent.Rig().Step(2);
    EXPECT_EQ(consent.PopUp(), nullptr);
}

TEST(ConsentTest, LinksSendTheirEventAndOpenOnlyWebAddresses)
{
    ConsentRig consent;
    consent.Start();
    consent.Rig().Step(2);
    consent.CloseLoadingScreen();
    consent.Rig().Step(2);
    ASSERT_NE(consent.PopUp(), nullptr);
    EXPECT_EQ(consent.Rig().Driver().PressByName(GDPRTemplates::FIRST_LINK_BUTTON), PressResult::Pressed);
    // Called directly, since the asset's own links do not have this scheme. The full list compared
    // below has one address, so this call must not have added a request.
    consent.PopUp()->OnLinkPressed("javascript:alert(1)");
    std::vector<std::string> urls;
    for (const auto& request : consent.Rig().App().Service<Platform::UrlLauncher>().Requests())
    {
        urls.push_back(request.url);
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"https://www.example.com/privacy"}));
}

TEST(ConsentTest, APlayerOutsideTheListIsNotAskedAndMayBeTracked)
{
    ConsentRig consent("US");
    consent.Start();
    consent.Rig().Step(2);
    consent.CloseLoadingScreen();
    consent.Rig().Step(2);
    EXPECT_EQ(consent.PopUp(), nullptr);
    EXPECT_FALSE(consent.manager->IsEUCountry());
    // Nothing was saved for this player; being outside the listed countries counts as answered,
    // which also lets tracking go ahead.
    EXPECT_TRUE(consent.manager->HasAnsweredGDPR());
    EXPECT_TRUE(consent.manager->WasConsentAsked());
    ASSERT_FALSE(consent.canTrack.empty());
    EXPECT_TRUE(consent.canTrack.back());
}

TEST(ConsentTest, TrackingOffOnTheDeviceForbidsTrackingEvenAfterConsent)
{
    ConsentRig consent("DE", false);
    // The save functions are static and write to the store of the running app, so the rig has to
    // exist before an answer can be saved, and Start has to follow for the manager to find it.
    GDPRManager::SaveAnswer(VERSION, true, 1000);
    consent.Start();
    consent.Rig().Step(2);
    ASSERT_FALSE(consent.canTrack.empty());
    // The version says yes and the device says no, so the result is no. When the device turns to
    // yes below, the same saved consent is enough.
    EXPECT_FALSE(consent.canTrack.back());
    EXPECT_TRUE(GDPRManager::HasSavedAnswer(DEVICE));
    EXPECT_FALSE(GDPRManager::GetSavedAnswer(DEVICE));
    // The id has 32 characters and is expected to change once the device allows tracking, so it
    // must not be treated as constant for the player.
    const std::string first = consent.manager->GetAnonIDFA();
    EXPECT_EQ(first.size(), 32u);
    consent.Rig().App().Service<Platform::AdvertisingIdentifier>().SetTrackingEnabled(true);
    // The resume makes the manager ask for the identifier again; its answer arrives within the two
    // frames stepped next.
    consent.manager->DoOnApplicationPause(false);
    consent.Rig().Step(2);
    EXPECT_TRUE(consent.canTrack.back()) << "the device answer changed on resume";
    EXPECT_TRUE(GDPRManager::GetSavedAnswer(DEVICE));
    EXPECT_NE(consent.manager->GetAnonIDFA(), first);
}

TEST(ConsentTest, BeforeTheIdentifierAnswersOnlyASavedDeviceAnswerIsReported)
{
    ConsentRig consent;
    consent.Start();
    // No frame may be stepped between Start and this call, or the identifier would already have
    // answered and the case would test nothing.
    consent.ReceiveSettings();  // the identifier answers on a later frame
    EXPECT_TRUE(consent.reports.empty()) << "no device answer saved yet: nothing guessed";

    consent.Rig().Step(2);
    consent.reports.clear();
    consent.ReceiveSettings();
    ASSERT_FALSE(consent.reports.empty());
    EXPECT_EQ(consent.reports.front(), (Report{DEVICE, true, GDPRManager::GetSavedTime(DEVICE)}));

    // A later process: the saved answer is reported before the identifier answers again.
    consent.Rig().Restart();
    // The recorded lists belong to ConsentRig and not to the restarted app, so entries from the
    // first run are still in them.
    consent.reports.clear();
    consent.Start();
    consent.ReceiveSettings();
    ASSERT_FALSE(consent.reports.empty());
    EXPECT_EQ(std::get<0>(consent.reports.front()), DEVICE);
    EXPECT_TRUE(std::get<1>(consent.reports.front()));
    consent.canTrack.clear();
    consent.delayedCanTrack.clear();
    GDPRManager::SaveAnswer(VERSION, true, 5);
    // Setting the data again makes the manager publish without a frame passing. The saved consent
    // is yes, but the identifier has not answered in this run, so the value is still false.
    consent.manager->SetGDPRData(QVGDPR::GDPR::GDPRData::Load(QVGDPR::GDPR::GDPRData::DEFAULT_PATH));
    EXPECT_FALSE(consent.canTrack.back()) << "the tracking flag is not known yet";
    consent.Rig().Step(2);
    EXPECT_TRUE(consent.canTrack.back()) << "the late identifier answer allows tracking";
    // At 60 frames a second, 130 frames are a little over two seconds, enough for the delayed
    // event of the last update to arrive.
    consent.Rig().Step(130);
    ASSERT_FALSE(consent.delayedCanTrack.empty());
    EXPECT_TRUE(consent.delayedCanTrack.back());
}

TEST(ConsentTest, TheBackEndRecordIsReconciledWithTheLocalAnswers)
{
    ConsentRig consent;
    // The local answer is yes at time 2000; the cases below place the back end's time on either
    // side of it.
    GDPRManager::SaveAnswer(VERSION, true, 2000);
    consent.Start();
    consent.Rig().Step(2);
    consent.ReceiveSettings();

    // The status is what counts first: an equal one sends nothing even with a different time. When
    // they differ, the times decide, so 1000 is older than 2000 and the local answer is sent,
    // while 3000 is newer and it is not.
    const struct
    {
        const char* status;
        std::int64_t deviceTime;
        bool resent;
    } cases[] = {
        {"refused", 1000, true},     // the back end's answer is older: the local one goes again
        {"refused", 3000, false},    // newer on the back end: nothing sent, local answer kept
        {"consented", 1000, false},  // the same answer
    };
    for (const auto& c : cases)
    {
        consent.reports.clear();
        consent.manager->UpdateConsentRecord(ConsentRecord{{VERSION, c.status, c.deviceTime}}, true, 2000, VERSION);
        EXPECT_EQ(!consent.reports.empty(), c.resent) << c.status << " " << c.deviceTime;
        if (c.resent)
        {
            EXPECT_EQ(consent.reports.front(), (Report{VERSION, true, 2000}));
        }
        // Holds in all three cases: reconciling may send the local answer but does not overwrite
        // it with the back end's.
        EXPECT_TRUE(GDPRManager::GetSavedAnswer(VERSION));
    }

    // A record without an element for the id: the local answer is sent.
    consent.reports.clear();
    // The record has an entry, but for another id, so it must count as no answer for this one.
    consent.manager->UpdateConsentRecord(ConsentRecord{{"other", "consented", 1}}, true, 2000, VERSION);
    EXPECT_EQ(consent.reports, (std::vector<Report>{{VERSION, true, 2000}}));
}

TEST(ConsentTest, AnAdminRevocationClearsTheAnswerSoThePlayerIsAskedAgain)
{
    ConsentRig consent;
    GDPRManager::SaveAnswer(VERSION, true, 2000);
    consent.Start();
    consent.Rig().Step(2);
    EXPECT_FALSE(consent.manager->IsItTimeForGPDR());
    EXPECT_TRUE(consent.canTrack.back());

    consent.ReceiveSettings();
    consent.reports.clear();
    // The revocation carries time 1000, older than the local answer's 2000, and still clears it:
    // unlike a plain refusal, it is not weighed by time. The device entry matches the saved device
    // answer, so it needs no report.
    consent.manager->SetConsentRecord(ConsentRecord{{VERSION, "admin_revoked", 1000}, {DEVICE, "consented", 1000}});
    EXPECT_FALSE(GDPRManager::HasSavedAnswer(VERSION));
    EXPECT_FALSE(consent.manager->HasGivenConsent());
    EXPECT_FALSE(consent.canTrack.back());
    EXPECT_TRUE(consent.manager->IsItTimeForGPDR());
    EXPECT_TRUE(consent.reports.empty()) << "both sides now agree on each matched id";

    // Clearing the answer does not open the pop-up by itself; it takes a check such as this
    // resume.
    consent.manager->DoOnApplicationPause(false);
    consent.Rig().Step(2);
    EXPECT_NE(consent.PopUp(), nullptr) << "the next check asks again";
}

TEST(ConsentTest, WaitingForTheIdentifierPromptDefersThePopUpToTheNextResume)
{
    ConsentRig consent;
    consent.settings->idfaSettings = std::make_shared<QVGameSettings::GameSettings::QVIDFASettings>();
    consent.settings->idfaSettings->enabled = true;
    // With both flags set, closing the loading screen does not open the pop-up, although the
    // player is on the list and has not answered.
    consent.settings->idfaSettings->delayGDPRshow = true;
    consent.Start();
    consent.Rig().Step(2);
    consent.CloseLoadingScreen();
    consent.Rig().Step(2);
    EXPECT_EQ(consent.PopUp(), nullptr);
    // The app goes through a real pause and resume before the manager is told of the resume, which
    // is the point where the deferred question is finally asked.
    consent.Rig().App().SetPaused(true);
    consent.Rig().App().SetPaused(false);
    consent.manager->DoOnApplicationPause(false);
    consent.Rig().Step(2);
    EXPECT_NE(consent.PopUp(), nullptr);
}

}
