#pragma once
// The pop of a world-anchored panel's content (a blocker's cost bubble, a quest panel): shown with
// a bounce and a fade-in over half the time, hidden with a back-ease and a fade-out, or at once.
// Each first completes the content's running animations (scale and fade alike), so a show never
// races a hide. A panel without its content does nothing.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/vec3.hpp>

namespace panel_content {

// The content's transform with its animations completed; null without a content.
inline engine::Transform* StopAnimations(engine::CanvasGroup* content) {
    if (content == nullptr) {
        return nullptr;
    }
    engine::Transform& target = content->GetTransform();
    engine::Tweens::KillTarget(target, true);
    return &target;
}

inline void Fade(const engine::Ref<engine::CanvasGroup>& content, engine::Transform& target,
                 float alpha, float time) {
    engine::Ref<engine::CanvasGroup> group = content;
    engine::Tweens::Value<float>([group] { return group ? group->Alpha() : 0.0f; },
                                 [group](const float& value) {
                                     if (engine::CanvasGroup* g = group.Get()) {
                                         g->SetAlpha(value);
                                     }
                                 },
                                 alpha, time)
        .SetTarget(target);
}

inline void Show(const engine::Ref<engine::CanvasGroup>& content, float time) {
    if (engine::Transform* target = StopAnimations(content.Get())) {
        engine::ScaleTo(*target, 1.0f, time).SetEase(engine::Ease::OutBounce);
        Fade(content, *target, 1.0f, time / 2.0f);
    }
}

inline void Hide(const engine::Ref<engine::CanvasGroup>& content, float time) {
    if (engine::Transform* target = StopAnimations(content.Get())) {
        engine::ScaleTo(*target, 0.0f, time).SetEase(engine::Ease::InBack);
        Fade(content, *target, 0.0f, time);
    }
}

inline void HideImmediatly(const engine::Ref<engine::CanvasGroup>& content) {
    if (engine::Transform* target = StopAnimations(content.Get())) {
        content->SetAlpha(0.0f);
        target->SetLocalScale(glm::vec3(0.0f));
    }
}

} // namespace panel_content
