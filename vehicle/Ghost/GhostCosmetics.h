#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// What the best-run marker keeps of one cosmetic item worn at recording time. The id is what the
// copy matches on; the category comes along so that the saved list reads on its own.
struct GhostCosmeticRecord
{
    std::string clientID;
    ObjectCustomisationCategory category = ObjectCustomisationCategory::BODIES;

    Dynamic::Table ToSaveTable() const;
    static GhostCosmeticRecord FromSaveTable(const Dynamic::Table& table);
    friend bool operator==(const GhostCosmeticRecord&, const GhostCosmeticRecord&) = default;
};

// One cosmetic item object on the marker's truck copy.
class GhostCosmeticItem : public Platform::Component
{
public:
    std::shared_ptr<const ObjectCustomisationItemData> m_data;
    const std::shared_ptr<const ObjectCustomisationItemData>& data() const { return m_data; }

    // On exactly when the player wears the item now (its category's equipped ids).
    void UpdateItem();
};

// Switches the cosmetic item objects of the marker's truck copy.
class GhostCosmetics : public Platform::Component
{
public:
    std::vector<Platform::Ref<GhostCosmeticItem>> m_cosmetics;

    // "GHOST_COSMETICS" = everything the player wears now, all categories.
    static void RecordEquippedCosmetics();
    static std::vector<GhostCosmeticRecord> RecordedCosmetics();
    // Each item object is on exactly when its id was worn at recording time.
    void UpdateCosmetics();
    static bool IsEquipped(const std::vector<GhostCosmeticRecord>& equipped, const std::string& clientId);
};
