/*
 * Takes a captive from tied up to freed and gone. The boss's death opens the liberate area, the
 * hero's entry closes it, and LiberationRoutine then unlocks the ranged weapon, lets him
 * celebrate, sends him to the run target and hides him. Two flags in saveData, isBossKilled and
 * isLiberated, carry the progress between runs, and OnStart picks up from them. Events are
 * subscribed in OnWake and OnStart; the remembered senders and tokens let OnDestroyed release
 * those still held.
 */
#include "game/characters/captive/MexucoManController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/captive/MexicoManPathShower.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>

#include <algorithm>

// The character is the object that carries the agent, so without an agent there is no character to
// hide or to place the puff on.
engine::SceneObject* MexucoManController::Character() const {
    engine::NavMeshAgent* agent = characterNavMesh.Get();
    return agent != nullptr ? &agent->Object() : nullptr;
}

void MexucoManController::OnWake() {
    lines = DialogLines("captive '" + Object().Name() + "'");
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        // Zero scale is the start of the opening tween in BossDied; until then the area is also
        // inactive, so the hero cannot free him early.
        area->GetTransform().SetLocalScale(glm::vec3(0.0f));
        area->Object().SetActive(false);
        // Remembers the sender that was really subscribed, so that the token goes back to the same
        // object even if the field is changed later.
        areaSubscribed = area;
        areaToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { AreaObjectAdd(marker); });
    } else {
        engine::Log::Error("captive '{}': no liberate area; he can never be freed",
                           Object().Name());
    }
    if (engine::NavMeshAgent* agent = characterNavMesh.Get()) {
        // Off while he is tied up; LiberationRoutine enables it again.
        agent->SetEnabled(false);
    }
    if (DecorationAnimationBulderPart* part = buildePart.Get()) {
        buildSubscribed = part;
        // Both build events lead to StartChatter, which ignores the second call while the chatter
        // runs.
        buildToken = part->OnBuild.Subscribe(*this, [this] { StartChatter(); });
        buildNowToken = part->OnBuildImmidetaly.Subscribe(*this, [this] { StartChatter(); });
    } else {
        engine::Log::Warning("captive '{}': no build part; he never calls out", Object().Name());
    }
}

void MexucoManController::OnStart() {
    SetupLocalization();
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { SetupLocalization(); });
    // The language event is static, so there is no sender to test for null. The flag tells
    // OnDestroyed whether the token was ever set, as the object may be destroyed before it starts.
    languageSubscribed = true;
    globalSaveData = Singleton::TryGetSingleton<GlobalSaveData>();
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("captive '{}': no unique id; his freeing is not remembered",
                           Object().Name());
    } else {
        // Without an id, saveData keeps its defaults and Save writes nothing, so the captive
        // begins tied up in every run.
        saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    }
    // Returns before the boss is subscribed: the area stays inactive as OnWake left it, and
    // StartChatter refuses because of the same flag.
    if (saveData.isLiberated) {
        engine::Log::Info("captive '{}': freed in an earlier run; gone", Object().Name());
        if (engine::SceneObject* character = Character()) {
            character->SetActive(false);
        }
        for (engine::Transform* part : {rope.Get(), mexicoIcon.Get()}) {
            if (part != nullptr) {
                part->Object().SetActive(false);
            }
        }
        return;
    }
    // The boss fell in an earlier run but the captive was not freed, so the opening is replayed
    // directly instead of waiting for the boss's event.
    if (saveData.isBossKilled) {
        BossDied();
    } else if (RegionBossControllerBase* boss = targetRegionBoss.Get()) {
        bossSubscribed = boss;
        deathToken = boss->OnDeath.Subscribe(*this, [this] { BossDied(); });
    } else {
        engine::Log::Error("captive '{}': no boss holds him; he stays tied up", Object().Name());
    }
    // OnWake switched the agent off, so this reaches only an agent that has been enabled since.
    if (engine::NavMeshAgent* agent = characterNavMesh.Get(); agent && agent->IsEnabled()) {
        agent->SetIsStopped(true);
    }
    if (engine::Animator* animator = characterAnimator.Get()) {
        animator->CrossFadeInFixedTime(inCageAnimation, CrossFadeSeconds);
    }
}

// Runs at the start and on each language change. A line already in the bubble is not touched; the
// next pick uses the new lists.
void MexucoManController::SetupLocalization() {
    inCageDialogs_localize = lines.Resolve(inCageDialogs, inCageDialogs_default);
    onLiberatedDialogs_localize = lines.Resolve(onLiberatedDialogs, onLiberatedDialogs_default);
}

