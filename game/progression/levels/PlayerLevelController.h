#pragma once
// PlayerLevelController: the hero's experience and level-ups. It loads the shared level data when
// it wakes, adds XP (and saves the record) for every source, and plays the level-up sequence
// before the perk choice takes over.
//
// Level-up sequence, on the data's OnLevelUp (one per change, however many levels it gained):
//   at once: the Level_up sound; StaticEventBus::OnLevelUpAnimationStart; the rising "level up"
//     text (made from textPrefab at the first level-up and reused, its tweens restarted) placed
//     yOffsetPos above the hero at scale 0, rising movingValue and growing to 1 in movingTime;
//     the particle burst at the hero's feet; the world text of the new level 2 units above the
//     hero; the player's control taken; then OnLevelUp and the level-up emotion (reset 0.5 s
//     later);
//   0.1 s later: the hero posed Idle with no body-look target, LevelUp played, a 0.5 s turn to
//     the camera, camera NewWeapon;
//   1.8 s after that: with perk upgrades on, the perk screens are handed (level, gained, the
//     completion) through UIController::OnLevelUpAnimationEnd and call the completion when the
//     choice is over; with them off, the completion runs at once.
// The completion: camera PlayerFollow, animator layer 1 weight 0, Run, control back,
// StaticEventBus::OnLevelUpAnimationEnd. A completion handed out runs once, however often it is
// called. With perk upgrades on but no perk screen listening (none in the scene, or all
// destroyed) nobody would ever call it, so it runs at once, said in the log.
//
// A missing template (the rising text, the particles, the world text) is a warning at each
// level-up and the rest of the show goes on without it.
//
// A level-up during a running sequence starts a second sequence beside the first; the rising
// text is shared and restarts. Destroyed, it lets go of the data and clears it in memory (the
// stored record is untouched; the next wake loads it again).
//
// Partial: no quest exists yet; quests will hand their XP rewards to AddXP, as every other source
// does.
//
// Initialization also registers it as the hero's PlayerLevelSource, so that the perk re-choice
// window reads the level reached (0-based) from it; a destroyed controller leaves the registry
// entry empty and the window says that nothing keeps the level.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Ease.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/levels/PlayerLevelData.h"
#include "game/progression/perks/PlayerLevelSource.h"

#include <functional>

namespace engine {
class ParticleEmitter;
}
class CameraController;
class CharacterAnimationController;
class LevelUpWorldText;
class PlayerController;
class PlayerStateController;
class UIController;

class PlayerLevelController final : public engine::Component,
                                    public ISingletonObject,
                                    public PlayerLevelSource {
public:
    static constexpr float ControlDelay = 0.1f;
    static constexpr float PoseSeconds = 1.8f;
    static constexpr float EmotionSeconds = 0.5f;
    static constexpr float WorldTextHeight = 2.0f;
    static constexpr float ParticleFallbackSeconds = 5.0f;

    // Editor data.
    engine::AssetRef<PlayerLevelData> playerLevelData;
    engine::Ref<engine::Transform> textPrefab;
    float movingTime = 1.0f;
    float movingValue = 1.0f;
    engine::Ease movingCurva = engine::Ease::OutQuad;
    engine::Ease scaleCurva = engine::Ease::OutBack;
    float yOffsetPos = 2.0f;
    engine::Ref<engine::ParticleEmitter> lvlUpParticles;
    engine::Ref<LevelUpWorldText> levelUpWorldText;

    // After the level-up sequence has started.
    engine::Event<> OnLevelUp;
    // The data's XP change, with the new XP.
    engine::Event<float> OnXPChanged;

    void OnWake() override;
    void OnDestroyed() override;
    void OnSingletonCreate() override {}

    // The level reached, 0-based (the data's curLevel); 0 without data.
    int PlayerLevel() const override;

    // Called by the hero's controller when it starts: the hero's parts, the camera and the user
    // interface hub from the registry, and the data's two events.
    void Initialization(PlayerController* player, PlayerStateController* stateController,
                        CharacterAnimationController* animationController);

    // Adds to the data (a level-up may follow), then saves the record.
    void AddXP(float value);
    // Takes XP away (not below 0) without saving.
    void RemoveXP(float value);
    void CompleteLevelUpProcess();

    // The rising text, once the first level-up made it.
    engine::Transform* LvlUpText() const { return lvlUpText.Get(); }
    // Whether the last completed level-up had been handed to a perk screen.
    bool LastLevelUpHadPerkChoice() const { return lastLevelUpHadPerkChoice; }

    FIELDS_FRIEND(PlayerLevelController);

private:
    void LevelUp(int levelsGained);
    engine::Routine LevelUpRoutine(int levelsGained);
    void ShowRisingText();
    void SpawnParticles();
    void SpawnWorldText();
    bool PerkUpgradesEnabled() const;
    void HandOverOrComplete(int levelsGained);
    void Complete(bool hadPerkChoice);
    void Unsubscribe();

    engine::Ref<engine::Transform> lvlUpText;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerStateController> playerStateController;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<UIController> uiController;
    engine::EventToken levelUpToken = 0;
    engine::EventToken xpToken = 0;
    bool lastLevelUpHadPerkChoice = false;
};
RECORD_FIELDS(PlayerLevelController, playerLevelData, textPrefab, movingTime, movingValue,
              movingCurva, scaleCurva, yOffsetPos, lvlUpParticles, levelUpWorldText);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(PlayerLevelController);
