#include "engine/render/CameraView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The cameras that are active and enabled, in the order they became so. Main is asked every
// frame (the hero's movement reads the camera's heading): a search of every object for it cost a
// walk over the whole world per call, growing with everything a location holds.
std::vector<Ref<CameraView>>& LiveCameras() {
    static std::vector<Ref<CameraView>> cameras;
    return cameras;
}

} // namespace

CameraView* CameraView::Main() {
    std::vector<Ref<CameraView>>& cameras = LiveCameras();
    // Entries of destroyed cameras (an engine gone with them) are dropped here.
    std::erase_if(cameras, [](const Ref<CameraView>& camera) { return !camera; });
    CameraView* found = nullptr;
    int qualifying = 0;
    for (const Ref<CameraView>& ref : cameras) {
        CameraView* camera = ref.Get();
        if (camera->isMain && camera->IsActiveAndEnabled()) {
            found = camera;
            ++qualifying;
        }
    }
    if (qualifying <= 1) {
        return found;
    }
    // Several qualify: the first in scene order, which the list does not keep.
    for (CameraView* camera : FindAllOfType<CameraView>()) {
        if (camera->isMain && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void CameraView::OnEnabled() {
    std::vector<Ref<CameraView>>& cameras = LiveCameras();
    if (std::none_of(cameras.begin(), cameras.end(),
                     [this](const Ref<CameraView>& camera) { return camera.Get() == this; })) {
        cameras.emplace_back(this);
    }
}

void CameraView::OnDisabled() {
    std::erase_if(LiveCameras(), [this](const Ref<CameraView>& camera) {
        return !camera || camera.Get() == this;
    });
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