void MexucoManController::Save() {
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::Save(uniqueIdentificator, saveData);
    }
}

void MexucoManController::StartChatter() {
    if (saveData.isLiberated || changeDialogsRoutine.IsRunning()) {
        return;
    }
    changeDialogsRoutine = StartRoutine(ChatterRoutine());
}

engine::Routine MexucoManController::ChatterRoutine() {
    // The flag is read again after each pause, so the chatter ends by itself once he is freed,
    // though only when the current pause is over. The bubble is fetched anew each round, since it
    // may be gone by then.
    while (!saveData.isLiberated) {
        if (DialogBable* bubble = dialogBable.Get()) {
            // The pick can come back empty, and then he says nothing this round.
            if (auto line = lines.Pick(inCageDialogs_localize)) {
                bubble->AddDialog(*line);
            }
        }
        co_await engine::WaitSeconds{lines.Pause(ChatterMinSeconds, ChatterMaxSeconds)};
    }
}

void MexucoManController::BossDied() {
    // Reached from the boss's event or straight from OnStart; in the second case nothing was
    // subscribed and this is skipped. Letting go of the event here makes a second death signal
    // harmless.
    if (RegionBossControllerBase* boss = bossSubscribed.Get()) {
        boss->OnDeath.Unsubscribe(deathToken);
        bossSubscribed = nullptr;
    }
    saveData.isBossKilled = true;
    engine::Log::Info("captive '{}': his boss is dead; the liberate area opens", Object().Name());
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        // The object was inactive since OnWake and has to be active before the area can be used.
        // Naming the transform as the tween's target lets AreaObjectAdd find this tween and stop
        // it.
        area->Object().SetActive(true);
        engine::ScaleTo(area->GetTransform(), 1.0f, AreaOpenSeconds)
            .SetEase(engine::Ease::OutElastic)
            .SetTarget(area->GetTransform());
    }
    // Saved at once, so a game left between the boss's death and the freeing resumes with the area
    // open.
    Save();
    if (MexicoManPathShower* shower = pathShower.Get()) {
        shower->ShowLine();
    }
}

void MexucoManController::AreaObjectAdd(InteractableObjectMarkerBase& marker) {
    // Other characters' markers can enter too; only one whose own object carries the
    // PlayerController frees him.
    if (marker.Object().Find<PlayerController>() == nullptr) {
        return;
    }
    InteractableAreaHelper* area = areaSubscribed.Get();
    if (area == nullptr) {
        return;
    }
    area->isWork = false;
    // The hero may step in while the area is still growing. Without this, the opening and the
    // closing tween would both write the scale.
    engine::Tweens::KillTarget(area->GetTransform());
    engine::ScaleTo(area->GetTransform(), 0.0f, AreaCloseSeconds)
        .SetEase(engine::Ease::InBack)
        .SetTarget(area->GetTransform());
    area->OnObjectAdd.Unsubscribe(areaToken);
    // Emptied so that a further entry returns early above and OnDestroyed does not release the
    // token a second time.
    areaSubscribed = nullptr;
    DoLiberate();
}

void MexucoManController::DoLiberate() {
    // Keeps a second call from starting the sequence again while it runs.
    if (liberationRoutine.IsRunning()) {
        return;
    }
    liberationRoutine = StartRoutine(LiberationRoutine());
}

