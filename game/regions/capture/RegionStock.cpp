// The region stock: restoring it at load and handing it to the hero in the collect area.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/UIController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/shop_ads/ADSController.h"

namespace {

constexpr const char* lootRegionInterstitial = "ad_interstitial_loot_region_base";
constexpr glm::vec3 iconTargetOffset{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 iconCentreOffset{0.0f, 3.0f, 0.0f};

} // namespace

// Ends the running hand-over, if there is one. The handle is reset even when the mover is gone, so
// a later call does not pass on a stale routine.
void RegionController::StopStockTransfer() {
    if (MoveResourceController* mover = moveResourceController.Get()) {
        mover->StopRoutine(moveResourceRoutine);
    }
    moveResourceRoutine = {};
}

// Copies the saved rows into the live stock inventory. Without an inventory it returns with
// stockRestored still false, which makes StockEntry keep answering with the loaded record.
void RegionController::RestoreStock() {
    ::InventoryDataHolder* stock = inventoryDataHolder.Get();
    if (stock == nullptr) {
        engine::Log::Error("RegionController '{}': no stock inventory; its saved stock stays in "
                           "the record",
                           Object().Name());
        return;
    }
    auto* regionStock = dynamic_cast<RegionInventoryDataHolder*>(stock);
    for (const auto& row : data.regionResource.Rows()) {
        // A region stock takes its rows through its own RestoreResource; a holder of another class
        // takes them through the ordinary AddResource.
        if (regionStock != nullptr) {
            regionStock->RestoreResource(row.resourceType, row.resourceCount);
        } else {
            stock->AddResource(row.resourceType, row.resourceCount);
        }
    }
    // Set only after the last row: until then OnStockDelivered does not save, so a half-filled
    // stock cannot replace the full record.
    stockRestored = true;
}

void RegionController::OnStockDelivered() {
    // The restore raises the same event row by row; the stock is saved once it is whole again.
    if (stockRestored) {
        Save();
    }
}

// The stock as it should be saved. Before the restore the live inventory does not yet hold the
// saved amounts, so the loaded record is returned unchanged; afterwards the entry is built from
// what the inventory holds now.
ResourcesHelpData::SavedResourceData RegionController::StockEntry() const {
    const ::InventoryDataHolder* stock = inventoryDataHolder.Get();
    if (!stockRestored || stock == nullptr) {
        return data.regionResource;
    }
    ResourcesHelpData::SavedResourceData entry;
    entry.SetResource(stock->GetAllResource());
    return entry;
}

void RegionController::OnCollectAreaEnter(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    // A second enter without an exit between them would otherwise leave two routines drawing on
    // the same stock.
    StopStockTransfer();
    ::InventoryDataHolder* stock = inventoryDataHolder.Get();
    MoveResourceController* mover = moveResourceController.Get();
    if (stock != nullptr && mover != nullptr) {
        // The routine reports each batch to OnStockBatch, which credits the hero. The handle is
        // kept so that leaving the area can stop it.
        moveResourceRoutine = mover->MoveSomeResourceFromInventory(
            stock->GetAllResource(), *stock,
            [this](int type, int count) { OnStockBatch(type, count); }, this);
    } else {
        engine::Log::Error("RegionController '{}': no stock or no MoveResourceController; nothing "
                           "is handed over",
                           Object().Name());
    }
    // Available, and no count-down running already.
    ADSController::OfferInterstitial(lootRegionInterstitial);
    // The display needs only the stock and a position, so it also appears when there is no mover.
    if (stock != nullptr && collectedResourceUIPosition.Get() != nullptr) {
        UIController::InvokeRegionShowResources(*collectedResourceUIPosition,
                                                stock->GetAllResource(), *this);
    }
}

void RegionController::OnCollectAreaExit(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    StopStockTransfer();
    UIController::InvokeRegionHideResources();
}

// Handles one batch: icons, credit, notice, save. The credit does not wait for the icons: a count
// of 3 starts three flights but makes a single AddResource call with 3.
void RegionController::OnStockBatch(int resourceType, int count) {
    PlayerController* hero = playerController.Get();
    if (MoveResourceController* mover = moveResourceController.Get(); mover && hero) {
        for (int i = 0; i < count; ++i) {
            mover->MoveOneResourceAnimation(resourceType, GetTransform(), hero->GetTransform(),
                                            glm::vec3(0.0f), iconTargetOffset, iconCentreOffset,
                                            true);
        }
    }
    if (hero != nullptr) {
        if (::InventoryDataHolder* inventory = hero->Inventory()) {
            inventory->AddResource(resourceType, count);
        }
    }
    const ::InventoryDataHolder* stock = inventoryDataHolder.Get();
    // Listeners get the amount remaining in the stock, not the amount moved; without a stock that
    // is 0.
    const int left = stock != nullptr ? stock->GetResource(resourceType) : 0;
    engine::Log::Info("region '{}': hands {} of resource {} to the hero ({} left)", Object().Name(),
                      count, resourceType, left);
    OnResourceRemove.Raise(resourceType, left);
    // Saving comes last, after the hero's inventory has been credited.
    Save();
}
