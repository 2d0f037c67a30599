#pragma once
// Small components placed on scene objects:
//
// LookToCameraHorizontal   finds the main camera when it starts; after every frame's updates it
//                          copies the camera's world rotation to its own, so it faces the way
//                          the camera looks.
// MoveToTarget             each frame moves its world position the fraction
//                          clamp(speed x frame time, 0, 1) of the way to the target point (the
//                          target's world position plus offset, or with isLocalCords the
//                          target's local position plus offset): an exponential approach.
// ObjectsDisabler          DisableObjects(): each target scales to 0 over disableTime (at least
//                          0) with Ease::InBack (pulls back, then shrinks), then is switched off.
// VisibleChecker           when it wakes, adds a child "VisibleCheckHelpRenderer" with an empty
//                          MeshView and collects every renderer under it (inactive ones too);
//                          IsVisibleInCamera() is true when any collected renderer still exists
//                          and is visible. A renderer with nothing to draw (the helper's mesh view
//                          has no mesh; see engine/render/Renderer.h) is never visible, so the
//                          helper never counts and a bare point (a spawn point) reads as unseen:
//                          only real renderers under it decide. Renderers added after it woke are
//                          not collected. (There is no editor hierarchy view to hide it from.)
// ChildsCastShadowDisabler when it starts, switches shadow casting off for each of rends.
// Destroyer                destroys its own object when it starts.
// LocationResourceUIPart   Init(sprite) shows the sprite on resourceImage. There is no UI image
//                          yet: the image is a SpriteView and a sprite is a Texture asset, shown
//                          by name.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

class LookToCameraHorizontal final : public engine::Component {
public:
    void OnStart() override { cameraView = engine::CameraView::Main(); }
    void OnAfterUpdate() override;

    engine::CameraView* Camera() const { return cameraView.Get(); }

private:
    engine::Ref<engine::CameraView> cameraView;
};
RECORD_NO_FIELDS(LookToCameraHorizontal);

class MoveToTarget final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{0.0f};
    bool isLocalCords = false;
    float speed = 5.0f;

    void OnUpdate() override;

    // Where it heads: the target's world (or local) position plus offset.
    glm::vec3 TargetPoint() const;
};
RECORD_FIELDS(MoveToTarget, target, offset, isLocalCords, speed);

class ObjectsDisabler final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> targetObjects;
    float disableTime = 0.5f;

    // Missing or destroyed targets are skipped.
    void DisableObjects();
};
RECORD_FIELDS(ObjectsDisabler, targetObjects, disableTime);

class VisibleChecker final : public engine::Component {
public:
    static constexpr const char* HelperName = "VisibleCheckHelpRenderer";

    void OnWake() override;

    bool IsVisibleInCamera() const;
    // The renderers collected when it woke.
    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return renderers; }

private:
    std::vector<engine::Ref<engine::Renderer>> renderers;
};
RECORD_NO_FIELDS(VisibleChecker);

class ChildsCastShadowDisabler final : public engine::Component {
public:
    // Editor data: the mesh renderers under it.
    std::vector<engine::Ref<engine::MeshView>> rends;

    void OnStart() override;
};
RECORD_FIELDS(ChildsCastShadowDisabler, rends);

class Destroyer final : public engine::Component {
public:
    void OnStart() override;
};
RECORD_NO_FIELDS(Destroyer);

class LocationResourceUIPart final : public engine::Component {
public:
    engine::Ref<engine::SpriteView> resourceImage;

    // Nothing is shown without an image; a null sprite clears it.
    void Init(engine::AssetRef<engine::Texture> sprite);
    const engine::AssetRef<engine::Texture>& Sprite() const { return sprite; }

private:
    engine::AssetRef<engine::Texture> sprite;
};
RECORD_FIELDS(LocationResourceUIPart, resourceImage);
