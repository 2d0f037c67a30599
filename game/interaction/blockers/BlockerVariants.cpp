/*
 * Gives two blocker kinds their own look on top of BlockerBase: one loses its meshes at wake and
 * is switched off on opening, the other turns a barrier. Both OpenBlocker overrides run
 * CheckIsOpened first and act only if isUnlocked is then set.
 */
#include "game/interaction/blockers/BlockerVariants.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"

namespace {

// The list must not be empty, since the index is taken without a check; both callers test for that
// first.
AudioKey PickOne(const std::vector<AudioKey>& keys) {
    return keys[static_cast<std::size_t>(
        engine::GameRandom().Range(0, static_cast<int>(keys.size())))];
}

} // namespace

void EmptyBlocker::Awake() {
    if (engine::Transform* root = blockerObject.Get()) {
        for (engine::MeshView* view : root->Object().FindAllInChildren<engine::MeshView>(false)) {
            // Off now, gone at the end of the frame: nothing of it is ever drawn.
            view->SetEnabled(false);
            engine::Destroy(*view);
        }
    }
    BlockerBase::Awake();
}

void EmptyBlocker::OpenBlocker() {
    CheckIsOpened();
    if (isUnlocked) {
        HideBlockerObject();
    }
}

void EmptyBlocker::FirstOpenAnimation() {
    // Read before the base call, so it reflects the state on entry whatever the base does to these
    // flags.
    const bool firstTime = !isUnlocked && !hasPlayedOpening;
    BlockerBase::FirstOpenAnimation();
    if (!firstTime) {
        return;
    }
    HideBlockerObject();
    if (!tileUnlockSounds.empty()) {
        AudioService::PlaySound(PickOne(tileUnlockSounds));
    }
    // The drop follows a ground unlock or any container list; with no container sounds there is
    // nothing to pick, whatever the unlock list holds.
    if (!containerDropSounds.empty()) {
        // The callback runs after the delay and captures only this copy, so it does not depend on
        // the component or its list still being there.
        std::vector<AudioKey> drops = containerDropSounds;
        engine::Tweens::After(containerDropDelay,
                              [drops] { AudioService::PlaySound(PickOne(drops)); });
    }
}

void EmptyBlocker::HideBlockerObject() {
    if (engine::Transform* root = blockerObject.Get()) {
        root->Object().SetActive(false);
    }
}

// Every call subtracts again: with the parent at x = 3, a local x of 5 becomes 2, then -1. Without
// a parent nothing changes.
void EmptyBlocker::ResetLocalPos() {
    engine::Transform& transform = GetTransform();
    const engine::Transform* parent = transform.Parent();
    if (parent != nullptr) {
        transform.SetLocalPosition(transform.LocalPosition() - parent->WorldPosition());
    }
}

void OutpostBlocker::OpenBlocker() {
    CheckIsOpened();
    engine::Transform* barrier = animatedObject.Get();
    if (!isUnlocked || barrier == nullptr) {
        return;
    }
    // Stops a turn still in progress, so a repeated call does not leave two rotations driving the
    // same barrier.
    engine::Tweens::KillTarget(*barrier);
    engine::RotateTo(*barrier, openObjectVector, openSeconds, engine::RotateMode::Fast,
                     engine::Space::Local)
        .SetEase(engine::Ease::OutBack, openOvershoot);
}
