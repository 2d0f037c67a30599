/*
 * Builds the hero out of its parts and hands control of it back and forth between the player and
 * scripts. Waking fills empty part references, registers the hero, reads its record and follows
 * the location load events; starting then connects the parts to each other, and only after that
 * reads the weapon record. Three marker lists are shared state: the area handlers edit them and
 * the state driver receives them at start. Switching control goes through SwitchControl, which
 * sets the flag, then the parts, then raises the event.
 */
#include "game/player/hero/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/parts/FootPoofController.h"
#include "game/player/parts/PlayerIKController.h"
#include "game/player/parts/PlayerRangeVizualizer.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/screens/FadeUIController.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

COMPONENT_TYPE_DEFINITION(PlayerController);

namespace {

// Fills an empty reference with the first such part on the hero's object or its children.
template <class T>
void FillFromHero(engine::Ref<T>& part, const engine::SceneObject& hero) {
    // A reference set in the editor data wins; the search runs only for an empty one, and it may
    // still leave the reference empty, so users of a part test it for null.
    if (!part) {
        part = engine::Ref<T>(hero.FindInChildren<T>(true));
    }
}

} // namespace

// A new part that should be found by itself needs a line here. The model, the three areas and the
// stats asset are not searched for: left empty, they stay empty, and the code that uses them skips
// the work or takes defaults.
void PlayerController::FillMissingParts() {
    const engine::SceneObject& hero = Object();
    FillFromHero(largeAttackMarker, hero);
    FillFromHero(playerIKController, hero);
    FillFromHero(footPoofController, hero);
    FillFromHero(playerMoveController, hero);
    FillFromHero(playerCharacterStateHolder, hero);
    FillFromHero(playerDamagable, hero);
    FillFromHero(characterInteractable, hero);
    FillFromHero(playerClothController, hero);
    FillFromHero(characterController, hero);
    FillFromHero(animationController, hero);
    FillFromHero(inventoryDataHolder, hero);
    FillFromHero(ragdollEnabler, hero);
    FillFromHero(playerRangeVizualizer, hero);
    FillFromHero(playerWeaponController, hero);
    FillFromHero(playerEmotions, hero);
    FillFromHero(playerLevelController, hero);
    FillFromHero(myInteractableObject, hero);
}

void PlayerController::OnWake() {
    FillMissingParts();
    Singleton::AddSingleton(*this);
    // The same object is registered under a second type, so perk texts can ask for the base
    // numbers without knowing the hero's class.
    Singleton::AddSingleton<ModifierStatsSource>(*this);
    // Read at wake because OnSceneInited later takes the saved spawn point from this record. The
    // key is built from the identifier, so the identifier has to be final before this line.
    data = SaveLoadSystem::Load<SavedPlayerData>(RecordKey());
    sceneController = engine::Ref<SceneController>(Singleton::TryGetSingleton<SceneController>());
    if (SceneController* scenes = sceneController.Get()) {
        subscriptions.push_back(scenes->OnLocationLoadStartEvent.SubscribeScoped(
            [this](int) { OnLocationLoadStart(); }));
        subscriptions.push_back(
            scenes->OnLocationLoadEndEvent.SubscribeScoped([this](int) { OnLocationLoadEnd(); }));
    } else {
        engine::Log::Warning("PlayerController: no scene controller; the hero is never placed "
                             "after a load");
    }
    if (PetData* pets = Singleton::TryGetSingleton<PetData>()) {
        pets->SpawnPlayerPet();
    }
}

void PlayerController::OnStart() {
    // Runs before Load, so the weapon holder already has its animation and areas, and the hero
    // already listens to its events, when the weapon record is read.
    Initialization();
    Load();
    StartRoutine(FallCheckRoutine());
}

float PlayerController::BaseMaxHp() const {
    const CharacterStats* stats = playerStats.get();
    // Falls back to the same default stats as Initialization, so the perk texts and the real hit
    // points start from one base value.
    return stats != nullptr ? stats->hp : CharacterStats().hp;
}

std::optional<float> PlayerController::CurrentMelleeDamage() const {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const MelleeWeaponStats* weapon = weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr;
    // An empty result means that there is no such weapon, which a caller can tell apart from a
    // weapon whose damage is 0.
    return weapon != nullptr ? std::optional<float>(weapon->WeaponDamage()) : std::nullopt;
}

std::optional<float> PlayerController::CurrentRangeDamage() const {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    return weapon != nullptr ? std::optional<float>(weapon->WeaponDamage()) : std::nullopt;
}

void PlayerController::OnDestroyed() {
    // The stored callbacks capture this object by plain pointer, so they have to end before it
    // goes.
    subscriptions.clear();
    initedSubscription.Reset();
}

