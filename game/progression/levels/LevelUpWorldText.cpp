/*
 * Plays the whole life of one level-up text from a single Setup call, which starts the typing, the
 * rise, the delayed fade and the timed destruction side by side. They do not wait for each other,
 * so their constants must be tuned together. The callbacks hold Refs and check them, because the
 * label or the group may be gone when they run.
 */
#include "game/progression/levels/LevelUpWorldText.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/progression/levels/LevelTexts.h"

void LevelUpWorldText::Setup(int level, const std::string& name) {
    const std::string format =
        level_texts::LocalizedFormat(level_code, level_default, levelTextFormat);
    engine::CanvasGroup* group = content.Get();
    if (group != nullptr) {
        // A fade still running from an earlier Setup would pull the alpha down again after the
        // reset, so it is killed first.
        engine::Tweens::KillTarget(*group);
        group->SetAlpha(1.0f);
    }
    if (engine::TextLabel* label = levelText.Get()) {
        engine::Tweens::KillTarget(*label);
        label->SetText(std::string());
        label->SetText(level_texts::FormatLevel(format, level + 1, name));
        engine::Ref<engine::TextLabel> labelRef(label);
        engine::TypeText(*label, TypeSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetClock(engine::TweenClock::Scaled)
            .OnComplete([labelRef] {
                if (engine::TextLabel* typed = labelRef.Get()) {
                    engine::PunchScale(typed->GetTransform(), glm::vec3(0.5f), PunchSeconds, 10,
                                       1.0f);
                }
            });
    }
    engine::Transform& own = GetTransform();
    // The rise would end at 0.5 + 3 = 3.5 s, but the object is destroyed at 2 + 1 = 3 s, so the
    // text is still climbing when it goes.
    engine::MoveTo(own, own.WorldPosition() + glm::vec3(0.0f, RiseHeight, 0.0f), RiseSeconds)
        .SetDelay(RiseDelay);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Tweens::After(
        FadeDelay,
        [groupRef] {
            engine::CanvasGroup* fading = groupRef.Get();
            if (fading == nullptr) {
                return;
            }
            // Fades from whatever alpha the group has at this moment. The group is set as the
            // tween's target so that KillTarget can find it.
            engine::Tweens::Value<float>([groupRef] { return groupRef ? groupRef->Alpha() : 0.0f; },
                                         [groupRef](const float& alpha) {
                                             if (groupRef) {
                                                 groupRef->SetAlpha(alpha);
                                             }
                                         },
                                         0.0f, FadeSeconds)
                .SetTarget(*fading);
        },
        engine::TweenClock::Scaled);
    // The object goes whatever became of its content.
    engine::Destroy(Object(), FadeDelay + FadeSeconds);
}
