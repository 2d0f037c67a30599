/*
 * Keeps two lists in step each frame: the mesh views that hide the hero now, and those that
 * already have a hole. Renderers only in the first get a hole and renderers only in the second
 * lose theirs, so a hole animation starts on a change and not on every frame. The scene
 * controller's load event switches the per-frame work on and off through one flag. Hole sizes are
 * driven by tweens kept per renderer, while the hole centre is written directly at the end of the
 * frame's work, after both lists agree. Scene objects are held through refs that are tested for
 * null before use, because scenery can be destroyed between frames.
 */
#include "game/player/camera/CameraXRayController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>

COMPONENT_TYPE_DEFINITION(CameraXRayController)

namespace {

// The renderer's materials that can cut a hole, as its own copies (made on first use).
std::vector<std::shared_ptr<engine::Material>> CutOffMaterials(engine::MeshView& renderer) {
    std::vector<std::shared_ptr<engine::Material>> found;
    for (int i = 0; i < renderer.MaterialCount(); ++i) {
        const auto& shared = renderer.SharedMaterials()[static_cast<std::size_t>(i)];
        // The flag is tested on the shared material first, so slots that cannot cut out are never
        // given a copy of their own.
        if (shared != nullptr && CameraXRayController::IsCutOffMaterial(*shared)) {
            found.push_back(renderer.OwnMaterial(i));
        }
    }
    return found;
}

// False for a renderer without slots and for one whose slots are all empty.
bool HasMaterials(const engine::MeshView& renderer) {
    const auto& materials = renderer.SharedMaterials();
    return std::any_of(materials.begin(), materials.end(),
                       [](const auto& material) { return material != nullptr; });
}

bool Contains(const std::vector<engine::Ref<engine::MeshView>>& list,
              const engine::MeshView& renderer) {
    // Compares object addresses. An entry whose renderer was destroyed yields null and so matches
    // nothing.
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& entry) { return entry.Get() == &renderer; });
}

} // namespace

bool CameraXRayController::IsCutOffMaterial(const engine::Material& material) {
    // The integer wins when it exists: a material with integer 0 is refused even if it also has a
    // non-zero float of that name.
    if (material.HasInt(IsCutOffShaderName)) {
        return material.GetInt(IsCutOffShaderName) != 0;
    }
    return material.HasFloat(IsCutOffShaderName) && material.GetFloat(IsCutOffShaderName) != 0.0f;
}

void CameraXRayController::OnStart() {
    hits.reserve(10);
    playerController = Singleton::TryGetSingleton<PlayerController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    SceneController* scenes = sceneController.Get();
    // Returning here leaves isWork false, so OnUpdate never reaches Work on this component.
    if (scenes == nullptr) {
        engine::Log::Warning("x-ray on '{}': no scene controller, so no location ever enables it",
                             Object().Name());
        return;
    }
    // The callback captures this, so the subscription must not outlive the component; OnDestroyed
    // resets it.
    loadEndSubscription =
        scenes->OnLocationLoadEndEvent.SubscribeScoped([this](int key) { OnLocationLoadEnd(key); });
    // Started after a location had loaded (a camera made later): that location counts.
    if (scenes->curLocationKey != 0) {
        OnLocationLoadEnd(scenes->curLocationKey);
    }
}

void CameraXRayController::OnDestroyed() {
    loadEndSubscription.Reset();
}

void CameraXRayController::OnLocationLoadEnd(int locationKey) {
    isWork =
        std::find(workLocations.begin(), workLocations.end(), locationKey) != workLocations.end();
}

void CameraXRayController::OnUpdate() {
    if (isWork) {
        Work();
    }
}

// One flag serves both callers' messages. After the first warning, this component stays silent
// about the other cause too, which keeps a per-frame check from flooding the log.
void CameraXRayController::WarnOnce(const char* what) {
    if (!warned) {
        warned = true;
        engine::Log::Warning("x-ray on '{}': {}; it does nothing until there is one",
                             Object().Name(), what);
    }
}

