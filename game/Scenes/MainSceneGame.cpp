#include "game/Scenes/MainSceneGame.h"

#include <cstdint>
#include <utility>

#include <glm/vec2.hpp>

#include "game/Customisation/CustomisationTruckModel.h"
#include "game/Customisation/ObjectCustomisationCatalogue.h"
#include "game/Customisation/ObjectCustomisationScreen.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/Layers.h"
#include "game/Levels/LevelAssets.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/StageSceneBuilder.h"
#include "game/PopUps/PopUpLastChanceTemplates.h"
#include "game/Screens/FakeLoadingScreen.h"
#include "game/Screens/GameScreenTemplates.h"
#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "vehicle/Cameras/CameraManager.h"
#include "vehicle/Cameras/GameCameraScene.h"
#include "vehicle/Effects/DecalManager.h"
#include "vehicle/Ghost/GhostTemplates.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace
{

// Below the framework's canvas, so that its pop-ups and the fade cover the game's screens.
constexpr std::int32_t GAME_CANVAS_SORTING_ORDER = 0;
// Pixels of the layout the game's screens were made for, as the framework's.
constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
constexpr const char* WAKE_OBJECT_NAME = "GameWake";

// Runs its callback once, when its object wakes.
class WakeCallback : public Platform::Component
{
public:
    explicit WakeCallback(std::function<void()> callback) : m_callback(std::move(callback)) {}

    void OnCreated() override
    {
        std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback)
        {
            callback();
        }
    }

private:
    std::function<void()> m_callback;
};

Platform::SceneObject* MakeWaiting(const char* name)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name);
    object->SetActive(false);
    return object;
}

Platform::Canvas* BuildGameCanvas(Platform::SceneObject& object)
{
    auto* canvas = object.AddComponent<Platform::Canvas>();
    canvas->SetSortingOrder(GAME_CANVAS_SORTING_ORDER);
    auto* scaler = object.AddComponent<Platform::CanvasScaler>();
    scaler->SetScaleMode(Platform::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    scaler->SetMatchWidthOrHeight(0.5f);
    return canvas;
}

}

void MainSceneGame::Register()
{
    Layers::AddToCurrentWorld();
    LevelAssets::Register();
    StageSceneBuilder::RegisterStageScenes();
    GameScreenTemplates::Register();
    PopUpLastChanceTemplates::Register();
}

std::vector<Platform::Ref<Platform::SceneObject>> MainSceneGame::Build(std::function<void()> beforeGameWakes)
{
    if (LevelAssets::LevelPaths().empty())
    {
        return {};
    }
    std::vector<Platform::Ref<Platform::SceneObject>> order;
    if (beforeGameWakes)
    {
        Platform::SceneObject* wake = MakeWaiting(WAKE_OBJECT_NAME);
        wake->AddComponent<WakeCallback>(std::move(beforeGameWakes));
        order.emplace_back(wake);
    }

    Platform::SceneObject* canvasObject = MakeWaiting(GAME_CANVAS_OBJECT_NAME);
    Platform::Canvas* canvas = BuildGameCanvas(*canvasObject);
    Platform::SceneObject* levelControllers = MakeWaiting(LEVEL_CONTROLLERS_OBJECT_NAME);
    Platform::SceneObject* mudLumpParent = MakeWaiting(MUD_LUMP_PARENT_OBJECT_NAME);
    // The ground decals' manager takes the current stage's decal template at each restart.
    Platform::SceneObject* decals = MakeWaiting("DecalManager");
    decals->AddComponent<DecalManager>();
    order.emplace_back(decals);

    Platform::SceneObject* levelDataObject = MakeWaiting(LEVEL_DATA_MANAGER_OBJECT_NAME);
    levelDataObject->AddComponent<LevelDataManager>()->PopulateFromAssets();

    Platform::SceneObject* levelManagerObject = MakeWaiting(LEVEL_MANAGER_OBJECT_NAME);
    levelManagerObject->AddComponent<LevelManager>()->SetLevelControllers(levelControllers);

    Platform::SceneObject* loadingCover = MakeWaiting(FAKE_LOADING_SCREEN_OBJECT_NAME);
    loadingCover->AddComponent<FakeLoadingScreen>();

    Platform::SceneObject* gameManagerObject = MakeWaiting(GAME_MANAGER_OBJECT_NAME);
    auto* gameManager = gameManagerObject->AddComponent<GameManager>();
    gameManager->SetCanvas(canvas);
    gameManager->SetMudLumpParent(mudLumpParent);
    // The best-run marker lives under the run loop, which finds it there.
    GhostTemplates::BuildController(*gameManagerObject);
    // The truck needs the run loop and the services, so it is made when the game wakes.
    Platform::SceneObject* truckSpawner = MakeWaiting(TRUCK_SPAWNER_OBJECT_NAME);
    truckSpawner->AddComponent<WakeCallback>([] { CustomisationTruckModel::Build(TruckTemplate::SpawnForRunLoop()); });
    const std::vector<Platform::SceneObject*> customisation = ObjectCustomisationCatalogue::BuildSceneObjects();

    // The level controllers wake before the level manager, which puts them to sleep until a stage
    // of the current level has loaded; the level data is in place before the level manager reads
    // it; the loading cover holds the loading screen before the run loop starts the first load.
    for (Platform::SceneObject* object : {canvasObject, levelControllers, mudLumpParent, levelDataObject,
                                          levelManagerObject, loadingCover, gameManagerObject, truckSpawner})
    {
        order.emplace_back(object);
    }
    // The truck's catalogue wakes after the run loop, before the first frame gives its defaults.
    order.insert(order.end(), customisation.begin(), customisation.end());
    // The cameras follow the truck the run loop holds, so they wake after it.
    const std::vector<Platform::Ref<Platform::SceneObject>> cameras = GameCameraScene::Build();
    order.insert(order.end(), cameras.begin(), cameras.end());
    ObjectCustomisationScreen::SetShopCameras({.useCosmeticCamera =
                                                   [](ObjectCustomisationCategory category) {
                                                       if (CameraManager::Exist())
                                                       {
                                                           CameraManager::Instance()->UseCosmeticCamera(category);
                                                       }
                                                   },
                                               .useDrivingCamera =
                                                   [] {
                                                       if (CameraManager::Exist())
                                                       {
                                                           CameraManager::Instance()->UseDrivingCamera();
                                                       }
                                                   }});
    return order;
}
