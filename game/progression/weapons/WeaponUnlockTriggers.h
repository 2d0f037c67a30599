#pragma once
// The three small scene components that hand weapons to the hero outside the workbenches.
//
// AddWeaponTrigger: a one-shot pick-up. When the hero touches its trigger it equips its weapon if
// that weapon is of a higher level than the one of its kind the hero holds (an equal or lower
// level gives nothing), and is taken for good either way: {"isAddedWeapon": true} under
// uniqueIdentificator exactly, and the object destroyed, then and every time its location loads.
//   - The hero's weapon record is written before the pick-up's, so a run ending between the two
//     can at worst offer the pick-up again, never lose the weapon it gave.
//   - A ranged pick-up equips the ranged weapon without unlocking the ranged workbench.
//   - No show-off plays; nothing is reported.
//   - Without a unique id nothing is kept (logged): the pick-up comes back with its location. A
//     hero without a weapon holder (or a trigger without a weapon) leaves the pick-up in place,
//     logged.
//
// RangeWeaponOpener: switches the stored flag isRangeWeaponUnlocked on when a location whose key
// is at least minSceneToOpenRangeWeapon has loaded (the base, 10000, counts as beyond every
// threshold up to it). OpenRangeWeaponTrigger: switches it on when the hero walks into its
// trigger, and stays in place. Nothing switches the flag off; setting it when it is on raises
// nothing.
//
// The triggers need a kinematic body on their object, as every trigger does.
//
//   { "type": "AddWeaponTrigger", "fields": { "uniqueIdentificator": "slums_pipe",
//     "addWeapon": { "asset": "data/weapons/Pipe.asset.json" } } }
//   { "type": "RangeWeaponOpener", "fields": { "minSceneToOpenRangeWeapon": 3 } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/progression/weapons/WeaponStats.h"

#include <string>

namespace engine {
class Collider;
}
class AllWeaponData;
class GlobalSaveData;
class PlayerController;
class SceneController;

class AddWeaponTrigger final : public engine::Component, public IGetUniqueId {
public:
    struct SaveData {
        bool isAddedWeapon = false;
    };

    // Editor-set.
    engine::AssetRef<WeaponStatsBase> addWeapon;
    std::string uniqueIdentificator;

    SaveData data;

    // Takes the catalogue, reads the record and goes at once when it was taken.
    void OnWake() override;
    void OnTriggerEntered(engine::Collider& other) override;

    void Load();
    void Save();

    bool IsTaken() const { return data.isAddedWeapon; }

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    FIELDS_FRIEND(AddWeaponTrigger);

private:
    // Equips the weapon when it outranks the held one; true when it did.
    bool GiveTo(PlayerController& hero);

    AllWeaponData* allWeaponData = nullptr;
};
RECORD_FIELDS(AddWeaponTrigger::SaveData, isAddedWeapon);
RECORD_FIELDS(AddWeaponTrigger, addWeapon, uniqueIdentificator);

class RangeWeaponOpener final : public engine::Component {
public:
    // Editor-set: a location key.
    int minSceneToOpenRangeWeapon = 0;

    void OnWake() override;
    void OnDestroyed() override;

    void SceneController_OnLocationLoadEndEvent(int location);
    // The editor's location list for minSceneToOpenRangeWeapon.
    static const NamedKeyList& GetLocationKeys();

    FIELDS_FRIEND(RangeWeaponOpener);

private:
    GlobalSaveData* globalSaveData = nullptr;
    engine::Ref<SceneController> sceneController;
    engine::EventToken loadToken = 0;
};
RECORD_FIELDS(RangeWeaponOpener, minSceneToOpenRangeWeapon);

class OpenRangeWeaponTrigger final : public engine::Component {
public:
    void OnWake() override;
    void OnTriggerEntered(engine::Collider& other) override;

    FIELDS_FRIEND(OpenRangeWeaponTrigger);

private:
    GlobalSaveData* globalSaveData = nullptr;
};
RECORD_NO_FIELDS(OpenRangeWeaponTrigger);
