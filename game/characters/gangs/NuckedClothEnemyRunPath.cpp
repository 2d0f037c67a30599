/*
 * Rebuilds the route from the children on each call, flattened to one height: with this component
 * at y 2, a child at y 7 gives a point at y 2.
 */
#include "game/characters/gangs/NuckedClothEnemyRunPath.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void NuckedClothEnemyRunPath::Initialization() {
    runPath.clear();
    const engine::Transform& own = GetTransform();
    const float height = own.WorldPosition().y;
    for (const engine::Transform* child : own.Children()) {
        glm::vec3 point = child->WorldPosition();
        point.y = height;
        runPath.push_back(point);
    }
}