bool CameraXRayController::HolePosition(glm::vec4& position) const {
    const CameraController* cameras = cameraController.Get();
    const engine::CameraView* view = cameras != nullptr ? cameras->MainCamera() : nullptr;
    const PlayerController* hero = playerController.Get();
    if (view == nullptr || hero == nullptr) {
        return false;
    }
    // Must be the same aim point that Work casts at, or the hole would sit beside the line that
    // was tested for obstacles.
    const glm::vec3 aim = hero->GetPosition() + glm::vec3(0.0f, AimHeight, 0.0f);
    position = glm::vec4(engine::ScreenSpace::WorldToViewportPoint(*view, aim), 0.0f);
    return true;
}

void CameraXRayController::Work() {
    PlayerController* hero = playerController.Get();
    CameraController* cameras = cameraController.Get();
    engine::CameraView* view = cameras != nullptr ? cameras->MainCamera() : nullptr;
    if (hero == nullptr) {
        WarnOnce("no hero");
        return;
    }
    if (view == nullptr) {
        WarnOnce("no main camera");
        return;
    }
    const glm::vec3 origin = view->GetTransform().WorldPosition();
    const glm::vec3 aim = hero->GetPosition() + glm::vec3(0.0f, AimHeight, 0.0f);
    const glm::vec3 toAim = aim - origin;
    // Normalizing a zero vector would give a NaN direction, so a camera exactly on the aim point
    // skips the frame.
    if (glm::length(toAim) <= 0.0f) {
        return;
    }
    engine::Physics::SphereCastAll(origin, raycastRadius, glm::normalize(toAim), CastDistance, hits,
                                   engine::LayerMask{viewObstacleLayer},
                                   engine::QueryTriggers::Ignore);
    const engine::Transform* heroTransform = &hero->GetTransform();
    const auto heroHit = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
        return h.Transform() == heroTransform;
    });
    // The hero's own hit supplies the distance that the others are compared with. Without it
    // nothing can be judged, so this frame neither changes the holes nor moves their centres.
    if (heroHit == hits.end()) {
        return;
    }
    // Copied out before the erase below, which invalidates heroHit. With a radius of 0.4 and the
    // hero hit at 10, reach is 9.8: a wall at 9.5 hides the hero, a wall at 9.9 does not. With
    // radius 0, reach is the hero's own distance.
    const float reach = heroHit->distance - 0.5f * raycastRadius;
    // The hero's hits are removed by transform as well as by distance, so the hero can never be
    // listed as scenery that hides it.
    std::erase_if(hits, [&](const engine::RaycastHit& h) {
        return h.distance > reach || h.Transform() == heroTransform;
    });
    if (hits.empty()) {
        CloseAll();
        return;
    }

    renderers.clear();
    for (const engine::RaycastHit& hit : hits) {
        if (engine::Transform* transform = hit.Transform()) {
            for (const engine::Ref<engine::MeshView>& renderer : MeshRenderersOf(*transform)) {
                // Several hits can lead to the same renderer, for example a parent and its child
                // that were both struck. Listing it once keeps the loops below from handling it
                // twice.
                if (renderer.Get() != nullptr && !Contains(renderers, *renderer.Get())) {
                    renderers.push_back(renderer);
                }
            }
        }
    }
    // Iterates over a copy because CloseOne erases from usedMeshRenderers, which would invalidate
    // a loop running over that list itself.
    newUsedMeshRenderers = usedMeshRenderers;
    for (const engine::Ref<engine::MeshView>& used : newUsedMeshRenderers) {
        if (engine::MeshView* renderer = used.Get();
            renderer != nullptr && !Contains(renderers, *renderer)) {
            CloseOne(*renderer);
        }
    }
    for (const engine::Ref<engine::MeshView>& hider : renderers) {
        // The IsUsed test stops a renderer that hides the hero for many frames from restarting its
        // opening animation in each of them. A renderer without cut-out materials is listed as
        // well, so it is not tried again while it stays a hider.
        if (engine::MeshView* renderer = hider.Get(); renderer != nullptr && !IsUsed(*renderer)) {
            OpenHole(*renderer);
            usedMeshRenderers.push_back(hider);
        }
    }
    RemoveDestroyed();

    glm::vec4 position(0.0f);
    if (!HolePosition(position)) {
        return;
    }
    // Closing renderers have already left this list, which is why their centre stays where it was.
    for (const engine::Ref<engine::MeshView>& used : usedMeshRenderers) {
        if (engine::MeshView* renderer = used.Get()) {
            for (const auto& material : CutOffMaterials(*renderer)) {
                material->SetVector(CutoutPosName, position);
            }
        }
    }
}

