#pragma once
// PetController: the spawned pet, on the pet's template with its companions (look-at, states,
// animation, skin, sounds) and its navigation agent.
//
// Init (right after PetData spawned it): the hero from the registry; the hero's OnTeleported and
// OnDamage followed (unsubscribed when the pet goes); then the animation, state, skin and sound
// companions are initialised in that order. On the hero's teleport the agent warps to the hero's
// position plus a random point inside a 1 m sphere and its state chain starts afresh (the warp
// drops the agent's path; see PetStateController::Restart); on damage to the hero the pet snarls
// (at most once per 4 s, PetSoundsController).
//
// Staying on the mesh: the agent refuses points away from the mesh, so every point the pet is
// sent to or placed at (the spawn point, the warp after a teleport, which lands 1 to 2 m above
// the ground, a run target in a wall) goes through OnMeshPoint: the nearest mesh point within
// 10 m, else the hero's position. With no mesh built at all the point stays as it is (a pet
// spawned before the location is loaded joins the hero at the first teleport and chooses its
// state there: the run it began with aimed at a point the agent, off the mesh, refused).
//
// PetAiControll(value): the state chain's PetAiControll, then the agent on or off. Boats and
// moving platforms call it with false while carrying the pet and with true when they let go.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <glm/vec3.hpp>

#include <vector>

class DogIKController;
class PetStateController;
class PetAnimationController;
class PetClothController;
class PetSoundsController;
class PlayerController;

class PetController final : public engine::Component {
public:
    static constexpr float MeshSearchRadius = 10.0f;
    static constexpr float TeleportScatter = 1.0f;

    PetType petType = PetType::Dog;
    engine::Ref<DogIKController> dogIKController;
    engine::Ref<PetStateController> petStateController;
    engine::Ref<PetAnimationController> petAnimationController;
    engine::Ref<PetClothController> petClothController;
    engine::Ref<PetSoundsController> petSoundsController;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    void Init();
    void PetAiControll(bool value);

    PlayerController* Player() const { return playerController.Get(); }
    engine::NavMeshAgent* Agent() const { return navMeshAgent.Get(); }
    PetStateController* States() const { return petStateController.Get(); }
    PetAnimationController* Animation() const { return petAnimationController.Get(); }
    PetClothController* Cloth() const { return petClothController.Get(); }
    PetSoundsController* Sounds() const { return petSoundsController.Get(); }
    DogIKController* IK() const { return dogIKController.Get(); }
    glm::vec3 Position() const;

    // The nearest mesh point within 10 m of the point; the hero's position when there is none;
    // the point itself while no mesh is built.
    glm::vec3 OnMeshPoint(glm::vec3 point) const;
    // Sets the agent's destination at OnMeshPoint(point); returns where it aims.
    glm::vec3 SetDestination(glm::vec3 point);
    // Places the pet (agent included) at OnMeshPoint(point).
    void PlaceAt(glm::vec3 point);

    void OnDestroyed() override;

    FIELDS_FRIEND(PetController);

private:
    void OnPlayerTeleported();

    engine::Ref<PlayerController> playerController;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(PetController, petType, dogIKController, petStateController, petAnimationController,
              petClothController, petSoundsController, navMeshAgent);
