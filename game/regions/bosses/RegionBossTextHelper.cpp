/*
 * Runs the life of a boss's name label: its setup, its checks and its removal. Waking finds the
 * references, remembers the text's scale and hooks the boss's death and damage events. Enabling
 * depends on that stored scale: it resets colour, scale and the hiding flag, then starts the
 * distance routine. The routine and both events end in HideName, where the flag admits one shrink
 * at a time and the finished tween switches the object off.
 */
#include "game/regions/bosses/RegionBossTextHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>

namespace {
// Text() returns a reference, so its empty fallback needs storage that outlives the call.
const std::string noText;
}

const std::string& RegionBossTextHelper::Text() const {
    const engine::TextLabel* label = text.Get();
    return label != nullptr ? label->Text() : noText;
}

void RegionBossTextHelper::OnWake() {
    if (!regionBossControllerBase) {
        regionBossControllerBase = Object().FindInParents<RegionBossControllerBase>(true);
    }
    if (!text) {
        text = Object().FindInChildren<engine::TextLabel>(true);
    }
    if (const engine::TextLabel* label = text.Get()) {
        // Taken before a shrink can run; OnEnabled needs it because HideName leaves the text at
        // scale zero.
        startScale = label->GetTransform().LocalScale();
    }
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (boss == nullptr) {
        return;
    }
    // The remover keeps a Ref, not a raw pointer: if the boss is destroyed before its label, the
    // lookup gives null and nothing is unsubscribed.
    engine::Ref<RegionBossControllerBase> heldBoss(boss);
    const engine::EventToken death = boss->OnDeath.Subscribe(*this, [this] { Hide(); });
    unsubscribers.emplace_back([heldBoss, death] {
        if (RegionBossControllerBase* b = heldBoss.Get()) {
            b->OnDeath.Unsubscribe(death);
        }
    });
    // The boss's hit points may be found only when the boss starts; the reference is editor data.
    if (Damagable* hp = boss->damagable.Get() != nullptr ? boss->damagable.Get()
                                                         : boss->Object().Find<Damagable>()) {
        engine::Ref<Damagable> heldHp(hp);
        const engine::EventToken damage = hp->OnDamage.Subscribe(*this, [this](float) { Hide(); });
        unsubscribers.emplace_back([heldHp, damage] {
            if (Damagable* d = heldHp.Get()) {
                d->OnDamage.Unsubscribe(damage);
            }
        });
    }
}

void RegionBossTextHelper::OnEnabled() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    hiding = false;
    // Killed before the scale is restored; a shrink still running would pull the text down again
    // and then switch the object off.
    hideTween.Kill();
    if (engine::TextLabel* label = text.Get()) {
        label->SetColor(animateColor.empty() ? engine::Color{0.0f, 0.0f, 0.0f, 0.0f}
                                             : Extensions::GetRandom(animateColor));
        label->GetTransform().SetLocalScale(startScale);
    }
    if (!animateRoutine.IsNull()) {
        StopRoutine(animateRoutine);
    }
    animateRoutine = StartRoutine(DistanceCheck());
}

void RegionBossTextHelper::OnDisabled() {
    if (!animateRoutine.IsNull()) {
        StopRoutine(animateRoutine);
    }
    animateRoutine = {};
}

void RegionBossTextHelper::OnDestroyed() {
    Unsubscribe();
}

void RegionBossTextHelper::Unsubscribe() {
    for (const std::function<void()>& remove : unsubscribers) {
        remove();
    }
    unsubscribers.clear();
}

engine::Routine RegionBossTextHelper::DistanceCheck() {
    while (true) {
        if (playerController.Get() == nullptr) {
            playerController = Singleton::TryGetSingleton<PlayerController>();
        }
        if (const PlayerController* hero = playerController.Get()) {
            const glm::vec3 offset = GetTransform().WorldPosition() - hero->GetPosition();
            // Squares are compared, and height counts: an offset of (2, 0, 2) gives 8, below 9,
            // and hides the label, while (3, 0, 0) gives exactly 9 and keeps it.
            if (glm::dot(offset, offset) < hideDistance * hideDistance) {
                HideName();
                co_return;
            }
        }
        co_await engine::WaitSeconds{animateColorTime};
    }
}

void RegionBossTextHelper::HideName() {
    // The event subscriptions last until the label is destroyed, so hits keep arriving during the
    // shrink and after it. The flag stops the first kind, the active test the second.
    if (hiding || !Object().IsActiveInScene()) {
        return;
    }
    hiding = true;
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    engine::Log::Info("the name label of '{}' hides", boss != nullptr ? boss->Name() : Text());
    engine::Transform& shrinking = text.Get() != nullptr ? text->GetTransform() : GetTransform();
    engine::Ref<RegionBossTextHelper> self(this);
    hideTween =
        engine::ScaleTo(shrinking, 0.0f, hideTime).SetEase(engine::Ease::InBack).OnComplete([self] {
            if (RegionBossTextHelper* helper = self.Get()) {
                helper->Object().SetActive(false);
            }
        });
}

void RegionBossTextHelper::Hide() {
    // The boss died or was hurt: the checks stop, the label goes.
    StopAllRoutines();
    animateRoutine = {};
    HideName();
}
