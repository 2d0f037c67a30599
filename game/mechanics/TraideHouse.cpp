/*
 * Runs a shop that swaps one resource for another while the hero stands in its area.
 * Initialization fills the sign and subscribes to the area; the hero's entry starts two transfer
 * streams, whose ticks call back into InTick and OutTick to change the inventory. HeroCanPay is
 * the shared gate, asked before the start and again in each tick, and OnStop ends both streams
 * together.
 */
#include "game/mechanics/TraideHouse.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/traders/TraiderController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <string>

namespace {

// Offsets for the icon flights: the hero's end gets Up1 and the counter's end None, so the two
// swap places between paying and giving.
const glm::vec3 Up1{0.0f, 1.0f, 0.0f};
const glm::vec3 Up2{0.0f, 2.0f, 0.0f};
const glm::vec3 None{0.0f};

bool IsHero(InteractableObjectMarkerBase& marker) {
    return dynamic_cast<CharacterInteractableObjectMarker*>(&marker) != nullptr &&
           marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

// Meant to run once, from OnStart: a second call would subscribe again and overwrite the tokens
// that OnDestroyed needs for the first pair. A missing table, catalogue, trader or area skips just
// its own part.
void TraideHouse::Initialization() {
    player = Singleton::TryGetSingleton<PlayerController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    const ResourcesCraftTable* table = tradeTable.get();
    if (table == nullptr) {
        engine::Log::Error("trade house '{}': no trade table; it trades nothing", Object().Name());
    } else if (const ResourcesHelpData* catalogue =
                   Singleton::TryGetSingleton<ResourcesHelpData>()) {
        const ResourcesCraftTable::CraftData& row = table->craftData;
        auto sign = [catalogue](engine::SpriteView* image, engine::TextLabel* text, int type,
                                int count) {
            // Money has no catalogue entry in every location: its sign shows no icon.
            if (image != nullptr && catalogue->HasResourceData(type)) {
                const auto& sprite = catalogue->GetResourceData(type).resourceSprite;
                image->SetSprite(sprite ? sprite->Name() : std::string());
            }
            // The amount is written even when the type has no catalogue entry and so no icon.
            if (text != nullptr) {
                text->SetText(std::to_string(count));
            }
        };
        sign(inResourceImage.Get(), inResourceText.Get(), row.inResource, row.countInResource);
        sign(outResourceImage.Get(), outResourceText.Get(), row.outResource, row.countOutResource);
    }
    if (TraiderController* trader = traider.Get()) {
        trader->Initialization(*this);
    }
    if (InteractableAreaHelper* area = traderArea.Get()) {
        // The area is remembered apart from the public traderArea field, because the tokens belong
        // to the area that issued them. The callbacks capture this, so they have to be removed
        // from that same area when the house goes.
        areaSubscribed = area;
        addToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { AreaObjectAdd(marker); });
        removeToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { AreaObjectRemove(marker); });
    } else {
        engine::Log::Info("trade house '{}': no area; only characters trade here", Object().Name());
    }
}

void TraideHouse::OnDestroyed() {
    if (InteractableAreaHelper* area = areaSubscribed.Get()) {
        area->OnObjectAdd.Unsubscribe(addToken);
        area->OnObjectRemove.Unsubscribe(removeToken);
    }
}

void TraideHouse::AreaObjectAdd(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    changeCounter = 0;
    MoveResource();
}

void TraideHouse::AreaObjectRemove(InteractableObjectMarkerBase& marker) {
    if (IsHero(marker)) {
        OnStop(false);
    }
}

// Asks for the price of one step, not of the whole stay: at a price of 5, holding exactly 5 is
// enough. A missing table, hero or inventory gives false, which lets MoveResource use all three
// unchecked after this test.
bool TraideHouse::HeroCanPay() const {
    const ResourcesCraftTable* table = tradeTable.get();
    const PlayerController* hero = player.Get();
    const InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    return table != nullptr && inventory != nullptr &&
           inventory->GetResource(table->craftData.inResource) >= table->craftData.countInResource;
}

