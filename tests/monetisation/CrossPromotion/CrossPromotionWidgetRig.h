/*
 * Builds a stepped application in which promo widgets can run without a network fetch, for tests
 * that include this header. The constructor wires save data, canvas, settings, manager and display
 * in dependency order and closes the manager's fetch. A test then describes promos, and
 * AddLocation turns them into records, writes their media to disk, reloads the cache list and runs
 * the location's start. After that the test places a widget through the display and moves time on
 * with Step or StepUntil. The image host is static state that outlives a rig, so the destructor
 * resets it.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Utils/WebImage.h"
#include "core/Zazoruze.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/CrossPromotion/CrossPromotion.h"
#include "monetisation/CrossPromotion/CrossPromotionCache.h"
#include "monetisation/CrossPromotion/CrossPromotionDisplay.h"
#include "monetisation/CrossPromotion/CrossPromotionInterface.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "monetisation/CrossPromotion/CrossPromotionTemplates.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/VideoClip.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "platform/ui/Canvas.h"
#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TestApp.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace CrossPromotionTest
{

// One promo of a widget test: a video (cached or not), a backup image (on the image host's disk
// copy or not), its loop count, display time and status.
struct Promo
{
    // Besides being the promo's name, this forms the video address, the default image address and
    // the default link. Two promos of the same name in one rig would therefore share one cached
    // video file.
    std::string name;
    std::int32_t loopCount = 0;
    std::int64_t timerMs = 0;
    bool video = true;  // a promo video, cached before the widget starts
    bool image = true;  // a backup image that loads
    std::string status = "active";
    // 20 frames at 20 frames a second make a clip of one second; a test that needs a promo to keep
    // playing raises the count, so 200 frames last ten seconds.
    std::uint64_t videoFrames = 20;
    double videoFps = 20.0;
    std::string actionUrl;    // empty: "https://apps.promo.test/" + name
    std::string backupImage;  // empty: "promo/" + name + ".png"
};

// The framework a promo widget needs, in one application stepped by hand: save data and the
// framework canvas in the hub, an analytics recorder, remote settings with the cross-promotion
// block, the manager and display in the hub with the scene's templates, online. Promo videos are
// written into the manager's cache as if downloaded; backup images are the web images' fresh disk
// copies of a real picture, so nothing is fetched.
class WidgetRig
{
public:
    // One step is 20 ms, so 50 steps make a second, and a clip of 50 frames a second moves on by
    // about one frame a step.
    static constexpr double STEP = 0.02;
    static constexpr const char* IMAGE_HOST = "https://images.promo.test/";
    static constexpr double VIDEO_PREPARE_SECONDS = 0.1;

    // Both times are in milliseconds. The first is how long a widget waits for a video before it
    // falls back to the image, the second how long an image without its own timer stays.
    explicit WidgetRig(std::int64_t maxAdDownloadTime = 2000, std::int64_t imageBackupDisplayTime = 3000)
    {
        // Templates are registered first because widgets are later instantiated from their paths.
        QVCore::UI::FrameworkTemplates::Register();
        QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::Register();
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* interfaces = Platform::SceneObject::Create("Interfaces");
        auto* ui = interfaces->AddComponent<QVCore::Interface::CoreUIInterface>();
        // The interface gets its canvas before CoreUI is initialised with that interface.
        ui->SetCanvas(canvas);
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, m_coreUI, nullptr, nullptr, {}, nullptr});
        m_analytics = std::make_unique<GameplayTest::AnalyticsRecorder>();
        App().Service<Platform::Reachability>().Set(Platform::NetworkType::Wifi);
        App().Service<Platform::AnimationService>().SetVideoPrepareSeconds(VIDEO_PREPARE_SECONDS);

        auto block = std::make_shared<QVGameSettings::GameSettings::CrossPromotionSettings>();
        block->maxAdDownloadTime = maxAdDownloadTime;
        block->ambientImageBackupDisplayTime = imageBackupDisplayTime;
        // The document and its block are filled before the settings manager is initialised with
        // the source, so the values a test asked for are there from the manager's first read.
        m_settingsSource.document = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
        m_settingsSource.document->crossPromotionSettings = block;
        m_settings = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
        m_settings->Initialise(&m_settingsSource);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
        QVCrossPromotion::CrossPromotion::CrossPromotionLocation::SetImageHost(IMAGE_HOST);

        m_manager = std::make_shared<QVCrossPromotion::CrossPromotion::CrossPromotionManager>();
        m_manager->Initialise();
        // No back-end: this run's fetch is over, and the locations a test adds are what the run knows.
        m_manager->GetCrossPromotionFailed();
        m_interface = interfaces->AddComponent<QVCrossPromotion::Interface::CrossPromotionInterface>();
        using Templates = QVCrossPromotion::CrossPromotion::CrossPromotionTemplates;
        m_interface->SetTemplateCrossPromotionAmbient(Templates::AMBIENT_PATH);
        m_interface->SetTemplateCrossPromotionBanner(Templates::BANNER_PATH);
        m_interface->SetTemplateCrossPromotionInterstitial(Templates::INTERSTITIAL_PATH);
        m_display = std::make_shared<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay>();
        m_display->Initialise(m_interface.Get(), m_manager);
        // The manager and display enter the hub in a step of their own, since they are made after
        // the core and settings entries are in place.
        QVCore::Zazoruze::InitialiseCrossPromotionZazoruze(m_manager, m_display);
    }

    // Clears the static image host, so that the next rig or test does not inherit this one's
    // address.
    ~WidgetRig() { QVCrossPromotion::CrossPromotion::CrossPromotionLocation::SetImageHost(std::nullopt); }

    Platform::Application& App() { return m_app.App(); }
    GameplayTest::AnalyticsRecorder& Analytics() { return *m_analytics; }
    QVCrossPromotion::CrossPromotion::CrossPromotionManager& Manager() { return *m_manager; }
    QVCrossPromotion::CrossPromotion::CrossPromotionDisplay& Display() { return *m_display; }
    void SetOnline(bool online)
    {
        App().Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi : Platform::NetworkType::None);
    }

    static std::string VideoUrl(const std::string& promo) { return "https://media.promo.test/" + promo + ".qvv"; }
    static std::string ImageUrl(const std::string& promo)
    {
        return std::string(IMAGE_HOST) + "promo/" + promo + ".png";
    }

    // Adds the promos to the location `name` (made on first use, with these custom settings) and
    // runs the location's start as an answer would.
    QVCrossPromotion::CrossPromotion::CrossPromotionLocation& AddLocation(const std::string& name,
                                                                          const std::vector<Promo>& promos,
                                                                          const std::string& customSettings = "{}",
                                                                          bool mute = true)
    {
        // One info record is shared by the whole list: each promo passes it again with its own ad,
        // and the location's name, mute flag and custom settings are the same each time.
        auto info = std::make_shared<QVServer::Requests::CrossPromotionLocationInfo>();
        info->name = name;
        info->mute = mute;
        info->showAds = true;
        const Dynamic settings = QVServer::JSON::JsonDecode(customSettings);
        // Text that does not decode to a table leaves the custom settings at their defaults.
        if (settings.AsTable() != nullptr)
        {
            info->customSettings = *settings.AsTable();
        }
        for (const Promo& promo : promos)
        {
            auto ad = std::make_shared<QVServer::Requests::CrossPromotionAd>();
            ad->name = promo.name;
            ad->loopCount = promo.loopCount;
            ad->timer = promo.timerMs;
            ad->status = promo.status;
            ad->actionUrl = promo.actionUrl.empty() ? "https://apps.promo.test/" + promo.name : promo.actionUrl;
            ad->backupImageUrl = promo.backupImage.empty() ? "promo/" + promo.name + ".png" : promo.backupImage;
            if (promo.video)
            {
                ad->videoUrl = VideoUrl(promo.name);
                CacheVideo(ad->videoUrl, promo.videoFrames, promo.videoFps);
            }
            if (promo.image)
            {
                // The picture is stored under the default address made from the name, even when
                // backupImage names another one. A promo with its own backupImage thus has no disk
                // copy under that address from here.
                PutImage(ImageUrl(promo.name));
            }
            m_manager->AddLocation(name, info, ad);
        }
        // The list is read back only after the loop has written the video files and the index;
        // read earlier, it would miss this call's videos. The location's start comes last, when
        // its promos are registered and the cache knows their files.
        m_manager->Cache().LoadListFromDisk();
        auto* location = m_manager->GetLocationSettings(name);
        location->Init();
        return *location;
    }

    void Step(double seconds)
    {
        // Rounds to the nearest frame, because a quotient such as 0.3 / 0.02 can land just under
        // 15 and would otherwise lose a step. Step(2.9) runs 145 frames.
        const int frames = static_cast<int>(seconds / STEP + 0.5);
        m_app.App().StepFrames(frames, STEP);
    }

    // Steps until the condition holds, at most `seconds`; whether it held.
    template<class Condition>
    bool StepUntil(Condition condition, double seconds = 10.0)
    {
        // The condition is tested before each step and once more after the last one, so a
        // condition that already holds costs no time and one met by the final step still counts.
        // The default ten seconds allow about 500 frames.
        for (int frame = 0; frame < static_cast<int>(seconds / STEP); ++frame)
        {
            if (condition())
            {
                return true;
            }
            m_app.App().StepFrame(STEP);
        }
        return condition();
    }

private:
    std::filesystem::path DataDirectory() { return App().Service<Platform::FileSystem>().PersistentDataPath(); }

    void CacheVideo(const std::string& url, std::uint64_t frames, double fps)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the index that names it is written.
        std::ofstream(m_manager->Cache().ComposeVideoPath(url, "qvv"), std::ios::binary)
            << Platform::VideoClip::FileHeader(64, 36, fps, frames, 1) << "payload";
        // The index file is rewritten whole for each video, so the list has to keep the entries of
        // earlier calls; writing just the new one would drop the promos already cached.
        m_videos.push_back({url, 0, "qvv"});
        std::ofstream(DataDirectory().string() +
                          std::string(QVCrossPromotion::CrossPromotion::CrossPromotionCache::LIST_PATH),
                      std::ios::binary)
            << QVCrossPromotion::CrossPromotion::CrossPromotionCache::EncodeIndex(m_videos);
    }

    static void PutImage(const std::string& url)
    {
        std::ifstream picture(std::filesystem::path(QV_SOURCE_DIR) /
                                  "apps/gorsedale-backend/fixtures/cross-promotion-media/harbour-haulers.png",
                              std::ios::binary);
        // A fatal assertion leaves just this function: the test is marked as failed, but
        // AddLocation carries on with the next promo.
        ASSERT_TRUE(picture);
        // The file name comes from a hash of the full address, so the address given here must
        // match the one requested later character for character, host included.
        const std::filesystem::path copy =
            QVCore::Utils::WebImage::CacheFilePath(QVCore::Utils::WebImage::GetHashCodeInt64(url));
        std::filesystem::create_directories(copy.parent_path());
        std::ofstream(copy, std::ios::binary) << std::string(std::istreambuf_iterator<char>(picture), {});
    }

    // Declared first and so destroyed last: the managers and the recorder below are released while
    // the application and its services still exist.
    TestSupport::TestApp m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::unique_ptr<GameplayTest::AnalyticsRecorder> m_analytics;
    // The settings manager is given this member's address, so it is declared before the manager
    // and outlives the rig's reference to it.
    SettingsTest::DocumentSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionManager> m_manager;
    Platform::Ref<QVCrossPromotion::Interface::CrossPromotionInterface> m_interface;
    std::shared_ptr<QVCrossPromotion::CrossPromotion::CrossPromotionDisplay> m_display;
    std::vector<QVCrossPromotion::CrossPromotion::CrossPromotionCache::CPCacheData> m_videos;
};

}
