#pragma once
// PlayerEmotions: the hero's short celebrations, in their first form: Initialization stores the
// hero's parts and the camera service and follows the level-up animation's start and end (a
// celebration that ends during a level-up leaves control to the level-up flow). The show-off
// pose, the happy jump and the perk-upgrade effect, and with them the subscription to perk
// upgrades, come with the combat work.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class CameraController;
class CharacterAnimationController;
class PlayerController;
class PlayerStateController;

class PlayerEmotions final : public engine::Component {
public:
    void Initialization(PlayerController* player, PlayerStateController* stateController,
                        CharacterAnimationController* animationController);
    void OnDestroyed() override;

    bool IsLevelUpProcess() const { return isLevelUpProcess; }

private:
    void Unsubscribe();

    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerStateController> playerStateController;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<CameraController> cameraController;
    bool isLevelUpProcess = false;
    engine::EventToken levelUpStart = 0;
    engine::EventToken levelUpEnd = 0;
};
RECORD_NO_FIELDS(PlayerEmotions);
