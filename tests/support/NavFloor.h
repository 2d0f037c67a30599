#pragma once
// A flat square floor whose top is at y = 0, centred on the origin, with a navigation surface
// over it (the surface builds when it wakes, so make the floor's neighbours first).

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"

namespace test_support {

// The floor alone, without a navigation surface (add one later with MakeNavSurface).
inline engine::Collider& MakeFloor(float size) {
    engine::SceneObject& floor = engine::SceneObject::Create("Floor");
    floor.GetTransform().SetWorldPosition({0.0f, -0.5f, 0.0f});
    auto& box = floor.Add<engine::Collider>();
    box.SetShape(engine::ColliderShape::Box);
    box.SetSize({size, 1.0f, size});
    return box;
}

inline engine::NavMeshSurface& MakeNavSurface() {
    return engine::SceneObject::Create("Navigation").Add<engine::NavMeshSurface>();
}

inline engine::NavMeshSurface& MakeNavFloor(float size) {
    MakeFloor(size);
    return MakeNavSurface();
}

} // namespace test_support
