#include "game/player/states/PlayerNewWeaponState.h"

#include "engine/core/Bounds.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/states/PlayerStateSupport.h"
#include "game/progression/weapons/WeaponModels.h"

#include <glm/geometric.hpp>

namespace {

using state_detail::Type;

// Where the effect stands around a model: the centre of the box that spans the model's position
// and the world bounds of its first mesh (the model's own position without one).
glm::vec3 EffectPlace(const WeaponModelBase& model) {
    engine::Bounds box{model.GetTransform().WorldPosition(), glm::vec3(0.0f)};
    if (const engine::MeshView* mesh = model.Object().FindInChildren<engine::MeshView>()) {
        box.Encapsulate(mesh->Bounds());
    }
    return box.center;
}

// Keeps the effect on the model every frame while the model lasts. Free of the state: it holds
// only weak references, and the state stops it before it goes.
engine::Routine FollowModel(engine::Ref<WeaponModelBase> model,
                            engine::Ref<engine::ParticleEmitter> effect) {
    while (const WeaponModelBase* shown = model.Get()) {
        if (engine::ParticleEmitter* vfx = effect.Get()) {
            vfx->GetTransform().SetWorldPosition(EffectPlace(*shown));
        }
        co_await engine::NextFrame{};
    }
}

} // namespace

PlayerNewWeaponState::~PlayerNewWeaponState() {
    player_states::StopOnHost(stateRoutine);
    player_states::StopOnHost(followRoutine);
    turnTween.Kill();
    controlWatch.Reset();
    if (engine::ParticleEmitter* vfx = newWeaponVfx.Get()) {
        engine::Destroy(vfx->Object());
    }
}

std::vector<std::type_index> PlayerNewWeaponState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<PlayerController>(), Type<PlayerMoveController>()};
}

StateBase* PlayerNewWeaponState::CheckStateCanStart() {
    if (IsStateAvailable()) {
        return this;
    }
    return NextState() != nullptr ? NextState() : this;
}

void PlayerNewWeaponState::StartState() {
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    const ::PlayerStateController* driver = PlayerStateController();
    animatorController = driver != nullptr ? driver->animatorController : nullptr;
    weaponController = driver != nullptr ? driver->playerWeaponController : nullptr;
    moveController = driver != nullptr ? driver->playerMoveController : nullptr;
    playerController = driver != nullptr ? driver->playerController : nullptr;
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetBodyLookTarget(nullptr);
    }
    player_states::StopOnHost(stateRoutine);
    stateRoutine = player_states::StartOnHost(StateRoutine());
}

engine::Routine PlayerNewWeaponState::StateRoutine() {
    showing = true;
    if (PlayerMoveController* move = moveController.Get()) {
        move->SetIsWork(false);
    }
    PlayerController* hero = playerController.Get();
    if (hero != nullptr) {
        hero->PlayerAIControll(false);
        // Whoever switches control after this takes the hero over from the show.
        holdsControl = true;
        controlWatch =
            hero->OnPlayerHasControl.SubscribeScoped([this](bool) { holdsControl = false; });
    }
    TurnToCamera();
    shownModel = ChooseModel();
    MakeEffect();
    player_states::StopOnHost(followRoutine);
    if (shownModel) {
        followRoutine = player_states::StartOnHost(FollowModel(shownModel, newWeaponVfx));
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStates::NewWeapon);
    }
    co_await engine::NextFrame{};
    if (!showing) {
        co_return;
    }
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::NewWeapon);
    }
    co_await engine::WaitSeconds{ShowSeconds};
    if (!showing) {
        co_return;
    }
    StopShow(true);
}

