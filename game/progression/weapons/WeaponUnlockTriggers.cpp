/*
 * Gives the hero weapons from scene triggers and sets the stored flag that unlocks the ranged
 * weapon. A pick-up reads its record on waking, and a touch by the hero leads through GiveTo to
 * the weapon holder, then to the two saves and the object's destruction. The opener and the
 * walk-in trigger share UnlockRangeWeapon, one driven by finished location loads and the other by
 * touch. Services are looked up without being required, so each path handles a missing one.
 */
#include "game/progression/weapons/WeaponUnlockTriggers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/weapons/AllWeaponData.h"

namespace {

// Null for a collider whose object yields no PlayerController; both triggers use this to ignore
// everything but the hero.
PlayerController* HeroOf(engine::Collider& other) {
    return other.Object().Find<PlayerController>();
}

// The pointer is taken by reference so that a service found late is kept in the caller's own field
// and not searched for on the next call.
void UnlockRangeWeapon(GlobalSaveData*& save, const char* by) {
    if (save == nullptr) {
        // Looked up again: an opener may wake before the registry has made the service.
        save = Singleton::TryGetSingleton<GlobalSaveData>();
    }
    if (save == nullptr || save->data == nullptr) {
        engine::Log::Error("{}: no global save data; the ranged weapon stays locked", by);
        return;
    }
    // Repeated location loads or walks through the trigger end here, without another
    // OpenRangeWeapon call or log line.
    if (save->data->isRangeWeaponUnlocked.Value()) {
        return;
    }
    save->OpenRangeWeapon();
    engine::Log::Info("{}: the ranged weapon is unlocked", by);
}

} // namespace

void AddWeaponTrigger::OnWake() {
    // May stay null; GiveTo then falls back to the pick-up's own asset.
    allWeaponData = Singleton::TryGetSingleton<AllWeaponData>();
    Load();
    // The record must be loaded before this test, or a pick-up taken in an earlier run would
    // remain in the scene.
    if (data.isAddedWeapon) {
        engine::Destroy(Object());
    }
}

void AddWeaponTrigger::Load() {
    // With no id, data keeps its default of not taken, so OnWake leaves the pick-up standing.
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("weapon pick-up '{}': no unique id; it is not kept as taken",
                           Object().Name());
        return;
    }
    data = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
}

void AddWeaponTrigger::Save() {
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::Save(uniqueIdentificator, data);
    }
}

void AddWeaponTrigger::OnTriggerEntered(engine::Collider& other) {
    // Guards against a further touch arriving once the pick-up is taken, which would otherwise run
    // the whole exchange again.
    if (data.isAddedWeapon) {
        return;
    }
    PlayerController* hero = HeroOf(other);
    if (hero == nullptr) {
        return;
    }
    CharactersWeaponController* holder = hero->PlayerWeaponController();
    // Both are checked before GiveTo, which dereferences the holder and the weapon without testing
    // them. Returning here leaves the flag unset, so a later touch tries again.
    if (holder == nullptr || !addWeapon) {
        // Taking it now would lose it: it stays for a hero that can hold it.
        engine::Log::Error("weapon pick-up '{}': {}; it stays", Object().Name(),
                           holder == nullptr ? "the hero has no weapon holder" : "no weapon set");
        return;
    }
    const bool given = GiveTo(*hero);
    if (given) {
        // The weapon's record first: the pick-up must never be stored as taken while the weapon
        // it gave is not stored as held.
        holder->Save(hero->UniqueIdentificator());
    }
    engine::Log::Info("weapon pick-up '{}' taken: {} (level {}) {}", Object().Name(),
                      addWeapon->WeaponUniqueIdentificator(), addWeapon->WeaponLevel(),
                      given ? "equipped" : "not above the held one, nothing given");
    // Set whether or not the weapon was equipped, so a pick-up that does not outrank the held
    // weapon is used up too. Save writes data as it stands, so the flag has to be set first.
    data.isAddedWeapon = true;
    Save();
    engine::Destroy(Object());
}

