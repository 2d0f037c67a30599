#pragma once
// How a map tile builds and hides its content.
//
// A tile's LocationBuilder holds the tile's builder managers (one per kind of content: ground,
// decorations, houses, interactables, characters), each holding the build parts among its
// descendants (AnimationBuilderManagers.h, AnimationBuilderParts.h). A tile loaded open is shown
// built at once, a tile loaded closed is hidden at once; a tile opened in play builds in waves:
//
//   - the managers are sorted by their wave number (stable: equal numbers keep list order);
//   - managers of one wave start in the same frame; the next wave starts once the manager started
//     last in the previous wave has ended (an earlier one still running does not hold it back,
//     and an empty one ends at once);
//   - 3 s of scaled time after the last wave started, the tile's mesh combiners run, one per
//     frame (a tile shown at once combines from the next frame).
//
// The builder also switches the tile's ground colliders, and its navigation obstacle, which keeps
// walking characters out of a closed tile: carving from Initialization on, enabled while the tile
// is closed, disabled once it opens. A builder without an obstacle on its object skips that part.
// The builder saves nothing; the tile controller keeps the open flag.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/AnimationBuilderManagers.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/build/BuildAnimation.h"

#include <glm/vec3.hpp>

#include <vector>

class LocationBuilder final : public engine::Component {
public:
    static constexpr float combineDelay = 3.0f;

    // On the builder's object; taken from it at Initialization when not set.
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
    std::vector<engine::Ref<engine::Collider>> locationGroundColliders;
    // Run after building, in this order.
    std::vector<engine::Ref<engine::MeshCombiner>> meshCombiners;
    // The tile's managers, filled by Initialization and AddBuilderManager; replaced by its sorted
    // copy when the tile opens.
    std::vector<InterfaceRef<IAnimationBuilderManager>> allBuilderManager;

    // Carving on for the obstacle, and every manager among the builder's descendants (its own
    // object included) on an active object, in hierarchy order.
    void Initialization();
    // Appends the manager unless it is already listed.
    void AddBuilderManager(IAnimationBuilderManager& manager);
    void LocationColliderControll(bool isActive);
    // Starts the animated open on the builder's object and returns its handle.
    engine::RoutineHandle Open();
    void OpenImmediatly();
    void HideImmediatly();

    // Centre of the box that holds the builder's position and the bounds of every ground collider.
    glm::vec3 LocationCenter() const;

private:
    engine::Routine OpenRoutine();
    engine::Routine CombineMeshesRoutine(float delay);
    void StartCombining(float delay);
    void SetObstacle(bool enabled);
};
RECORD_FIELDS(LocationBuilder, navMeshObstacle, locationGroundColliders, meshCombiners);

// Registers the builder, the managers, the parts and the queue data for content files.
void RegisterLocationBuildTypes();
