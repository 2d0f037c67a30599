#pragma once
// XpAdder: a fixed grant of XP to the hero when the object it sits on dies (an enemy, a boss) or
// opens (a blocker). Each grant goes through the hero's PlayerLevelController.AddXP.
//
// A death pays once per life: the hit points raise their death events again for every hit on the
// dead body, and those grant nothing; a hit that finds the body alive again (after a respawn or a
// heal refilled its hit points) arms the next death, so a respawned enemy pays again. A blocker
// raises its unlock once, at its real opening. A deactivated source (a boss turned region
// defender) grants nothing.
//
//   { "type": "XpAdder", "fields": { "addXpValue": 10, "trigger": 10 } }

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <vector>

class BlockerBase;
class Damagable;
class PlayerController;

enum class TriggerKey {
    OnDeath = 10,
    OnBlockerUnlocked = 20,
};

class XpAdder final : public engine::Component {
public:
    float addXpValue = 1.0f;
    TriggerKey trigger = TriggerKey::OnDeath;
    // The watched parts: those of the same object when left empty.
    engine::Ref<Damagable> damagable;
    engine::Ref<BlockerBase> blocker;

    // Which of the two the editor shows.
    bool HasDeathTrigger() const { return trigger == TriggerKey::OnDeath; }
    bool HasBlockerUnlockedTrigger() const { return trigger == TriggerKey::OnBlockerUnlocked; }

    void OnStart() override;
    void OnDestroyed() override;

    // Grants addXpValue unless deactivated.
    void AddXp();
    void DeactivateComponent() { deactivated = true; }
    bool IsDeactivated() const { return deactivated; }

    FIELDS_FRIEND(XpAdder);

private:
    void WatchDeath();
    void WatchBlocker();
    void Died();

    bool deactivated = false;
    // Cleared by a death, set again by a hit on the living body.
    bool deathArmed = true;
    engine::Ref<PlayerController> playerController;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(XpAdder, addXpValue, trigger, damagable, blocker);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(XpAdder);
