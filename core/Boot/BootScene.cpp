/*
 * Registers the boot scene and the loading-screen template as functions that build their objects
 * in code. `Register` has to run before either is asked for by name. Building the scene makes the
 * canvas and one start-up object, on which the interface components are added and then handed to
 * `Bootstrap`.
 */
#include "core/Boot/BootScene.h"

#include <string>
#include <vector>

#include "core/Bootstrap.h"
#include "core/GameCore/LoadGame/QVLoadScreen.h"
#include "core/Interface/CoreInputInterface.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/Interface/GameCoreInterface.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::Boot
{

namespace
{

void BuildScene(Platform::Scene)
{
    Platform::SceneObject* canvas = Platform::SceneObject::Create(BootScene::CANVAS_OBJECT_NAME);

    Platform::SceneObject* startUp = Platform::SceneObject::Create(BootScene::BOOTSTRAP_OBJECT_NAME);
    auto* coreUI = startUp->AddComponent<Interface::CoreUIInterface>();
    coreUI->SetCanvas(canvas);
    auto* input = startUp->AddComponent<Interface::CoreInputInterface>();
    auto* saveData = startUp->AddComponent<ProjectSaveDataInterface>();
    auto* gameCore = startUp->AddComponent<QVGameCore::Interface::GameCoreInterface>();
    // The same constant under which `Register` files the template, so both have to change
    // together.
    gameCore->SetLoadingScreenTemplate(BootScene::LOADING_SCREEN_TEMPLATE_PATH);

    // Added last, so that the interface components are in place when it comes alive.
    auto* bootstrap = startUp->AddComponent<Bootstrap>();
    // `Bootstrap::OnCreated` builds the services from these handles, so they have to be set before
    // it runs.
    bootstrap->SetCoreUIInterface(coreUI);
    bootstrap->SetInputInterface(input);
    bootstrap->SetSaveDataInterface(saveData);
    bootstrap->SetGameCoreInterface(gameCore);
    // Empty, so `ActivateSceneExecutionOrder` has nothing to switch on in this scene.
    bootstrap->SetSceneExecutionOrder({});
}

void BuildLoadingScreen(Platform::SceneObject& root)
{
    root.AddComponent<QVGameCore::LoadGame::QVLoadScreen>();
}

}

void BootScene::Register()
{
    Platform::Resources::RegisterTemplate(LOADING_SCREEN_TEMPLATE_PATH, BuildLoadingScreen);
    Platform::SceneManager::RegisterScene(SCENE_NAME, BuildScene);
}

}
