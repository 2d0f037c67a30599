#pragma once
// CameraXRayController: keeps the hero visible when scenery stands between the main camera and
// the hero, by cutting a hole into that scenery around the hero's place on screen. A scene
// component of the main scene; nothing calls it.
//
// The hole is drawn by the scenery's materials. The controller only drives three properties, and
// only on materials that declare themselves able to cut out:
//   "_IsCutOffShader" (integer flag; a float is read the same) non-zero: the material can cut a
//                     hole. Without it, or with 0, the material is never touched.
//   "_CuttoffSize"    the hole's size, 0 for none; animated to `cutoffSize` (open) or 0 (closed)
//                     over 0.5 s of game time with the default easing, from where it stands.
//   "_CutoutPos"      the hole's centre as a viewport point (x and y 0..1 across the screen, z the
//                     depth from the camera), set every frame while the hole is open or opening;
//                     a closing hole keeps the last centre it was given.
// A touched material is the renderer's own copy of its slot (Renderer::OwnMaterial), so a wall
// never opens holes in the other walls that share its material asset.
//
// It works only while the location that loaded last is one of `workLocations` (none until the
// first load ends; a controller that starts after a location loaded takes that location). Each
// frame then:
//   1. a sphere of `raycastRadius` is cast from the main camera toward the hero's position 1 m up,
//      100 m far, against `viewObstacleLayer` (trigger volumes are not scenery and are skipped);
//   2. without a hit on the hero's own transform nothing changes (open holes stay open);
//   3. the hits nearer than the hero's hit by more than half the radius hide it; with none, every
//      hole closes;
//   4. the mesh views of those hit transforms and their children (looked up once per transform
//      and kept) are this frame's hiders: a hider without a hole gets one, a renderer with a hole
//      that no longer hides closes it;
//   5. the open and opening holes follow the hero on screen.
// Opening or closing first stops the renderer's running hole animations, so a closing hole that
// is needed again reopens from its current size, and the reverse. Destroyed renderers are dropped
// before use. Each opened and closed hole is logged: "x-ray: hole opened on '...'".

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Material;
class MeshView;
class Transform;
} // namespace engine
class CameraController;
class PlayerController;
class SceneController;

class CameraXRayController final : public engine::Component {
public:
    static constexpr const char* IsCutOffShaderName = "_IsCutOffShader";
    static constexpr const char* CutoffSizeName = "_CuttoffSize";
    static constexpr const char* CutoutPosName = "_CutoutPos";
    static constexpr float HoleSeconds = 0.5f;
    static constexpr float CastDistance = 100.0f;
    // The cast aims at the hero's position raised by this much (its chest, not its feet).
    static constexpr float AimHeight = 1.0f;

    // Editor data. `viewObstacleLayer` holds layer bits and must contain the hero's layer and the
    // scenery that may hide it.
    std::uint32_t viewObstacleLayer = 0;
    float cutoffSize = 0.3f;
    float raycastRadius = 0.0f;
    std::vector<int> workLocations;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // Whether the last loaded location is one of `workLocations`.
    bool IsWork() const { return isWork; }
    // The renderers whose hole is open or opening, in the order they opened.
    const std::vector<engine::Ref<engine::MeshView>>& UsedMeshRenderers() const {
        return usedMeshRenderers;
    }
    // Non-zero "_IsCutOffShader" (an integer, or a float where content wrote one).
    static bool IsCutOffMaterial(const engine::Material& material);

    FIELDS_FRIEND(CameraXRayController);

private:
    void OnLocationLoadEnd(int locationKey);
    void Work();
    // Where the hole's centre goes: the aim point's viewport position; false without a camera.
    bool HolePosition(glm::vec4& position) const;
    const std::vector<engine::Ref<engine::MeshView>>& MeshRenderersOf(engine::Transform& hit);
    void OpenHole(engine::MeshView& renderer);
    void CloseHole(engine::MeshView& renderer);
    void AnimateHole(engine::MeshView& renderer, float to);
    void CloseOne(engine::MeshView& renderer);
    void CloseAll();
    void RemoveDestroyed();
    bool IsUsed(const engine::MeshView& renderer) const;
    void WarnOnce(const char* what);

    engine::Ref<PlayerController> playerController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<SceneController> sceneController;
    engine::ScopedSubscription loadEndSubscription;
    bool isWork = false;
    bool warned = false;

    std::vector<engine::RaycastHit> hits;
    // Keyed by instance id, which no later object reuses (an address may be).
    std::unordered_map<std::int64_t, std::vector<engine::Ref<engine::MeshView>>>
        cachedMeshRenderers;
    std::vector<engine::Ref<engine::MeshView>> renderers;
    std::vector<engine::Ref<engine::MeshView>> usedMeshRenderers;
    std::vector<engine::Ref<engine::MeshView>> newUsedMeshRenderers;
    // Renderer instance id → one running animation per cut-out material.
    std::unordered_map<std::int64_t, std::vector<engine::Tween>> holeAnimations;
};
RECORD_FIELDS(CameraXRayController, viewObstacleLayer, cutoffSize, raycastRadius, workLocations);
COMPONENT_TYPE_IN_SOURCE(CameraXRayController);
