/*
 * Tracks which melee and ranged weapon a character owns, which one is in use and which model is in
 * its hand. The three are changed separately: the Change methods replace owned stats, the Take
 * methods choose the active one by resizing the two sensing areas, and the model methods fill the
 * hand. Initialization has to come before the area-selecting Take methods, which do nothing until
 * then. Listeners learn of changes through events raised after the new state is set. Saving stores
 * only weapon identifiers, and loading turns them back into stats through the weapon catalogue.
 */
#include "game/player/combat/CharactersWeaponController.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/progression/weapons/AllWeaponData.h"

#include <vector>

void CharactersWeaponController::OnWake() {
    // A hand point that is already set is kept; the search only fills a gap.
    if (melleeWeaponPoint.Get() == nullptr) {
        melleeWeaponPoint = Object().FindInChildren<MelleeWeaponHandPoint>(true);
    }
    if (rangeWeaponPoint.Get() == nullptr) {
        rangeWeaponPoint = Object().FindInChildren<RangeWeaponHandPoint>(true);
    }
}

void CharactersWeaponController::Initialization(CharacterAnimationController* animationController,
                                                InteractableAreaHelper* meleeArea,
                                                InteractableAreaHelper* rangeArea) {
    characterAnimationController = animationController;
    closeInteractableArea = meleeArea;
    rangeInteractableArea = rangeArea;
    isInited = true;
    // Null asks for the default weapon. If Load ran earlier and gave a level 3 weapon, a level 1
    // default is refused and the loaded one stays.
    ChangeMeleeWeaponStats(nullptr);
    ChangeRangeWeaponStats(nullptr);
    // Has to follow the two changes above, since each of them can size its own area: this call
    // leaves only the melee area open.
    TakeMelleeWeapon();
}

void CharactersWeaponController::SizeArea(InteractableAreaHelper* area, float range) {
    if (area != nullptr) {
        // Range stretches the area along x and z while its height scale stays 1. A range of 0
        // flattens it to nothing, which is how the Take methods switch an area off.
        area->GetTransform().SetLocalScale(glm::vec3(range, 1.0f, range));
    }
}

void CharactersWeaponController::ChangeMeleeWeaponStats(engine::AssetRef<MelleeWeaponStats> stats) {
    if (!stats) {
        stats = defaulPlayerMeleeWeapon;
    }
    // Only a lower level is refused, so a weapon of equal level replaces the current one. With
    // level 2 in hand, level 1 is ignored and levels 2 and 3 are taken. A refusal raises no event
    // and leaves the area as it was.
    if (!stats || (curMelleeWeapon && stats->weaponLevel < curMelleeWeapon->weaponLevel)) {
        return;
    }
    curMelleeWeapon = std::move(stats);
    // Read through the member, because the parameter is empty after the move above.
    SizeArea(closeInteractableArea.Get(), curMelleeWeapon->weaponAttackRange);
    OnWeaponStatsChange.Raise();
}

// Follows the same rules as the melee version, with its own default and area; the two levels are
// never compared with each other.
void CharactersWeaponController::ChangeRangeWeaponStats(engine::AssetRef<RangeWeaponStats> stats) {
    if (!stats) {
        stats = defaulPlayerRangeWeapon;
    }
    if (!stats || (curRangeWeapon && stats->weaponLevel < curRangeWeapon->weaponLevel)) {
        return;
    }
    curRangeWeapon = std::move(stats);
    SizeArea(rangeInteractableArea.Get(), curRangeWeapon->weaponAttackRange);
    OnWeaponStatsChange.Raise();
}

void CharactersWeaponController::TakeMelleeWeapon() {
    if (!isInited) {
        return;
    }
    // The other area is closed so that only one of the two senses targets at a time.
    SizeArea(rangeInteractableArea.Get(), 0.0f);
    // Without a melee weapon this area gets range 0 as well, and the selected stats become empty.
    SizeArea(closeInteractableArea.Get(),
             curMelleeWeapon ? curMelleeWeapon->weaponAttackRange : 0.0f);
    curSelectedWeaponStats = curMelleeWeapon;
    OnTakeWeapon.Raise();
}

