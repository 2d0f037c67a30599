#include "engine/render/CameraView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

CameraView* CameraView::Main() {
    for (CameraView* camera : FindAllOfType<CameraView>()) {
        if (camera->isMain && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

glm::vec3 CameraView::Position() const {
    return GetTransform().WorldPosition();
}

glm::quat CameraView::Rotation() const {
    return GetTransform().WorldRotation();
}

void CameraView::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    GetTransform().SetWorldPositionAndRotation(position, rotation);
}

} // namespace engine
