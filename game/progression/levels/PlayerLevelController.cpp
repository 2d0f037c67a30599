/*
 * Connects the hero's XP data to the level-up show. Initialization subscribes to the data; AddXP
 * feeds it, and its level-up event comes back to LevelUp, which plays the sound and starts the
 * timed routine. The routine takes control from the hero, poses it and hands over to the perk
 * screens, or finishes alone when there are none to ask. Both ways lead to Complete, which
 * restores camera, animation and control. The scene objects are held as Refs and fetched again
 * after each wait, since they may have been destroyed meanwhile.
 */
#include "game/progression/levels/PlayerLevelController.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/progression/levels/LevelTexts.h"
#include "game/progression/levels/LevelUpWorldText.h"
#include "game/progression/perks/Modifiers.h"

#include <memory>
#include <stdexcept>
#include <string>

COMPONENT_TYPE_DEFINITION(PlayerLevelController);

namespace {

// glm's quaternion constructor takes w first, so this is the identity rotation.
const glm::quat NoTurn(1.0f, 0.0f, 0.0f, 0.0f);

} // namespace

void PlayerLevelController::OnWake() {
    if (PlayerLevelData* data = playerLevelData.get()) {
        data->Load();
    } else {
        engine::Log::Error("levels: the hero's level controller has no level data; the hero "
                           "gains no XP");
    }
}

void PlayerLevelController::OnDestroyed() {
    // Unsubscribing comes before Clear, so nothing the data raises while it is emptied can reach a
    // controller that is being destroyed.
    Unsubscribe();
    if (PlayerLevelData* data = playerLevelData.get()) {
        data->Clear();
    }
}

void PlayerLevelController::Unsubscribe() {
    if (PlayerLevelData* data = playerLevelData.get()) {
        data->OnLevelUp.Unsubscribe(levelUpToken);
        data->OnXPChanged.Unsubscribe(xpToken);
    }
    // Zeroed so that a later call does not try to remove the same subscriptions again.
    levelUpToken = xpToken = 0;
}

void PlayerLevelController::Initialization(PlayerController* player,
                                           PlayerStateController* stateController,
                                           CharacterAnimationController* animationController) {
    playerController = engine::Ref<PlayerController>(player);
    playerStateController = engine::Ref<PlayerStateController>(stateController);
    characterAnimationController = engine::Ref<CharacterAnimationController>(animationController);
    // Looked up once, here. A camera controller registered later is not picked up until the next
    // initialisation, and the show runs without camera changes.
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    uiController = engine::Ref<UIController>(Singleton::TryGetSingleton<UIController>());
    Singleton::AddSingleton<PlayerLevelSource>(*this);
    // A second initialisation must not play every level-up twice.
    Unsubscribe();
    PlayerLevelData* data = playerLevelData.get();
    if (data == nullptr) {
        return;
    }
    levelUpToken = data->OnLevelUp.Subscribe(*this, [this](int gained) { LevelUp(gained); });
    // Passes the data's event on with the current XP as its argument, so listeners need not know
    // the data asset.
    xpToken = data->OnXPChanged.Subscribe(*this, [this] {
        if (const PlayerLevelData* d = playerLevelData.get()) {
            OnXPChanged.Raise(d->PlayerXP());
        }
    });
}

int PlayerLevelController::PlayerLevel() const {
    const PlayerLevelData* data = playerLevelData.get();
    return data != nullptr ? data->PlayerLevel() : 0;
}

void PlayerLevelController::AddXP(float value) {
    PlayerLevelData* data = playerLevelData.get();
    if (data == nullptr) {
        engine::Log::Warning("levels: {} XP lost: the hero has no level data", value);
        return;
    }
    if (!PlayerLevelData::IsValidAmount(value)) {
        // Refused as bad input; the data says why.
        data->AddXP(value);
        return;
    }
    // Said before the level-up that the gain may bring.
    engine::Log::Info("hero gains {:g} XP (now {:g})", value, data->PlayerXP() + value);
    data->AddXP(value);
    data->Save();
}