bool TraideHouse::IsTrading() const {
    return controllerMoveInResourceRoutine.IsRunning() ||
           controllerMoveOutResourceRoutine.IsRunning();
}

void TraideHouse::MoveResource() {
    if (!HeroCanPay()) {
        OnStop(false);
        engine::Log::Info("trade house '{}': the hero cannot pay", Object().Name());
        OnNoEnoughMoney.Raise();
        return;
    }
    MoveResourceController* transfers = moveResourceController.Get();
    if (transfers == nullptr) {
        engine::Log::Error("trade house '{}': no transfer service; nothing is exchanged",
                           Object().Name());
        return;
    }
    const ResourcesCraftTable::CraftData& row = tradeTable->craftData;
    OnTradeStart.Raise();
    // Noted before the streams start, so the amount contains nothing this trade has given.
    playerAmountBeforeTrade = player->Inventory()->GetResource(row.outResource);
    engine::Log::Info("trade house '{}': trading {} of resource {} for {} of resource {}",
                      Object().Name(), row.countInResource, row.inResource, row.countOutResource,
                      row.outResource);
    controllerMoveInResourceRoutine = transfers->MoveResourceInfinity(
        row.inResource, row.countInResource, [this](int type, int count) { InTick(type, count); },
        this);
    controllerMoveOutResourceRoutine = transfers->MoveResourceInfinity(
        row.outResource, row.countOutResource,
        [this](int type, int count) { OutTick(type, count); }, this);
}

// The argument changes nothing here; both streams stop either way. The log line depends on a
// stream still running, so the hero leaving after the trade has already ended adds no second
// message.
void TraideHouse::OnStop(bool /*isOutOfRes*/) {
    if (controllerMoveInResourceRoutine.IsRunning() ||
        controllerMoveOutResourceRoutine.IsRunning()) {
        engine::Log::Info("trade house '{}': stops", Object().Name());
    }
    if (MoveResourceController* transfers = moveResourceController.Get()) {
        transfers->StopRoutine(controllerMoveInResourceRoutine);
        transfers->StopRoutine(controllerMoveOutResourceRoutine);
    }
}

// Decides about the icons alone; the ticks change the inventory whatever the answer.
bool TraideHouse::CanFly(int type) const {
    const ResourcesHelpData* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    return moveResourceController.Get() != nullptr && resourceMovePoint.Get() != nullptr &&
           catalogue != nullptr && catalogue->HasResourceData(type);
}

void TraideHouse::InTick(int type, int count) {
    if (!HeroCanPay()) {
        OnStop(false);
        OnNoEnoughMoney.Raise();
    }
    PlayerController* hero = player.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    if (CanFly(type)) {
        // One icon per unit, so a tick of 5 sends five. The inventory is written in this same call
        // and does not depend on the icons arriving.
        for (int i = 0; i < count; ++i) {
            moveResourceController->MoveOneResourceAnimation(
                type, hero->GetTransform(), *resourceMovePoint, Up1, None, Up2, true);
        }
    }
    inventory->RemoveResource(type, count);
}

void TraideHouse::OutTick(int type, int count) {
    // This tick's payment has already been taken, so the test asks whether the next step can be
    // paid. Take 5 in for 2 out, full amounts per tick and a hero holding 12: the first tick
    // leaves 7 and gives 2, the second leaves 2, stops both streams and still gives 2. The hero
    // ends with 2 of the first resource and 4 more of the second, and changeCounter is 4.
    if (!HeroCanPay()) {
        OnStop(true);
        OnNoEnoughMoney.Raise();
    }
    PlayerController* hero = player.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    if (CanFly(type)) {
        for (int i = 0; i < count; ++i) {
            moveResourceController->MoveOneResourceAnimation(
                type, *resourceMovePoint, hero->GetTransform(), None, Up1, Up1, true);
        }
    }
    inventory->AddResource(type, count);
    changeCounter += count;
}