void CharactersWeaponController::TakeRangeWeapon() {
    if (!isInited) {
        return;
    }
    SizeArea(closeInteractableArea.Get(), 0.0f);
    SizeArea(rangeInteractableArea.Get(),
             curRangeWeapon ? curRangeWeapon->weaponAttackRange : 0.0f);
    curSelectedWeaponStats = curRangeWeapon;
    OnTakeWeapon.Raise();
}

// Opens both areas together. The selected stats are left alone, so the last single choice still
// stands. An area whose weapon is missing keeps its present size.
void CharactersWeaponController::TakeAllWeapon() {
    if (!isInited) {
        return;
    }
    if (curMelleeWeapon) {
        SizeArea(closeInteractableArea.Get(), curMelleeWeapon->weaponAttackRange);
    }
    if (curRangeWeapon) {
        SizeArea(rangeInteractableArea.Get(), curRangeWeapon->weaponAttackRange);
    }
    OnTakeWeapon.Raise();
}

WeaponModelBase* CharactersWeaponController::PutInHand(const WeaponModelBase& modelTemplate,
                                                       engine::Transform& hand) {
    // The old model goes before the new one is made, because curWeaponModel can track just one.
    HideAllWeapon();
    WeaponModelBase& model = engine::Clone(modelTemplate, &hand);
    engine::Transform& placed = model.GetTransform();
    placed.SetLocalPosition(glm::vec3(0.0f));
    placed.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Starts at zero so that the tween below can grow it to full size. Position and rotation are
    // reset first, which seats the clone exactly on the hand point.
    placed.SetLocalScale(glm::vec3(0.0f));
    engine::ScaleTo(placed, 1.0f, ModelGrowSeconds).SetEase(engine::Ease::OutBounce);
    model.AttackEnd();
    // Kept so that HideAllWeapon can destroy it; the pointer returned here is good only until that
    // happens.
    curWeaponModel = model;
    return &model;
}

WeaponModelBase* CharactersWeaponController::TakeMelleeWeaponModel() {
    const WeaponModelBase* modelTemplate =
        curMelleeWeapon ? curMelleeWeapon->WeaponModel() : nullptr;
    engine::Transform* hand =
        melleeWeaponPoint.Get() != nullptr ? &melleeWeaponPoint->GetTransform() : nullptr;
    // Both a model and a hand are needed. If either is missing, the hand is emptied and the caller
    // gets null, which it has to check.
    if (modelTemplate == nullptr || hand == nullptr) {
        engine::Log::Warning("'{}': no melee weapon model or hand to put it in", Object().Name());
        HideAllWeapon();
        return nullptr;
    }
    // A weapon without an animation of its own leaves the current attack animation in place.
    if (curMelleeWeapon->weaponAnimation) {
        if (CharacterAnimationController* animation = characterAnimationController.Get()) {
            animation->ChangeAnimation(AnimationKeys::MelleeAttack,
                                       curMelleeWeapon->weaponAnimation);
        }
    }
    WeaponModelBase* model = PutInHand(*modelTemplate, *hand);
    isTakedCustomWeaponModel = false;
    return model;
}

WeaponModelBase* CharactersWeaponController::TakeRangeWeaponModel() {
    engine::Transform* hand =
        rangeWeaponPoint.Get() != nullptr ? &rangeWeaponPoint->GetTransform() : nullptr;
    if (hand != nullptr) {
        // Whatever else the hand holds goes too.
        const std::vector<engine::Transform*> children = hand->Children();
        for (engine::Transform* child : children) {
            engine::Destroy(child->Object());
        }
    }
    const WeaponModelBase* modelTemplate = curRangeWeapon ? curRangeWeapon->WeaponModel() : nullptr;
    if (modelTemplate == nullptr || hand == nullptr) {
        engine::Log::Warning("'{}': no ranged weapon model or hand to put it in", Object().Name());
        HideAllWeapon();
        return nullptr;
    }
    if (curRangeWeapon->weaponAnimation) {
        if (CharacterAnimationController* animation = characterAnimationController.Get()) {
            animation->ChangeAnimation(AnimationKeys::RangeAttack, curRangeWeapon->weaponAnimation);
        }
    }
    WeaponModelBase* model = PutInHand(*modelTemplate, *hand);
    isTakedCustomWeaponModel = false;
    return model;
}

