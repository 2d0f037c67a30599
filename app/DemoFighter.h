#pragma once
// DemoFighter: a sparring drifter in the demo location that shows the weapon holder and the
// animation at work: when it starts it binds its animation and weapon holder, takes its melee
// weapon's model in hand and swings it for ever, logging each clip moment its relay reports and
// hitting nothing (the model plays its hit effect).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <vector>

class CharacterAnimationController;
class CharactersWeaponController;
class InteractableAreaHelper;

namespace drifters {

class DemoFighter final : public engine::Component {
public:
    engine::Ref<CharactersWeaponController> weapons;
    engine::Ref<CharacterAnimationController> animation;
    engine::Ref<InteractableAreaHelper> meleeArea;
    engine::Ref<InteractableAreaHelper> rangeArea;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void Moment(const char* name);

    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DemoFighter, weapons, animation, meleeArea, rangeArea);

void RegisterDemoFighterTypes();

} // namespace drifters