// Connects the parts in a fixed order: services first, then the hero's own subscriptions, then the
// parts themselves. A missing part is skipped, and the parts that take it as an argument get null.
void PlayerController::Initialization() {
    fadeUIController =
        engine::Ref<FadeUIController>(Singleton::TryGetSingleton<FadeUIController>());
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    // Perks given earlier through SetModifiers are kept. The parts below receive addresses inside
    // this perks object, so calling SetModifiers after the start changes what GetModifiers returns
    // but not what those parts read.
    if (!modifiers) {
        modifiers = engine::Ref<Modifiers>(Singleton::TryGetSingleton<Modifiers>());
    }
    Modifiers* perks = modifiers.Get();
    if (perks == nullptr) {
        engine::Log::Warning("PlayerController: no perks service; the hero plays without perks");
    }
    SubscribeArea(rangeArea.Get(), rangeAreaObjects);
    SubscribeArea(melleeArea.Get(), melleeAreaObjects);
    SubscribeArea(itemArea.Get(), itemsAreaObjects);

    Damagable* hitPoints = playerDamagable.Get();
    if (hitPoints != nullptr) {
        subscriptions.push_back(
            hitPoints->OnDeath.SubscribeScoped([this](Damagable&) { OnDied(); }));
        // Works as a pair with the subscription above: OnDied sets deathReportDue and ReportDeath
        // uses it up, so the report depends on OnDeath being raised first.
        subscriptions.push_back(hitPoints->OnDeathWithOwner.SubscribeScoped(
            [this](engine::SceneObject* killer) { ReportDeath(killer); }));
        subscriptions.push_back(hitPoints->OnDamage.SubscribeScoped([this](float) { OnHit(); }));
        subscriptions.push_back(hitPoints->OnDamageOwner.SubscribeScoped(
            [hitPoints](engine::SceneObject* attacker, float taken) {
                // The remaining hit points are cut off at zero for the log only; a count of -10
                // would be written as 0.
                engine::Log::Info("The hero is hit by '{}' for {:g}, {:g} of {:g} hit points left",
                                  attacker != nullptr ? attacker->Name() : std::string("nobody"),
                                  taken, std::max(hitPoints->CurHPCount(), 0.0f),
                                  hitPoints->MaxHP());
            }));
    }
    CharactersWeaponController* weapons = playerWeaponController.Get();
    if (weapons != nullptr) {
        subscriptions.push_back(weapons->OnTakeWeapon.SubscribeScoped([this] { OnTakeWeapon(); }));
        subscriptions.push_back(weapons->OnStartMelleeWeaponUpgradeAnimation.SubscribeScoped(
            [this](const std::function<void()>& onEnd) { OnNewWeaponShow(onEnd); }));
    }
    CharacterAnimationController* animation = animationController.Get();
    if (animation != nullptr) {
        // Perk values go in as addresses rather than numbers, and as null when there is no perks
        // service.
        animation->Initialization(GetTransform(), perks ? &perks->data.attackSpeedMelee : nullptr,
                                  perks ? &perks->data.attackSpeedRange : nullptr);
    }
    PlayerMoveController* move = playerMoveController.Get();
    if (PlayerStateController* states = playerCharacterStateHolder.Get()) {
        try {
            // These are the very lists the area handlers edit. All three have one type, so the
            // compiler would not notice two of them swapped: the order is items, melee, range.
            states->Initialization(this, move, animation, weapons, itemsAreaObjects,
                                   melleeAreaObjects, rangeAreaObjects);
        } catch (const std::exception& error) {
            // The hero still walks and dies; it only never chooses a state.
            engine::Log::Error("PlayerController: the hero's states cannot be built: {0}",
                               error.what());
        }
    }
    if (weapons != nullptr) {
        weapons->Initialization(animation, melleeArea.Get(), rangeArea.Get());
    }
    const CharacterStats* stats = playerStats.get();
    if (stats == nullptr) {
        engine::Log::Warning("PlayerController: no stats; the hero uses the default stats");
    }
    // A named object rather than a temporary, because base below may refer to it until the end of
    // the function.
    const CharacterStats defaults;
    const CharacterStats& base = stats != nullptr ? *stats : defaults;
    if (move != nullptr) {
        move->Initialization(characterController.Get(), animation, footPoofController.Get(),
                             base.moveSpeed, perks ? &perks->data.speed : nullptr);
    }
    if (CharacterInteractableObjectMarker* marker = characterInteractable.Get()) {
        // The callback holds a reference to the mover instead of a plain pointer, so a push that
        // arrives after the mover is gone does nothing.
        engine::Ref<PlayerMoveController> mover = playerMoveController;
        marker->Initialization(bandType, [mover](glm::vec3 direction, float force) {
            if (PlayerMoveController* m = mover.Get()) {
                m->AddForce(direction, force);
            }
        });
    }
    if (hitPoints != nullptr) {
        hitPoints->Initialization(this, bandType, base.hp, base.hp,
                                  std::numeric_limits<float>::infinity(),
                                  perks ? &perks->data.maxHp : nullptr);
        hitPoints->SetupFlickMaterials();
    }
    if (PlayerClothController* cloth = playerClothController.Get()) {
        cloth->Initialization();
    }
    if (PlayerEmotions* emotions = playerEmotions.Get()) {
        emotions->Initialization(this, playerCharacterStateHolder.Get(), animation);
    }
    if (PlayerLevelController* levels = playerLevelController.Get()) {
        levels->Initialization(this, playerCharacterStateHolder.Get(), animation);
    }
    if (PlayerIKController* ik = playerIKController.Get()) {
        ik->Init();
    }
    StartRoutine(SaveRoutine());
    // Comes after the parts are connected, since it reaches the mover, the marker, the state
    // driver and the collider. The hero therefore starts without player control and gets it once a
    // location load has ended.
    PlayerAIControll(false);
    if (SceneController* scenes = sceneController.Get()) {
        // Kept apart from the other subscriptions so that OnSceneInited can drop this one alone.
        initedSubscription = scenes->OnInited.SubscribeScoped([this] { OnSceneInited(); });
    }
}

