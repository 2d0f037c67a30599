/*
 * Small scene behaviours that each act on their own object or on references set from outside. Some
 * work every frame, such as facing the camera or easing towards a target, and others act once at
 * wake, at start or on request. References are checked before use because their objects can be
 * destroyed independently.
 */
#include "game/foundation/tools/SceneTools.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

void LookToCameraHorizontal::OnAfterUpdate() {
    if (engine::CameraView* camera = cameraView.Get()) {
        GetTransform().SetWorldRotation(camera->Rotation());
    }
}

glm::vec3 MoveToTarget::TargetPoint() const {
    const engine::Transform& to = *target;
    return (isLocalCords ? to.LocalPosition() : to.WorldPosition()) + offset;
}

void MoveToTarget::OnUpdate() {
    if (!target) {
        return;
    }
    // The fraction of the remaining gap covered this frame: speed 5 at 0.02 s gives 0.1, a tenth
    // of the way. The upper clamp keeps a long frame from overshooting, and the lower one keeps a
    // negative speed from moving away.
    float step = std::clamp(speed * engine::Engine::Get().GetClock().DeltaTime(), 0.0f, 1.0f);
    engine::Transform& self = GetTransform();
    self.SetWorldPosition(glm::mix(self.WorldPosition(), TargetPoint(), step));
}

void ObjectsDisabler::DisableObjects() {
    float duration = std::max(0.0f, disableTime);
    engine::Log::Info("objects disabler '{}': {} object(s) shrink away over {} s", Object().Name(),
                      targetObjects.size(), duration);
    for (const engine::Ref<engine::Transform>& target : targetObjects) {
        engine::Transform* transform = target.Get();
        if (transform == nullptr) {
            continue;
        }
        // A weak reference, because the object may be destroyed before the tween completes.
        engine::Ref<engine::SceneObject> object(&transform->Object());
        engine::ScaleTo(*transform, 0.0f, duration)
            .SetEase(engine::Ease::InBack)
            .OnComplete([object] {
                if (engine::SceneObject* o = object.Get()) {
                    o->SetActive(false);
                }
            });
    }
}

void VisibleChecker::OnWake() {
    engine::SceneObject& helper = engine::SceneObject::Create(HelperName, &GetTransform());
    helper.Add<engine::MeshView>();
    // The list is rebuilt once here, so renderers added under the object later are not considered
    // by IsVisibleInCamera.
    renderers.clear();
    for (engine::Renderer* renderer : Object().FindAllInChildren<engine::Renderer>(true)) {
        renderers.emplace_back(renderer);
    }
}

bool VisibleChecker::IsVisibleInCamera() const {
    // One visible renderer is enough; destroyed ones are skipped, and an empty list gives false.
    return std::any_of(renderers.begin(), renderers.end(),
                       [](const engine::Ref<engine::Renderer>& renderer) {
                           return renderer && renderer->IsVisible();
                       });
}

void ChildsCastShadowDisabler::OnStart() {
    for (const engine::Ref<engine::MeshView>& rend : rends) {
        if (engine::MeshView* view = rend.Get()) {
            view->SetCastsShadows(false);
        }
    }
}

void Destroyer::OnStart() {
    // Destroys the whole scene object, not just this component.
    engine::Destroy(Object());
}

void LocationResourceUIPart::Init(engine::AssetRef<engine::Texture> value) {
    // The sprite is kept even when there is no image view to show it.
    sprite = std::move(value);
    if (engine::SpriteView* image = resourceImage.Get()) {
        image->SetSprite(sprite != nullptr ? sprite->Name() : std::string());
    }
}
