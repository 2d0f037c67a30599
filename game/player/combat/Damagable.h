#pragma once
// Damagable: the hit points of everything that can be hit: the hero, gang members, hired
// drifters, bosses, trash cans, walls, cloth drops, explosives, gallery targets.
//
// It applies hits with a cap per hit, honours immunity (IsGoodMode), heals on request, flashes
// the model, drives an optional HpBar, plays hit and death sounds by key and announces damage,
// healing and death. It decides nothing about who may hit whom (attackers check bands first) and
// has no timer: owners pace regeneration themselves.
//
// Order of one hit that names its owner and kills: OnDamage, OnDeath, OnDeathWithOwner,
// OnDamageOwner. Nothing stops hits on a dead object: such a hit takes 0, flashes, raises
// OnDamage(0) and the death events again and returns true. Reacting to a death once is the
// owner's business.
//
// The max-HP perk: Initialization subscribes to the Modifier's change event; each change moves
// MaxHP and CurHPCount by exactly the change of the perk. Initializing again (respawns do) drops
// the earlier subscription first, so one perk change is never applied twice; destroying the
// component drops it too, so a perk raised later never reaches a dead component.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/player/combat/DamageData.h"
#include "game/player/combat/HpBar.h"

#include <limits>
#include <vector>

class Modifier;

// On an object whose renderers must not flash (effects, shadows, the bar itself).
class RemoveFromFlick final : public engine::Component {};
RECORD_NO_FIELDS(RemoveFromFlick);

class Damagable final : public engine::Component {
public:
    static constexpr float FlickHalfDuration = 0.1f;

    // The flash material (may be absent); its colour's alpha is the flash's peak.
    engine::AssetRef<engine::Material> flickMaterial;
    // The bar to update on hits and healing (may be absent).
    engine::Ref<HpBar> hpBar;
    // One is picked at random per hit / on death; empty lists are silent.
    std::vector<AudioKey> hitSoundsKeys;
    std::vector<AudioKey> deathSoundsKeys;

    // The maximum before the perk, and the most one hit can take away.
    float baseMaxHp = 0.0f;
    float maxDamage = std::numeric_limits<float>::infinity();
    // The owner of the last hit that named one; null when none did or it has been destroyed.
    engine::Ref<engine::SceneObject> lastDamagable;

    // This object's own copy of flickMaterial, alpha 0 at rest, shared by all its renderers.
    engine::AssetRef<engine::Material> generalFlickMaterial;
    float maxFlickMaterialAlpha = 0.0f;
    bool isSetupFlickMaterials = false;

    float CurHPCount() const { return curHPCount; }
    float MaxHP() const { return maxHP; }
    int BandType() const { return bandType; }
    // A character that changes gang (a hired drifter) keeps its hit points.
    void SetBandType(int value) { bandType = value; }
    // The controller that owns this object (character controller, marker, wall, boss).
    engine::Component* Owner() const { return owner.Get(); }
    // Immunity: while true every hit is ignored (healing is not).
    bool IsGoodMode() const { return isGoodMode; }
    void SetIsGoodMode(bool value) { isGoodMode = value; }

    // HP taken by every hit that immunity does not block (the capped amount, may be 0).
    engine::Event<float> OnDamage;
    // The attacker and the HP taken, by the hits that name an owner, after the rest of the hit.
    engine::Event<engine::SceneObject*, float> OnDamageOwner;
    // HP healed (the capped amount, may be 0).
    engine::Event<float> OnRegeneration;
    // When a hit leaves CurHPCount at or below 0.
    engine::Event<Damagable&> OnDeath;
    // Right after OnDeath: lastDamagable (null when no hit named an owner).
    engine::Event<engine::SceneObject*> OnDeathWithOwner;

    // Characters pass hp = max = their stats and an infinite cap; the hero also its max-HP perk.
    // The perk must outlive this component or be destroyed after it (the perks service lives for
    // the whole game).
    void Initialization(engine::Component* ownerComponent, int band, float hpCount, float maxHp,
                        float maxDamageValue, Modifier* modifier);

    // Each returns whether the object is dead after the hit.
    bool Damage(float value, bool isCriticalDamage);
    // Records the owner (unless immune) and raises OnDamageOwner last.
    bool Damage(engine::SceneObject* damageOwner, float value, bool isCriticalDamage);
    bool Damage(const DamageData& data);

    // Heals, capped at MaxHP. Neither immunity nor death blocks it (respawns refill through it).
    void Regeneration(float value);
    // Puts back hit points a hit took, directly: capped at MaxHP, no event, no bar change, no
    // sound. For an owner that refuses a hit from the hit's own OnDamage (the fishing spot's
    // uncounted casts): Damage looks for a death only after OnDamage, so a hit given back there
    // is no death.
    void GiveBack(float value);
    void DisableGodMode() { isGoodMode = false; }

    // Prepares the flash once: one copy of flickMaterial appended to every active renderer of
    // the object and its children, except those on an object carrying RemoveFromFlick.
    void SetupFlickMaterials();

    void OnDestroyed() override;

    FIELDS_FRIEND(Damagable);

private:
    // The HP a hit of `value` takes: never more than is left, never more than the cap, never
    // less than 0.
    float TakenBy(float value) const;
    void SetMaxHpWithModifier(float newValue);
    void Flick();
    void PlayRandomSound(const std::vector<AudioKey>& keys);

    float curHPCount = 0.0f;
    float maxHP = 0.0f;
    int bandType = 0;
    engine::Ref<engine::Component> owner;
    bool isGoodMode = false;
    engine::ScopedSubscription modifierSubscription;
};
RECORD_FIELDS(Damagable, flickMaterial, hpBar, hitSoundsKeys, deathSoundsKeys);
