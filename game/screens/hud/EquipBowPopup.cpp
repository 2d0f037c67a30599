/*
 * Plays a hint that scales in, stays and scales out, and keeps it from repeating too soon.
 * isHideNoArrows is the gate: ShowNoBowParticle shuts it, the end of the sequence starts a random
 * cool-down, and the end of the cool-down opens it again.
 */
#include "game/screens/hud/EquipBowPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PresentationRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/weapons/WeaponStats.h"

void EquipBowPopup::OnStart() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (engine::Transform* shown = content.Get()) {
        shown->SetLocalScale(glm::vec3(0.0f));
    }
}

void EquipBowPopup::OnDestroyed() {
    seq.Kill();
    coolDown.Kill();
}

void EquipBowPopup::ShowNoBowParticle() {
    const PlayerController* hero = playerController.Get();
    // A null passes down this chain: without a hero or a controller there is neither a selected
    // nor a ranged weapon. The cast below then gives null too, so the hint is not held back.
    const CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    const WeaponStatsBase* selected =
        weapons != nullptr ? weapons->CurSelectedWeaponStats() : nullptr;
    if (dynamic_cast<const RangeWeaponStats*>(selected) != nullptr || !isHideNoArrows) {
        return;
    }
    const RangeWeaponStats* ranged = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    if (ranged != nullptr) {
        if (engine::Image* picture = bowSprite.Get()) {
            picture->SetSprite(ranged->WeaponSprite());
        }
    }
    isHideNoArrows = false;
    ++shownCount;
    engine::Log::Info("bow hint '{}': shows '{}'", Object().Name(),
                      ranged != nullptr ? ranged->WeaponUniqueIdentificator() : "nothing");
    seq.Kill();
    seq = engine::Tweens::NewSequence();
    if (engine::Transform* shown = content.Get()) {
        seq.Append(engine::ScaleTo(*shown, 1.0f, InSeconds).SetEase(engine::Ease::OutBounce));
        seq.AppendInterval(StaySeconds);
        seq.Append(engine::ScaleTo(*shown, 0.0f, OutSeconds).SetEase(engine::Ease::InBack));
    } else {
        // With no content to scale, the same 3.1 s still pass (0.7 + 2 + 0.4), so the gate reopens
        // on the usual schedule.
        seq.AppendInterval(InSeconds + StaySeconds + OutSeconds);
    }
    engine::Ref<EquipBowPopup> self(*this);
    seq.AppendCallback([self] {
        EquipBowPopup* hint = self.Get();
        if (hint == nullptr) {
            return;
        }
        const float delay = engine::PresentationRandom().Range(MinCoolDown, MaxCoolDown);
        // The cool-down begins only when the sequence is over. Counted from the start of a hint,
        // the gate stays shut for 4.1 to 6.1 s: 3.1 s of play plus 1 to 3 s.
        hint->coolDown = engine::Tweens::After(delay, [self] {
            if (EquipBowPopup* live = self.Get()) {
                live->isHideNoArrows = true;
            }
        });
    });
}

void EquipBowPopup::Done() {
    engine::Destroy(Object());
}
