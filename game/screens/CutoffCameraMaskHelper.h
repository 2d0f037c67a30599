#pragma once
// CutoffCameraMaskHelper: on a camera, opens a see-through hole in the walls and roofs that stand
// between the camera and the hero. It writes two properties of the shared cut-out material that
// the wall shader reads: "_CutoutPos", the hole's centre on the screen (x and y in 0..1, each
// clamped to the screen's edge, z the hero's depth in front of the camera, w 0), and
// "_CuttoffSize", the hole's size (0 closed).
//
// When it wakes it takes the camera of its own object, closes the hole on the material and works
// out the open size: `cutoffSizePercent` of the screen width mapped from [0, width] to [0, 0.6],
// so the default 50 opens to 0.3. Every frame it puts the hole's centre on the screen point of
// the hero's position raised by 1 unit and casts a ray from the camera through that point,
// without a length limit, against the `cutoffLayer` layers. A first hit on a collider that is not
// the hero's own (his object or one under it) opens the hole: the size animates from where it
// stands to the open size over 1 s. No hit, or the hero first, closes it: to 0 over 1 s. A change
// while the size is animating starts from the current size; staying in one state starts nothing.
// Each change logs one line ("cut-out: hole opens over 'Billboard'", "cut-out: hole closes").
// When it is destroyed the size is set back to 0 at once: the material is shared by every scene,
// so a hole left open would stay open elsewhere.
//
// Without a material, a camera or a hero it does nothing each frame (the missing piece is logged
// once when it wakes).
//
//   { "type": "CutoffCameraMaskHelper", "fields": {
//     "cutOffMaterial": { "asset": "data/materials/SeeThroughWall.asset.json" },
//     "cutoffLayer": 256, "player": { "ref": "hero" }, "cutoffSizePercent": 50 } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace engine {
class Collider;
}

class CutoffCameraMaskHelper final : public engine::Component {
public:
    static constexpr const char* cutoffSize = "_CuttoffSize";
    static constexpr const char* cutoffPosition = "_CutoutPos";
    static constexpr float OpenSeconds = 1.0f;

    // Editor-set.
    engine::AssetRef<engine::Material> cutOffMaterial;
    std::uint32_t cutoffLayer = 0;
    engine::Ref<engine::Transform> player;
    int cutoffSizePercent = 50;
    // Taken from its own object when it wakes.
    engine::Ref<engine::CameraView> camera;

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // The open hole's size.
    float CutoffValue() const { return cutoffValue; }
    // Whether the hole is open or opening.
    bool IsEnable() const { return isEnable; }

    FIELDS_FRIEND(CutoffCameraMaskHelper);

private:
    // The collider in front of the hero at that screen point, or null.
    const engine::Collider* HitsSomethingBeforeTheHero(glm::vec2 screenPoint) const;
    void AnimateSize(float to);

    float cutoffValue = 0.0f;
    bool isEnable = false;
    engine::Tween cutOffAnimation;
};
RECORD_FIELDS(CutoffCameraMaskHelper, cutOffMaterial, cutoffLayer, player, cutoffSizePercent);