void PlayerController::SetModifiers(Modifiers* value) {
    modifiers = engine::Ref<Modifiers>(value);
}

void PlayerController::PlayerAIControll(bool isEnable) {
    // The flag is passed twice: giving control back also forces Idle, while taking it away leaves
    // the driver's current state in place.
    SwitchControl(isEnable, isEnable);
}

void PlayerController::ReturnControlKeepingState() {
    SwitchControl(true, false);
}

void PlayerController::SwitchControl(bool isEnable, bool forceIdle) {
    // Set before the parts are called, so code they run already reads the new value from
    // IsPlayerControl.
    isPlayerControl = isEnable;
    if (PlayerMoveController* move = playerMoveController.Get()) {
        move->SetIsWork(isEnable);
    }
    if (CharacterInteractableObjectMarker* marker = characterInteractable.Get()) {
        marker->SetIsWork(isEnable);
    }
    if (PlayerStateController* states = playerCharacterStateHolder.Get()) {
        // The driver is switched on before Idle is forced below; a driver without states is not
        // asked for one.
        states->SetIsWork(isEnable);
        if (forceIdle && !states->States().empty()) {
            states->SetState(StatesEnum::Idle, 0.0f);
        }
    }
    if (engine::CharacterController* mover = characterController.Get()) {
        // Scripted control switches the collider off, but a later TeleportPlayer switches it on
        // again without returning control.
        mover->SetEnabled(isEnable);
    }
    // Raised last, when all the parts have been switched, and on each call, even if the value has
    // not changed.
    OnPlayerHasControl.Raise(isEnable);
}

void PlayerController::ControllAreas(bool value) {
    for (InteractableAreaHelper* area : {rangeArea.Get(), melleeArea.Get(), itemArea.Get()}) {
        if (area != nullptr) {
            // Sets only the flag: the area objects stay active and the marker lists keep their
            // contents. UpdateAreas later reads this flag to choose which areas to switch off and
            // on.
            area->isWork = value;
        }
    }
}

void PlayerController::PlayerVisualControll(bool isEnable) {
    if (engine::Transform* visual = model.Get()) {
        // Hides only the model's object, not the hero's own.
        visual->Object().SetActive(isEnable);
    }
}

void PlayerController::Load() {
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->Load(uniqueIdentificator);
    }
}

InventoryDataHolder* PlayerController::Inventory() const {
    if (InventoryDataHolder* holder = inventoryDataHolder.Get()) {
        return holder;
    }
    // Looked up each time rather than cached at wake: the holder may be added after the hero.
    return Object().Find<InventoryDataHolder>();
}

PlayerLevelController* PlayerController::LevelController() const {
    if (PlayerLevelController* levels = playerLevelController.Get()) {
        return levels;
    }
    return Object().Find<PlayerLevelController>();
}

PlayerController* PlayerController::HeroOf(const InteractableObjectMarkerBase& marker) {
    // Sorts out other kinds of marker before the component lookup. The lookup goes to the marker's
    // own object, so the hero's marker has to sit on the same object as this component.
    if (dynamic_cast<const CharacterInteractableObjectMarker*>(&marker) == nullptr) {
        return nullptr;
    }
    return marker.Object().Find<PlayerController>();
}