engine::Routine MexucoManController::LiberationRoutine() {
    engine::Log::Info("captive '{}': the hero frees him", Object().Name());
    if (MexicoManPathShower* shower = pathShower.Get()) {
        shower->HideLine();
    }
    // The save object can exist before its data does, so both are tested. The unlock comes before
    // isLiberated is saved: if the game ends in between, the freeing plays again in the next run
    // and calls OpenRangeWeapon again.
    if (GlobalSaveData* global = globalSaveData.Get(); global != nullptr && global->data) {
        global->OpenRangeWeapon();
    } else {
        engine::Log::Error("captive '{}': no GlobalSaveData; the ranged weapon stays locked",
                           Object().Name());
    }
    engine::NavMeshAgent* agent = characterNavMesh.Get();
    if (agent != nullptr) {
        // The agent has been off since OnWake. It is enabled first and then warped to its own
        // position, so that it starts from where he stands.
        agent->SetEnabled(true);
        agent->Warp(agent->GetTransform().WorldPosition());
    }
    co_await engine::WaitSeconds{StepSeconds};

    for (engine::Transform* part : {rope.Get(), mexicoIcon.Get()}) {
        if (part != nullptr) {
            part->Object().SetActive(false);
        }
    }
    // Saved before the run, not after it: a game left while he is running finds him gone next time
    // instead of tied up again. The flag also ends the chatter loop.
    saveData.isLiberated = true;
    Save();
    if (DialogBable* bubble = dialogBable.Get()) {
        if (auto line = lines.Pick(onLiberatedDialogs_localize)) {
            bubble->AddDialog(*line);
        }
    }
    engine::Animator* animator = characterAnimator.Get();
    if (animator != nullptr) {
        animator->CrossFadeInFixedTime(happyAnimation, CrossFadeSeconds);
    }
    co_await engine::WaitSeconds{HappySeconds};

    // Objects can be destroyed during a wait, so the animator and the agent are fetched again
    // after each one instead of reusing the earlier pointers.
    if (animator = characterAnimator.Get(); animator != nullptr) {
        animator->CrossFadeInFixedTime(runAnimation, CrossFadeSeconds);
    }
    co_await engine::WaitSeconds{StepSeconds};

    agent = characterNavMesh.Get();
    // Only the run is skipped here; the puff and the hiding below still follow, so the sequence
    // ends the same way.
    if (agent == nullptr || runTarget.Get() == nullptr) {
        engine::Log::Error("captive '{}': no agent or run target; he vanishes where he stands",
                           Object().Name());
    } else {
        agent->SetDestination(runTarget->WorldPosition());
        co_await engine::WaitSeconds{StepSeconds};
        agent = characterNavMesh.Get();
        if (agent != nullptr) {
            // Lifts the stop that OnStart may have set. The arrival test below is first asked one
            // StepSeconds after the destination was given.
            agent->SetIsStopped(false);
            engine::Log::Info("captive '{}': runs to '{}'", Object().Name(),
                              runTarget ? runTarget->Object().Name() : "?");
        }
        // Ends on arrival or when the agent is gone; the fetch in the condition makes the pointer
        // valid for this frame's work.
        while ((agent = characterNavMesh.Get()) != nullptr && !Extensions::IsInDestanation(agent)) {
            if (animator = characterAnimator.Get(); animator != nullptr) {
                // The animation gets the share of top speed: at speed 4 a velocity of length 2
                // gives 0.5, and one of length 5 is clamped to 1. A speed of 0 is replaced by 1 to
                // avoid dividing by zero.
                const float top = agent->speed > 0.0f ? agent->speed : 1.0f;
                animator->SetFloat(runAnimationSpeedKey,
                                   std::clamp(glm::length(agent->Velocity()) / top, 0.0f, 1.0f));
            }
            co_await engine::NextFrame{};
        }
    }
    // The controller's own position is the fallback for the puff when the character no longer
    // exists.
    glm::vec3 at = GetTransform().WorldPosition();
    if (engine::SceneObject* character = Character()) {
        at = character->GetTransform().WorldPosition();
    }
    if (engine::ParticleEmitter* puff = onDisableParticle.Get()) {
        // The puff appears one unit above his position and goes back to the pool after
        // PuffReturnSeconds.
        engine::SceneObject& spawned = engine::ObjectPool::Shared().Spawn(
            puff->Object(), at + glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::ObjectPool::Shared().Despawn(spawned, PuffReturnSeconds);
    }
    engine::Log::Info("captive '{}': arrived, the puff at ({:.2f}, {:.2f}, {:.2f})",
                      Object().Name(), at.x, at.y + 1.0f, at.z);
    // He stays visible for one more step while the puff plays, then disappears behind it.
    co_await engine::WaitSeconds{StepSeconds};
    if (engine::SceneObject* character = Character()) {
        character->SetActive(false);
    }
    engine::Log::Info("captive '{}': gone", Object().Name());
}

// Tests the remembered senders, not the public fields. A boss already dead or an area already used
// has been emptied and is passed over, and a sender destroyed earlier reads as null.
void MexucoManController::OnDestroyed() {
    if (DecorationAnimationBulderPart* part = buildSubscribed.Get()) {
        part->OnBuild.Unsubscribe(buildToken);
        part->OnBuildImmidetaly.Unsubscribe(buildNowToken);
    }
    if (RegionBossControllerBase* boss = bossSubscribed.Get()) {
        boss->OnDeath.Unsubscribe(deathToken);
    }
    if (InteractableAreaHelper* area = areaSubscribed.Get()) {
        area->OnObjectAdd.Unsubscribe(areaToken);
    }
    if (languageSubscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
}
