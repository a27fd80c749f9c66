#pragma once

namespace Platform
{
class SceneObject;
}

// The truck's cosmetic model, built from the shipped catalogue under the truck: one child object
// per body and accessory item (shown while equipped), the gold and standard wheel alloys, and the
// body renderers whose first material slot takes the equipped colour. Returns the model's root;
// null without a truck or a catalogue. Main thread only.
class CustomisationTruckModel
{
public:
    static constexpr const char* MODEL_NAME = "CosmeticModel";
    static constexpr const char* GOLD_ALLOYS = "GoldAlloys";
    static constexpr const char* STANDARD_ALLOYS = "StandardAlloys";
    static constexpr const char* GOLD_ALLOY_ID = "accessory_gold_alloys";

    CustomisationTruckModel() = delete;

    static Platform::SceneObject* Build(Platform::SceneObject* truck);
};
