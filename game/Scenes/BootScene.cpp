/*
 * Assembles the start scene in code and registers the scenes and templates the game draws on.
 * Register stores builders under names and paths; when the start scene is built, BuildScene makes
 * the framework canvas, then one start-up object that carries the interface components, then the
 * bootstrap that is given them all. Templates are handed to the interfaces as paths, so a path
 * used in BuildScene has to match a registered one. The caller's hook is not run here but passed
 * through the scene builder to MainSceneGame::Build.
 */
#include "game/Scenes/BootScene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Audio/AudioSoundList.h"
#include "core/Audio/Interface/AudioInterface.h"
#include "core/Bootstrap.h"
#include "core/GDPR/GDPRData.h"
#include "core/GDPR/GDPRInterface.h"
#include "core/GDPR/GDPRTemplates.h"
#include "core/GDPR/PopUpGDPR.h"
#include "core/GameCore/LoadGame/QVLoadScreen.h"
#include "core/Interface/CoreInputInterface.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/Interface/GameCoreInterface.h"
#include "core/Rating/RatePopUp.h"
#include "core/Rating/RatingInterface.h"
#include "core/Rating/RatingTemplates.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/UI/UITemplateKit.h"
#include "game/PopUps/PopUpLastChanceTemplates.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "game/Scenes/MainSceneGame.h"
#include "game/Screens/CompleteScreenBase.h"
#include "game/Server/GameServerInterface.h"
#include "gameplay/UI/GameplayTemplates.h"
#include "monetisation/Ads/AdsInterface.h"
#include "monetisation/CrossPromotion/CrossPromotionInterface.h"
#include "monetisation/CrossPromotion/CrossPromotionTemplates.h"
#include "monetisation/Market/MarketInterface.h"
#include "monetisation/Market/MarketTemplates.h"
#include "monetisation/Market/SpecialOfferPopup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace
{

// Above the game's canvases, so that pop-ups cover its screens.
constexpr std::int32_t FRAMEWORK_CANVAS_SORTING_ORDER = 100;
// Pixels of the layout the framework's pop-ups were made for.
constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
constexpr const char* LOADING_TEXT_OBJECT_NAME = "LoadingText";
// Where the loading message sits on the reference layout, canvas units.
constexpr glm::vec2 LOADING_TEXT_CENTRE{0.0f, -600.0f};
// At 800 of the 1080 reference units across, the label leaves 280 units of the width free.
constexpr glm::vec2 LOADING_TEXT_SIZE{800.0f, 120.0f};

// Kept across scene loads, as the pop-ups on it and the framework UI that knows it are.
void BuildFrameworkCanvas(Platform::SceneObject& object)
{
    auto* canvas = object.AddComponent<Platform::Canvas>();
    canvas->SetSortingOrder(FRAMEWORK_CANVAS_SORTING_ORDER);
    auto* scaler = object.AddComponent<Platform::CanvasScaler>();
    // Sizes on the canvas are written for the 1080 by 1920 layout and scaled to the real screen;
    // the match value of 0.5 gives width and height equal weight.
    scaler->SetScaleMode(Platform::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    scaler->SetMatchWidthOrHeight(0.5f);
    Platform::KeepAcrossLoads(&object);
}

// The game's mixer: music and effects under the master group, with one snapshot per pair of the
// player's music and effects switches.
QVAudio::Interface::AudioInterface* AddAudioInterface(Platform::SceneObject& object)
{
    std::shared_ptr<Platform::AudioMixer> mixer = Platform::AudioMixer::Create("GameMixer");
    std::shared_ptr<Platform::AudioMixerGroup> music = mixer->AddGroup("Music");
    std::shared_ptr<Platform::AudioMixerGroup> sfx = mixer->AddGroup("SFX");
    auto* audio = object.AddComponent<QVAudio::Interface::AudioInterface>();
    audio->SetAudioMixer(mixer);
    // This snapshot changes no volume, so both groups keep the levels they were created with.
    audio->SetAllSnapshot(mixer->AddSnapshot("All"));
    std::shared_ptr<Platform::AudioMixerSnapshot> none = mixer->AddSnapshot("None");
    // Turning down the master alone silences both groups, since music and effects are mixed
    // beneath it.
    none->SetVolume(mixer->Master(), Platform::AudioMixer::MIN_VOLUME_DB);
    audio->SetNoneSnapshot(none);
    // The one-sided snapshots are named after what stays audible, so each turns down the opposite
    // group. With music on and effects off, "Music" applies: the SFX group drops to the minimum
    // volume and the music group is untouched. Swapping the groups here would invert the player's
    // switches.
    std::shared_ptr<Platform::AudioMixerSnapshot> musicOnly = mixer->AddSnapshot("Music");
    musicOnly->SetVolume(sfx, Platform::AudioMixer::MIN_VOLUME_DB);
    audio->SetMusicSnapshot(musicOnly);
    std::shared_ptr<Platform::AudioMixerSnapshot> sfxOnly = mixer->AddSnapshot("SFX");
    sfxOnly->SetVolume(music, Platform::AudioMixer::MIN_VOLUME_DB);
    audio->SetSFXSnapshot(sfxOnly);
    audio->SetAudioSoundList(std::make_shared<QVAudio::AudioSoundList>());
    return audio;
}

// Runs each time the start scene is built. The hook is taken by constant reference, as the stored
// builder keeps it for a later build.
void BuildScene(const std::function<void()>& beforeGameWakes)
{
    // Made before the start-up object, because the UI interface is given this canvas as the place
    // for the framework's pop-ups.
    Platform::SceneObject* canvas = Platform::SceneObject::Create(BootScene::CANVAS_OBJECT_NAME);
    BuildFrameworkCanvas(*canvas);

    // The interface components and the bootstrap share this one object, so they live and die
    // together.
    Platform::SceneObject* startUp = Platform::SceneObject::Create(BootScene::BOOTSTRAP_OBJECT_NAME);
    auto* coreUI = startUp->AddComponent<QVCore::Interface::CoreUIInterface>();
    // The interface gets the canvas as an object but its pop-ups as template paths, which the
    // framework's template registration has to cover.
    coreUI->SetCanvas(canvas);
    coreUI->SetInfoPopUp(QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
    coreUI->SetForceConnectionPopUp(QVCore::UI::FrameworkTemplates::FORCE_CONNECTION_POPUP_PATH);
    coreUI->SetIDFAPopUp(QVCore::UI::FrameworkTemplates::IDFA_POPUP_PATH);
    coreUI->SetQuorvinIDFAPopUp(QVCore::UI::FrameworkTemplates::QUORVIN_IDFA_POPUP_PATH);
    auto* input = startUp->AddComponent<QVCore::Interface::CoreInputInterface>();
    // The game's own subclass is used here, which is how the project's three buckets join the
    // framework's save data.
    auto* saveData = startUp->AddComponent<ProjectSaveDataInterface>();
    auto* audio = AddAudioInterface(*startUp);
    auto* gameCore = startUp->AddComponent<QVGameCore::Interface::GameCoreInterface>();
    auto* server = startUp->AddComponent<GameServerInterface>();
    auto* gdpr = startUp->AddComponent<QVGDPR::Interface::GDPRInterface>();
    // The consent data and the pop-up's template are both set before the bootstrap exists, so the
    // interface is complete when it is handed over.
    gdpr->SetGDPRData(QVGDPR::GDPR::GDPRData::Load(QVGDPR::GDPR::GDPRData::DEFAULT_PATH));
    gdpr->SetTemplateGDPR(std::string(QVGDPR::UI::PopUpGDPR::TEMPLATE_PATH));
    auto* rating = startUp->AddComponent<QVRating::Interface::RatingInterface>();
    rating->SetRatingTemplate(std::string(QVRating::UI::RatePopUp::TEMPLATE_PATH));
    auto* market = startUp->AddComponent<QVMarket::Interface::MarketInterface>();
    market->SetSpecialOfferTemplate(std::string(QVMarket::UI::SpecialOfferPopup::TEMPLATE_PATH));
    // The same path constant is registered with BuildLoadingScreen in Register; changing one use
    // without the other would leave the core without its loading screen.
    gameCore->SetLoadingScreenTemplate(BootScene::LOADING_SCREEN_TEMPLATE_PATH);
    auto* ads = startUp->AddComponent<QVAds::Interface::AdsInterface>();
    ads->SetRewardAdBlocker(QVCore::UI::FrameworkTemplates::REWARD_AD_BLOCKER_PATH);
    auto* crossPromotion = startUp->AddComponent<QVCrossPromotion::Interface::CrossPromotionInterface>();
    crossPromotion->SetTemplateCrossPromotionAmbient(
        QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::AMBIENT_PATH);
    crossPromotion->SetTemplateCrossPromotionBanner(
        QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::BANNER_PATH);
    crossPromotion->SetTemplateCrossPromotionInterstitial(
        QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::INTERSTITIAL_PATH);

    // Added last, so that the interface components are in place when it comes alive.
    auto* bootstrap = startUp->AddComponent<QVCore::Bootstrap>();
    // The bootstrap is handed the interfaces one by one and does not search for them here. A new
    // interface therefore needs two edits: the component added above and its setter called in this
    // block.
    bootstrap->SetCoreUIInterface(coreUI);
    bootstrap->SetInputInterface(input);
    bootstrap->SetSaveDataInterface(saveData);
    bootstrap->SetGameCoreInterface(gameCore);
    bootstrap->SetAudioInterface(audio);
    bootstrap->SetServerInterface(server);
    bootstrap->SetGDPRInterface(gdpr);
    bootstrap->SetRatingInterface(rating);
    bootstrap->SetMarketInterface(market);
    bootstrap->SetAdsInterface(ads);
    bootstrap->SetCrossPromotionInterface(crossPromotion);
    // The game's objects are built last, when the interfaces are already wired to the bootstrap.
    // Build also returns the scene execution order, so this line both creates the game and tells
    // the bootstrap what to run.
    bootstrap->SetSceneExecutionOrder(MainSceneGame::Build(beforeGameWakes));
}

// Over the whole framework canvas; the label takes no touches, so presses still reach the game.
void BuildLoadingScreen(Platform::SceneObject& root)
{
    // The root is stretched first, so that the label is placed within the full canvas area.
    QVCore::UI::UITemplateKit::StretchOverParent(root);
    auto* screen = root.AddComponent<QVGameCore::LoadGame::QVLoadScreen>();
    // The label starts empty and the load screen keeps hold of it to fill in the message.
    screen->SetLoadingText(QVCore::UI::UITemplateKit::MakeLabel(root, LOADING_TEXT_OBJECT_NAME, LOADING_TEXT_CENTRE,
                                                                LOADING_TEXT_SIZE, ""));
}

}

void BootScene::Register(std::function<void()> beforeGameWakes)
{
    // First, so that the main scene has build index 0 and a level load never unloads it.
    Platform::SceneManager::RegisterScene(SCENE_NAME, [beforeGameWakes = std::move(beforeGameWakes)](Platform::Scene) {
        BuildScene(beforeGameWakes);
    });
    MainSceneGame::Register();
    // From here on only templates are registered: the game's loading screen, then the sets of the
    // framework, the gameplay library, the game and the service modules. Each set must be in place
    // before a pop-up is shown from one of its paths.
    Platform::Resources::RegisterTemplate(LOADING_SCREEN_TEMPLATE_PATH, BuildLoadingScreen);
    QVCore::UI::FrameworkTemplates::Register();
    QVGameplay::GameplayTemplates::Register();
    PopUpLastChanceTemplates::Register();
    CompleteScreenBase::RegisterTemplates();
    GameServerInterface::RegisterTemplates();
    QVGDPR::UI::GDPRTemplates::Register();
    QVRating::UI::RatingTemplates::Register();
    QVMarket::UI::MarketTemplates::Register();
    QVCrossPromotion::CrossPromotion::CrossPromotionTemplates::Register();
}
