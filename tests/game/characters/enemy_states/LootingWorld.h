#pragma once
// Fixture of the looting-state tests: the enemy-state world with the trash-can services (drop
// generator, transfer service, a catalogue whose resources 1 and 2 fly), looters: fighters whose
// inventory sits on the weapon holder's object (the owner of their collect hits, so the cans'
// drops reach it), trash cans, a loot base and traders with a trade house. Location 2 is loaded;
// its trader resource table is set by the tests that need one. Header only.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"
#include "tests/support/game/TrashCanRig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/mechanics/TradeSpots.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"

#include <memory>
#include <string>
#include <vector>

namespace looting_tests {

using enemy_state_tests::Fighter;
using gang_tests::GangOptions;
using gang_tests::IsA;
using gang_tests::Rows;

struct Looter {
    Fighter f;
    InventoryDataHolder* inventory = nullptr;
    StateBase* Current() const { return f.Current(); }
    int Held(int type) const { return inventory->GetResource(type); }
    int Total() const {
        int sum = 0;
        for (const auto& [type, count] : inventory->GetAllResource()) {
            sum += count;
        }
        return sum;
    }
};

class LootingWorld : public enemy_state_tests::EnemyStateWorld {
protected:
    void SetUp() override {
        enemy_state_tests::EnemyStateWorld::SetUp();
        services = std::make_unique<game_tests::TrashServices>(world.Engine());
        world.StepFrames(1);
    }

    // A fighter (as MakeFighter makes one) with an inventory of `capacity` (negative: unlimited)
    // on its weapon holder's object.
    Looter MakeLooter(const std::string& name, Rows rows, glm::vec3 at, int capacity = 10) {
        Looter l;
        GangOptions options;
        options.rows = std::move(rows);
        options.at = at;
        options.beforeStart = [this, &l, capacity](gang_tests::Gang& g) {
            auto rig =
                std::make_unique<game_tests::CharacterRig>(*content, g.root->Name() + " Body");
            rig->root->GetTransform().SetParent(&g.root->GetTransform(),
                                                engine::ParentMode::KeepLocal);
            engine::Destroy(rig->melee->Object());
            engine::Destroy(rig->range->Object());
            rig->weapons->defaulPlayerMeleeWeapon = knife;
            rig->weapons->defaulPlayerRangeWeapon = pistol;
            g.character->animationController = rig->animation;
            g.character->characterWeaponController = rig->weapons;
            auto& inventory = rig->weapons->Object().Add<InventoryDataHolder>();
            inventory.maxItemsInInventory = capacity;
            g.character->inventoryDataHolder = &inventory;
            l.inventory = &inventory;
            l.f.body = rig.get();
            bodies.push_back(std::move(rig));
        };
        l.f.gang = MakeGang(name, options);
        return l;
    }

    // A can at `at` whose drops are all of `resource`, `drops` of them over `hp` hit points.
    game_tests::TrashCanParts Can(glm::vec3 at, int resource = 1, int drops = 3, float hp = 3.0f,
                                  bool water = false) {
        game_tests::TrashCanOptions options;
        options.maxHP = hp;
        options.dropCount = drops;
        options.rows = {{resource, 1.0f}};
        options.isRemoteDropMultiplayer = false;
        // An emptied can stays empty for the length of a test.
        options.isRemoteRegenerationTime = false;
        options.regenerationTime = 1000.0f;
        game_tests::TrashCanParts parts = game_tests::AddLootableTrashCan(
            "Can " + std::to_string(++made), at, services->counterTemplate, options);
        if (water) {
            // The water kind in place of the plain marker.
            engine::SceneObject& root = parts.can->Object();
            root.SetActive(false);
            auto& marker = root.Add<WaterItemInteractableObjectMarker>();
            marker.damagable = parts.hp;
            engine::Destroy(*parts.marker);
            parts.marker = &marker;
            parts.can->Object().SetActive(true);
        }
        world.StepFrames(2);
        return parts;
    }

    // A marker the areas notice (a small trigger box), made interactable.
    template <class Marker>
    Marker& Spot(const std::string& name, glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        auto& rigid = object.Add<engine::Rigidbody>();
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({0.4f, 0.4f, 0.4f});
        box.SetTrigger(true);
        auto& marker = object.Add<Marker>();
        marker.SetInteractabe(true);
        return marker;
    }
    // A loot base on its region's object, whose stock is a plain inventory.
    LootBaseInteractableObjectMarker& LootBase(glm::vec3 at) {
        LootBaseInteractableObjectMarker& base =
            Spot<LootBaseInteractableObjectMarker>("Region", at);
        RegionController& region = base.Object().Add<RegionController>();
        auto& stock = base.Object().Add<InventoryDataHolder>();
        region.inventoryDataHolder = &stock;
        base.regionController = &region;
        return base;
    }
    static InventoryDataHolder& StockOf(const LootBaseInteractableObjectMarker& base) {
        return *base.Object().Find<RegionController>()->InventoryDataHolder();
    }
    // A trader whose house pays `countOut` of `out` for every `countIn` of `in`.
    TraderInteractableObjectMarker& Trader(glm::vec3 at, int in, int countIn, int out,
                                           int countOut) {
        TraderInteractableObjectMarker& marker = Spot<TraderInteractableObjectMarker>("Trader", at);
        auto table = std::make_shared<ResourcesCraftTable>();
        table->craftData = {in, countIn, out, countOut};
        TraideHouse& house = marker.Object().Add<TraideHouse>();
        house.tradeTable = table;
        marker.tradeHouse = &house;
        return marker;
    }

    // Location 2's trader resource types.
    void TraderTakes(std::vector<int> resources) {
        auto table = std::make_shared<TraderResourceLocationData>();
        table->collectableResOnLoc = {{2, std::move(resources)}};
        world.Controller().traderCollectableResourceLocationData = table;
    }

    template <class State>
    State* Running(const Looter& l) const {
        return dynamic_cast<State*>(l.Current());
    }

    std::unique_ptr<game_tests::TrashServices> services;
    int made = 0;
};

} // namespace looting_tests
