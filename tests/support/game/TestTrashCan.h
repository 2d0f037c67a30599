#pragma once
// A trash can as the nearest-resource query finds it: a trigger collider on the given layer, an
// item marker that the can names, and a drop table whose rows give the listed resource types in
// order (weight 1 each). Header-only, for the test programs that look for cans.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/trash/TrashCan.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace game_tests {

inline ItemInteractableObjectMarker& AddTestTrashCan(glm::vec3 at, int layer,
                                                     const std::vector<int>& dropResources) {
    engine::SceneObject& object = engine::SceneObject::Create("Trash Can");
    object.SetLayer(layer);
    object.GetTransform().SetWorldPosition(at);
    object.Add<engine::Collider>().SetTrigger(true);
    auto& marker = object.Add<ItemInteractableObjectMarker>();
    auto& can = object.Add<TrashCan>();
    can.interactableObjectMarker = &marker;
    auto table = std::make_shared<DropTableData>();
    for (int resource : dropResources) {
        table->dropItems.push_back({resource, 1.0f});
    }
    can.canDropTable = table;
    return marker;
}

} // namespace game_tests