// The weapon's concrete type decides which of the two slots is compared and changed. The
// catalogue's reference is preferred over the pick-up's own, so that the holder gets the very
// asset which the catalogue lookups return.
bool AddWeaponTrigger::GiveTo(PlayerController& hero) {
    CharactersWeaponController& holder = *hero.PlayerWeaponController();
    const WeaponStatsBase* shared =
        allWeaponData != nullptr
            ? allWeaponData->GetWeaponByIdentificator(addWeapon->WeaponUniqueIdentificator())
            : nullptr;
    if (auto melee = std::dynamic_pointer_cast<MelleeWeaponStats>(addWeapon)) {
        const MelleeWeaponStats* held = holder.CurMelleeWeapon();
        // With level 3 held, a pick-up of level 3 is refused and one of level 4 is equipped. An
        // empty slot accepts any level.
        if (held != nullptr && melee->WeaponLevel() <= held->WeaponLevel()) {
            return false;
        }
        // The lookup matched by identificator; SharedMelee now turns that raw pointer into an
        // owning reference, and gives null if the weapon found was not a melee one.
        engine::AssetRef<MelleeWeaponStats> equipped =
            allWeaponData != nullptr ? allWeaponData->SharedMelee(shared) : nullptr;
        if (!equipped) {
            engine::Log::Warning("weapon pick-up '{}': '{}' is not in the weapon catalogue; its "
                                 "own asset is equipped",
                                 Object().Name(), melee->WeaponUniqueIdentificator());
            equipped = melee;
        }
        holder.ChangeMeleeWeaponStats(equipped);
        return true;
    }
    auto range = std::dynamic_pointer_cast<RangeWeaponStats>(addWeapon);
    // A weapon of neither kind gives nothing, yet the caller still marks the pick-up as taken.
    if (!range) {
        return false;
    }
    const RangeWeaponStats* held = holder.CurRangeWeapon();
    // The same rule as for melee with the operands swapped: equal levels are refused.
    if (held != nullptr && held->WeaponLevel() >= range->WeaponLevel()) {
        return false;
    }
    engine::AssetRef<RangeWeaponStats> equipped =
        allWeaponData != nullptr ? allWeaponData->SharedRange(shared) : nullptr;
    if (!equipped) {
        engine::Log::Warning("weapon pick-up '{}': '{}' is not in the weapon catalogue; its own "
                             "asset is equipped",
                             Object().Name(), range->WeaponUniqueIdentificator());
        equipped = range;
    }
    holder.ChangeRangeWeaponStats(equipped);
    return true;
}

void RangeWeaponOpener::OnWake() {
    globalSaveData = Singleton::TryGetSingleton<GlobalSaveData>();
    if (SceneController* scenes = Singleton::TryGetSingleton<SceneController>()) {
        sceneController = scenes;
        // The handler captures this component, so the token is kept for OnDestroyed to end the
        // subscription. A load that finished before this point is not replayed by this code.
        loadToken = scenes->OnLocationLoadEndEvent.Subscribe(
            *this, [this](int location) { SceneController_OnLocationLoadEndEvent(location); });
    } else {
        engine::Log::Error("ranged weapon opener '{}': no scene controller; it never opens",
                           Object().Name());
    }
}

void RangeWeaponOpener::OnDestroyed() {
    // Without this the event would keep a handler pointing at a destroyed component. The reference
    // is empty when no controller was found on waking, and then there is nothing to undo.
    if (SceneController* scenes = sceneController.Get()) {
        scenes->OnLocationLoadEndEvent.Unsubscribe(loadToken);
    }
    sceneController = nullptr;
}

void RangeWeaponOpener::SceneController_OnLocationLoadEndEvent(int location) {
    // With a threshold of 3, location 2 does nothing, while 3 and 10000 both unlock. The default
    // threshold of 0 lets every non-negative key through.
    if (location >= minSceneToOpenRangeWeapon) {
        UnlockRangeWeapon(globalSaveData, "ranged weapon opener");
    }
}

const NamedKeyList& RangeWeaponOpener::GetLocationKeys() {
    return SceneControllerData::GetLocationoKeys();
}

void OpenRangeWeaponTrigger::OnWake() {
    globalSaveData = Singleton::TryGetSingleton<GlobalSaveData>();
}

void OpenRangeWeaponTrigger::OnTriggerEntered(engine::Collider& other) {
    if (HeroOf(other) != nullptr) {
        UnlockRangeWeapon(globalSaveData, "ranged weapon trigger");
    }
}
