#include "game/player/emotions/PlayerEmotions.h"

#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"

void PlayerEmotions::Initialization(PlayerController* player,
                                    PlayerStateController* stateController,
                                    CharacterAnimationController* animationController) {
    playerController = engine::Ref<PlayerController>(player);
    playerStateController = engine::Ref<PlayerStateController>(stateController);
    characterAnimationController = engine::Ref<CharacterAnimationController>(animationController);
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    Unsubscribe();
    levelUpStart = StaticEventBus::OnLevelUpAnimationStart.Subscribe(
        *this, [this] { isLevelUpProcess = true; });
    levelUpEnd = StaticEventBus::OnLevelUpAnimationEnd.Subscribe(
        *this, [this] { isLevelUpProcess = false; });
}

void PlayerEmotions::OnDestroyed() {
    Unsubscribe();
}

void PlayerEmotions::Unsubscribe() {
    StaticEventBus::OnLevelUpAnimationStart.Unsubscribe(levelUpStart);
    StaticEventBus::OnLevelUpAnimationEnd.Unsubscribe(levelUpEnd);
    levelUpStart = levelUpEnd = 0;
}