const std::vector<engine::Ref<engine::MeshView>>&
CameraXRayController::MeshRenderersOf(engine::Transform& hit) {
    // The child search runs on the first hit of a transform only. Mesh views added under it later
    // are not picked up, and destroyed ones remain as null refs that Work skips.
    auto found = cachedMeshRenderers.find(hit.InstanceId());
    if (found != cachedMeshRenderers.end()) {
        return found->second;
    }
    std::vector<engine::Ref<engine::MeshView>> views;
    for (engine::MeshView* view : hit.Object().FindAllInChildren<engine::MeshView>()) {
        views.emplace_back(view);
    }
    // The returned reference stays valid when later inserts grow the map, since unordered_map does
    // not move its elements.
    return cachedMeshRenderers.emplace(hit.InstanceId(), std::move(views)).first->second;
}

bool CameraXRayController::IsUsed(const engine::MeshView& renderer) const {
    return Contains(usedMeshRenderers, renderer);
}

void CameraXRayController::OpenHole(engine::MeshView& renderer) {
    engine::Log::Info("x-ray: hole opened on '{}'", renderer.Object().Name());
    AnimateHole(renderer, cutoffSize);
}

void CameraXRayController::CloseHole(engine::MeshView& renderer) {
    engine::Log::Info("x-ray: hole closed on '{}'", renderer.Object().Name());
    AnimateHole(renderer, 0.0f);
}

void CameraXRayController::AnimateHole(engine::MeshView& renderer, float to) {
    std::vector<engine::Tween>& running = holeAnimations[renderer.InstanceId()];
    // Old tweens must end before new ones start, or two would write the same size property in one
    // frame.
    for (engine::Tween& tween : running) {
        tween.Kill();
    }
    running.clear();
    // The getter reads the material's present size as the start. A hole interrupted at 0.2 while
    // closing grows from 0.2 to 0.3 with the default cutoffSize, and still takes the full
    // HoleSeconds.
    for (const std::shared_ptr<engine::Material>& material : CutOffMaterials(renderer)) {
        // The material copy belongs to the renderer; the tween is bound to the renderer and so
        // stops untouched when the renderer goes.
        engine::Tween tween = engine::Tweens::Value<float>(
            [material] { return material->GetFloat(CutoffSizeName); },
            [material](const float& value) { material->SetFloat(CutoffSizeName, value); }, to,
            HoleSeconds);
        tween.SetTarget(renderer);
        running.push_back(std::move(tween));
    }
}

void CameraXRayController::CloseOne(engine::MeshView& renderer) {
    RemoveDestroyed();
    // A renderer without materials has nothing to animate and keeps its place in the list, so Work
    // comes back to it on a later frame.
    if (!HasMaterials(renderer)) {
        return;
    }
    CloseHole(renderer);
    std::erase_if(usedMeshRenderers, [&](const engine::Ref<engine::MeshView>& used) {
        return used.Get() == &renderer;
    });
}

// Work calls this on every frame without hiders. Clearing the list at the end makes the repeated
// calls do nothing, so the closing animations run undisturbed.
void CameraXRayController::CloseAll() {
    for (const engine::Ref<engine::MeshView>& used : usedMeshRenderers) {
        if (engine::MeshView* renderer = used.Get();
            renderer != nullptr && HasMaterials(*renderer)) {
            CloseHole(*renderer);
        }
    }
    usedMeshRenderers.clear();
}

void CameraXRayController::RemoveDestroyed() {
    std::erase_if(usedMeshRenderers,
                  [](const engine::Ref<engine::MeshView>& used) { return used.Get() == nullptr; });
    // The animation lists of renderers that went: their tweens stopped with them.
    std::erase_if(holeAnimations, [](const auto& entry) {
        // Also true for an empty list, so entries of renderers without cut-out materials go too,
        // as do those whose animations have simply finished.
        return std::none_of(entry.second.begin(), entry.second.end(),
                            [](const engine::Tween& tween) { return tween.IsActive(); });
    });
}
