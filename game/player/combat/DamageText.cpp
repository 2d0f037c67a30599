#include "game/player/combat/DamageText.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>

std::string DamageText::FormatDamage(const std::string& format, float damage) {
    const long long whole = std::llround(static_cast<double>(damage));
    try {
        return fmt::format(fmt::runtime(format), whole);
    } catch (const fmt::format_error&) {
        // Editor data, not worth a broken number on screen.
        return std::to_string(whole);
    }
}

void DamageText::Setup(float damage, bool isCriticalDamage) {
    if (engine::TextLabel* label = damagetext.Get()) {
        label->SetText(FormatDamage(damagetextFormat, damage));
        label->SetColor(isCriticalDamage ? criticalTextColor : defaultTextColor);
    }
    if (engine::SceneObject* icon = criticalDamageIcon.Get()) {
        icon->SetActive(isCriticalDamage);
    }
    TextAnimation(isCriticalDamage);
}

void DamageText::TextAnimation(bool isCriticalDamage) {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        Finish();
        return;
    }
    engine::Transform& contentTransform = group->GetTransform();
    // A pooled instance may come back while its last use is still animating.
    engine::Tweens::KillTarget(contentTransform);
    engine::Tweens::KillTarget(*group);
    engine::Tweens::KillTarget(GetTransform());

    contentTransform.SetLocalScale(glm::vec3(0.0f));
    group->SetAlpha(0.0f);

    engine::Ref<engine::CanvasGroup> groupRef(group);
    auto getAlpha = [groupRef] {
        return groupRef ? groupRef->Alpha() : 0.0f;
    };
    auto setAlpha = [groupRef](const float& alpha) {
        if (groupRef) {
            groupRef->SetAlpha(alpha);
        }
    };

    const float scale = isCriticalDamage ? criticalTextScale : defaultTextScale;
    engine::ScaleTo(contentTransform, scale, PopDuration).SetEase(engine::Ease::OutBack);
    engine::Tweens::Value<float>(getAlpha, setAlpha, 1.0f, PopFadeDuration)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(*group);

    // The number itself rises, not its content: the pool places the number afresh on every
    // spawn, while a moved content would start each later use higher.
    engine::Transform& own = GetTransform();
    engine::Ref<DamageText> self(this);
    const glm::vec3 up = own.WorldPosition() + glm::vec3(0.0f, RiseDistance, 0.0f);
    engine::MoveTo(own, up, RiseDuration).OnComplete([self, groupRef, getAlpha, setAlpha] {
        DamageText* text = self.Get();
        engine::CanvasGroup* fading = groupRef.Get();
        if (text == nullptr || fading == nullptr) {
            return;
        }
        engine::ScaleTo(fading->GetTransform(), 0.0f, HideDuration).SetEase(engine::Ease::OutBack);
        engine::Tweens::Value<float>(getAlpha, setAlpha, 0.0f, HideDuration)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(*fading)
            .OnComplete([self] {
                if (DamageText* done = self.Get()) {
                    done->Finish();
                }
            });
    });
}

void DamageText::Finish() {
    engine::SceneObject& object = Object();
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    // Numbers come from the pool and go back to it; destroying them would make the pool clone a
    // new one for every hit.
    if (pool.IsSpawned(object)) {
        pool.Despawn(object);
    } else {
        engine::Destroy(object);
    }
}
