/*
 * Grants a set amount of XP when a watched object dies or a watched blocker is unlocked. OnStart
 * picks one of the two by trigger and stores the subscriptions. Both routes end in AddXp, deaths
 * only after passing the check in Died. The callbacks capture this component, so the subscriptions
 * are cleared when it is destroyed.
 */
#include "game/progression/levels/XpAdder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/drops/DeathDropSupport.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/levels/PlayerLevelController.h"

COMPONENT_TYPE_DEFINITION(XpAdder);

void XpAdder::OnStart() {
    subscriptions.clear();
    // Both known triggers return from their case, so the error below is reached only by a value
    // outside the two.
    switch (trigger) {
    case TriggerKey::OnDeath:
        WatchDeath();
        return;
    case TriggerKey::OnBlockerUnlocked:
        WatchBlocker();
        return;
    }
    engine::Log::Error("xp source '{}': trigger {} is neither a death (10) nor a blocker's "
                       "opening (20); it grants nothing",
                       Object().Name(), static_cast<int>(trigger));
}

void XpAdder::OnDestroyed() {
    subscriptions.clear();
}

void XpAdder::WatchDeath() {
    // A reference that is already set wins; the search through the own object is only a fallback.
    if (damagable.Get() == nullptr) {
        damagable = engine::Ref<Damagable>(Object().Find<Damagable>());
    }
    Damagable* hp = damagable.Get();
    if (hp == nullptr) {
        engine::Log::Error("xp source '{}': no hit points to watch; it grants nothing",
                           Object().Name());
        return;
    }
    death_drops::ArmOnLivingHits(*hp, deathArmed, subscriptions);
    subscriptions.push_back(hp->OnDeath.SubscribeScoped([this](Damagable&) { Died(); }));
}

void XpAdder::WatchBlocker() {
    if (blocker.Get() == nullptr) {
        blocker = engine::Ref<BlockerBase>(Object().Find<BlockerBase>());
    }
    BlockerBase* watched = blocker.Get();
    if (watched == nullptr) {
        engine::Log::Error("xp source '{}': no blocker to watch; it grants nothing",
                           Object().Name());
        return;
    }
    subscriptions.push_back(watched->OnUnlocked.SubscribeScoped([this] { AddXp(); }));
}

void XpAdder::Died() {
    // TakeDeath decides from the flag handed over in WatchDeath whether this death counts; if not,
    // no XP is granted.
    if (death_drops::TakeDeath(deathArmed)) {
        AddXp();
    }
}

void XpAdder::AddXp() {
    if (deactivated) {
        return;
    }
    // Looked up when XP is granted and not in OnStart, so a source can start before the hero
    // exists; a failed search is tried again at the next grant.
    if (playerController.Get() == nullptr) {
        playerController =
            engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    }
    PlayerController* hero = playerController.Get();
    PlayerLevelController* levels = hero != nullptr ? hero->LevelController() : nullptr;
    if (levels == nullptr) {
        // The key carries no object name, so one warning stands for all sources, while each later
        // grant without a hero is still lost.
        if (RunOnce::First("xp source: no hero")) {
            engine::Log::Warning("xp source '{}': no hero with a level controller; its {:g} XP "
                                 "are lost",
                                 Object().Name(), addXpValue);
        }
        return;
    }
    levels->AddXP(addXpValue);
}
