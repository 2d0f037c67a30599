/*
 * Turns hit-point reports into fill amounts, fades and floating numbers. Setup chooses the
 * coloured fill and has to run before UpdateValues, which without that choice animates nothing and
 * only spawns numbers. UpdateValues moves the coloured fill first; its completion then starts the
 * yellow one and decides whether the bar shows. Tweens are registered under the image or group
 * they change, so a later report can cancel those of an earlier one.
 */
#include "game/player/combat/HpBar.h"

#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/player/combat/DamageText.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace {

// A fill tween bound to its image, so that stopping the image's tweens finds it and a destroyed
// bar is never written to.
engine::Tween TweenFill(engine::Image& image, float to, float duration) {
    // Holds a Ref, not the image reference: the lambdas run on later frames, when the image may be
    // gone.
    engine::Ref<engine::Image> ref(image);
    return engine::Tweens::Value<float>([ref] { return ref ? ref->FillAmount() : 0.0f; },
                                        [ref](const float& value) {
                                            if (ref) {
                                                ref->SetFillAmount(value);
                                            }
                                        },
                                        to, duration)
        .SetTarget(image);
}

} // namespace

void HpBar::Setup(float maxHP) {
    curHP = maxHP;
    if (greenFill) {
        greenFill->Object().SetActive(false);
    }
    if (redFill) {
        redFill->Object().SetActive(false);
    }
    targetFillImage = isPlayer ? greenFill : redFill;
    if (engine::Image* target = targetFillImage.Get()) {
        // Cancelled before the fill is set, or a tween left from earlier use would overwrite the
        // full amount on its next step.
        engine::Tweens::KillTarget(*target);
        target->Object().SetActive(true);
        target->SetFillAmount(1.0f);
    }
    if (engine::Image* yellow = yellowFill.Get()) {
        engine::Tweens::KillTarget(*yellow);
        yellow->SetFillAmount(1.0f);
    }
    CheckToHideBar();
}

void HpBar::UpdateValues(float hp, float maxHp, bool isCriticalDamage) {
    engine::Image* target = targetFillImage.Get();
    engine::Image* yellow = yellowFill.Get();
    if (target != nullptr) {
        engine::Tweens::KillTarget(*target);
    }
    if (yellow != nullptr) {
        engine::Tweens::KillTarget(*yellow);
        // A hit during a running animation brings the yellow fill to where the coloured one stands
        // now. Interrupted at 0.7, yellow jumps to 0.7 and waits there until the coloured fill
        // reaches the new share.
        if (target != nullptr) {
            yellow->SetFillAmount(target->FillAmount());
        }
    }

    // A maximum of 0 or less has no share to show: such a bar reads as empty.
    const float share = maxHp > 0.0f ? std::clamp(hp / maxHp, 0.0f, 1.0f) : 0.0f;
    // The completion runs 0.5 s later, so it holds Refs to the bar and the yellow image and checks
    // both. CheckToHideBar belongs there because it reads the fill amount, which equals the new
    // share only once the tween has ended.
    if (target != nullptr) {
        engine::Ref<HpBar> self(this);
        engine::Ref<engine::Image> yellowRef(yellow);
        TweenFill(*target, share, FillDuration).OnComplete([self, yellowRef, share] {
            HpBar* bar = self.Get();
            if (bar == nullptr) {
                return;
            }
            if (engine::Image* trailing = yellowRef.Get()) {
                TweenFill(*trailing, share, FillDuration);
            }
            bar->CheckToHideBar();
        });
    }

    // Uses the raw hit points, not the clamped share: from 40 to -10 the number is 50, while the
    // fill stops at 0. curHP is the base of this difference, so it is overwritten only afterwards.
    if (hp < curHP) {
        SpawnDamagetext(curHP - hp, isCriticalDamage);
    }
    curHP = hp;
}

void HpBar::CheckToHideBar() {
    engine::CanvasGroup* group = content.Get();
    engine::Image* target = targetFillImage.Get();
    if (group == nullptr || target == nullptr) {
        return;
    }
    // Judged by the amount shown, not by curHP: 30 of 120 gives 0.25 and alpha 1, while exactly 0
    // or 1 gives alpha 0.
    const float amount = target->FillAmount();
    const float alpha = (amount <= 0.0f || amount >= 1.0f) ? 0.0f : 1.0f;
    // The newest verdict wins: a fade still running from an earlier one would fight it.
    engine::Tweens::KillTarget(*group);
    engine::FadeTo(*group, alpha, FadeDuration);
}

void HpBar::SpawnDamagetext(float damage, bool isCriticalDamage) {
    DamageText* prefab = isPlayer ? playerDamageText.Get() : enemyDamageText.Get();
    if (prefab == nullptr) {
        return;
    }
    // Without a parent the number appears at the bar's own position, unparented. The quaternion is
    // the identity, w first.
    engine::Transform* parent = damageTextParrent.Get();
    const glm::vec3 at =
        parent != nullptr ? parent->WorldPosition() : GetTransform().WorldPosition();
    DamageText& text =
        engine::ObjectPool::Shared().Spawn(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    text.Setup(damage, isCriticalDamage);
}
