#pragma once
// A world for the drop tests: the catalogue (resources 1 and 2 with icons and a switched-off
// model each), the floating counter template, a burst template lasting BurstSeconds, a bare hero
// (marker, kinematic sphere, inventory, controller) and templates of pick-ups made as content
// makes them: the component on the root, its pick-up area on an "Area" child (a trigger sphere of
// radius 1 with a body), a "Model" child with the model marker and a "Glow" child. Pick-ups sense
// the hero through the real physics triggers. Header only.

#include "tests/support/game/CounterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/drops/DropItemPrefab.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

// A body that senses and is sensed: a kinematic sphere.
inline void MakeSensed(engine::SceneObject& object, float radius, bool trigger) {
    auto& body = object.Add<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& sphere = object.Add<engine::Collider>();
    sphere.SetShape(engine::ColliderShape::Sphere);
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
}

// The parts of a pick-up below its root, wired into it.
inline void WirePickup(engine::World& world, DropPickupBase& pickup, bool detached,
                       ResourceDropCounter& counter, engine::ParticleEmitter& burst) {
    engine::Transform& root = pickup.GetTransform();
    auto child = [&](const char* name) -> engine::SceneObject& {
        return detached ? world.CreateDetached(name, &root)
                        : engine::SceneObject::Create(name, &root);
    };
    engine::SceneObject& area = child("Area");
    MakeSensed(area, 1.0f, true);
    pickup.interactableArea =
        engine::Ref<InteractableAreaHelper>(area.Add<InteractableAreaHelper>());
    child("Model").Add<ModelMarker>();
    pickup.glowParticles =
        engine::Ref<engine::ParticleEmitter>(child("Glow").Add<engine::ParticleEmitter>());
    pickup.resourceDropCounter = engine::Ref<ResourceDropCounter>(counter);
    pickup.destroyParticles = engine::Ref<engine::ParticleEmitter>(burst);
}

class DropRig {
public:
    static constexpr float BurstSeconds = 0.8f;

    DropRig() {
        for (int type : {1, 2}) {
            engine::SceneObject& model = world.Engine().GetWorld().CreateDetached(
                type == 1 ? "Bottle Model" : "Scrap Model", nullptr);
            icons.catalogue->data[static_cast<std::size_t>(type - 1)].value.resourceModelPrefab =
                engine::Ref<engine::Transform>(model.GetTransform());
        }
        burst = &world.Engine()
                     .GetWorld()
                     .CreateDetached("Burst", nullptr)
                     .Add<engine::ParticleEmitter>();
        burst->SetDuration(BurstSeconds);
    }

    // The hero (or, without a controller, a gang member) with a character marker at `at`.
    engine::SceneObject& Character(const std::string& name, glm::vec3 at, bool hero) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        MakeSensed(object, 0.4f, false);
        object.Add<CharacterInteractableObjectMarker>();
        InventoryDataHolder& bag = object.Add<InventoryDataHolder>();
        if (hero) {
            // As content sets it before the wake: the hero's holder loads its record.
            bag.isPlayer = true;
            bag.inventoryData.uniqueIdentificator = "Player";
            bag.inventoryData.Load();
            heroController = &object.Add<PlayerController>();
            heroInventory = &bag;
        }
        return object;
    }
    PlayerController& Hero() { return *heroController; }
    int HeroHas(int type) const { return heroInventory->GetResource(type); }

    // A drop template as content makes it, outside every scene.
    DropItemPrefab& DropTemplate() {
        engine::SceneObject& root = world.Engine().GetWorld().CreateDetached("Drop Item", nullptr);
        auto& drop = root.Add<DropItemPrefab>();
        WirePickup(world.Engine().GetWorld(), drop, true, counterTemplate, *burst);
        return drop;
    }
    // A live drop at `at`, set up with Initialization.
    DropItemPrefab& Drop(glm::vec3 at, int resource, int count) {
        engine::SceneObject& root = engine::SceneObject::Create("Drop");
        root.GetTransform().SetWorldPosition(at);
        auto& drop = root.Add<DropItemPrefab>();
        WirePickup(world.Engine().GetWorld(), drop, false, counterTemplate, *burst);
        drop.Initialization(resource, count);
        return drop;
    }
    // A placed pick-up; it starts at the next step.
    DropPredefinedItemPrefab& Placed(const std::string& id, glm::vec3 at, int resource, int count) {
        engine::SceneObject& root = engine::SceneObject::Create("Placed " + id);
        root.GetTransform().SetWorldPosition(at);
        auto& placed = root.Add<DropPredefinedItemPrefab>();
        placed.uniqueIdentificator = id;
        placed.dropResource = resource;
        placed.dropResourceCount = count;
        WirePickup(world.Engine().GetWorld(), placed, false, counterTemplate, *burst);
        return placed;
    }

    // The counters out in the world now.
    std::vector<ResourceDropCounter*> Counters() const {
        std::vector<ResourceDropCounter*> out;
        for (ResourceDropCounter* counter : engine::FindAllOfType<ResourceDropCounter>()) {
            if (engine::ObjectPool::Shared().IsSpawned(counter->Object())) {
                out.push_back(counter);
            }
        }
        return out;
    }

    GameTestWorld world;
    IconCatalogue icons;
    ResourceDropCounter& counterTemplate = MakeCounterTemplate(world.Engine());
    engine::ParticleEmitter* burst = nullptr;
    PlayerController* heroController = nullptr;
    InventoryDataHolder* heroInventory = nullptr;
};

} // namespace game_tests
