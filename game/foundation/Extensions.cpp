#include "game/foundation/Extensions.h"

#include "engine/core/Transform.h"

void Extensions::SetToParent(engine::Transform& t, engine::Transform& parent) {
    t.SetParent(&parent, engine::ParentMode::KeepLocal);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Extensions::DestroyAllChild(engine::Transform& t) {
    // Copy: the children stay until the frame ends, but keep the walk independent of that.
    std::vector<engine::Transform*> children = t.Children();
    for (engine::Transform* child : children) {
        engine::Destroy(child->Object());
    }
}
