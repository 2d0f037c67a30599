/*
 * Keeps the rows of a cost bubble in a map by resource type and plays the show, hide and shake
 * animations of its content. Set-up replaces all rows with clones of the template; a payment
 * report then looks its row up in the map and makes one if there is none. Without a template or a
 * row parent no row can be made, so a report still shakes the bubble but otherwise only logs a
 * warning.
 */
#include "game/interaction/blockers/BlockerInfoUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/screens/PanelContentFade.h"

void BlockerInfoUI::SetupResourcesUI(const CostTable& cost) {
    // The map is the way to the old row objects, so they are destroyed before it is cleared.
    // Cleared first, they would stay under the parent beside the new rows.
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
    // The reported count becomes the new row's requirement: a first report of 5 shows 0 of 5, and
    // a second report of 5 completes the row.
    AddRow(resourceType, count);
}

BlockerInfoResourceNeedUIPart* BlockerInfoUI::Row(int resourceType) const {
    const engine::Ref<BlockerInfoResourceNeedUIPart>* row = resourcesNeedUIParts.Find(resourceType);
    // Null covers both a type without an entry and an entry whose row is gone. UpdateResourcesUI
    // then adds a row, and AddRow stores it under the same type.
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

void BlockerInfoUI::Show(float time) {
    panel_content::Show(content, time);
}

void BlockerInfoUI::Hide(float time) {
    panel_content::Hide(content, time);
}

void BlockerInfoUI::HideImmediatly() {
    panel_content::HideImmediatly(content);
}

void BlockerInfoUI::UIShakeAnimation() {
    engine::Transform* target = panel_content::StopAnimations(content.Get());
    if (target == nullptr) {
        return;
    }
    engine::ShakeScale(*target, ShakeDuration,
                       engine::Strength(ShakeStrength, ShakeVibrato, ShakeRandomness, true));
}