void PlayerLevelController::RemoveXP(float value) {
    if (PlayerLevelData* data = playerLevelData.get()) {
        data->RemoveXP(value);
    }
}

// Runs from the data's own event. Levels are 0-based inside and shown one higher: a calculated
// level of 4 is logged as level 5. Sound, event and emotion icon come at once, while the routine
// spreads the rest over time.
void PlayerLevelController::LevelUp(int levelsGained) {
    if (const PlayerLevelData* data = playerLevelData.get()) {
        // The data still holds the old level; the new one follows from the XP.
        const int level = data->CalculateLevel();
        engine::Log::Info("hero levels up to level {} (rank '{}'), {} level(s) gained", level + 1,
                          level_texts::RankName(*data, level), levelsGained);
    }
    AudioService::PlaySound(AudioKey::Level_up);
    StartRoutine(LevelUpRoutine(levelsGained));
    OnLevelUp.Raise();
    PlayerIconEmotionController::SetEmotion(PlayerIconEmotionController::EmotionType::LvlUp);
    PlayerIconEmotionController::ResetImageByTime(EmotionSeconds);
}

engine::Routine PlayerLevelController::LevelUpRoutine(int levelsGained) {
    StaticEventBus::InvokeOnLevelUpAnimationStart();
    ShowRisingText();
    SpawnParticles();
    SpawnWorldText();
    // Control is taken before the first wait, so the hero is not steered during the show. Complete
    // gives it back, which is why every way out of the routine's last step must end there.
    if (PlayerController* hero = playerController.Get()) {
        hero->PlayerAIControll(false);
    }
    co_await engine::WaitSeconds{ControlDelay};

    PlayerEmotions::PoseHero(playerStateController.Get(), characterAnimationController.Get(),
                             AnimationKeys::LevelUp,
                             CharacterAnimationController::DefaultCrossFade);
    if (PlayerController* hero = playerController.Get()) {
        if (PlayerEmotions* emotions = hero->Emotions()) {
            emotions->FaceCamera();
        }
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStates::NewWeapon);
    }
    co_await engine::WaitSeconds{PoseSeconds};
    // The routine ends here, but the show may not: with a perk screen listening, it stays open
    // until that screen calls back.
    HandOverOrComplete(levelsGained);
}

void PlayerLevelController::ShowRisingText() {
    const engine::Transform* prefab = textPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Warning("level-up show on '{}': no rising text template (textPrefab); "
                             "the show goes on without it",
                             Name());
        return;
    }
    // Cloned on the first level-up and reused afterwards, unlike the particles and the world text,
    // which are made anew each time.
    if (lvlUpText.Get() == nullptr) {
        lvlUpText = engine::Ref<engine::Transform>(&engine::Clone(*prefab));
    }
    engine::Transform& text = *lvlUpText;
    // Tweens left from the previous level-up would fight the new start position and zero scale.
    engine::Tweens::KillTarget(text);
    const glm::vec3 start = GetTransform().WorldPosition() + glm::vec3(0.0f, yOffsetPos, 0.0f);
    text.SetWorldPosition(start);
    text.SetLocalScale(glm::vec3(0.0f));
    // With yOffsetPos 2 and movingValue 1, the text climbs from 2 to 3 units above the hero's
    // position while it grows from nothing to full size.
    engine::MoveTo(text, start + glm::vec3(0.0f, movingValue, 0.0f), movingTime)
        .SetEase(movingCurva);
    engine::ScaleTo(text, 1.0f, movingTime).SetEase(scaleCurva);
}

void PlayerLevelController::SpawnParticles() {
    const engine::ParticleEmitter* prefab = lvlUpParticles.Get();
    if (prefab == nullptr) {
        engine::Log::Warning("level-up show on '{}': no particle template (lvlUpParticles); "
                             "the show goes on without it",
                             Name());
        return;
    }
    engine::SceneObject& burst =
        engine::Clone(prefab->Object(), GetTransform().WorldPosition(), NoTurn);
    // Nothing else takes the burst away: it goes once its emitter has played.
    const engine::ParticleEmitter* emitter = burst.FindInChildren<engine::ParticleEmitter>(true);
    // The lifetime is the emitter's own duration, or a fixed fallback when the clone holds no
    // emitter, so the burst is removed in either case.
    engine::Destroy(burst, emitter != nullptr ? emitter->Duration() : ParticleFallbackSeconds);
}

