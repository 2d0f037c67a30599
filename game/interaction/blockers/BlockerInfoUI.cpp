#include "game/interaction/blockers/BlockerInfoUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void BlockerInfoUI::SetupResourcesUI(const CostTable& cost) {
    for (const auto& [type, row] : resourcesNeedUIParts) {
        if (BlockerInfoResourceNeedUIPart* part = row.Get()) {
            engine::Destroy(part->Object());
        }
    }
    resourcesNeedUIParts.Clear();
    for (const auto& [type, count] : cost) {
        AddRow(type, count);
    }
}

void BlockerInfoUI::UpdateResourcesUI(int resourceType, int count) {
    UIShakeAnimation();
    if (BlockerInfoResourceNeedUIPart* row = Row(resourceType)) {
        row->UpdateCount(count, isForLongSymbols);
        return;
    }
    AddRow(resourceType, count);
}

BlockerInfoResourceNeedUIPart* BlockerInfoUI::Row(int resourceType) const {
    const engine::Ref<BlockerInfoResourceNeedUIPart>* row = resourcesNeedUIParts.Find(resourceType);
    return row != nullptr ? row->Get() : nullptr;
}

BlockerInfoResourceNeedUIPart* BlockerInfoUI::AddRow(int resourceType, int count) {
    const BlockerInfoResourceNeedUIPart* prefab = resourceNeedPrefab.Get();
    engine::Transform* parent = resourceNeedParrent.Get();
    if (prefab == nullptr || parent == nullptr) {
        engine::Log::Warning("resources bubble '{}': no row template or row parent, resource {} "
                             "not shown",
                             Object().Name(), resourceType);
        return nullptr;
    }
    BlockerInfoResourceNeedUIPart& row = engine::Clone(*prefab, parent);
    // The template is usually kept inactive in the scene; its copies are the visible rows.
    row.Object().SetActive(true);
    row.Initialization(resourceType, count, isForLongSymbols);
    resourcesNeedUIParts.Set(resourceType, engine::Ref<BlockerInfoResourceNeedUIPart>(&row));
    return &row;
}

engine::Transform* BlockerInfoUI::StopContentAnimations() {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return nullptr;
    }
    engine::Transform& target = group->GetTransform();
    engine::Tweens::KillTarget(target, true);
    return &target;
}

void BlockerInfoUI::FadeContent(engine::Transform& target, float alpha, float time) {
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

void BlockerInfoUI::Show(float time) {
    engine::Transform* target = StopContentAnimations();
    if (target == nullptr) {
        return;
    }
    engine::ScaleTo(*target, 1.0f, time).SetEase(engine::Ease::OutBounce);
    FadeContent(*target, 1.0f, time / 2.0f);
}

void BlockerInfoUI::Hide(float time) {
    engine::Transform* target = StopContentAnimations();
    if (target == nullptr) {
        return;
    }
    engine::ScaleTo(*target, 0.0f, time).SetEase(engine::Ease::InBack);
    FadeContent(*target, 0.0f, time);
}

void BlockerInfoUI::HideImmediatly() {
    engine::Transform* target = StopContentAnimations();
    if (target == nullptr) {
        return;
    }
    content->SetAlpha(0.0f);
    target->SetLocalScale(glm::vec3(0.0f));
}

void BlockerInfoUI::UIShakeAnimation() {
    engine::Transform* target = StopContentAnimations();
    if (target == nullptr) {
        return;
    }
    engine::ShakeScale(*target, ShakeDuration,
                       engine::Strength(ShakeStrength, ShakeVibrato, ShakeRandomness, true));
}
