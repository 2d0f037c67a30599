#pragma once
// CharactersWeaponController: a fighting character's current melee and ranged weapons, which of
// the two is selected, and the model in its hand. It sizes the character's melee and ranged
// trigger areas to the weapons' reach (x and z scale = weaponAttackRange), so what the character
// can attack follows from its weapons, and it never lets a weapon be replaced by one of a lower
// level (an equal level is taken). For the hero it also saves which weapons are current, under
// the hero's unique id + "WeaponData", and announces the new-weapon show-off.
//
// Selections (the Take operations) do nothing before Initialization. The model in hand is made
// by the character's states and never kept across a selection change.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"

#include <functional>
#include <string>

class CharacterAnimationController;
class InteractableAreaHelper;

class CharactersWeaponController final : public engine::Component {
public:
    static constexpr const char* SaveKeySuffix = "WeaponData";
    static constexpr float ModelGrowSeconds = 0.5f;

    struct SaveData {
        std::string curMelleeWeaponUdentificator;
        std::string curRangeWeaponIdentificator;
    };
    using ShowOffEnd = std::function<void()>;

    // Editor-set.
    engine::AssetRef<MelleeWeaponStats> defaulPlayerMeleeWeapon;
    engine::AssetRef<RangeWeaponStats> defaulPlayerRangeWeapon;
    engine::AssetRef<MelleeWeaponStats> curMelleeWeapon;
    engine::AssetRef<RangeWeaponStats> curRangeWeapon;
    engine::Ref<MelleeWeaponHandPoint> melleeWeaponPoint;
    engine::Ref<RangeWeaponHandPoint> rangeWeaponPoint;

    // The pending show-off is for the melee weapon (true) or the ranged one.
    bool isMelleeWeaponUpgradeAnimation = true;

    engine::Event<const ShowOffEnd&> OnStartMelleeWeaponUpgradeAnimation;
    engine::Event<> OnWeaponStatsChange;
    engine::Event<> OnTakeWeapon;

    // Finds the hand points among the descendants where the editor left them empty.
    void OnWake() override;

    void Initialization(CharacterAnimationController* animationController,
                        InteractableAreaHelper* meleeArea, InteractableAreaHelper* rangeArea);

    // Equips `stats` (none: the default) unless it is of a lower level than the current one.
    void ChangeMeleeWeaponStats(engine::AssetRef<MelleeWeaponStats> stats);
    void ChangeRangeWeaponStats(engine::AssetRef<RangeWeaponStats> stats);

    void TakeMelleeWeapon();
    void TakeRangeWeapon();
    // Both areas sized (characters that use both); the selection stays.
    void TakeAllWeapon();

    WeaponModelBase* TakeMelleeWeaponModel();
    WeaponModelBase* TakeRangeWeaponModel();
    // A tool (shovel, fishing rod) in the melee hand. The model in hand goes first, also when
    // there is no melee hand to put the tool in.
    WeaponModelBase* TakeSomeMelleeWeapon(const WeaponModelBase& modelTemplate);
    void HideAllWeapon();

    void NewMelleeWeaponAnimation(ShowOffEnd onEnd);
    void NewRangeWeaponAnimation(ShowOffEnd onEnd);

    // Writes the record under id + "WeaponData" and forces a flush (at the frame's end, with the
    // price a workbench took in the same frame).
    void Save(const std::string& ownerUniqueId);
    // Reads that record and equips what it names (the level rule still applies).
    void Load(const std::string& ownerUniqueId);

    MelleeWeaponStats* CurMelleeWeapon() const { return curMelleeWeapon.get(); }
    RangeWeaponStats* CurRangeWeapon() const { return curRangeWeapon.get(); }
    WeaponStatsBase* CurSelectedWeaponStats() const { return curSelectedWeaponStats.get(); }
    WeaponModelBase* CurWeaponModel() const { return curWeaponModel.Get(); }
    bool IsTakedCustomWeaponModel() const { return isTakedCustomWeaponModel; }
    bool IsInited() const { return isInited; }
    const SaveData& Data() const { return data; }

    FIELDS_FRIEND(CharactersWeaponController);

private:
    // Sizes an area's transform to (range, 1, range); zero range hides the area's reach.
    static void SizeArea(InteractableAreaHelper* area, float range);
    // Destroys the model in hand, then puts a copy of `modelTemplate` under `hand`, growing in.
    WeaponModelBase* PutInHand(const WeaponModelBase& modelTemplate, engine::Transform& hand);
    void AnnounceShowOff(ShowOffEnd onEnd);

    engine::Ref<InteractableAreaHelper> closeInteractableArea;
    engine::Ref<InteractableAreaHelper> rangeInteractableArea;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    // Shared like the current weapons: a weapon change does not move the selection, so the
    // selection may be the only holder of the weapon it names.
    engine::AssetRef<WeaponStatsBase> curSelectedWeaponStats;
    engine::Ref<WeaponModelBase> curWeaponModel;
    bool isTakedCustomWeaponModel = false;
    bool isInited = false;
    SaveData data;
};
RECORD_FIELDS(CharactersWeaponController::SaveData, curMelleeWeaponUdentificator,
              curRangeWeaponIdentificator);
RECORD_FIELDS(CharactersWeaponController, defaulPlayerMeleeWeapon, defaulPlayerRangeWeapon,
              curMelleeWeapon, curRangeWeapon, melleeWeaponPoint, rangeWeaponPoint);