void PlayerNewWeaponState::TurnToCamera() {
    PlayerController* hero = playerController.Get();
    CameraController* camera = cameraController.Get();
    const engine::CameraView* view = camera != nullptr ? camera->MainCamera() : nullptr;
    if (hero == nullptr || view == nullptr) {
        return;
    }
    engine::Transform& body = hero->GetTransform();
    glm::vec3 direction = view->GetTransform().WorldPosition() - body.WorldPosition();
    direction.y = 0.0f;
    // A camera straight above the hero gives no way to turn.
    if (glm::length(direction) < 1e-4f) {
        return;
    }
    turnTween.Kill();
    turnTween =
        engine::RotateTo(body, engine::LookRotation(glm::normalize(direction)), TurnSeconds);
}

WeaponModelBase* PlayerNewWeaponState::ChooseModel() {
    CharactersWeaponController* weapons = weaponController.Get();
    if (weapons == nullptr) {
        return nullptr;
    }
    // The flag outlives the tool: a state that took the tool away leaves it set, and the new
    // weapon must then be shown, not nothing.
    if (weapons->IsTakedCustomWeaponModel() && weapons->CurWeaponModel() != nullptr) {
        return weapons->CurWeaponModel();
    }
    return weapons->isMelleeWeaponUpgradeAnimation ? weapons->TakeMelleeWeaponModel()
                                                   : weapons->TakeRangeWeaponModel();
}

void PlayerNewWeaponState::MakeEffect() {
    if (newWeaponVfx) {
        return;
    }
    const PlayerController* hero = playerController.Get();
    const engine::ParticleEmitter* effectTemplate =
        hero != nullptr ? hero->newMelleeWeaponParticle.Get() : nullptr;
    if (effectTemplate == nullptr) {
        if (hero != nullptr && RunOnce::First("new weapon: no effect")) {
            engine::Log::Warning("new weapon: the hero has no new-weapon effect; the show goes "
                                 "without one");
        }
        return;
    }
    newWeaponVfx = engine::Ref<engine::ParticleEmitter>(&engine::Clone(*effectTemplate));
}

bool PlayerNewWeaponState::HoldsControl() const {
    const PlayerController* hero = playerController.Get();
    return holdsControl && hero != nullptr && !hero->IsPlayerControl();
}

void PlayerNewWeaponState::StopShow(bool finished) {
    showing = false;
    turnTween.Kill();
    player_states::StopOnHost(followRoutine);
    if (CharactersWeaponController* weapons = weaponController.Get()) {
        weapons->HideAllWeapon();
    }
    shownModel = nullptr;
    const bool giveBack = HoldsControl();
    holdsControl = false;
    controlWatch.Reset();
    // Never chosen again until forced again: an interrupted show that stayed available would
    // start over at the next evaluation and take the hero's control once more.
    SetIsStateAvailable(false);
    PlayerController* hero = playerController.Get();
    if (giveBack && hero != nullptr) {
        if (finished) {
            // Forces the run state: the driver ends this state now (StateEnd finds the show over).
            hero->PlayerAIControll(true);
        } else {
            hero->ReturnControlKeepingState();
        }
    }
    if (PlayerMoveController* move = moveController.Get(); move != nullptr && giveBack) {
        move->SetIsWork(true);
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStates::PlayerFollow);
    }
    ReleaseEffect();
    if (finished) {
        // After the availability: the driver's re-evaluation must not find this state again.
        SetIsStateEnd(true);
    }
}

void PlayerNewWeaponState::ReleaseEffect() {
    engine::ParticleEmitter* vfx = newWeaponVfx.Get();
    // Let go at once, so that a show starting while this one shrinks makes its own.
    newWeaponVfx = nullptr;
    if (vfx == nullptr) {
        return;
    }
    engine::Ref<engine::SceneObject> dying(&vfx->Object());
    engine::ScaleTo(vfx->GetTransform(), 0.0f, EffectShrinkSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([dying] {
            if (engine::SceneObject* object = dying.Get()) {
                engine::Destroy(*object);
            }
        });
}

void PlayerNewWeaponState::StateEnd(const std::function<void()>& callback) {
    player_states::StopOnHost(stateRoutine);
    if (showing) {
        StopShow(false);
    }
    StateBase::StateEnd(callback);
}
