/*
 * Prepares a run-time drop and fills in the collection hooks of its base class. Initialization
 * sets the resource, model and subscriptions but leaves collection off, so the drop stays inert
 * until its maker switches it on. From then on the base class leads: it calls BeginCollection as
 * the hero picks the drop up and FinishCollection when the counter shows. grantOnPickup is read
 * only at the pickup, so it may be set before or after Initialization.
 */
#include "game/player/drops/DropItemPrefab.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

void DropItemPrefab::Initialization(int resource, int count) {
    SetIsCanCollect(false);
    dropResource = resource;
    dropResourceCount = count;
    // Without a registered hero the reference stays as it was; Collect later stores the hero who
    // picks the drop up.
    if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
        player = engine::Ref<PlayerController>(hero);
    }
    if (engine::SceneObject* previous = spawnedModel.Get()) {
        // A maker reusing its drop: the old resource's model goes (hidden now, gone at the end of
        // the frame) rather than showing beside the new one.
        previous->SetActive(false);
        engine::Destroy(*previous);
        spawnedModel = engine::Ref<engine::SceneObject>();
    }
    // A missing holder, catalogue or model prefab ends in the warning below, not in a failure: the
    // drop is still subscribed and can be collected without a visible model.
    ModelMarker* holder = FindModel();
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    const engine::Transform* prefab =
        catalogue != nullptr ? catalogue->GetResourceData(resource).resourceModelPrefab.Get()
                             : nullptr;
    if (holder != nullptr && prefab != nullptr) {
        engine::SceneObject& shown = engine::Clone(prefab->Object(), &holder->GetTransform());
        // Zeroing the local position discards the offset the prefab carries, so the model sits
        // exactly on its holder. The glow is moved after this, because it copies the model's world
        // position.
        shown.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        shown.SetActive(true);
        spawnedModel = engine::Ref<engine::SceneObject>(&shown);
        MoveGlowTo(&shown.GetTransform());
    } else {
        engine::Log::Warning("drop '{}': no model to show resource {}", Object().Name(), resource);
    }
    // Repeated calls are fine here: SubscribeArea drops the earlier subscriptions first.
    SubscribeArea();
}

void DropItemPrefab::FinishCollection() {
    AudioService::PlaySound(AudioKey::Interactions_Item_Consume, &GetTransform());
}

void DropItemPrefab::BeginCollection(PlayerController& hero) {
    if (!grantOnPickup) {
        return;
    }
    // Looked up on the hero who entered, not on the one remembered by Initialization.
    InventoryDataHolder* inventory = hero.Inventory();
    if (inventory == nullptr) {
        engine::Log::Warning("drop '{}': no hero inventory to take {} of resource {}",
                             Object().Name(), dropResourceCount, dropResource);
        return;
    }
    inventory->AddResource(dropResource, dropResourceCount);
    engine::Log::Info("drop '{}': picked up, {} of resource {} added", Object().Name(),
                      dropResourceCount, dropResource);
}