// Shows a model that is not the owned weapon: neither the owned stats nor the attack animation
// change, and the flag marks the model in hand as a custom one.
WeaponModelBase*
CharactersWeaponController::TakeSomeMelleeWeapon(const WeaponModelBase& modelTemplate) {
    engine::Transform* hand =
        melleeWeaponPoint.Get() != nullptr ? &melleeWeaponPoint->GetTransform() : nullptr;
    if (hand == nullptr) {
        engine::Log::Warning("'{}': no melee hand to put a tool in", Object().Name());
        HideAllWeapon();
        return nullptr;
    }
    WeaponModelBase* model = PutInHand(modelTemplate, *hand);
    isTakedCustomWeaponModel = true;
    return model;
}

// Does nothing harmful when the hand is already empty, so callers need not check first.
void CharactersWeaponController::HideAllWeapon() {
    if (WeaponModelBase* model = curWeaponModel.Get()) {
        engine::Destroy(model->Object());
    }
    curWeaponModel = nullptr;
}

void CharactersWeaponController::AnnounceShowOff(ShowOffEnd onEnd) {
    // The end callback is handed to the listeners; this class does not call it itself.
    OnStartMelleeWeaponUpgradeAnimation.Raise(onEnd);
    AudioService::PlaySound(AudioKey::Interactions_New_Weapon);
}

void CharactersWeaponController::NewMelleeWeaponAnimation(ShowOffEnd onEnd) {
    // Set before the event is raised. Melee and ranged upgrades share one event, so this flag is
    // what tells a listener which of them is being shown.
    isMelleeWeaponUpgradeAnimation = true;
    AnnounceShowOff(std::move(onEnd));
}

void CharactersWeaponController::NewRangeWeaponAnimation(ShowOffEnd onEnd) {
    isMelleeWeaponUpgradeAnimation = false;
    AnnounceShowOff(std::move(onEnd));
}

void CharactersWeaponController::Save(const std::string& ownerUniqueId) {
    // A missing weapon is stored as an empty identifier, which also overwrites one left in data
    // from an earlier save.
    data.curMelleeWeaponUdentificator =
        curMelleeWeapon ? curMelleeWeapon->weaponUniqueIdentificator : std::string();
    data.curRangeWeaponIdentificator =
        curRangeWeapon ? curRangeWeapon->weaponUniqueIdentificator : std::string();
    // The key joins the owner's id and the suffix, which keeps characters apart. Load must build
    // it in the same way.
    SaveLoadSystem::Save(ownerUniqueId + SaveKeySuffix, data);
    SaveLoadSystem::ForseSave();
}

void CharactersWeaponController::Load(const std::string& ownerUniqueId) {
    data = SaveLoadSystem::Load<SaveData>(ownerUniqueId + SaveKeySuffix);
    engine::AssetRef<MelleeWeaponStats> melee;
    engine::AssetRef<RangeWeaponStats> range;
    if (const auto* catalogue = Singleton::TryGetSingleton<AllWeaponData>()) {
        melee = catalogue->SharedMelee(
            catalogue->GetWeaponByIdentificator(data.curMelleeWeaponUdentificator));
        range = catalogue->SharedRange(
            catalogue->GetWeaponByIdentificator(data.curRangeWeaponIdentificator));
    } else if (!data.curMelleeWeaponUdentificator.empty() ||
               !data.curRangeWeaponIdentificator.empty()) {
        engine::Log::Warning("'{}': no weapon catalogue is registered; the saved weapons give way "
                             "to the defaults",
                             Object().Name());
    }
    // A ref still null here selects the default weapon. The level rule applies to loaded weapons
    // too, so one below the current level is not taken.
    ChangeMeleeWeaponStats(std::move(melee));
    ChangeRangeWeaponStats(std::move(range));
}
