#include "game/player/combat/Damagable.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"
#include "game/player/combat/HpBar.h"
#include "game/progression/perks/ModifierKey.h"

#include <algorithm>
#include <memory>

void Damagable::Initialization(engine::Component* ownerComponent, int band, float hpCount,
                               float maxHp, float maxDamageValue, Modifier* modifier) {
    curHPCount = hpCount;
    maxHP = maxHp;
    baseMaxHp = maxHp;
    maxDamage = maxDamageValue;
    owner.Reset(ownerComponent);
    bandType = band;

    // A respawn initialises again: the earlier binding goes first, or each perk change would be
    // applied once per initialisation.
    modifierSubscription.Reset();
    if (modifier != nullptr) {
        modifierSubscription = modifier->OnValueChanged.SubscribeScoped(
            [this](float value) { SetMaxHpWithModifier(value); });
        // The bracket is 0 here (MaxHP was just set to the base), so both grow by the perk.
        curHPCount += modifier->Value() - (maxHP - baseMaxHp);
        maxHP = baseMaxHp + modifier->Value();
    }

    if (HpBar* bar = hpBar.Get()) {
        // The bar starts from the maximum with the perk: started from the base maximum, its first
        // numbers would be short by the perk's value (or missing altogether).
        bar->Setup(maxHP);
        // Started below the maximum: the bar shows it at once, with no number for the gap.
        if (curHPCount != maxHP) {
            bar->curHP = curHPCount;
            bar->UpdateValues(curHPCount, maxHP, false);
        }
    }
    SetupFlickMaterials();
}

void Damagable::SetMaxHpWithModifier(float newValue) {
    const bool wasAlive = curHPCount > 0.0f;
    curHPCount += newValue - (maxHP - baseMaxHp);
    maxHP = baseMaxHp + newValue;
    // A lowered perk is no hit and must not kill silently (no death events would ever come):
    // a living object keeps 1 HP, so that the next real hit raises the death events.
    if (wasAlive && curHPCount <= 0.0f) {
        curHPCount = 1.0f;
    }
    // The bar's baseline follows, so that the next hit's number counts from the new value.
    // The HP rose or fell with the maximum; no number is due for either.
    if (HpBar* bar = hpBar.Get()) {
        bar->curHP = curHPCount;
        bar->UpdateValues(curHPCount, maxHP, false);
    }
}

float Damagable::TakenBy(float value) const {
    float taken = value;
    if (curHPCount - value < 0.0f) {
        taken = curHPCount;
    }
    taken = std::min(taken, maxDamage);
    // A negative value (or HP already below 0) must not turn a hit into healing.
    return std::max(taken, 0.0f);
}

bool Damagable::Damage(float value, bool isCriticalDamage) {
    if (isGoodMode) {
        return false;
    }
    const float taken = TakenBy(value);
    curHPCount -= taken;
    Flick();
    if (HpBar* bar = hpBar.Get()) {
        bar->UpdateValues(curHPCount, maxHP, isCriticalDamage);
    }
    OnDamage.Raise(taken);
    PlayRandomSound(hitSoundsKeys);

    if (curHPCount <= 0.0f) {
        OnDeath.Raise(*this);
        OnDeathWithOwner.Raise(lastDamagable.Get());
        PlayRandomSound(deathSoundsKeys);
        return true;
    }
    return false;
}

bool Damagable::Damage(engine::SceneObject* damageOwner, float value, bool isCriticalDamage) {
    if (isGoodMode) {
        return false;
    }
    lastDamagable.Reset(damageOwner);
    const float taken = TakenBy(value);
    // Listeners of the hit may destroy the owner; the event gets what was named, read before.
    engine::Ref<engine::SceneObject> named(damageOwner);
    const bool dead = Damage(taken, isCriticalDamage);
    OnDamageOwner.Raise(named.Get(), taken);
    return dead;
}

bool Damagable::Damage(const DamageData& data) {
    return Damage(data.damageOwner.Get(), data.damageValue, data.isCriticalDamage);
}

void Damagable::Regeneration(float value) {
    if (curHPCount + value > maxHP) {
        value = maxHP - curHPCount;
    }
    curHPCount += value;
    if (HpBar* bar = hpBar.Get()) {
        bar->UpdateValues(curHPCount, maxHP, false);
    }
    OnRegeneration.Raise(value);
}

void Damagable::GiveBack(float value) {
    if (value > 0.0f) {
        curHPCount = std::min(curHPCount + value, maxHP);
    }
}

void Damagable::SetupFlickMaterials() {
    if (isSetupFlickMaterials || !flickMaterial) {
        return;
    }
    maxFlickMaterialAlpha = flickMaterial->MainColor().a;
    // Collected before the copy is appended: the list is the renderers of active objects now.
    std::vector<engine::Renderer*> renderers = Object().FindAllInChildren<engine::Renderer>();
    std::erase_if(renderers, [](engine::Renderer* renderer) {
        return renderer->Object().Find<RemoveFromFlick>() != nullptr;
    });
    generalFlickMaterial = flickMaterial->Copy();
    engine::Color rest = generalFlickMaterial->MainColor();
    rest.a = 0.0f;
    generalFlickMaterial->SetMainColor(rest);
    for (engine::Renderer* renderer : renderers) {
        renderer->AddMaterial(generalFlickMaterial);
    }
    isSetupFlickMaterials = true;
}

void Damagable::Flick() {
    if (!generalFlickMaterial) {
        return;
    }
    // Running flashes are left alone: a new hit starts another pair on the same colour. The
    // tweens hold the material, not this component, and stop once the component is gone.
    std::shared_ptr<engine::Material> material = generalFlickMaterial;
    auto getAlpha = [material] {
        return material->MainColor().a;
    };
    auto setAlpha = [material](const float& alpha) {
        engine::Color color = material->MainColor();
        color.a = alpha;
        material->SetMainColor(color);
    };
    engine::Ref<Damagable> self(this);
    engine::Tweens::Value<float>(getAlpha, setAlpha, maxFlickMaterialAlpha, FlickHalfDuration)
        .SetTarget(*this)
        .OnComplete([self, getAlpha, setAlpha] {
            if (Damagable* live = self.Get()) {
                engine::Tweens::Value<float>(getAlpha, setAlpha, 0.0f, FlickHalfDuration)
                    .SetTarget(*live);
            }
        });
}

void Damagable::PlayRandomSound(const std::vector<AudioKey>& keys) {
    if (keys.empty()) {
        return;
    }
    const AudioKey key = keys[static_cast<std::size_t>(
        engine::GameRandom().Range(0, static_cast<int>(keys.size())))];
    AudioPlayer* player = AudioService::PlaySound(key, &GetTransform());
    AudioService* service = AudioService::Instance();
    if (player == nullptr || service == nullptr) {
        return;
    }
    // Played where the object stands, but not under it: owners often destroy a dead object at
    // once, and a sound under it would be cut off with it (a death scream lost every time).
    player->GetTransform().SetParent(&service->GetTransform(), engine::ParentMode::KeepWorld);
}

void Damagable::OnDestroyed() {
    modifierSubscription.Reset();
}