void PlayerLevelController::SpawnWorldText() {
    const LevelUpWorldText* prefab = levelUpWorldText.Get();
    const PlayerLevelData* data = playerLevelData.get();
    if (prefab == nullptr) {
        engine::Log::Warning("level-up show on '{}': no world text template (levelUpWorldText); "
                             "the show goes on without it",
                             Name());
        return;
    }
    if (data == nullptr) {
        return;
    }
    // Calculated from the XP because the stored level may still be the old one when the routine
    // starts. Setup adds the 1 for display itself, so the 0-based level is passed.
    const int level = data->CalculateLevel();
    engine::SceneObject& made = engine::Clone(
        prefab->Object(), GetTransform().WorldPosition() + glm::vec3(0.0f, WorldTextHeight, 0.0f),
        NoTurn);
    if (LevelUpWorldText* text = made.Find<LevelUpWorldText>()) {
        text->Setup(level, level_texts::RankName(*data, level));
    }
}

// The hero's own perks are asked first, then the registered ones; the offers come from those
// perks, else from the registry. If no offers turn up at all, upgrades count as off.
bool PlayerLevelController::PerkUpgradesEnabled() const {
    const PlayerController* hero = playerController.Get();
    const Modifiers* perks = hero != nullptr ? hero->GetModifiers() : nullptr;
    if (perks == nullptr) {
        perks = Singleton::TryGetSingleton<Modifiers>();
    }
    const ModifiersUpgradesData* offers = perks != nullptr ? perks->upgrades.get() : nullptr;
    if (offers == nullptr) {
        offers = Singleton::TryGetSingleton<ModifiersUpgradesData>();
    }
    return offers != nullptr && offers->upgradesEnabled;
}

void PlayerLevelController::HandOverOrComplete(int levelsGained) {
    if (!PerkUpgradesEnabled()) {
        Complete(false);
        return;
    }
    // Without this check the show would wait for a callback nobody makes, and the hero would stay
    // without control.
    if (!UIController::OnLevelUpAnimationEnd.HasLiveHandlers()) {
        // A scene without the perk screens is not broken: the hero just takes no perk.
        engine::Log::Info("levels: perk upgrades are on but no perk screen listens; the level-up "
                          "completes without a perk choice");
        Complete(false);
        return;
    }
    const PlayerLevelData* data = playerLevelData.get();
    const int level = data != nullptr ? data->PlayerLevel() : 0;
    engine::Ref<PlayerLevelController> self(this);
    // Shared, not a plain captured bool, so that all copies of the callback see the same flag. A
    // second call, from whichever copy, then does nothing and Complete is not repeated.
    auto done = std::make_shared<bool>(false);
    UIController::InvokeOnLevelUpAnimationEnd(level, levelsGained, [self, done] {
        if (*done) {
            return;
        }
        *done = true;
        // The perk choice can outlast this controller; the Ref turns a late answer into nothing.
        if (PlayerLevelController* controller = self.Get()) {
            controller->Complete(true);
        }
    });
}

// Ends the show from outside, recorded as one without a perk choice.
void PlayerLevelController::CompleteLevelUpProcess() {
    Complete(false);
}

void PlayerLevelController::Complete(bool hadPerkChoice) {
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStates::PlayerFollow);
    }
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        // Takes the weight off layer 1 before Run starts, so that layer no longer affects the
        // pose.
        animation->SetLayerWeight(1, 0.0f);
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (PlayerController* hero = playerController.Get()) {
        hero->PlayerAIControll(true);
    }
    // Set before the end event so that its handlers can already read how this level-up ended.
    // Camera, animation and control are restored by then too.
    lastLevelUpHadPerkChoice = hadPerkChoice;
    StaticEventBus::InvokeOOnLevelUpAnimationEnd();
}
