#pragma once
// The hero built in code for the hero's tests: the fighting character rig (model, animation,
// weapons, melee and ranged areas) with the hero's own parts on its root: the character
// controller, its marker and hit points, the inventory, the joystick movement, the state driver
// (one Idle entry), an item area, a ragdoll switch on the model, the large-attack marker, the
// celebrations and the controller itself, added last so that it finds the others when it wakes.
// Header only.
//
// Make it after the main scene's registry and scene controller exist (the hero follows their load
// events from its wake on); it starts at the next step.

#include "engine/physics/CharacterController.h"
#include "game/characters/RagdollEnabler.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/movement/PlayerMoveController.h"
#include "tests/support/game/CharacterRig.h"

#include <memory>

namespace game_tests {

struct HeroRig {
    HeroRig(engine::ContentFolder& content, glm::vec3 at, float hp = 100.0f, float moveSpeed = 5.0f)
        : body(content, "Player") {
        engine::SceneObject& root = *body.root;
        root.GetTransform().SetWorldPosition(at);
        mover = &root.Add<engine::CharacterController>();
        hitPoints = &root.Add<Damagable>();
        marker = &root.Add<CharacterInteractableObjectMarker>();
        marker->damagable = engine::Ref<Damagable>(hitPoints);
        inventory = &root.Add<InventoryDataHolder>();
        inventory->isPlayer = true;
        move = &root.Add<PlayerMoveController>();
        states = &root.Add<PlayerStateController>();
        states->possibleStates = {{StatesEnum::Idle, true}};
        engine::SceneObject& items =
            engine::SceneObject::Create("Item Reach", &root.GetTransform());
        itemArea = &CharacterRig::Area(items);
        ragdoll = &body.model->Add<RagdollEnabler>();
        largeAttackMarker = &root.Add<PlayerLargeAttackMarker>();
        emotions = &root.Add<PlayerEmotions>();
        stats = std::make_shared<CharacterStats>();
        stats->hp = hp;
        stats->moveSpeed = moveSpeed;
        hero = &root.Add<PlayerController>();
        // The wake took what it found; the areas and stats are set as content sets them, before
        // the start wires everything.
        hero->itemArea = engine::Ref<InteractableAreaHelper>(itemArea);
        hero->melleeArea = engine::Ref<InteractableAreaHelper>(body.melee);
        hero->rangeArea = engine::Ref<InteractableAreaHelper>(body.range);
        hero->playerStats = stats;
    }

    glm::vec3 Position() const { return hero->GetPosition(); }

    CharacterRig body;
    engine::CharacterController* mover = nullptr;
    Damagable* hitPoints = nullptr;
    CharacterInteractableObjectMarker* marker = nullptr;
    InventoryDataHolder* inventory = nullptr;
    PlayerMoveController* move = nullptr;
    PlayerStateController* states = nullptr;
    InteractableAreaHelper* itemArea = nullptr;
    RagdollEnabler* ragdoll = nullptr;
    PlayerLargeAttackMarker* largeAttackMarker = nullptr;
    PlayerEmotions* emotions = nullptr;
    std::shared_ptr<CharacterStats> stats;
    PlayerController* hero = nullptr;
};

} // namespace game_tests
