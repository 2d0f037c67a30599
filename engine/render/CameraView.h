#pragma once
// CameraView: a camera as observable state (headless: nothing is rendered). Its placement is its
// object's transform, which the camera rig's brain moves (engine/camera); it keeps a culling mask.
// The main camera is the first active, enabled CameraView marked main, found in scene order. Main()
// reads a list of the live cameras that their OnEnabled and OnDisabled keep (the hero's movement
// asks for it every frame); only when several qualify does it search the scenes for the first.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class CameraView final : public Component {
public:
    // Null when no camera qualifies.
    static CameraView* Main();

    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    // Keep the list Main reads.
    void OnEnabled() override;
    void OnDisabled() override;

    LayerMask CullingMask() const { return LayerMask{cullingMask}; }
    void SetCullingMask(LayerMask value) { cullingMask = value.bits; }
    bool Sees(int layer) const { return CullingMask().Contains(layer); }

    FIELDS_FRIEND(CameraView);

private:
    bool isMain = true;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
};
RECORD_FIELDS(CameraView, isMain, cullingMask);

} // namespace engine
