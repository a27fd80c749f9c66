#include "game/Customisation/CustomisationTruckModel.h"

#include <memory>
#include <vector>

#include "game/Customisation/CustomisationSwappers.h"
#include "game/Customisation/ObjectCustomisationCatalogue.h"
#include "game/Customisation/ObjectCustomisationItem.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"

Platform::SceneObject* CustomisationTruckModel::Build(Platform::SceneObject* truck)
{
    const std::shared_ptr<ObjectCustomisationCatalogue> catalogue = ObjectCustomisationCatalogue::Load();
    if (truck == nullptr || !catalogue)
    {
        return nullptr;
    }
    Platform::SceneObject* model = Platform::SceneObject::Create(MODEL_NAME, truck);
    std::vector<Platform::Renderer*> bodyRenderers;
    std::shared_ptr<const ObjectCustomisationItemData> goldAlloy;
    for (const auto& item : catalogue->items)
    {
        if (item->clientID == GOLD_ALLOY_ID)
        {
            goldAlloy = item;
            continue;
        }
        if (item->category == ObjectCustomisationCategory::COLOURS)
        {
            continue;
        }
        Platform::SceneObject* child = Platform::SceneObject::Create(item->clientID, model);
        child->AddComponent<ObjectCustomisationItem>()->SetData(item);
        if (item->category == ObjectCustomisationCategory::BODIES)
        {
            bodyRenderers.push_back(child->AddComponent<Platform::MeshRenderer>());
        }
    }
    model->AddComponent<ObjectCustomisationController>();
    Platform::SceneObject* gold = Platform::SceneObject::Create(GOLD_ALLOYS, model);
    Platform::SceneObject* standard = Platform::SceneObject::Create(STANDARD_ALLOYS, model);
    model->AddComponent<AlloySwapper>()->Set(goldAlloy, gold, standard);
    model->AddComponent<CustomisationMaterialSwapper>()->Set(bodyRenderers, 0);
    return model;
}
