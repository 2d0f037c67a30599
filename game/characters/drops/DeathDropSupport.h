#pragma once
// What the two death-drop components share: finding the hit points they watch and the generator
// that draws their loot, each logged once per start or death when it is missing, and paying once
// per life.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"

#include <vector>

namespace death_drops {

// The watched hit points: the field, else the Damagable on the drop's own object (kept in the
// field). Null, with an error line, when there is none.
inline Damagable* WatchedDamagable(engine::Component& drop, engine::Ref<Damagable>& damagable) {
    if (damagable.Get() == nullptr) {
        if (Damagable* own = drop.Object().Find<Damagable>()) {
            damagable = engine::Ref<Damagable>(own);
        }
    }
    Damagable* hp = damagable.Get();
    if (hp == nullptr) {
        engine::Log::Error("death drop '{}': no hit points to watch", drop.Object().Name());
    }
    return hp;
}

// The registered generator for a drop with a table. Null, with an error line naming what is
// missing, when the table or the generator is.
inline DropGenerator* GeneratorFor(const engine::Component& drop, const DropTableData* table) {
    DropGenerator* generator = Singleton::TryGetSingleton<DropGenerator>();
    if (table == nullptr || generator == nullptr) {
        engine::Log::Error("death drop '{}': {}", drop.Object().Name(),
                           table == nullptr ? "no drop table" : "no drop generator registered");
        return nullptr;
    }
    return generator;
}

// The hit points raise their death events again on every hit of a body already at 0 (an attack
// that goes on against its dead target does that). A drop pays once per life: `armed` starts
// set, a death clears it (TakeDeath), and a hit that took hit points, so found the body alive,
// sets it again, before that hit's own death events.
inline void ArmOnLivingHits(Damagable& hp, bool& armed,
                            std::vector<engine::ScopedSubscription>& subscriptions) {
    subscriptions.push_back(hp.OnDamage.SubscribeScoped([&armed](float taken) {
        if (taken > 0.0f) {
            armed = true;
        }
    }));
}

// True for the first death event of a life.
inline bool TakeDeath(bool& armed) {
    const bool first = armed;
    armed = false;
    return first;
}

} // namespace death_drops
